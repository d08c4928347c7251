/*
 * Turns a grid into a printable listing while the program runs. The constructor adjusts the
 * inherited header and footer and adds a column-header band and a detail band; CriaRelatorio then
 * binds the grid's dataset through DefineDados and hands its columns one by one to AdicionaColuna.
 * Each column is placed to the right of what the header band already holds, so the order of calls
 * is the order on paper. The dataset is borrowed and must stay alive while the report uses it.
 */
#include "U_Listagem5.h"

#include "report/DataText.h"
#include "report/DatasetRowSource.h"
#include "report/ImageItem.h"
#include "report/Label.h"
#include "report/ShapeItem.h"
#include "report/SystemData.h"
#include "report/Units.h"

#include "data/Dataset.h"
#include "grid/DBGrid.h"
#include "grid/DataSource.h"
#include "grid/TableView.h"

#include <ui/Form.h>

using namespace zorva::report;
using zorva::data::FieldType;

namespace {

// Gap the band editor leaves between a new item and the rightmost one.
constexpr double kItemGap = 10;
// Growth of the band's width from A4 portrait to landscape.
constexpr double kLandscapeGrowth = 328;

// Numbers are right-aligned for both kinds of grid; visao matters only for text and date-time
// fields.
Qt::Alignment alinhamentoDoTipo(FieldType type, bool visao)
{
    switch (type) {
    case FieldType::Integer:
    case FieldType::Float:
    case FieldType::Bcd:
        return Qt::AlignRight;
    case FieldType::String:
    case FieldType::DateTime:
        return visao ? Qt::AlignRight : Qt::AlignLeft;
    default:
        return Qt::AlignLeft;
    }
}

zorva::data::Dataset *dataSetOf(zorva::grid::DataSource *source)
{
    return source ? source->dataSet() : nullptr;
}

} // namespace

TF_Listagem5::TF_Listagem5()
{
    QRBand2->setHeight(66);
    QRLabel1->setTop(40);
    QRImage1->setHeight(61);
    QRShape2->setEnabled(false);

    QRBand4->setFrame(Qt::TopEdge);
    ShapeRodape->setEnabled(false);
    // The casts give the list a single element type, which the range loop needs to deduce it from
    // different item classes.
    for (Item *item : {static_cast<Item *>(QRLabel4), static_cast<Item *>(QRLabel5), static_cast<Item *>(QRSysData1),
                       static_cast<Item *>(QRLabel6), static_cast<Item *>(QRSysData2)})
        item->setTop(4);
    QRLabel5->setLeft(QRLabel5->left() + 5);
    QRSysData1->setLeft(QRSysData1->left() + 5);

    ColumnHeaderBand1 = addBand(BandKind::ColumnHeader, QStringLiteral("ColumnHeaderBand1"), 20);
    ColumnHeaderBand1->setBackground(QColor(0xC0, 0xC0, 0xC0));
    DetailBand1 = addBand(BandKind::Detail, QStringLiteral("DetailBand1"), 17);
    DetailBand1->setBackground(Qt::white);
}

TF_Listagem5::~TF_Listagem5()
{
    // m_rows is destroyed before the base class, so the base must let go of the row source first.
    setRows(nullptr);
}

bool TF_Listagem5::DefineDados(zorva::data::Dataset *DataSet)
{
    m_dataSet = DataSet;
    m_rows.reset(DataSet ? new DatasetRowSource(*DataSet) : nullptr);
    setRows(m_rows.get());
    // Without data the listing is its page header and footer.
    DetailBand1->setEnabled(DataSet != nullptr);
    // False tells CriaRelatorio to stop before AdicionaColuna, which uses m_dataSet without a null
    // check.
    return DataSet != nullptr;
}

void TF_Listagem5::CriaRelatorio(zorva::grid::DBGrid *Grid)
{
    if (!DefineDados(dataSetOf(Grid->dataSource())))
        return;
    const QList<zorva::grid::GridColumn *> columns = Grid->columns();
    if (columns.isEmpty()) {
        // A grid without stored columns shows every visible field.
        int shown = 0;
        for (int i = 0; i < m_dataSet->fieldCount(); ++i) {
            const zorva::data::Field &field = m_dataSet->field(i);
            // shown counts visible fields only, because grid widths go by displayed column: with
            // the second of three fields hidden, the third takes columnWidth(1).
            if (field.isVisible())
                AdicionaColuna(field.displayLabel(), Grid->columnWidth(shown++), field.fieldName(), Regra::GradeSimples);
        }
        return;
    }
    for (const zorva::grid::GridColumn *column : columns)
        AdicionaColuna(column->caption, column->width, column->fieldName, Regra::GradeSimples);
}

void TF_Listagem5::CriaRelatorio(zorva::grid::TableView *cxGridTV)
{
    if (!DefineDados(dataSetOf(cxGridTV->dataSource())))
        return;
    // A banded view is known by its stored class; one made in code by its bands.
    bool banded = !cxGridTV->bands().isEmpty();
    // The stored class name overrides the guess from the bands, but only when the view's name
    // leads back to this very view in its window.
    if (const zorva::ui::Form *window = zorva::ui::Form::formOf(cxGridTV);
        window && window->findComponent(cxGridTV->objectName()) == cxGridTV)
        banded = window->componentClassName(cxGridTV) == QLatin1String("TcxGridDBBandedTableView");
    for (const zorva::grid::GridColumn *column : cxGridTV->columns()) {
        if (banded && !column->visible)
            continue;
        AdicionaColuna(column->caption, column->width, column->fieldName, Regra::Visao);
    }
}

void TF_Listagem5::AdicionaColuna(const QString &Titulo, int Largura, const QString &Campo, Regra Alinhamento)
{
    // A column bound to no field of the dataset has nothing to print.
    const zorva::data::Field *field = m_dataSet->findField(Campo);
    if (!field)
        return;
    const Qt::Alignment alignment = alinhamentoDoTipo(field->dataType(), Alinhamento == Regra::Visao);
    const QString caption = Titulo.isEmpty() ? field->displayLabel() : Titulo;
    // A column without a positive width gets 64.
    const double width = Largura > 0 ? Largura : 64;

    // A label from 10 to 110 puts the next column at 120.
    const double left = ColumnHeaderBand1->rightmostEdge() + kItemGap;
    auto *label = ColumnHeaderBand1->addItem(std::make_unique<Label>(QString(), caption));
    label->setAutoSize(false);
    label->setGeometry(QRectF(left, 2, width, 16));
    label->setFont(designFont(QStringLiteral("Arial"), 10, true));
    label->setAlignment(alignment);

    auto *text = DetailBand1->addItem(std::make_unique<DataText>(QString(), field->fieldName()));
    text->setAutoSize(false);
    // The data text copies the label's left edge and width, so values line up under their heading.
    text->setGeometry(QRectF(label->left(), 1, label->width(), 15));
    text->setAlignment(alignment);

    // The portrait test lets the page turn only once. Columns already placed stay where they are;
    // the listed footer items move right to follow the wider band, while QRLabel4 keeps its place
    // at the left.
    if (text->geometry().right() > bandWidth() && page().orientation == QPageLayout::Portrait) {
        page().orientation = QPageLayout::Landscape;
        for (Item *item : {static_cast<Item *>(QRLabel5), static_cast<Item *>(QRSysData1),
                           static_cast<Item *>(QRLabel6), static_cast<Item *>(QRSysData2)})
            item->setLeft(item->left() + kLandscapeGrowth);
    }
    // The width is tested again because the page may just have turned. Heading and text are
    // removed together, so neither band keeps half a column, and the next, perhaps narrower,
    // column is still tried.
    if (text->geometry().right() > bandWidth()) {
        ColumnHeaderBand1->removeItem(label);
        DetailBand1->removeItem(text);
    }
}
