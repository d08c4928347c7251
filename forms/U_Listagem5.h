#pragma once

#include "U_Relatorio_Default5.h"

#include <memory>

namespace zorva::data {
class Dataset;
}
namespace zorva::grid {
class DBGrid;
class TableView;
}
namespace zorva::report {
class DatasetRowSource;
}

// A listing filled at run time from a grid: one column per grid column, a
// bold header label in the column-header band and a data text in the detail
// band, printed once per record of the grid's dataset. Columns that do not
// fit turn the page to landscape once; those that still do not fit are left
// out.
class TF_Listagem5 : public TF_Relatorio_Default5
{
public:
    TF_Listagem5();
    ~TF_Listagem5() override;

    // A plain data grid: every column of its column list, visible or not;
    // text and date-time columns left-aligned.
    void CriaRelatorio(zorva::grid::DBGrid *Grid);
    // A table view: every column, visible or not; a banded table view: only
    // its visible columns. Text and date-time columns are right-aligned in
    // both.
    void CriaRelatorio(zorva::grid::TableView *cxGridTV);

    zorva::report::Band *ColumnHeaderBand1 = nullptr;
    zorva::report::Band *DetailBand1 = nullptr;

private:
    enum class Regra { GradeSimples, Visao };

    bool DefineDados(zorva::data::Dataset *DataSet);
    void AdicionaColuna(const QString &Titulo, int Largura, const QString &Campo, Regra Alinhamento);

    zorva::data::Dataset *m_dataSet = nullptr;
    std::unique_ptr<zorva::report::DatasetRowSource> m_rows;
};
