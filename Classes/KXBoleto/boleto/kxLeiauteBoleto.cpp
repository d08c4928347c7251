/*
 * Builds the bank slip's four bands in the constructor, as named labels, memos, pictures and a bar
 * code that are found by name afterwards. MontarEntrega lays out the delivery receipt;
 * MontarGrade, run three times, lays out the payer's receipt, the registration form and the
 * compensation form from one set of rows. Both add items through a Construtor, which hands the
 * named ones to Registrar so that the typed getters can return them. The model decides captions,
 * boxes and logos, and NomeGrade gives each band's copy of a component its own name. LogoBanco
 * draws a bank's mark and caches it.
 */
#include "kxLeiauteBoleto.h"

#include "kxboleto/kxErro.h"
#include "kxboleto/kxRegraBanco.h"

#include <report/ShapeItem.h>
#include <report/Units.h>

#include <QPainter>

#include <functional>
#include <span>

using namespace zorva::report;

namespace {

// Geometry of the grid, in design pixels from the band's top-left corner.
constexpr double kLargura = 717;     // the grid's right edge
// The right column runs from here to kLargura, 717 - 512 = 205 px. The boxes of a left-hand row
// must add up to 512 to meet it.
constexpr double kColunaDireita = 512;
constexpr double kCabecalho = 36;    // header row height
// Caixa puts a 9 px caption at 1 px and a 13 px value at 10 px, so the value ends at 23 and the
// last pixel is left to the rule below.
constexpr double kLinha = 24;        // height of an ordinary row
// The bank box holds the widest bank name that prints beside its logo
// ("Banco Real ABN AMRO", 10 pt bold, 146 px): 16 px wider than the slip's
// usual 136, taken from the header's free width, so that the code box keeps
// its 84 and the right part its 481.
constexpr double kCaixaBanco = 152;
constexpr double kCaixaCodigo = 84;
constexpr double kDireitaCabecalho = kCaixaBanco + kCaixaCodigo;

// The smallest sizes a text the fill writes is set in, to fit its box, before
// it is cut (a memo that still does not fit is refused): the instruction
// memos, the delivery receipt's small boxes and the guarantor's name 5 pt,
// every other text 6 pt (a text designed smaller keeps its own size).
constexpr double kPisoInstrucoes = 5;
constexpr double kPisoEntrega = 5;
constexpr double kPisoGrade = 6;

// Indexed by TBandaGrade, like the name tables below: the code counts on bgRecibo, bgFicha and
// bgCompensacao being 0, 1 and 2.
const char16_t *const kSufixos[] = {u"", u"2", u"3"};

// Grid components whose twins are not named base + suffix.
struct NomeExcecao {
    const char16_t *base;
    // One full name per band, in TBandaGrade order. These replace base + suffix altogether, so
    // even the receipt's copy may differ from the base.
    const char16_t *nomes[3];
};
constexpr NomeExcecao kExcecoesNomes[] = {
    {u"lblCIP", {u"QRLabel1", u"QRLabel2", u"QRLabel3"}},
    {u"txtCIP", {u"txtCIP", u"txtCip2", u"txtCIP3"}},
    {u"lblMoraMulta", {u"lblValorMoraMulta", u"lblMoraMulta2", u"lblMoraMulta3"}},
};
// In the unregistered layout the two plain captions of the right column.
constexpr NomeExcecao kExcecoesSemRegistro[] = {
    {u"lblOutrasDeducoes", {u"QRLabel1", u"QRLabel11", u"QRLabel3"}},
    {u"lblOutrosAcrescimos", {u"QRLabel2", u"QRLabel13", u"QRLabel4"}},
};

// The logo pictures per bank: delivery receipt, then the three grid bands;
// and the short name the bank's mark shows beside its code.
struct Logo {
    const char *banco;
    // Only the first name may be null, for a bank with no logo on the delivery receipt (224 and
    // 707). MontarEntrega skips a null there, while MontarGrade reads the other three without a
    // test.
    const char16_t *nomes[4];
    const char16_t *sigla;
};
constexpr Logo kLogosPadrao[] = {
    {"033", {u"imgNomeBancoEntregaSantander", u"imgNomeBancoSantander", u"imgNomeBancoSantander2", u"imgNomeBancoSantander3"}, u"SANTANDER"},
    {"094", {u"imgNomeBancoEntregaFinaxis", u"imgNomeBancoFinaxis", u"imgNomeBancoFinaxis2", u"imgNomeBancoFinaxis3"}, u"FINAXIS"},
    {"212", {u"imgNomeBancoEntregaOriginal", u"imgNomeBancoOriginal", u"imgNomeBancoOriginal2", u"imgNomeBancoOriginal3"}, u"ORIGINAL"},
    {"224", {nullptr, u"imgNomeBancoFibra1", u"imgNomebancoFibra2", u"imgNomeBancoFibra3"}, u"FIBRA"},
    {"246", {u"imgNomeBancoEntregaABC", u"imgNomeBancoABC", u"imgNomeBancoABC2", u"imgNomeBancoABC3"}, u"ABC BRASIL"},
    {"329", {u"imgNomeBancoEntregaQI", u"imgNomeBancoQI", u"imgNomeBancoQI2", u"imgNomeBancoQI3"}, u"QI SCD"},
    {"341", {u"imgNomeBancoEntregaItau", u"imgNomeBancoItau", u"imgNomeBancoItau2", u"imgNomeBancoItau3"}, u"ITAÚ"},
    {"356", {u"imgNomeBancoEntregaReal", u"imgNomeBancoReal", u"imgNomeBancoReal2", u"imgNomeBancoReal3"}, u"REAL"},
    {"399", {u"imgNomeBancoEntrega", u"imgNomeBanco", u"imgNomeBanco2", u"imgNomeBanco03"}, u"HSBC"},
    {"457", {u"imgNomeBancoEntregaUY3", u"imgNomeBancoUY3", u"imgNomeBancoUY32", u"imgNomeBancoUY33"}, u"UY3"},
    {"604", {u"imgNomeBancoEntregaIndustrial", u"imgNomeBancoIndustrial", u"imgNomeBancoIndustrial2", u"imgNomeBancoIndustrial3"}, u"INDUSTRIAL"},
    {"643", {u"imgNomeBancoEntregaPine", u"imgNomeBancoPine1", u"imgNomeBancoPine2", u"imgNomeBancoPine3"}, u"PINE"},
    {"653", {u"imgNomeBancoEntregaVoiter", u"imgNomeBancoVoiter", u"imgNomeBancoVoiter2", u"imgNomeBancoVoiter3"}, u"VOITER"},
    {"707", {nullptr, u"imgNomeBancoDaycoval1", u"imgNomeBancoDaycoval2", u"imgNomeBancoDaycoval3"}, u"DAYCOVAL"},
    {"748", {u"imgNomeBancoEntregaSicredi", u"imgNomeBancoSicredi", u"imgNomeBancoSicredi2", u"imgNomeBancoSicredi3"}, u"SICREDI"},
    {"756", {u"imgNomeBancoEntregaSicoob", u"imgNomeBancoSicoob", u"imgNomeBancoSicoob2", u"imgNomeBancoSicoob3"}, u"SICOOB"},
};
constexpr Logo kLogosBanestes[] = {
    {"021", {u"imgNomeBancoEntregaBanestes", u"imgNomeBancoBanestes1", u"imgNomeBancoBanestes2", u"imgNomeBancoBanestes3"}, u"BANESTES"},
};
constexpr Logo kLogosCaixa[] = {
    {"104", {u"imgNomeBancoEntrega", u"imgNomeBanco", u"imgNomeBanco2", u"imgNomeBanco3"}, u"CAIXA"},
};
constexpr Logo kLogosSemRegistro[] = {
    {"399", {u"imgNomeBancoEntrega", u"imgNomeBanco", u"imgNomeBanco2", u"imgNomeBanco03"}, u"HSBC"},
    {"356", {u"imgNomeBancoEntregaReal", u"imgNomeBancoReal", u"imgNomeBancoReal2", u"imgNomeBancoReal3"}, u"REAL"},
};

// The tables have static storage, so the returned span stays valid for good. The switch names
// every model and has no default, so that a compiler can warn when a new model is left out; Padrao
// leaves the switch and gets the last return.
std::span<const Logo> LogosDoModelo(TkxLeiauteBoleto::TModelo AModelo)
{
    switch (AModelo) {
    case TkxLeiauteBoleto::TModelo::Banestes:
        return kLogosBanestes;
    case TkxLeiauteBoleto::TModelo::Caixa:
        return kLogosCaixa;
    case TkxLeiauteBoleto::TModelo::SemRegistro:
        return kLogosSemRegistro;
    case TkxLeiauteBoleto::TModelo::Padrao:
        break;
    }
    return kLogosPadrao;
}

// Builds the items of one band.
class Construtor
{
public:
    // APiso: the floor of the band's texts, in points.
    Construtor(Band &ABanda, double APiso, std::function<void(Item *)> ARegistrar)
        : FBanda(ABanda), FPiso(APiso), FRegistrar(std::move(ARegistrar))
    {
    }

    // Adds a label to the band and registers it. An empty ATexto marks a text to be written later,
    // and only such a label gets the shrinking floor, so a caption that is left empty here shrinks
    // as well.
    Label *Rotulo(const QString &ANome, const QString &ATexto, QRectF ARet, double APt, bool ANegrito = false,
                  Qt::Alignment AAlinhamento = Qt::AlignLeft)
    {
        // The band takes ownership; the pointer kept here and in the component table is only a
        // reference to the band's item.
        auto *rotulo = FBanda.addItem(std::make_unique<Label>(ANome, ATexto));
        const QFont fonte = designFont(QStringLiteral("Arial"), APt, ANegrito);
        // The box is at least as high as the glyphs, accents and descenders
        // included, so that its clip cuts none of them.
        ARet.setHeight(qMax(ARet.height(), std::ceil(QFontMetricsF(fonte).height())));
        rotulo->setGeometry(ARet);
        rotulo->setFont(fonte);
        rotulo->setAlignment(AAlinhamento);
        // A text the fill writes shrinks to fit its box; the design's own
        // captions fit as they stand.
        if (ATexto.isEmpty())
            rotulo->setMinimumPointSize(FPiso);
        FRegistrar(rotulo);
        return rotulo;
    }
    // A box: its caption (6 pt) over its value. In a row lower than the
    // ordinary one, caption and value close up (the caption's descenders
    // and the value's accents keep apart) so that both stay clear of the
    // rules above and below.
    Label *Caixa(const QString &ALegenda, const QString &ATextoLegenda, const QString &AValor, double AX, double AY,
                 double ALargura, Qt::Alignment AAlinhamento = Qt::AlignLeft, double APt = 8, bool ANegrito = false,
                 double AAltura = kLinha)
    {
        // Pixels missing from an ordinary row. For a 22 px row this is 2: the caption moves up 0.5
        // px, to AY + 0.5, and the value starts at AY + 9.2 or higher.
        const double aperto = kLinha - AAltura;
        if (!ALegenda.isEmpty() || !ATextoLegenda.isEmpty())
            Rotulo(ALegenda, ATextoLegenda, QRectF(AX + 2, AY + 1 - aperto / 4, ALargura - 4, 9), 6);
        // With no value name the box is a caption alone and there is no label to return, so a
        // caller that uses the result must have passed a name.
        if (AValor.isEmpty())
            return nullptr;
        const double glifos = QFontMetricsF(designFont(QStringLiteral("Arial"), APt, ANegrito)).height();
        // The second bound keeps the glyphs 0.6 px clear of the bottom rule: a font whose glyphs
        // are too high for the room under the caption pushes the value up instead of over the
        // rule.
        const double topo = std::min(AY + 10 - aperto * 0.4, AY + AAltura - 0.6 - glifos);
        return Rotulo(AValor, QString(), QRectF(AX + 2, topo, ALargura - 4, 13), APt, ANegrito, AAlinhamento);
    }
    void Horizontal(double AY, double AX0 = 0, double AX1 = kLargura, Qt::PenStyle AEstilo = Qt::SolidLine)
    {
        // Rules have no name and are not registered, so they cannot be looked up later.
        auto *linha = FBanda.addItem(std::make_unique<ShapeItem>(QString(), ShapeKind::HorizontalLine));
        // The item is 1 px high and centred on AY, so rules given the same coordinate as a box
        // edge fall exactly on that edge.
        linha->setGeometry(QRectF(AX0, AY - 0.5, AX1 - AX0, 1));
        linha->setPen(QPen(Qt::black, AEstilo == Qt::SolidLine ? 1 : 0.75, AEstilo));
    }
    void Vertical(double AX, double AY0, double AY1)
    {
        auto *linha = FBanda.addItem(std::make_unique<ShapeItem>(QString(), ShapeKind::VerticalLine));
        linha->setGeometry(QRectF(AX - 0.5, AY0, 1, AY1 - AY0));
    }
    ImageItem *Figura(const QString &ANome, QRectF ARet)
    {
        auto *figura = FBanda.addItem(std::make_unique<ImageItem>(ANome));
        figura->setGeometry(ARet);
        // These three settings together scale a picture up or down to its box without distorting
        // it, and centre it in the room left over. No image is loaded here.
        figura->setStretch(true);
        figura->setKeepAspect(true);
        figura->setCenter(true);
        FRegistrar(figura);
        return figura;
    }
    // A memo of fixed height, whose lines shrink together down to the floor.
    zorva::report::Memo *Memo(const QString &ANome, QRectF ARet, double APt, double APiso)
    {
        // The type needs its full name, because inside this class Memo means the method. The same
        // holds for the method of TkxLeiauteBoleto.
        auto *memo = FBanda.addItem(std::make_unique<zorva::report::Memo>(ANome));
        memo->setGeometry(ARet);
        memo->setFont(designFont(QStringLiteral("Arial"), APt));
        memo->setStretch(false);
        memo->setMinimumPointSize(APiso);
        FRegistrar(memo);
        return memo;
    }
    BarCodeItem *Barras(const QString &ANome, QRectF ARet)
    {
        auto *barras = FBanda.addItem(std::make_unique<BarCodeItem>(ANome));
        barras->setGeometry(ARet);
        FRegistrar(barras);
        return barras;
    }

private:
    // Held by reference: the band must outlive the builder. Both users create the builder as a
    // local variable over a band that the layout already has.
    Band &FBanda;
    double FPiso;
    std::function<void(Item *)> FRegistrar;
};

// Where a bank's logo lies in the bank box: above the name for the banks
// whose name prints beside their logo (356 and 399), else over the box's
// height beside the code.
const QRectF kRetanguloLogo(4, 2, kCaixaBanco - 8, 18);
QRectF RetanguloLogo(QStringView ABanco)
{
    // With a name printed at 20 px, the logo gets the 18 px from 2 to 20. Without one it takes 25
    // px, from 9 to 34, just inside the 36 px header.
    const bool comNome = ABanco == u"356" || ABanco == u"399";
    return comNome ? kRetanguloLogo : QRectF(4, 9, kCaixaBanco - 8, 25);
}
// The bank code's label: its glyphs end just above the header's rule.
QRectF RetanguloCodigo(double APt)
{
    // Measured with the same bold font that Rotulo sets, so Rotulo's own height correction changes
    // nothing and the bottom edge stays at 36 - 1 = 35 for any size.
    const double altura = std::ceil(QFontMetricsF(designFont(QStringLiteral("Arial"), APt, true)).height());
    return QRectF(kCaixaBanco, kCabecalho - 1 - altura, kCaixaCodigo, altura);
}

} // namespace

// FModelo is set before anything is built because the Montar methods read it for logos, captions
// and names.
TkxLeiauteBoleto::TkxLeiauteBoleto(TModelo AModelo) : FModelo(AModelo)
{
    page().paper = Paper::A4;
    page().orientation = QPageLayout::Portrait;
    page().marginsMm = QMarginsF(10, 5, 10, 0);

    const bool caixa = AModelo == TModelo::Caixa;
    const bool semRegistro = AModelo == TModelo::SemRegistro;
    // All four bands must exist before the first Montar call: BandaGrade hands out these pointers,
    // and the dashed line at the foot of a grid band is placed from the band's height.
    QRBandComprovanteEntrega = addBand(BandKind::Title, QStringLiteral("QRBandComprovanteEntrega"), mmToPx(49.5));
    // The receipt is the one band whose height depends on both flags. Caixa has a service memo at
    // its foot, and SemRegistro pushes its rows down 30 px for the beneficiary's address, so both
    // need more room than the default.
    QRSubDetail1 = addBand(BandKind::SubDetail, QStringLiteral("QRSubDetail1"),
                           mmToPx(caixa ? 103.2 : semRegistro ? 102.7 : 97.1));
    QRFichaRegistro = addBand(BandKind::SubDetail, QStringLiteral("QRFichaRegistro"), mmToPx(89.7));
    bandDetalhe = addBand(BandKind::Summary, QStringLiteral("bandDetalhe"), mmToPx(caixa ? 100.5 : 100.0));

    MontarEntrega();
    MontarGrade(bgRecibo);
    MontarGrade(bgFicha);
    MontarGrade(bgCompensacao);
}

TkxLeiauteBoleto::~TkxLeiauteBoleto() = default;

// Makes an item reachable by its name. A name has to be unique in the whole layout, not just in
// its band, since the table is shared by all four bands.
void TkxLeiauteBoleto::Registrar(Item *AItem)
{
    if (!AItem->name().isEmpty())
        FComponentes.insert(AItem->name(), AItem);
}

// Finds a component and checks its type. A null from Componente and an item of another type end in
// the same exception, so callers get a reference they need not test.
template <class T>
T &TkxLeiauteBoleto::Tipado(const QString &ANome) const
{
    T *item = dynamic_cast<T *>(Componente(ANome));
    if (!item)
        throw EkxCobranca(QStringLiteral("O componente %1 não existe no leiaute do boleto").arg(ANome));
    return *item;
}

// The getters are const but return a modifiable item: filling the slip changes the items, not the
// layout object's own members. A name the current model does not build throws, such as
// txtNomeBanco in the Banestes layout.
Label &TkxLeiauteBoleto::Rotulo(const QString &ANome) const
{
    return Tipado<Label>(ANome);
}

zorva::report::Memo &TkxLeiauteBoleto::Memo(const QString &ANome) const
{
    return Tipado<zorva::report::Memo>(ANome);
}

ImageItem &TkxLeiauteBoleto::Figura(const QString &ANome) const
{
    return Tipado<ImageItem>(ANome);
}

BarCodeItem &TkxLeiauteBoleto::Barras(const QString &ANome) const
{
    return Tipado<BarCodeItem>(ANome);
}

// Reads the payer's receipt only, whose memo has no suffix; the other two bands have their own
// memos, txtInstrucoes2 and txtInstrucoes3.
QStringList TkxLeiauteBoleto::txtInstrucoes() const
{
    return Memo(QStringLiteral("txtInstrucoes")).lines();
}

Band *TkxLeiauteBoleto::BandaGrade(TBandaGrade ABanda) const
{
    return ABanda == bgRecibo ? QRSubDetail1 : ABanda == bgFicha ? QRFichaRegistro : bandDetalhe;
}

// Turns a base name and a band into the component's real name. For instance txtAceite in bgFicha
// becomes txtAceite2, while lblCIP in the same band becomes QRLabel2 through the exception table.
QString TkxLeiauteBoleto::NomeGrade(const QString &ABase, TBandaGrade ABanda) const
{
    for (const NomeExcecao &excecao : kExcecoesNomes) {
        if (ABase == QStringView(excecao.base))
            return QString::fromUtf16(excecao.nomes[ABanda]);
    }
    // These names must apply to this model only. QRLabel1 and QRLabel3 belong to lblCIP elsewhere,
    // and they are free here because the SemRegistro grid has no CIP box.
    if (FModelo == TModelo::SemRegistro) {
        for (const NomeExcecao &excecao : kExcecoesSemRegistro) {
            if (ABase == QStringView(excecao.base))
                return QString::fromUtf16(excecao.nomes[ABanda]);
        }
    }
    return ABase + QString::fromUtf16(kSufixos[ABanda]);
}

// Gives the name of a bank's logo picture in one band, or an empty string when the model has no
// logo for that bank or that band. With the Padrao model, bank 224 gives an empty name on the
// delivery receipt and imgNomeBancoFibra1 on the payer's receipt.
QString TkxLeiauteBoleto::NomeLogo(const QString &ABanco, const Band *ABanda) const
{
    // Columns follow Logo::nomes: the delivery receipt first, then the grid bands. Any other band
    // pointer counts as the compensation form.
    const int coluna = ABanda == QRBandComprovanteEntrega ? 0 : ABanda == QRSubDetail1 ? 1 : ABanda == QRFichaRegistro ? 2 : 3;
    for (const Logo &logo : LogosDoModelo(FModelo)) {
        if (ABanco == QLatin1String(logo.banco))
            return logo.nomes[coluna] ? QString::fromUtf16(logo.nomes[coluna]) : QString();
    }
    return QString();
}

// Names in the order the pictures were added, with the switched-off picture left out. A band
// without logos gives an empty list.
QStringList TkxLeiauteBoleto::LogosDaBanda(const Band *ABanda) const
{
    return FLogos.value(ABanda);
}

// Returns the mark for a bank code, drawing it on the first request and taking it from the cache
// afterwards. The cache is shared by all layouts, so a mark depends on the code alone and not on
// the model.
QImage TkxLeiauteBoleto::LogoBanco(const QString &ABanco)
{
    static QHash<QString, QImage> cache;
    const auto it = cache.constFind(ABanco);
    if (it != cache.constEnd())
        return *it;

    QString sigla;
    // Looks through the tables of all models, as the caller's model may not list the bank. A later
    // match overwrites an earlier one, which is harmless while the repeated banks, 356 and 399,
    // carry the same short name in both tables.
    for (const auto modelo : {TModelo::Padrao, TModelo::Banestes, TModelo::Caixa, TModelo::SemRegistro}) {
        for (const Logo &logo : LogosDoModelo(modelo)) {
            if (ABanco == QLatin1String(logo.banco))
                sigla = QString::fromUtf16(logo.sigla);
        }
    }
    if (sigla.isEmpty()) {
        // A bank without a logo entry takes its name from the bank rules, and a code without a
        // rule is shown as its own name, so that the mark then holds the code twice.
        const TkxRegraBanco *regra = TkxRegistroBancos::Instancia().PorCodigo(ABanco);
        sigla = regra ? regra->GetNomeBanco().trimmed().toUpper() : ABanco;
    }

    // A neutral mark that fills the logo's box: the code in a frame and the
    // short name beside it, in capitals 11 to 16 design pixels high
    // (legible on a 100-dpi screen), drawn at four times the design size so
    // that it prints sharp.
    constexpr int escala = 4;
    // The image has the proportions of the box it goes into: 144 x 25 px gives 576 x 100, and 144
    // x 18 for banks 356 and 399 gives 576 x 72. Another shape would leave margins, as the picture
    // keeps its aspect.
    const QSizeF caixa = RetanguloLogo(ABanco).size();
    QImage logo(escala * int(caixa.width()), escala * int(caixa.height()), QImage::Format_ARGB32_Premultiplied);
    logo.fill(Qt::transparent);
    QPainter pintor(&logo);
    pintor.setRenderHint(QPainter::Antialiasing);
    pintor.setRenderHint(QPainter::TextAntialiasing);
    const double altura = logo.height();
    // Capitals centred on the box's middle, whatever the font size.
    const auto escrever = [&](const QFont &AFonte, double AX, const QString &ATexto) {
        pintor.setFont(AFonte);
        // drawText takes the baseline, so half the sum of image height and capital height centres
        // the capitals. In an image 100 high, capitals of 64 get their baseline at 82 and span 18
        // to 82.
        pintor.drawText(QPointF(AX, (altura + QFontMetricsF(AFonte).capHeight()) / 2), ATexto);
    };
    QFont fonte(mappedFamily(QStringLiteral("Arial")));
    fonte.setBold(true);
    // Set in pixels, so the size follows the image and not its resolution: 89 for a height of 100,
    // 64 for a height of 72.
    fonte.setPixelSize(qRound(altura * 0.89));
    fonte.setHintingPreference(QFont::PreferNoHinting);
    const double larguraCodigo = QFontMetricsF(fonte).horizontalAdvance(ABanco);
    const double pena = escala;
    // The pen is drawn half inside and half outside the rectangle, so an inset of half its width
    // keeps the frame from being cut at the image's edge. The extra four pens of width give the
    // code a margin of two on either side.
    const QRectF moldura(pena / 2, pena / 2, larguraCodigo + 4 * pena, altura - pena);
    pintor.setPen(QPen(Qt::black, pena));
    pintor.drawRoundedRect(moldura, 3 * pena, 3 * pena);
    escrever(fonte, moldura.left() + 2 * pena, ABanco);

    // The name as large as the code, narrowed only when it would not fit.
    const double xNome = moldura.right() + 3 * pena;
    // The room from the frame's gap to the right edge, less one pen of margin.
    const double larguraNome = logo.width() - xNome - pena;
    const double larguraTexto = QFontMetricsF(fonte).horizontalAdvance(sigla);
    // Scales the size by the ratio of room to text and rounds down, so that the name does not come
    // out wider than planned: 89 px with 300 of room for a text of 400 becomes 66. The lower bound
    // of 1 keeps the size valid, since Qt rejects a pixel size of zero.
    if (larguraTexto > larguraNome)
        fonte.setPixelSize(qMax(1, int(fonte.pixelSize() * larguraNome / larguraTexto)));
    escrever(fonte, xNome, sigla);
    // The painter has to be closed before the image is copied into the cache and returned.
    pintor.end();
    cache.insert(ABanco, logo);
    return logo;
}

// Lays out the delivery receipt, with rows at fixed offsets from the header: three rows of 24 px
// beside the reasons for non-delivery, the signature row, and the place of payment.
void TkxLeiauteBoleto::MontarEntrega()
{
    Band &banda = *QRBandComprovanteEntrega;
    Construtor c(banda, kPisoEntrega, [this](Item *item) { Registrar(item); });
    const bool banestes = FModelo == TModelo::Banestes;
    const auto logos = LogosDoModelo(FModelo);

    // The bank-399 logo of the default layout lies behind the bank's name.
    auto figurasLogo = [&](bool atras) {
        // Items added later lie in front of earlier ones. The two passes, one before the name's
        // label and one after it, therefore decide whether a logo is behind the name or over it.
        for (const Logo &logo : logos) {
            if (!logo.nomes[0])
                continue;
            const bool atras399 = FModelo == TModelo::Padrao && QLatin1String(logo.banco) == QLatin1String("399");
            if (atras399 != atras)
                continue;
            c.Figura(QString::fromUtf16(logo.nomes[0]), RetanguloLogo(QString::fromLatin1(logo.banco)));
            FLogos[&banda] << QString::fromUtf16(logo.nomes[0]);
        }
    };
    // The header has the grid bands' height: the fill may set the bank's
    // name at 10 pt, as in the other bands, and it then needs their room
    // under the logo.
    figurasLogo(true);
    // The Banestes layout has no name label, in this band or in the grid, so code that fills the
    // name must not ask for it there.
    if (!banestes)
        c.Rotulo(QStringLiteral("txtNomeBancoEntrega"), QString(), QRectF(0, 20, kCaixaBanco, 15), 9, true,
                 Qt::AlignHCenter);
    figurasLogo(false);
    c.Vertical(kCaixaBanco, 10, kCabecalho);
    c.Vertical(kDireitaCabecalho, 10, kCabecalho);
    c.Rotulo(QStringLiteral("txtCodigoBancoEntrega"), QString(), RetanguloCodigo(16), 16, true, Qt::AlignHCenter);
    c.Rotulo(QStringLiteral("lblComprovanteEntrega"), QStringLiteral("Comprovante de Entrega"),
             QRectF(kDireitaCabecalho, 18, kLargura - kDireitaCabecalho, 16), 11, false, Qt::AlignRight);
    const double y = kCabecalho;
    c.Horizontal(y);

    const double v = 7; // values of this band
    c.Caixa(QStringLiteral("lblNomeCedenteEntrega"), Legenda(QStringLiteral("Beneficiário"), QStringLiteral("Cedente")),
            QStringLiteral("txtNomeCedenteEntrega"), 0, y, 290, Qt::AlignLeft, v);
    c.Caixa(QStringLiteral("lblAgenciaCodigoCedenteEntrega"),
            Legenda(QStringLiteral("Agência/Código Beneficiário"), QStringLiteral("Agência/Código Cedente")),
            QStringLiteral("txtAgenciaCodigoCedenteEntrega"), 290, y, 150, Qt::AlignLeft, v);
    c.Rotulo(QStringLiteral("lblMotivosNaoEntrega"), QStringLiteral("Motivos de não entrega(para uso da empresa entregadora)"),
             QRectF(444, y + 1, 273, 9), 6);
    // The first index is the column, so each inner list reads downwards on paper: "Recusado"
    // prints under "Mudou-se", not beside it. The label names keep that order, and lblMotivo12 is
    // column 1, row 2.
    const char16_t *const motivos[3][3] = {
        {u"(  ) Mudou-se", u"(  ) Recusado", u"(  ) Desconhecido"},
        {u"(  ) Ausente", u"(  ) Não Procurado", u"(  ) Endereço insuficiente"},
        {u"(  ) Não existe n. indicado", u"(  ) Falecido", u"(  ) Outros(anotar no verso)"},
    };
    // Left edge and width of each column; the last one ends at 616 + 101 = 717, the grid's right
    // edge.
    const double colunasMotivos[3][2] = {{444, 72}, {516, 100}, {616, 101}};
    for (int coluna = 0; coluna < 3; ++coluna) {
        for (int linha = 0; linha < 3; ++linha) {
            c.Rotulo(QStringLiteral("lblMotivo%1%2").arg(coluna + 1).arg(linha + 1), QString::fromUtf16(motivos[coluna][linha]),
                     QRectF(colunasMotivos[coluna][0], y + 16 + 16 * linha, colunasMotivos[coluna][1], 9), 6);
        }
    }
    // This rule and the one at y + 48 stop at 440, because the reasons box to the right spans all
    // three rows without a division.
    c.Horizontal(y + 24, 0, 440);
    c.Caixa(QStringLiteral("lblSacadoNomeEntrega"), Legenda(QStringLiteral("Pagador"), QStringLiteral("Sacado")),
            QStringLiteral("txtSacadoNomeEntrega"), 0, y + 24, 290, Qt::AlignLeft, v);
    c.Caixa(QStringLiteral("lblNossoNumeroEntrega"), QStringLiteral("Nosso Número"), QStringLiteral("txtNossoNumeroEntrega"),
            290, y + 24, 150, Qt::AlignLeft, v);
    c.Horizontal(y + 48, 0, 440);
    c.Caixa(QStringLiteral("lblDataVencimentoEntrega"), QStringLiteral("Vencimento"),
            QStringLiteral("txtDataVencimentoEntrega"), 0, y + 48, 75, Qt::AlignLeft, v);
    c.Caixa(QStringLiteral("lblNumeroDocumentoEntrega"), QStringLiteral("N. do Documento"),
            QStringLiteral("txtNumeroDocumentoEntrega"), 75, y + 48, 100, Qt::AlignLeft, v);
    c.Caixa(QStringLiteral("lblEspecieMoedaEntrega"), QStringLiteral("Espécie Moeda"),
            QStringLiteral("txtEspecieMoedaEntrega"), 175, y + 48, 60, Qt::AlignLeft, v);
    c.Caixa(QStringLiteral("lblValorDocumentoEntrega"), QStringLiteral("Valor do Documento"),
            QStringLiteral("txtValorDocumentoEntrega"), 235, y + 48, 205, Qt::AlignRight, v);
    // The left edges of the third row's boxes after the first. They must match the positions given
    // to Caixa above, whose widths 75, 100, 60 and 205 add up to 440.
    for (double x : {75.0, 175.0, 235.0})
        c.Vertical(x, y + 48, y + 72);
    c.Vertical(290, y, y + 48);
    c.Vertical(440, y, y + 72);
    c.Horizontal(y + 72);
    const struct {
        const char16_t *nome;
        const char16_t *texto;
        double x, largura;
    } recebimento[] = {
        {u"lblRecebiBloqueto", u"Recebi(emos) o bloqueto", 0, 200},
        {u"lblDataRecebimento", u"Data", 200, 70},
        {u"lblAssinatura", u"Assinatura", 270, 210},
        {u"lblDataEntrega", u"Data", 480, 70},
        {u"lblEntregador", u"Entregador", 550, 167},
    };
    // Boxes to be filled in by hand: the empty value name makes Caixa place the caption alone. The
    // divider is skipped at x = 0, where there is no box to the left.
    for (const auto &caixa : recebimento) {
        c.Caixa(QString::fromUtf16(caixa.nome), QString::fromUtf16(caixa.texto), QString(), caixa.x, y + 72, caixa.largura);
        if (caixa.x > 0)
            c.Vertical(caixa.x, y + 72, y + 96);
    }
    c.Horizontal(y + 96);
    c.Caixa(QStringLiteral("lblLocalPagamentoEntrega"), QStringLiteral("Local de Pagamento"),
            QStringLiteral("txtLocalPagamentoEntrega"), 0, y + 96, 560, Qt::AlignLeft, v);
    c.Caixa(QStringLiteral("lblDataProcessamentoEntrega"), QStringLiteral("Data Processamento"),
            QStringLiteral("txtDataProcessamentoEntrega"), 560, y + 96, 157, Qt::AlignLeft, v);
    c.Vertical(560, y + 96, y + 120);
    c.Horizontal(y + 120);
    // Placed at a fixed height, 22 px under the last rule at 156. It does not follow the rows, so
    // adding a row above means moving it too.
    c.Horizontal(178, 0, kLargura, Qt::DashLine);
}

// Lays out one of the three grid bands from top to bottom, with y as the top of the current row.
// Differences between bands and models are branches within the shared rows, so a change to a row
// reaches all of them unless it is guarded.
void TkxLeiauteBoleto::MontarGrade(TBandaGrade ABanda)
{
    Band &banda = *BandaGrade(ABanda);
    Construtor c(banda, kPisoGrade, [this](Item *item) { Registrar(item); });
    // Names with a copy in several bands must go through this helper, since a plain literal would
    // register the same name again. Literals are used below only for components that belong to a
    // single band.
    const auto n = [&](const char *ABase) { return NomeGrade(QString::fromLatin1(ABase), ABanda); };
    const bool recibo = ABanda == bgRecibo;
    const bool compensacao = ABanda == bgCompensacao;
    const bool banestes = FModelo == TModelo::Banestes;
    const bool caixa = FModelo == TModelo::Caixa;
    const bool semRegistro = FModelo == TModelo::SemRegistro;

    // Header: logos in front of the bank's name, the bank code, the heading.
    if (!banestes)
        c.Rotulo(n("txtNomeBanco"), QString(), QRectF(0, 20, kCaixaBanco, 15), 10, true, Qt::AlignHCenter);
    // The logos of all the model's banks are stacked in the same corner of the band. Nothing is
    // chosen here: NomeLogo names the picture of one bank and LogosDaBanda lists them all.
    for (const Logo &logo : LogosDoModelo(FModelo)) {
        const QString nome = QString::fromUtf16(logo.nomes[ABanda + 1]);
        c.Figura(nome, RetanguloLogo(QString::fromLatin1(logo.banco)));
        FLogos[&banda] << nome;
    }
    // The names avoid the compensation form's logo: Caixa already uses imgNomeBanco3 there, while
    // SemRegistro calls its bank 399 logo imgNomeBanco03, which leaves imgNomeBanco3 free. The
    // picture is not added to FLogos.
    if (recibo && (caixa || semRegistro)) {
        // A picture of the design that is switched off and never prints.
        c.Figura(caixa ? QStringLiteral("imgNomeBancox3") : QStringLiteral("imgNomeBanco3"), kRetanguloLogo)->setEnabled(false);
    }
    c.Vertical(kCaixaBanco, 10, kCabecalho);
    c.Vertical(kDireitaCabecalho, 10, kCabecalho);
    c.Rotulo(n("txtCodigoBanco"), QString(), RetanguloCodigo(18), 18, true, Qt::AlignHCenter);
    const double direita = kDireitaCabecalho;
    const QRectF cabecalho(direita, 18, kLargura - direita, 16);
    if (recibo && caixa) {
        c.Rotulo(QStringLiteral("lblReciboSacado"), QStringLiteral("Recibo do Pagador"), QRectF(direita, 0, kLargura - direita, 13), 9,
                 false, Qt::AlignRight);
        // The typeable line has its own name here, with a 4. Only the Padrao and Banestes receipts
        // have txtLinhaDigitavel, and the SemRegistro receipt has no such label at all.
        c.Rotulo(QStringLiteral("txtLinhaDigitavel4"), QString(), QRectF(direita, 16, kLargura - direita, 18), 12, false,
                 Qt::AlignHCenter);
    } else if (recibo && semRegistro) {
        c.Rotulo(QStringLiteral("QRLabel5"), QStringLiteral("CNR - COBRANÇA NÃO REGISTRADA"), QRectF(direita, 0, kLargura - direita, 17),
                 12, false, Qt::AlignRight);
        c.Rotulo(QStringLiteral("lblReciboSacado"), QStringLiteral("Recibo do Sacado"), QRectF(direita, 17, kLargura - direita, 17), 12,
                 false, Qt::AlignRight);
    } else if (recibo) {
        c.Rotulo(QStringLiteral("lblReciboPagador"), QString(), QRectF(direita, 0, kLargura - direita, 14), 10, false, Qt::AlignRight);
        // This heading and txtLinhaDigitavel share one rectangle, so showing both at once would
        // print one over the other. lblReciboPagador sits above them and can appear with either.
        c.Rotulo(QStringLiteral("lblReciboSacado"), QStringLiteral("Recibo do Pagador"), cabecalho, 11, false, Qt::AlignRight);
        c.Rotulo(QStringLiteral("txtLinhaDigitavel"), QString(), cabecalho, 11, false, Qt::AlignRight);
    } else if (ABanda == bgFicha) {
        c.Rotulo(QStringLiteral("lblFichaCaixa"), QStringLiteral("Ficha de Registro"), QRectF(direita, 16, kLargura - direita, 18), 12,
                 false, Qt::AlignRight);
    } else {
        c.Rotulo(QStringLiteral("txtLinhaDigitavel3"), QString(), QRectF(direita, 16, kLargura - direita, 18), 12, false,
                 Qt::AlignHCenter);
    }
    c.Horizontal(kCabecalho);

    // Row 2: local of payment and due date. In the registration form the
    // beneficiary's name and caption sit 2 px higher than in the receipt, so
    // the rule above them does too.
    double y = kCabecalho;
    // With 22 px in the registration form the row ends at 58 instead of 60. Row 3 still ends at 84
    // there, so it is the one that grows, to 26 px.
    const double alturaLinha2 = ABanda == bgFicha ? kLinha - 2 : kLinha;
    const QString localPagamento = banestes ? QStringLiteral("Local de Pagamento (Pagável preferencialmente em qualquer agência até o vencimento)")
                                            : QStringLiteral("Local de Pagamento");
    c.Caixa(n("lblLocalPagamento"), localPagamento, n("txtLocalPagamento"), 0, y, kColunaDireita, Qt::AlignLeft, 8, false,
            alturaLinha2);
    // The right column is split here: the instalment takes 68 px and the due date the remaining
    // 137.
    if (semRegistro) {
        c.Caixa(n("lblParcela"), QStringLiteral("Parcela"), n("txtParcela"), kColunaDireita, y, 68, Qt::AlignHCenter, 9, true,
                alturaLinha2);
        c.Vertical(kColunaDireita + 68, y, y + alturaLinha2);
        c.Caixa(n("lblDataVencimento"), QStringLiteral("Vencimento"), n("txtDataVencimento"), kColunaDireita + 68, y,
                kLargura - kColunaDireita - 68, Qt::AlignHCenter, 9, true, alturaLinha2);
    } else {
        c.Caixa(n("lblDataVencimento"), QStringLiteral("Vencimento"), n("txtDataVencimento"), kColunaDireita, y,
                kLargura - kColunaDireita, Qt::AlignRight, 9, true, alturaLinha2);
    }
    y += alturaLinha2;
    c.Horizontal(y);

    // Row 3: the beneficiary.
    double deslocamento = 0;
    // Caption and value are placed one by one instead of through Caixa, because the name is
    // indented and other texts share the row with it.
    c.Rotulo(n("lblNomeCedente"), Legenda(QStringLiteral("Beneficiário"), QStringLiteral("Cedente")), QRectF(2, y + 1, 44, 9), 6);
    c.Rotulo(n("txtNomeCedente"), QString(), QRectF(8, y + 11, kColunaDireita - 12, 12), 8);
    const QString agencia = semRegistro ? QStringLiteral("Agência/Código Cedente")
                            : recibo    ? QStringLiteral("Agência/Código Beneficiario")
                                        : QStringLiteral("Agência/Código Beneficiário");
    c.Caixa(n("lblAgenciaCodigoCedente"), agencia, n("txtAgenciaCodigoCedente"), kColunaDireita, y, kLargura - kColunaDireita,
            Qt::AlignRight);
    if (semRegistro && recibo) {
        c.Rotulo(QStringLiteral("txtCedenteRuaNumeroComplementoBairro"), QString(), QRectF(8, y + 23, kColunaDireita - 12, 12), 8);
        c.Rotulo(QStringLiteral("txtCedenteCEPEstado"), QString(), QRectF(8, y + 35, kColunaDireita - 12, 12), 8);
        // Continues the right column beside the two address lines: a caption-only box from 84 down
        // to the end of the row at 114.
        c.Horizontal(y + kLinha, kColunaDireita, kLargura);
        c.Caixa(QStringLiteral("lbUsoBanco"), QStringLiteral("Para Uso do Banco"), QString(), kColunaDireita, y + kLinha,
                kLargura - kColunaDireita);
        // Moves every later row down by 30 px. The second address line ends at 60 + 47 = 107, past
        // the usual end of the row at 84 but within 114.
        deslocamento = 30;
    } else if (!semRegistro) {
        c.Rotulo(n("txtEnderecoCedente"), QString(), QRectF(48, y + 14, kColunaDireita - 52, 8), 5);
    }
    // Row 3 ends where it does in the receipt, but 1 px lower in the
    // compensation form, whose beneficiary's name and address sit lower;
    // row 4 takes that pixel.
    const double fimLinha3 = kCabecalho + 2 * kLinha + (compensacao ? 1 : 0);
    y = fimLinha3 + deslocamento;
    c.Horizontal(y);
    // Row 4 makes up the difference, 108 - 84 = 24 or 108 - 85 = 23 px, so that from row 5 on the
    // bands line up again, apart from the receipt's shift.
    double alturaLinha = kCabecalho + 3 * kLinha - fimLinha3;

    // Row 4: document boxes.
    struct CaixaLinha {
        // Base name of the caption's component, passed through the naming helper. The printed
        // caption is texto.
        const char *legenda;
        const char16_t *texto;
        // Base name of the value's component; a null makes a box with a caption only.
        const char *valor;
        double largura;
    };
    // Lays boxes side by side from x = 0 and adds up their widths. It captures y and alturaLinha
    // by reference, so both must hold the current row's values at each call.
    auto linhaDeCaixas = [&](std::initializer_list<CaixaLinha> caixas) {
        double x = 0;
        for (const CaixaLinha &caixa : caixas) {
            if (x > 0)
                c.Vertical(x, y, y + alturaLinha);
            c.Caixa(n(caixa.legenda), QString::fromUtf16(caixa.texto), caixa.valor ? n(caixa.valor) : QString(), x, y, caixa.largura,
                    Qt::AlignHCenter, 8, false, alturaLinha);
            x += caixa.largura;
        }
    };
    // The widths 100, 150, 70, 60 and 132 add up to 512. Widening one box means narrowing another,
    // or the row runs into the right column.
    linhaDeCaixas({
        {"lblDataDocumento", semRegistro ? u"Data de Emissão" : u"Data do Documento", "txtDataDocumento", 100},
        {"lblNumeroDocumento", u"Número do Documento", "txtNumeroDocumento", 150},
        {"lblEspecieDocumento", u"Espécie Doc.", "txtEspecieDocumento", 70},
        {"lblAceite", u"Aceite", "txtAceite", 60},
        {"lblDataProcessamento", u"Data do Processamento", "txtDataProcessamento", 132},
    });
    c.Caixa(n("lblNossoNumero"), QStringLiteral("Nosso Número"), n("txtNossoNumero"), kColunaDireita, y, kLargura - kColunaDireita,
            Qt::AlignRight, 8, false, alturaLinha);
    y += alturaLinha;
    c.Horizontal(y);
    // Back to the ordinary height before row 5; otherwise the compensation form would keep its 23
    // px.
    alturaLinha = kLinha;

    // Row 5: bank and currency boxes.
    if (caixa) {
        linhaDeCaixas({
            {"lblUsoBanco", u"Uso do Banco", "txtUsoBanco", 100},
            {"lblCarteira", u"Carteira", "txtCarteira", 80},
            {"lblEspecieMoeda", u"Espécie Moeda", "txtEspecieMoeda", 80},
            {"lblQuantidadeMoeda", u"Quantidade Moeda ", "txtQuantidadeMoeda", 130},
            {"lblValorMoeda", u"xValor", "txtValorMoeda", 122},
        });
    } else if (semRegistro) {
        linhaDeCaixas({
            {"lblUsoBanco", u"Uso do Banco", "txtUsoBanco", 100},
            {"lblCarteira", u"Carteira", "txtCarteira", 80},
            {"lblEspecieMoeda", u"Espécie", "txtEspecieMoeda", 80},
            {"lblQuantidadeMoeda", u"Quantidade", "txtQuantidadeMoeda", 130},
            {"lblValorMoeda", u"Valor", "txtValorMoeda", 122},
        });
    } else {
        // Six boxes where the other models have five: the CIP box takes its 50 px from the others,
        // and the row still adds up to 512.
        linhaDeCaixas({
            {"lblUsoBanco", u"Uso do Banco", "txtUsoBanco", 90},
            {"lblCIP", u"CIP", "txtCIP", 50},
            {"lblCarteira", u"Carteira", "txtCarteira", 70},
            {"lblEspecieMoeda", u"Espécie", "txtEspecieMoeda", 70},
            {"lblQuantidadeMoeda", u"Quantidade", "txtQuantidadeMoeda", 120},
            {"lblValorMoeda", u"Valor", "txtValorMoeda", 112},
        });
    }
    c.Caixa(n("lblValorDocumento"), QStringLiteral("(=) Valor do Documento"), n("txtValorDocumento"), kColunaDireita, y,
            kLargura - kColunaDireita, Qt::AlignRight, 9, true);
    y += kLinha;
    c.Horizontal(y);

    // Rows 6 to 10: instructions at the left, amounts at the right.
    const double topoInstrucoes = y;
    // The text is empty because this caption is written later, unlike the fixed captions around
    // it.
    c.Rotulo(n("lblInstrucoes"), QString(), QRectF(2, y + 1, kColunaDireita - 4, 9), 6);
    // The memo starts 11 px into a block of five rows, 120 px, so 105 ends 4 px before its foot.
    // Banestes gives up some lines for its key: on the receipt the memo ends at 132 + 11 + 96 =
    // 239 and the key starts at 240.
    const double alturaMemo = banestes ? (compensacao ? 95 : 96) : 105;
    zorva::report::Memo *instrucoes = c.Memo(n("txtInstrucoes"), QRectF(4, y + 11, kColunaDireita - 8, alturaMemo), caixa ? 6 : 7,
                                                 kPisoInstrucoes);
    // Justified on the receipt and the compensation form only; the registration form and the whole
    // Caixa layout keep the memo's default alignment.
    if (!caixa && ABanda != bgFicha)
        instrucoes->setAlignment(Qt::AlignJustify);
    // The first text of each pair is the common caption and the second is Caixa's.
    const char16_t *const direitaTextos[5][2] = {
        {u"(-) Desconto/Abatimento", u"(-) Desconto"},
        {u"(-) Outras Deduções", u"(-) Outras Deduções/Abatimentos"},
        {u"(+) Mora/Multa", u"(+) Mora/Multa/Juros"},
        {u"(+) Outros Acréscimos", u"(+) Outros Acréscimos"},
        {u"(=) Valor Cobrado", u"(=) Valor Cobrado"},
    };
    // Base names of caption and value for the same rows. The names ending in B do not match their
    // captions: txtValorDescontoAbatimentoB holds the other deductions and txtValorMoraMultaB the
    // other additions.
    const char *const direitaNomes[5][2] = {
        {"lblValorDescontoAbatimento", "txtValorDescontoAbatimento"},
        {"lblOutrasDeducoes", "txtValorDescontoAbatimentoB"},
        {"lblMoraMulta", "txtValorMoraMulta"},
        {"lblOutrosAcrescimos", "txtValorMoraMultaB"},
        {"lblValorCobrado", "txtValorCobrado"},
    };
    for (int linha = 0; linha < 5; ++linha) {
        c.Caixa(n(direitaNomes[linha][0]), QString::fromUtf16(direitaTextos[linha][caixa ? 1 : 0]), n(direitaNomes[linha][1]),
                kColunaDireita, y, kLargura - kColunaDireita, Qt::AlignRight);
        y += kLinha;
        // The first four rules cross the right column only, so as not to cut through the
        // instructions; the fifth spans the grid and closes the block.
        c.Horizontal(y, linha < 4 ? kColunaDireita : 0, kLargura);
    }
    if (banestes) {
        // Absolute positions within the band, unlike the rows around it, so they need changing by
        // hand when a row above changes height.
        const double topoChave = ABanda == bgRecibo ? 240 : ABanda == bgFicha ? 236 : 239;
        c.Rotulo(QStringLiteral("txtChaveASBACE%1").arg(ABanda + 1), QString(), QRectF(2, topoChave + deslocamento, 504, 10), 6, true);
    }
    // One line for the whole right column, from the header to the foot of the payer's row: with
    // the instructions at 132 it ends at 132 + 120 + 48 = 300. As topoInstrucoes includes the
    // receipt's shift, the line follows it.
    c.Vertical(kColunaDireita, kCabecalho, topoInstrucoes + 5 * kLinha + 48);

    // Row 11: the payer.
    c.Rotulo(n("lblSacado"), Legenda(QStringLiteral("Pagador"), QStringLiteral("Sacado")), QRectF(2, y + 1, 40, 9), 6);
    c.Rotulo(n("txtSacadoNome"), QString(), QRectF(44, y + 1, kColunaDireita - 48, 12), 8);
    c.Rotulo(n("txtSacadoRuaNumeroComplemento"), QString(), QRectF(44, y + 13, kColunaDireita - 48, 12), 8);
    c.Rotulo(n("txtSacadoCEPBairroCidadeEstado"), QString(), QRectF(44, y + 25, kColunaDireita - 48, 12), 8);
    c.Caixa(n("lblSacadoCPFCGC"), Legenda(QStringLiteral("CPF/CNPJ do Pagador"), QStringLiteral("CPF/CNPJ do Sacado")),
            n("txtSacadoCPFCGC"), kColunaDireita, y, kLargura - kColunaDireita);
    // Two boxes share the payer's 48 px row; the second starts 23 px down, which keeps its value
    // clear of the rule at the bottom.
    c.Caixa(n("lblCodigoBaixa"), QStringLiteral("Código de Baixa"), n("txtCodigoBaixa"), kColunaDireita, y + 23,
            kLargura - kColunaDireita);
    y += 48;
    c.Horizontal(y);

    // Row 12: the guarantor, on the receipt and the compensation form.
    if (ABanda != bgFicha) {
        // The caption needs 65 px at 6 pt; the name follows it.
        c.Rotulo(n("lblSacadoAvalista"), QStringLiteral("Sacador / Avalista "), QRectF(2, y + 2, 68, 9), 6);
        // Designed at 6 pt, the guarantor's name may still shrink to 5.
        c.Rotulo(n("txtSacadoAvalistaNome"), QString(), QRectF(72, y + 2, 322, 9), 6, true)
            ->setMinimumPointSize(kPisoInstrucoes);
        // This label keeps the band's floor of 6 pt, its own design size, so a long text cannot
        // shrink here as the name beside it can.
        c.Rotulo(n("txtSacadoAvalistaCPFCGC"), QString(), QRectF(400, y + 2, 200, 9), 6, true);
        y += 13;
        c.Horizontal(y);
    }

    // Foot.
    if (recibo) {
        // The run of spaces is part of the layout: it leaves the gap where the cheque's number is
        // written by hand.
        c.Rotulo(QStringLiteral("lblRecebidoComCheque"),
                 QStringLiteral("Recebimento através do cheque núm.                             do banco"), QRectF(2, y + 4, 400, 9), 6);
        c.Rotulo(QStringLiteral("lblRecebidoComChequeB"), QStringLiteral("Esta quitação só terá validade após o pagamento do cheque pelo"),
                 QRectF(2, y + 13, 400, 9), 6);
        c.Rotulo(QStringLiteral("lblRecebidoComChequeC"), Legenda(QStringLiteral("banco pagador."), QStringLiteral("banco sacado.")),
                 QRectF(2, y + 22, 400, 9), 6);
        c.Rotulo(QStringLiteral("lblAutenticacaoMecanica"), QStringLiteral("Autenticação mecânica"),
                 QRectF(kColunaDireita, y + 4, kLargura - kColunaDireita, 9), 6);
        if (caixa) {
            // Centred by its own margins, (717 - 633) / 2 = 42 px on each side. Its text is fixed
            // here, and the extra height of the Caixa receipt makes room for it.
            zorva::report::Memo *servico =
                c.Memo(QStringLiteral("QRMemo1"), QRectF((kLargura - 633) / 2, y + 33, 633, 31), 7, kPisoGrade);
            servico->setAlignment(Qt::AlignHCenter);
            servico->setLines({
                QStringLiteral("SAC CAIXA: 0800 726 0101 (informações, reclamações, sugestões e elogios)"),
                QStringLiteral("Para pessoas com deficiência auditiva ou de fala: 0800 726 2492"),
                QStringLiteral("Ouvidoria: 0800 725 7474    www.caixa.gov.br"),
            });
        }
        // Measured from the band's bottom, so it follows the height set in the constructor and not
        // the rows.
        c.Horizontal(banda.height() - 6, 0, kLargura, Qt::DashLine);
    } else if (ABanda == bgFicha) {
        c.Rotulo(QStringLiteral("lblAutenticacaoMecanica2"), QStringLiteral("Autenticação mecânica"),
                 QRectF(kColunaDireita, y + 4, kLargura - kColunaDireita, 9), 6);
        c.Horizontal(banda.height() - 6, 0, kLargura, Qt::DashLine);
    } else {
        c.Rotulo(QStringLiteral("lblAutenticacaoMecanica3"), QStringLiteral("Autenticação mecânica - Ficha de Compensação"),
                 QRectF(440, y + 4, kLargura - 440, 9), 6, false, Qt::AlignRight);
        // The only bar code of the slip. Its top is fixed at 316, 3 px under the guarantor's row,
        // which ends at 313. At 415 px wide or less it stays clear of the caption that starts at
        // 440.
        c.Barras(QStringLiteral("imgCodigoBarras3"), QRectF(0, 316, semRegistro ? 389 : 415, 49));
    }
}
