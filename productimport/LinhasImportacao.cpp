#include "LinhasImportacao.h"

#include <data/Dataset.h>

#include <QList>

namespace zorva::productimport {

namespace {

const char *const kChave = "ID_IMPORTACAO_PRODUTO";

// Columns of the header proper (stored ones and the joined names); document
// and series belong to each row.
const char *const kColunasCabecalho[] = {
    "DATA_CRIACAO",      "DATA_IMPORTACAO",     "USUARIO_CRIACAO", "USUARIO_PROCESSAMENTO",
    "CODIGO_EMPRESA",    "CODIGO_FORNECEDOR",   "SEQUENCIAL_ROMANEIO", "STATUS",
    "LAYOUT",            "RAZAO_SOCIAL_EMPRESA", "RAZAO_SOCIAL_FORNECEDOR",
};

bool mesmaChave(const QVariant &a, const QVariant &b)
{
    return !a.isNull() && !b.isNull() && a.toLongLong() == b.toLongLong();
}

// Keeps controls quiet and puts the current row back at the end.
class PosicaoGuardada {
public:
    explicit PosicaoGuardada(data::Dataset &ds) : m_ds(ds), m_recNo(ds.recNo()) { m_ds.disableControls(); }
    ~PosicaoGuardada()
    {
        if (m_recNo > 0 && m_recNo <= m_ds.recordCount())
            m_ds.setRecNo(m_recNo);
        m_ds.enableControls();
    }
    void ajusta(int recNo) { m_recNo = recNo; }

private:
    data::Dataset &m_ds;
    int m_recNo;
};

// The list's own edit, post and delete handlers stay out of the way while
// rows are brought in line with what is already stored.
class HandlersSuspensos {
public:
    explicit HandlersSuspensos(data::Dataset &ds) : m_ds(ds)
    {
        for (data::DatasetEvent evento : kEventos) {
            m_handlers.append(ds.handler(evento));
            ds.setHandler(evento, {});
        }
    }
    ~HandlersSuspensos()
    {
        for (int i = 0; i < m_handlers.size(); ++i)
            m_ds.setHandler(kEventos[i], m_handlers[i]);
    }
    data::Dataset::Handler handler(data::DatasetEvent evento) const
    {
        for (int i = 0; i < m_handlers.size(); ++i)
            if (kEventos[i] == evento)
                return m_handlers[i];
        return {};
    }

private:
    static constexpr data::DatasetEvent kEventos[] = {
        data::DatasetEvent::BeforeEdit,   data::DatasetEvent::AfterEdit,   data::DatasetEvent::BeforePost,
        data::DatasetEvent::AfterPost,    data::DatasetEvent::BeforeDelete, data::DatasetEvent::AfterDelete,
    };
    data::Dataset &m_ds;
    QList<data::Dataset::Handler> m_handlers;
};

} // namespace

void SincronizaLinhasDaImportacao(data::Dataset &mainTable)
{
    if (!mainTable.isActive() || mainTable.isEmpty() || mainTable.state() != data::DatasetState::Browse
        || mainTable.updatesPending())
        return;
    const data::Field *chave = mainTable.findField(QLatin1String(kChave));
    if (!chave)
        return;
    const int atual = mainTable.currentRow();
    const QVariant id = chave->value();
    QList<QPair<int, QVariant>> valores; // field index, value of the current row
    for (const char *coluna : kColunasCabecalho)
        if (const data::Field *f = mainTable.findField(QLatin1String(coluna)))
            valores.append({f->index(), f->value()});

    HandlersSuspensos suspensos(mainTable);
    PosicaoGuardada posicao(mainTable);
    bool alterou = false;
    for (int row = 0; row < mainTable.recordCount(); ++row) {
        if (row == atual || !mesmaChave(mainTable.valueAt(row, chave->index()), id))
            continue;
        bool diferente = false;
        for (const auto &[indice, valor] : valores)
            diferente = diferente || mainTable.valueAt(row, indice) != valor;
        if (!diferente)
            continue;
        mainTable.setRecNo(row + 1);
        mainTable.edit();
        for (const auto &[indice, valor] : valores)
            mainTable.field(indice).setValue(valor);
        mainTable.post();
        alterou = true;
    }
    // The copies are what the database holds already: nothing to write.
    if (alterou)
        mainTable.commitUpdates();
}

void RemoveLinhasDaImportacao(data::Dataset &mainTable, qlonglong idImportacaoProduto)
{
    if (!mainTable.isActive() || mainTable.state() != data::DatasetState::Browse || mainTable.updatesPending())
        return;
    const data::Field *chave = mainTable.findField(QLatin1String(kChave));
    if (!chave)
        return;
    HandlersSuspensos suspensos(mainTable);
    const QVariant id(idImportacaoProduto);
    QVariant chaveAtual = mainTable.isEmpty() ? QVariant() : chave->value();
    PosicaoGuardada posicao(mainTable);
    int atual = mainTable.currentRow();
    bool removeu = false;
    for (int row = mainTable.recordCount() - 1; row >= 0; --row) {
        if (!mesmaChave(mainTable.valueAt(row, chave->index()), id))
            continue;
        mainTable.setRecNo(row + 1);
        mainTable.remove();
        removeu = true;
        if (row < atual)
            --atual;
    }
    posicao.ajusta(mesmaChave(chaveAtual, id) ? 1 : atual + 1);
    if (!removeu)
        return;
    mainTable.commitUpdates();
    // The list's buttons follow what is left.
    if (const data::Dataset::Handler depois = suspensos.handler(data::DatasetEvent::AfterDelete))
        depois(mainTable);
}

} // namespace zorva::productimport
