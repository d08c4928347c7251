#include "ImpressaoItens.h"

#include "ItensRelatorio.h"

#include <data/FormatFloat.h>
#include <report/Report.h>
#include <report/SystemData.h>

#include <QFontMetricsF>
#include <QTextLayout>

#include <algorithm>
#include <array>
#include <numeric>

namespace zorva::productimport {

namespace {

using namespace relatorio;

enum class Tipo { Texto, Numero, Soma, Quebra };

struct Coluna
{
    const char *campo;
    const char *titulo;
    Tipo tipo; // Numero and Soma stand at the right, Soma is summed in the footer, Quebra may wrap
};

// The item grid's visible columns, in its order.
constexpr Coluna kColunas[] = {
    {"NUMERO_CAIXA", "Número Caixa", Tipo::Texto},
    {"CODIGO_PRODUTO_ARQUIVO", "Código Produto Arquivo", Tipo::Texto},
    {"CODIGO_PRODUTO", "Código Produto", Tipo::Numero},
    {"DESCRICAO_PRODUTO", "Descrição", Tipo::Quebra},
    {"SEQUENCIA_PESAGEM", "Seq. Pesagem", Tipo::Numero},
    {"DATA_PRODUCAO", "Data Produção", Tipo::Texto},
    {"DATA_VALIDADE", "Data Validade", Tipo::Texto},
    {"QUANTIDADE", "Quantidade", Tipo::Soma},
    {"PESO_BRUTO", "Peso Bruto", Tipo::Soma},
    {"PESO_LIQUIDO", "Peso Líquido", Tipo::Soma},
    {"TARA_INTERNA", "Tara Interna", Tipo::Numero},
    {"TARA_EXTERNA", "Tara Externa", Tipo::Numero},
    {"TARA_TOTAL", "Tara Total", Tipo::Numero},
    {"NUMERO_DOCUMENTO", "Documento", Tipo::Numero},
    {"SERIE", "Série", Tipo::Numero},
    {"NOME_ARQUIVO", "Arquivo", Tipo::Quebra},
};
constexpr size_t kQuantas = std::size(kColunas);

// Letter less the margins of 12.7 mm, either way round.
constexpr double kMargem = 12.7;
constexpr double kRetrato = 215.9 - 2 * kMargem;
constexpr double kPaisagem = 279.4 - 2 * kMargem;
// Between two columns, so that a number never touches its neighbour.
constexpr double kVao = 2.5;
// The items' font, and a smaller one for columns that do not fit in it.
constexpr double kFontes[] = {7, 6, 5};
// The narrowest a wrapping column gets for a long word without blanks.
constexpr double kPalavraLonga = 25;

bool aDireita(Tipo tipo)
{
    return tipo == Tipo::Numero || tipo == Tipo::Soma;
}

QString somaFormatada(double soma)
{
    return data::formatFloat(QStringLiteral(",#0.000"), soma);
}

// Widths in millimetres of a column's title and content.
struct Medida
{
    double conteudo = 0;      // the widest value (and sum)
    double titulo = 0;        // the title on one line
    double palavraTitulo = 0; // the title's longest word
    double palavraValor = 0;  // a wrapping column's longest word of a value
};

// Widths as the report's own line breaking measures them, so that a
// column as wide as a word never breaks it; a hair more, so that rounding
// on a device never pushes the last letter out of its box.
double larguraMm(const QFont &fonte, const QString &texto)
{
    if (texto.isEmpty())
        return 0;
    QTextLayout layout(texto, fonte);
    layout.beginLayout();
    QTextLine linha = layout.createLine();
    linha.setLineWidth(1e6);
    const double largura = linha.naturalTextWidth();
    layout.endLayout();
    return report::pxToMm(largura + 1);
}

double palavraMaisLarga(const QFont &fonte, const QString &texto)
{
    double maior = 0;
    for (const QString &palavra : texto.split(u' ', Qt::SkipEmptyParts))
        maior = std::max(maior, larguraMm(fonte, palavra));
    return maior;
}

// Column widths that fit `disponivel`: titles and values whole when they
// fit. Else titles wrap between words, and get their one line back, the
// cheapest first, while the values still fit whole. When even that is
// too wide, the wrapping columns share what the others leave, in
// proportion to their values, none narrower than its longest word (a name
// without blanks breaks anywhere, but not below a readable width; as a
// last resort, down to its title's longest word).
std::array<double, kQuantas> larguras(const std::array<Medida, kQuantas> &medidas, double disponivel,
                                      bool ultimoRecurso)
{
    std::array<double, kQuantas> w{};
    auto total = [&] { return std::accumulate(w.begin(), w.end(), 0.0) + kVao * double(kQuantas - 1); };
    auto natural = [&](size_t c) { return std::max(medidas[c].conteudo, medidas[c].titulo); };
    auto minimoDe = [&](size_t c) {
        return ultimoRecurso ? medidas[c].palavraTitulo
                             : std::max(medidas[c].palavraTitulo, std::min(medidas[c].palavraValor, kPalavraLonga));
    };
    for (size_t c = 0; c < kQuantas; ++c)
        w[c] = natural(c);
    if (total() <= disponivel)
        return w;
    for (size_t c = 0; c < kQuantas; ++c) {
        if (kColunas[c].tipo != Tipo::Quebra)
            w[c] = std::max(medidas[c].conteudo, medidas[c].palavraTitulo);
    }
    if (total() <= disponivel) {
        std::array<size_t, kQuantas> ordem{};
        std::iota(ordem.begin(), ordem.end(), size_t(0));
        std::stable_sort(ordem.begin(), ordem.end(),
                         [&](size_t a, size_t b) { return natural(a) - w[a] < natural(b) - w[b]; });
        for (size_t c : ordem) {
            const double antes = w[c];
            w[c] = natural(c);
            if (total() > disponivel)
                w[c] = antes;
        }
        return w;
    }
    double resto = disponivel - kVao * double(kQuantas - 1);
    for (size_t c = 0; c < kQuantas; ++c) {
        if (kColunas[c].tipo != Tipo::Quebra)
            resto -= w[c];
    }
    // Shares in proportion; a column whose share is below its minimum takes
    // the minimum and the others share the rest again.
    std::array<bool, kQuantas> fixa{};
    for (bool mudou = true; mudou;) {
        mudou = false;
        double livre = resto;
        double proporcao = 0;
        for (size_t c = 0; c < kQuantas; ++c) {
            if (kColunas[c].tipo != Tipo::Quebra)
                continue;
            if (fixa[c])
                livre -= minimoDe(c);
            else
                proporcao += natural(c);
        }
        for (size_t c = 0; c < kQuantas; ++c) {
            if (kColunas[c].tipo != Tipo::Quebra || fixa[c])
                continue;
            w[c] = natural(c) * livre / proporcao;
            if (w[c] < minimoDe(c)) {
                w[c] = minimoDe(c);
                fixa[c] = true;
                mudou = true;
            }
        }
    }
    return w;
}

} // namespace

report::PreparedReport ImpressaoItens::preparar(report::RowSource &itens, const IdentificacaoImportacao &importacao,
                                                const QDateTime &emissao)
{
    // Footer sums and each column's widest value (and word), read before
    // the report walks the rows.
    std::array<double, kQuantas> somas{};
    std::array<QString, kQuantas> maiorValor;
    std::array<QString, kQuantas> maiorPalavra;
    {
        const QFontMetricsF metricas(fonte(kFontes[0]));
        std::array<double, kQuantas> valor{};
        std::array<double, kQuantas> palavra{};
        auto guarda = [&](const QString &texto, double &maior, QString &guardado) {
            const double largura = metricas.horizontalAdvance(texto);
            if (largura > maior) {
                maior = largura;
                guardado = texto;
            }
        };
        itens.startReading();
        for (bool mais = itens.first(); mais; mais = itens.next()) {
            for (size_t c = 0; c < kQuantas; ++c) {
                const QString campo = QString::fromLatin1(kColunas[c].campo);
                const QString texto = itens.displayText(campo);
                guarda(texto, valor[c], maiorValor[c]);
                if (kColunas[c].tipo == Tipo::Quebra)
                    for (const QString &p : texto.split(u' ', Qt::SkipEmptyParts))
                        guarda(p, palavra[c], maiorPalavra[c]);
                if (kColunas[c].tipo == Tipo::Soma)
                    somas[c] += itens.value(campo).toDouble();
            }
        }
        itens.stopReading();
    }

    // The largest font at which the columns fit: portrait while every title
    // and value fits on one line, else landscape.
    double pontos = kFontes[0];
    bool paisagem = false;
    std::array<double, kQuantas> w{};
    for (size_t f = 0; f < std::size(kFontes); ++f) {
        pontos = kFontes[f];
        const QFont item = fonte(pontos);
        const QFont negrito = fonte(pontos, true);
        std::array<Medida, kQuantas> medidas{};
        double natural = kVao * double(kQuantas - 1);
        for (size_t c = 0; c < kQuantas; ++c) {
            const QString titulo = QString::fromUtf8(kColunas[c].titulo);
            medidas[c].titulo = larguraMm(negrito, titulo);
            medidas[c].palavraTitulo = palavraMaisLarga(negrito, titulo);
            medidas[c].conteudo = larguraMm(item, maiorValor[c]);
            medidas[c].palavraValor = larguraMm(item, maiorPalavra[c]);
            if (kColunas[c].tipo == Tipo::Soma)
                medidas[c].conteudo = std::max(medidas[c].conteudo, larguraMm(negrito, somaFormatada(somas[c])));
            natural += std::max(medidas[c].conteudo, medidas[c].titulo);
        }
        paisagem = natural > kRetrato;
        const double disponivel = paisagem ? kPaisagem : kRetrato;
        const bool ultima = f + 1 == std::size(kFontes);
        w = larguras(medidas, disponivel, ultima);
        if (std::accumulate(w.begin(), w.end(), 0.0) + kVao * double(kQuantas - 1) <= disponivel + 0.01)
            break;
    }
    const double largura = paisagem ? kPaisagem : kRetrato;
    const QFont fonteItem = fonte(pontos);
    const QFont fonteTitulo = fonte(pontos, true);
    const QFontMetricsF metricasTitulo(fonteTitulo);

    report::Report r;
    r.page().paper = report::Paper::Letter;
    r.page().orientation = paisagem ? QPageLayout::Landscape : QPageLayout::Portrait;
    r.page().marginsMm = QMarginsF(kMargem, kMargem, kMargem, kMargem);
    if (emissao.isValid())
        r.setPrintDateTime(emissao);
    r.setRows(&itens);

    // Page header: what is printed, of which import, when; then the column titles.
    int linhasTitulo = 1;
    for (size_t c = 0; c < kQuantas; ++c)
        linhasTitulo = std::max(linhasTitulo, int(report::TextItem::wrap(QString::fromUtf8(kColunas[c].titulo),
                                                                         fonteTitulo, report::mmToPx(w[c]))
                                                      .size()));
    const double alturaLinhaTitulo = report::pxToMm(metricasTitulo.lineSpacing());
    constexpr double kTopoTitulos = 17;
    const double reguaTitulos = kTopoTitulos + linhasTitulo * alturaLinhaTitulo + 0.8;
    report::Band &cabecalho =
        *r.addBand(report::BandKind::PageHeader, QStringLiteral("Cabecalho"), report::mmToPx(reguaTitulos + 1.5));
    rotulo(cabecalho, QString::fromUtf8("Itens da Importação de Produtos"), 0, 0, largura - 50, fonte(14, true));
    auto emitido = std::make_unique<report::SystemData>(QString(), report::SystemData::Kind::DateTime);
    emitido->setPrefix(QString::fromUtf8("Emissão: "));
    emitido->setGeometry(QRectF(report::mmToPx(largura - 50), report::mmToPx(2), report::mmToPx(50),
                                report::mmToPx(4)));
    emitido->setFont(fonte(8));
    emitido->setAlignment(Qt::AlignRight);
    cabecalho.addItem(std::move(emitido));
    rotulo(cabecalho, QString::fromUtf8("Importação: %1").arg(importacao.numero), 0, 8, 40, fonte(8, true));
    rotulo(cabecalho, QStringLiteral("Empresa: ") + importacao.empresa, 40, 8, largura - 40, fonte(8));
    rotulo(cabecalho, QStringLiteral("Fornecedor: ") + importacao.fornecedor, 0, 11.7, largura, fonte(8));
    regua(cabecalho, 0, 15.8, largura);

    report::Band &detalhe = *r.addBand(report::BandKind::Detail, QStringLiteral("Detalhe"), report::mmToPx(4.2));
    report::Band &resumo = *r.addBand(report::BandKind::Summary, QStringLiteral("Somas"), report::mmToPx(6));
    double esquerda = 0;
    for (size_t c = 0; c < kQuantas; ++c) {
        const Coluna &coluna = kColunas[c];
        const Qt::Alignment alinhamento = aDireita(coluna.tipo) ? Qt::AlignRight : Qt::AlignLeft;
        rotulo(cabecalho, QString::fromUtf8(coluna.titulo), esquerda, kTopoTitulos, w[c], fonteTitulo, alinhamento);
        campo(detalhe, QString::fromLatin1(coluna.campo), esquerda, 0.3, w[c], fonteItem, coluna.tipo == Tipo::Quebra,
              alinhamento);
        if (coluna.tipo == Tipo::Soma)
            rotulo(resumo, somaFormatada(somas[c]), esquerda, 1, w[c], fonteTitulo, Qt::AlignRight);
        esquerda += w[c] + kVao;
    }
    regua(cabecalho, 0, reguaTitulos, largura);
    regua(resumo, 0, 0.5, largura);

    report::Band &rodape = *r.addBand(report::BandKind::PageFooter, QStringLiteral("Rodape"), report::mmToPx(8.28));
    regua(rodape, 0, 0.5, largura);
    rotulo(rodape, QStringLiteral("Velmonta - Sistemas Corporativos"), 0, 2, 70, fonte(7));
    auto pagina = std::make_unique<report::SystemData>(QString(), report::SystemData::Kind::PageOfPages);
    pagina->setGeometry(QRectF(report::mmToPx(largura - 40), report::mmToPx(2), report::mmToPx(40), report::mmToPx(4)));
    pagina->setFont(fonte(7));
    pagina->setAlignment(Qt::AlignRight);
    rodape.addItem(std::move(pagina));
    return r.prepare();
}

} // namespace zorva::productimport
