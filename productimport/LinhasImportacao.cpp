#include "LinhasImportacao.h"

#include <data/Dataset.h>

#include <QList>

#include <algorithm>

namespace zorva::productimport {

namespace {

const char *const kChave = "ID_IMPORTACAO_PRODUTO";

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
        data::DatasetEvent::BeforeInsert, data::DatasetEvent::AfterInsert,  data::DatasetEvent::OnNewRecord,
        data::DatasetEvent::BeforeEdit,   data::DatasetEvent::AfterEdit,    data::DatasetEvent::BeforePost,
        data::DatasetEvent::AfterPost,    data::DatasetEvent::BeforeDelete, data::DatasetEvent::AfterDelete,
    };
    data::Dataset &m_ds;
    QList<data::Dataset::Handler> m_handlers;
};

// Takes the import's rows out of the list (its handlers suspended): the
// first row they were at, or -1. `atual`, a row of the list, moves back over
// the rows taken before it.
int tiraLinhas(data::Dataset &mainTable, int colunaChave, const QVariant &id, int &atual)
{
    int primeira = -1;
    for (int row = mainTable.recordCount() - 1; row >= 0; --row) {
        if (!mesmaChave(mainTable.valueAt(row, colunaChave), id))
            continue;
        mainTable.setRecNo(row + 1);
        mainTable.remove();
        primeira = row;
        if (row < atual)
            --atual;
    }
    return primeira;
}

} // namespace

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
    const bool removeu = tiraLinhas(mainTable, chave->index(), id, atual) >= 0;
    posicao.ajusta(mesmaChave(chaveAtual, id) ? 1 : atual + 1);
    if (!removeu)
        return;
    mainTable.commitUpdates();
    // The list's buttons follow what is left.
    if (const data::Dataset::Handler depois = suspensos.handler(data::DatasetEvent::AfterDelete))
        depois(mainTable);
}

void TrocaLinhasDaImportacao(data::Dataset &mainTable, qlonglong idImportacaoProduto, const data::Dataset &lidas)
{
    if (!mainTable.isActive() || mainTable.state() != data::DatasetState::Browse || mainTable.updatesPending()
        || !lidas.isActive())
        return;
    const data::Field *chave = mainTable.findField(QLatin1String(kChave));
    if (!chave)
        return;
    // Each column of the list from the read row's column of its name.
    QList<QPair<int, int>> colunas; // list field, read field
    for (int i = 0; i < mainTable.fieldCount(); ++i)
        if (const data::Field *f = lidas.findField(mainTable.field(i).fieldName()))
            colunas.append({i, f->index()});

    HandlersSuspensos suspensos(mainTable);
    PosicaoGuardada posicao(mainTable);
    int atual = mainTable.currentRow();
    int onde = tiraLinhas(mainTable, chave->index(), QVariant(idImportacaoProduto), atual);
    if (onde < 0)
        onde = mainTable.recordCount();
    for (int lida = 0; lida < lidas.recordCount(); ++lida) {
        if (onde + lida < mainTable.recordCount()) {
            mainTable.setRecNo(onde + lida + 1);
            mainTable.insert();
        } else {
            mainTable.append();
        }
        for (const auto &[daLista, lido] : colunas)
            mainTable.field(daLista).setValue(lidas.valueAt(lida, lido));
        mainTable.post();
    }
    // The rows are what the database holds already: nothing to write.
    mainTable.commitUpdates();
    posicao.ajusta(std::min(onde + 1, mainTable.recordCount()));
    // The list's buttons follow what it holds.
    if (const data::Dataset::Handler depois = suspensos.handler(data::DatasetEvent::AfterPost))
        depois(mainTable);
}

} // namespace zorva::productimport
