/*
 * Carries an import header between the database and a window's row. ler() takes a snapshot of the
 * stored row, and the const methods work from that snapshot without querying again.
 * aplicarNaLinha() writes the four columns the operations change and keeps the user's other edits,
 * while recarregarNaLinha() drops those edits first and writes seven columns. Where they post the
 * row, both then decide whether its cached update may be committed, which is what makes the row
 * count as unchanged.
 */
#include "CabecalhoImportacao.h"

#include "ComandoBanco.h"
#include "SituacaoImportacao.h"

#include <data/Database.h>
#include <data/Dataset.h>
#include <data/Dialect.h>
#include <data/Query.h>

#include <array>

namespace zorva::productimport {

using zorva::data::Dataset;
using zorva::data::DatasetState;
using zorva::data::Field;
using zorva::data::Query;

namespace {

// Keeps NULL apart from zero: a NULL column gives nothing, a stored 0 gives the value 0.
std::optional<qint64> numeroOuNada(const Field &f)
{
    return f.isNull() ? std::nullopt : std::optional<qint64>(f.asInteger());
}

// temOutraAlteracao() skips these columns because aplicarNaLinha() overwrites them. A column added
// there belongs here too, or an edit of it would count as a change to be kept.
const std::array<QString, 4> &colunasDasOperacoes()
{
    static const std::array<QString, 4> colunas{QStringLiteral("STATUS"), QStringLiteral("SEQUENCIAL_ROMANEIO"),
                                                QStringLiteral("DATA_IMPORTACAO"),
                                                QStringLiteral("USUARIO_PROCESSAMENTO")};
    return colunas;
}

bool ehColunaDasOperacoes(const QString &nome)
{
    for (const QString &c : colunasDasOperacoes()) {
        if (c.compare(nome, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// Whether the row set holds a change that is not yet stored besides the
// columns the operations write: another posted change, or an edit of the
// current row.
bool temOutraAlteracao(const Dataset &linha)
{
    // A new row is unsaved as a whole, and changes already posted are not examined by column, so
    // either one settles the answer.
    if (linha.state() == DatasetState::Insert || linha.updatesPending())
        return true;
    if (linha.state() != DatasetState::Edit)
        return false;
    for (int i = 0; i < linha.fieldCount(); ++i) {
        const Field &f = linha.field(i);
        if (ehColunaDasOperacoes(f.fieldName()))
            continue;
        // Comparing texts lets an undone edit count as no change: LAYOUT altered from A to B and
        // back to A equals its old text. Blobs go by their modified flag instead.
        if (f.isBlob() ? f.isModified() : f.asString() != f.textOf(f.oldValue()))
            return true;
    }
    return false;
}

} // namespace

bool CabecalhoImportacao::pendenteOuDivergente() const
{
    return PendenteOuDivergente(SituacaoDe(status));
}

CabecalhoImportacao CabecalhoImportacao::ler(zorva::data::Database &db, qint64 idImportacaoProduto, bool bloquear)
{
    Query q(db);
    abrirConsulta(q,
                  {QStringLiteral("SELECT IP.CODIGO_EMPRESA, IP.CODIGO_FORNECEDOR, IP.LAYOUT, IP.STATUS, IP.SEQUENCIAL_ROMANEIO,"),
                   QStringLiteral("       IP.DATA_IMPORTACAO, IP.USUARIO_PROCESSAMENTO"),
                   QStringLiteral("  FROM ZORVA_VEN.IMPORTACAO_PRODUTO IP"),
                   QStringLiteral(" WHERE IP.ID_IMPORTACAO_PRODUTO = :ID_IMPORTACAO_PRODUTO")
                       + (bloquear ? db.dialect().forUpdateClause() : QString())},
                  {{QStringLiteral("ID_IMPORTACAO_PRODUTO"), idImportacaoProduto}});
    CabecalhoImportacao c;
    c.idImportacaoProduto = idImportacaoProduto;
    // For a missing row the key is still filled in, but encontrado stays false and the other
    // members keep their defaults.
    if (q.isEmpty())
        return c;
    c.encontrado = true;
    c.codigoEmpresa = numeroOuNada(q.fieldByName(QStringLiteral("CODIGO_EMPRESA")));
    c.codigoFornecedor = numeroOuNada(q.fieldByName(QStringLiteral("CODIGO_FORNECEDOR")));
    c.layout = q.fieldByName(QStringLiteral("LAYOUT")).asString();
    c.status = q.fieldByName(QStringLiteral("STATUS")).asString();
    c.sequencialRomaneio = numeroOuNada(q.fieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO")));
    const Field &data = q.fieldByName(QStringLiteral("DATA_IMPORTACAO"));
    if (!data.isNull())
        c.dataImportacao = data.asDateTime();
    c.usuarioProcessamento = q.fieldByName(QStringLiteral("USUARIO_PROCESSAMENTO")).asString();
    return c;
}

void CabecalhoImportacao::aplicarNaLinha(Dataset &linha) const
{
    if (!linha.isActive() || linha.isEmpty())
        return;
    const DatasetState antes = linha.state();
    // Has to be asked before edit() and the assignments below, which would themselves alter the
    // state and the values it looks at.
    const bool outraAlteracao = temOutraAlteracao(linha);
    linha.edit();
    linha.fieldByName(QStringLiteral("STATUS")).setValue(status);
    linha.fieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))
        .setValue(sequencialRomaneio ? QVariant(*sequencialRomaneio) : QVariant());
    linha.fieldByName(QStringLiteral("DATA_IMPORTACAO"))
        .setValue(dataImportacao.isValid() ? QVariant(dataImportacao) : QVariant());
    linha.fieldByName(QStringLiteral("USUARIO_PROCESSAMENTO")).setValue(usuarioProcessamento);
    if (antes == DatasetState::Insert)
        return; // a new row keeps its insert state
    linha.post();
    // With cached updates, post() leaves even these stored values pending. Committing clears that,
    // but it would also take the user's own pending changes out of the next save, so it is done
    // only when there were none.
    if (!outraAlteracao && linha.cachedUpdates())
        linha.commitUpdates();
    // post() closed the edit the user had open, so it is opened again.
    if (antes == DatasetState::Edit)
        linha.edit();
}

void CabecalhoImportacao::recarregarNaLinha(Dataset &linha) const
{
    if (!linha.isActive() || linha.isEmpty())
        return;
    // Unsaved work can sit in two places, the open edit or insert and the changes already posted
    // to the cache. Both are dropped before the stored values go in.
    if (linha.state() == DatasetState::Edit || linha.state() == DatasetState::Insert)
        linha.cancel();
    if (linha.updatesPending())
        linha.cancelUpdates();
    if (!encontrado)
        return;
    const auto numero = [](const std::optional<qint64> &n) { return n ? QVariant(*n) : QVariant(); };
    linha.edit();
    linha.fieldByName(QStringLiteral("CODIGO_EMPRESA")).setValue(numero(codigoEmpresa));
    linha.fieldByName(QStringLiteral("CODIGO_FORNECEDOR")).setValue(numero(codigoFornecedor));
    linha.fieldByName(QStringLiteral("LAYOUT")).setValue(layout);
    linha.fieldByName(QStringLiteral("STATUS")).setValue(status);
    linha.fieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO")).setValue(numero(sequencialRomaneio));
    linha.fieldByName(QStringLiteral("DATA_IMPORTACAO"))
        .setValue(dataImportacao.isValid() ? QVariant(dataImportacao) : QVariant());
    linha.fieldByName(QStringLiteral("USUARIO_PROCESSAMENTO")).setValue(usuarioProcessamento);
    linha.post();
    // No check for other changes is needed here, unlike in aplicarNaLinha(): they were cancelled
    // above, so the row's pending update holds just the values written here.
    if (linha.cachedUpdates())
        linha.commitUpdates();
}

} // namespace zorva::productimport
