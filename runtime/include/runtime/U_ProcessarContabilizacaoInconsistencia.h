#pragma once

#include <C_Form5.h>

#include <QString>

#include <memory>

namespace zorva::data {
class Query;
}
namespace zorva::grid {
class DataSource;
class Grid;
class TableView;
} // namespace zorva::grid
namespace zorva::report {
class Report;
class DatasetRowSource;
} // namespace zorva::report

// Lists the accounting inconsistencies of the session ("Inconsistências
// Contábeis") and prints them as "Relação Inconsistências Contabilização".
// Made for one accounting failure by the error window and released after use.
class TF_ProcessarContabilizacaoInconsistencia : public TF_Single_Form5 {
    ZORVA_OWNER_CLASS(TF_ProcessarContabilizacaoInconsistencia)
public:
    explicit TF_ProcessarContabilizacaoInconsistencia(QWidget *owner = nullptr);
    ~TF_ProcessarContabilizacaoInconsistencia() override;

    zorva::ui::SpeedButton *B_Imprime = nullptr;
    // The session's inconsistencies, open from creation on.
    zorva::data::Query *Q_Inconsistencia = nullptr;
    zorva::grid::DataSource *DS_Inconsistencia = nullptr;
    zorva::grid::Grid *cxGrid1 = nullptr;
    zorva::grid::TableView *cxGrid1DBTableView1 = nullptr;

    // The report's company and period lines.
    QString sEmpresaContabil;
    QString sPeriodoContabil;

    void FormCreate(QObject *Sender);
    void FormShow(QObject *Sender);
    void B_ImprimeClick(QObject *Sender);
    void RelatorioBeforePrint(zorva::report::Report &Relatorio);

    // The report over Q_Inconsistencia, ready to prepare.
    zorva::report::Report &Relatorio();

private:
    std::unique_ptr<zorva::report::DatasetRowSource> m_rows;
    std::unique_ptr<zorva::report::Report> m_relatorio;
};

// The window while it is shown.
extern TF_ProcessarContabilizacaoInconsistencia *F_ProcessarContabilizacaoInconsistencia;
