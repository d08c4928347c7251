#pragma once

#include "Inconsistencia.h"

#include <report/PreparedReport.h>
#include <report/Report.h>
#include <report/VectorRowSource.h>

#include <QList>
#include <QStringList>

#include <memory>

namespace zorva::data {
class MemDataset;
} // namespace zorva::data

namespace zorva::productimport {

// The inconsistency report of the import detail window: the findings of the
// last run, one band per finding, texts in full (a long position text or
// message wraps instead of being cut).
//
// It reads any row source with the list's columns: the window's in-memory
// list (through a DatasetRowSource) or the rows of linhas().
class RelatorioInconsistencia
{
public:
    explicit RelatorioInconsistencia(report::RowSource &linhas);

    report::Report &relatorio() { return m_relatorio; }
    report::PreparedReport preparar() { return m_relatorio.prepare(); }

    // The list's columns, in order: ID_IMPORTACAO_PRODUTO_ARQUIVO (always
    // 0), ARQUIVO, LINHA, POSICAO, CONTEUDO, ERRO.
    static QStringList campos();
    // Rows of a list of findings, in its order.
    static std::unique_ptr<report::VectorRowSource> linhas(const QList<Inconsistencia> &inconsistencias);
    // Gives an in-memory row set the list's columns (texts without a width
    // limit) and opens it empty; adicionar() appends a finding.
    static void definir(data::MemDataset &lista);
    static void adicionar(data::MemDataset &lista, const Inconsistencia &inconsistencia);

private:
    report::Report m_relatorio;
};

} // namespace zorva::productimport
