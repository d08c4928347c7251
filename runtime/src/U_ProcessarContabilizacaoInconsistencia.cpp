/*
 * Shows the accounting inconsistencies read by Q_Inconsistencia and prints them as an A4 listing.
 * Creation fills the company and period texts; the report is built on the first print and kept by
 * the window for later ones. A before-print callback then copies the two texts into header labels
 * that it finds by name. Window and report draw on the same query, which no method here opens:
 * TF_Erro opens it before showing the window.
 */
#include "runtime/U_ProcessarContabilizacaoInconsistencia.h"

#include "core/U_ZORVA.h"

#include <data/FormatFloat.h>
#include <data/Query.h>
#include <grid/DataSource.h>
#include <grid/Grid.h>
#include <grid/TableView.h>
#include <report/DataText.h>
#include <report/DatasetRowSource.h>
#include <report/Label.h>
#include <report/Report.h>
#include <report/ReportOutput.h>
#include <report/SystemData.h>


// Borrowed pointer: TF_Erro sets it while its FormPtr holds the window and puts it back to null
// afterwards.
TF_ProcessarContabilizacaoInconsistencia *F_ProcessarContabilizacaoInconsistencia = nullptr;

namespace {

using namespace zorva::report;

// The size is in pixels, not points: 11 here is smaller than 11 pt, which is about 15 pixels at 96
// dpi.
QFont arial(int pixels, bool bold = false)
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

// Sets the item up while the unique_ptr still holds it, then moves it into the band. The returned
// pointer is borrowed; it lets the caller go on setting the concrete type, as the description
// column does.
template <class T>
T *place(Band *band, std::unique_ptr<T> item, double left, double top, double width, double height,
         const QFont &font, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter)
{
    item->setGeometry(QRectF(left, top, width, height));
    item->setFont(font);
    item->setAlignment(alignment);
    return band->addItem(std::move(item));
}

// Fixes the height at 16, which the row positions count on: the company row at 34 ends at 50, and
// the period row starts at 52.
Label *label(Band *band, const QString &name, const QString &caption, double left, double top, double width,
             const QFont &font, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter)
{
    return place(band, std::make_unique<Label>(name, caption), left, top, width, 16, font, alignment);
}

// The columns of the listing: caption, field, left, width, right-aligned.
struct Coluna {
    // Read as UTF-8, which the accented captions need; the field name below is read as Latin-1 and
    // must stay plain ASCII.
    const char *titulo;
    // Also the suffix of the item names, ppTitulo and ppDB, so two entries with the same field
    // would give two items one name.
    const char *campo;
    double left;
    double width;
    bool direita;
};
// Positions are fixed by hand and have to move together: Data ends at 60 + 70 = 130 and Chave
// starts at 135. The last column ends at 370 + 360 = 730, a figure not derived from the band
// width.
const Coluna Colunas[] = {
    {"Empresa", "CODIGO_EMPRESA", 0, 50, true},
    {"Data", "DATA", 60, 70, false},
    {"Chave", "CHAVE", 135, 75, true},
    {"Espécie", "ESPECIE", 220, 50, false},
    {"Documento", "DOCUMENTO", 275, 90, false},
    {"Descrição", "DESCRICAO_ERRO", 370, 360, false},
};

} // namespace

// Names TF_Single_Form5's class as the parent, in line with the C++ base. Handlers and fields are
// registered under string names, which renaming a member does not change.
const zorva::ui::OwnerClass &TF_ProcessarContabilizacaoInconsistencia::staticClass()
{
    static const zorva::ui::OwnerClass cls =
        zorva::ui::OwnerClass::define<TF_ProcessarContabilizacaoInconsistencia>(
            "TF_ProcessarContabilizacaoInconsistencia", &TF_Single_Form5::staticClass())
            .handler("FormCreate", &TF_ProcessarContabilizacaoInconsistencia::FormCreate)
            .handler("FormShow", &TF_ProcessarContabilizacaoInconsistencia::FormShow)
            .handler("B_ImprimeClick", &TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick)
            .field("B_Imprime", &TF_ProcessarContabilizacaoInconsistencia::B_Imprime)
            .field("Q_Inconsistencia", &TF_ProcessarContabilizacaoInconsistencia::Q_Inconsistencia)
            .field("DS_Inconsistencia", &TF_ProcessarContabilizacaoInconsistencia::DS_Inconsistencia)
            .field("cxGrid1", &TF_ProcessarContabilizacaoInconsistencia::cxGrid1)
            .field("cxGrid1DBTableView1", &TF_ProcessarContabilizacaoInconsistencia::cxGrid1DBTableView1);
    return cls;
}

TF_ProcessarContabilizacaoInconsistencia::TF_ProcessarContabilizacaoInconsistencia(QWidget *owner)
    : TF_Single_Form5(owner)
{
}

// Report and DatasetRowSource are complete types at this point, which destroying the unique_ptr
// members requires.
TF_ProcessarContabilizacaoInconsistencia::~TF_ProcessarContabilizacaoInconsistencia() = default;

void TF_ProcessarContabilizacaoInconsistencia::FormCreate(QObject *Sender)
{
    TF_Single_Form5::FormCreate(Sender);
    sEmpresaContabil = NomeDaEmpresa(EmpresaAtual().toDouble());
    // One reading of the server date serves both ends of the period, so the
    // line cannot straddle midnight.
    const QString hoje = zorva::data::formatDateTime(zorva::data::formatSettings().shortDateFormat, DataServidor());
    // Both texts are fixed at creation: a window kept open past midnight still prints the day it
    // was created on, whatever dates its rows carry.
    sPeriodoContabil = hoje + QStringLiteral(" a ") + hoje;
}

// Adds nothing to the base's work; in particular it does not reopen the query, so the rows are
// those the caller loaded.
void TF_ProcessarContabilizacaoInconsistencia::FormShow(QObject *Sender)
{
    TF_Single_Form5::FormShow(Sender);
}

// Called through the callback set in Relatorio(). The casts are unchecked, so pplbEmpresa and
// pplbPeriodo must remain Label items of the band Cabecalho; their captions are "-" until this
// runs.
void TF_ProcessarContabilizacaoInconsistencia::RelatorioBeforePrint(zorva::report::Report &Relatorio)
{
    static_cast<Label *>(Relatorio.band(QStringLiteral("Cabecalho"))->item(QStringLiteral("pplbEmpresa")))
        ->setCaption(sEmpresaContabil);
    static_cast<Label *>(Relatorio.band(QStringLiteral("Cabecalho"))->item(QStringLiteral("pplbPeriodo")))
        ->setCaption(sPeriodoContabil);
}

zorva::report::Report &TF_ProcessarContabilizacaoInconsistencia::Relatorio()
{
    if (m_relatorio)
        return *m_relatorio;
    // The report gets only a raw pointer to this row source, and the source refers to the query,
    // so both have to live as long as the report is used.
    m_rows = std::make_unique<DatasetRowSource>(*Q_Inconsistencia);
    // Built in a local and moved to m_relatorio at the end: if a step throws, the member stays
    // null and the next call builds afresh instead of returning half a report.
    auto relatorio = std::make_unique<Report>();
    relatorio->setTitle(QStringLiteral("Relação Inconsistências Contabilização"));
    relatorio->page().paper = Paper::A4;
    relatorio->page().marginsMm.setBottom(19.05);
    relatorio->page().marginsMm.setRight(6.35);
    relatorio->setRows(m_rows.get());
    relatorio->setBeforePrint([this](Report &r) { RelatorioBeforePrint(r); });

    // Read after the paper and margins are set; the title, the two header values and the page
    // number are laid out from it.
    const double largura = relatorio->bandWidth();
    // The height of 96 has to hold the column titles, which start at 76 and end at 92.
    Band *cabecalho = relatorio->addBand(BandKind::PageHeader, QStringLiteral("Cabecalho"), 96);
    cabecalho->setFrame(Qt::BottomEdge);
    place(cabecalho, std::make_unique<Label>(QStringLiteral("ppTitulo"), relatorio->title()), 0, 4, largura, 22,
          arial(16, true), Qt::AlignHCenter | Qt::AlignVCenter);
    label(cabecalho, QStringLiteral("ppLabelEmpresa"), QStringLiteral("Empresa:"), 0, 34, 60, arial(11, true));
    label(cabecalho, QStringLiteral("pplbEmpresa"), QStringLiteral("-"), 62, 34, largura - 62, arial(11));
    label(cabecalho, QStringLiteral("ppLabelPeriodo"), QStringLiteral("Período:"), 0, 52, 60, arial(11, true));
    label(cabecalho, QStringLiteral("pplbPeriodo"), QStringLiteral("-"), 62, 52, largura - 62, arial(11));
    Band *detalhe = relatorio->addBand(BandKind::Detail, QStringLiteral("Detalhe"), 18);
    // Each entry yields a title in the header and a data field in the detail band with the same
    // left, width and alignment, so the two line up.
    for (const Coluna &c : Colunas) {
        const Qt::Alignment alinhamento = (c.direita ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
        label(cabecalho, QStringLiteral("ppTitulo%1").arg(QLatin1String(c.campo)), QString::fromUtf8(c.titulo), c.left,
              76, c.width, arial(11, true), alinhamento);
        auto *campo = place(detalhe, std::make_unique<DataText>(QStringLiteral("ppDB%1").arg(QLatin1String(c.campo)),
                                                                QLatin1String(c.campo)),
                            c.left, 1, c.width, 16, arial(11), alinhamento);
        // The description alone may wrap and grow in height; the other columns keep their single
        // line of 16.
        if (QLatin1String(c.campo) == QLatin1String("DESCRICAO_ERRO")) {
            campo->setWordWrap(true);
            campo->setStretch(true);
        }
    }
    Band *rodape = relatorio->addBand(BandKind::PageFooter, QStringLiteral("Rodape"), 24);
    rodape->setFrame(Qt::TopEdge);
    label(rodape, QStringLiteral("ppSistema"), QStringLiteral("Zorva - Sistemas Corporativos - RB"), 0, 4, 260,
          arial(10));
    auto emissao = std::make_unique<SystemData>(QStringLiteral("ppEmissao"), SystemData::Kind::Date);
    emissao->setPrefix(QStringLiteral("Emissão: "));
    place(rodape, std::move(emissao), 300, 4, 180, 16, arial(10));
    auto pagina = std::make_unique<SystemData>(QStringLiteral("ppPagina"), SystemData::Kind::PageNumber);
    pagina->setPrefix(QStringLiteral("Pag.: "));
    place(rodape, std::move(pagina), largura - 100, 4, 100, 16, arial(10), Qt::AlignRight | Qt::AlignVCenter);
    m_relatorio = std::move(relatorio);
    return *m_relatorio;
}

// Each click prepares the kept report again and prints it with the printer name and copy count the
// report carries; this code sets neither.
void TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick(QObject *)
{
    Report &relatorio = Relatorio();
    printOnPrinter(relatorio.prepare(), relatorio.printerName(), relatorio.copies());
}
