/*
 * Generates sample box records in four text layouts, damages chosen lines on request and encodes
 * the result as the bytes of a file. linhas builds each valid line from its index alone, so equal
 * options give equal output, and then applies the faults by line number; arquivo joins the lines
 * and encodes them. The layout number (0 standard, 1 CSV, 2 the 218 layout, 3 the 251 layout) both
 * selects the line builder and indexes the position tables, so the two must keep the same order.
 */
#include "GeradorAmostras.h"

#include "LinhaFixa.h"

#include <core/Windows1252.h>

#include <QStringEncoder>

namespace zorva::samplegen {

namespace {

using Defeito = GeradorAmostras::Defeito;

struct NomeDefeito
{
    const char *nome;
    Defeito defeito;
};

// Read in both directions: defeitoPorNome looks a name up here, and nomesDefeitos lists the names
// in this order.
constexpr NomeDefeito kNomes[] = {
    {"curta", Defeito::Curta},
    {"longa", Defeito::Longa},
    {"embranco", Defeito::EmBranco},
    {"semdelimitador", Defeito::SemDelimitador},
    {"semcaixa", Defeito::SemCaixa},
    {"semproduto", Defeito::SemProduto},
    {"produtodesconhecido", Defeito::ProdutoDesconhecido},
    {"semdataproducao", Defeito::SemDataProducao},
    {"datainvalida", Defeito::DataInvalida},
    {"pesoinvalido", Defeito::PesoInvalido},
    {"taraembranco", Defeito::TaraEmBranco},
    {"tarazerada", Defeito::TaraZerada},
};

// Fields a fault touches. A fixed-width layout gives position and length, the
// semicolon layout its field number (length 0); position 0 means absent.
enum CampoLogico { Caixa, Produto, DataProducao, PesoLiquido, TaraInterna, TaraExterna, PesoBruto, kCampos };

// Positions count from 1, which frees 0 to mean absent. kTamanhos reuses the type for a pair of
// line lengths.
struct Lugar
{
    int posicao;
    int tamanho;
};

// Rows follow the layout number, columns the order of CampoLogico. The places must agree with what
// the line builders write: the standard net weight is {85, 6} here and numero(85, 6, ...) in
// linhaPadrao. If one moves alone, a fault damages the wrong columns.
constexpr Lugar kLugares[4][kCampos] = {
    /* standard */ {{182, 25}, {37, 12}, {53, 8}, {85, 6}, {91, 6}, {97, 6}, {150, 6}},
    /* CSV      */ {{1, 0}, {2, 0}, {3, 0}, {5, 0}, {6, 0}, {7, 0}, {8, 0}},
    /* 218      */ {{5, 10}, {48, 5}, {173, 8}, {158, 5}, {0, 0}, {0, 0}, {168, 5}},
    /* 251      */ {{179, 25}, {34, 12}, {50, 8}, {82, 6}, {88, 6}, {94, 6}, {0, 0}},
};

// Line lengths: minimum accepted and maximum accepted (0: no maximum).
constexpr Lugar kTamanhos[4] = {{191, 447}, {0, 0}, {218, 0}, {251, 251}};

QString ddmmaaaa(const QDate &data)
{
    return data.toString(QStringLiteral("ddMMyyyy"));
}

// Overwrites one field and returns the new line. A field the layout lacks leaves the line
// unchanged, as with the tares of the 218 layout.
QString definir(int layout, const QString &linha, CampoLogico campo, const QString &valor)
{
    const Lugar lugar = kLugares[layout][campo];
    if (lugar.posicao == 0)
        return linha;
    if (layout == 1) {
        QStringList campos = linha.split(u';');
        if (lugar.posicao - 1 < campos.size())
            campos[lugar.posicao - 1] = valor;
        return campos.join(u';');
    }
    return LinhaFixa(linha).texto(lugar.posicao, lugar.tamanho, valor).linha();
}

QString zeros(int layout, CampoLogico campo)
{
    // CSV fields have no width, so they get six zeros.
    const int tamanho = kLugares[layout][campo].tamanho;
    return QString(tamanho > 0 ? tamanho : 6, u'0');
}

QString linhaPadrao(const GeradorAmostras::Opcoes &o, int i)
{
    // Net weight in thousandths, varied by line but within 10000 to 18999: line index 1 gives
    // 10137. The gross weight adds 1100, the sum of the tares 100 and 1000, so a valid line
    // balances. The other builders use the same formula.
    const qint64 liquido = 10000 + (i * 137) % 9000;
    const QDate producao = o.producao;
    // 376 columns end with the pallet block (371 + 6 - 1), 447 with the slaughter block (434 + 14
    // - 1). The product is picked by i modulo the list size, so produtos must not be empty.
    LinhaFixa l(o.abate ? 447 : 376);
    l.numero(1, 3, 1)
        .numero(4, 3, 1)
        .numero(7, 9, 4711)
        .numero(16, 3, 1)
        .numero(19, 6, i + 1)
        .numero(25, 12, 0)
        .texto(37, 12, o.produtos.at(i % o.produtos.size()))
        .texto(49, 4, u"0")
        .texto(53, 8, ddmmaaaa(producao))
        .texto(61, 8, ddmmaaaa(producao.addDays(90)))
        .texto(69, 8, ddmmaaaa(producao))
        .numero(85, 6, liquido)
        .numero(91, 6, 100)
        .numero(97, 6, 1000)
        .texto(103, 1, u"B")
        .texto(131, 10, u"*")
        .numero(141, 3, 1)
        .numero(144, 3, 1)
        .numero(150, 6, liquido + 1100)
        .texto(156, 3, u"TMV")
        .texto(159, 6, u"080000")
        .numero(175, 6, 2000)
        .texto(182, 25, QString::number(o.primeiraCaixa + i))
        .numero(207, 40, o.primeiraCaixa + i)
        .numero(247, 14, o.primeiraCaixa + i)
        .texto(261, 60, QStringLiteral("Unidade de Produção Frigorífico São José"))
        .texto(321, 8, ddmmaaaa(producao))
        .texto(329, 4, u"1234");
    if (o.pallet) {
        // Ten boxes share a pallet: indexes 0 to 9 get number 1, index 10 starts number 2. The 9
        // and 19 zero-padded digits fill the 20 columns.
        l.texto(333, 20, QStringLiteral("9%1").arg(i / 10 + 1, 19, 10, QLatin1Char('0')))
            .numero(353, 6, 25000)
            .numero(359, 6, 10000)
            .numero(365, 6, 500)
            .numero(371, 6, 0);
    } else {
        l.numero(333, 44, 0);
    }
    if (o.abate) {
        // Column 377 alternates 1 and 2 in step with M and F in column 399.
        l.numero(377, 1, 1 + i % 2)
            .numero(378, 4, i + 1)
            .texto(382, 8, ddmmaaaa(producao.addDays(-1)))
            .numero(390, 9, o.especie)
            .texto(399, 1, i % 2 ? u"F" : u"M")
            .numero(400, 9, o.idade)
            .numero(409, 16, 1000000000000000 + i)
            .numero(425, 9, i + 1)
            .texto(434, 14, o.cnpj);
    }
    return l.linha();
}

QString decimalTexto(qint64 milesimos)
{
    QString texto = QStringLiteral("%1,%2").arg(milesimos / 1000).arg(milesimos % 1000, 3, 10, QLatin1Char('0'));
    // Trailing zeros go first, then a bare comma: 1000 runs from "1,000" through "1," to "1", and
    // 100 gives "0,1". The comma stops the loop, so 10000 keeps the zero of its "10".
    while (texto.endsWith(u'0'))
        texto.chop(1);
    if (texto.endsWith(u','))
        texto.chop(1);
    return texto;
}

QString linhaCSV(const GeradorAmostras::Opcoes &o, int i)
{
    const qint64 liquido = 10000 + (i * 137) % 9000;
    // Ten fields, in the order the CSV row of kLugares counts them. Nothing is quoted, so a
    // semicolon in a product code would shift the fields after it.
    return QStringList{
        QString::number(o.primeiraCaixa + i),
        o.produtos.at(i % o.produtos.size()),
        ddmmaaaa(o.producao),
        ddmmaaaa(o.producao.addDays(90)),
        decimalTexto(liquido),
        decimalTexto(100),
        decimalTexto(1000),
        decimalTexto(liquido + 1100),
        QStringLiteral("2"),
        QStringLiteral("1234"),
    }.join(u';');
}

QString linha218(const GeradorAmostras::Opcoes &o, int i)
{
    const qint64 liquido = 10000 + (i * 137) % 9000;
    return LinhaFixa(218)
        .numero(1, 4, 1)
        .numero(5, 10, o.primeiraCaixa + i)
        .numero(19, 21, o.primeiraCaixa + i)
        .bruto(48, o.produtos.at(i % o.produtos.size()).rightJustified(5, u'0', true))
        .texto(103, 40, QStringLiteral("Coxa e sobrecoxa de frango congelada"))
        .numero(158, 5, liquido)
        .numero(168, 5, liquido + 1100)
        .texto(173, 8, ddmmaaaa(o.producao))
        .texto(181, 8, ddmmaaaa(o.producao.addDays(90)))
        .linha();
}

QString linha251(const GeradorAmostras::Opcoes &o, int i)
{
    const qint64 liquido = 10000 + (i * 137) % 9000;
    return LinhaFixa(251)
        .numero(1, 3, 1)
        .numero(4, 3, 1)
        .numero(7, 6, 4711)
        .texto(34, 12, o.produtos.at(i % o.produtos.size()))
        .texto(50, 8, ddmmaaaa(o.producao))
        .texto(58, 8, ddmmaaaa(o.producao.addDays(90)))
        .numero(82, 6, liquido)
        .numero(88, 6, 100)
        .numero(94, 6, 1000)
        .numero(138, 3, 2)
        .numero(179, 25, o.primeiraCaixa + i)
        .texto(249, 3, u"FIM")
        .linha();
}

} // namespace

// The match is exact, including case; an unknown name gives nullopt.
std::optional<GeradorAmostras::Defeito> GeradorAmostras::defeitoPorNome(const QString &nome)
{
    for (const NomeDefeito &n : kNomes) {
        if (nome == QLatin1String(n.nome))
            return n.defeito;
    }
    return std::nullopt;
}

QStringList GeradorAmostras::nomesDefeitos()
{
    QStringList nomes;
    for (const NomeDefeito &n : kNomes)
        nomes.append(QLatin1String(n.nome));
    return nomes;
}

QString GeradorAmostras::linhaValida(const Opcoes &opcoes, int i)
{
    switch (opcoes.layout) {
    case 1:
        return linhaCSV(opcoes, i);
    case 2:
        return linha218(opcoes, i);
    case 3:
        return linha251(opcoes, i);
    default:
        return linhaPadrao(opcoes, i);
    }
}

QString GeradorAmostras::aplicarDefeito(int layout, const QString &linha, Defeito defeito)
{
    const bool csv = layout == 1;
    // Here posicao is the shortest accepted length and tamanho the longest, 0 for no limit. layout
    // must be 0 to 3, as it indexes the table directly.
    const Lugar tamanhos = kTamanhos[layout];
    switch (defeito) {
    case Defeito::Curta:
        if (csv)
            return linha.section(u';', 0, 7);
        // One column below the minimum: 190, 217 or 250.
        return linha.left(tamanhos.posicao - 1);
    case Defeito::Longa:
        if (csv)
            return linha + u';';
        // Without a maximum no length is too long, so the 218 line stays valid.
        if (tamanhos.tamanho == 0)
            return linha;
        // The X lands one column past the maximum, 448 in the standard layout and 252 in the 251
        // layout.
        return LinhaFixa(linha).tamanho(tamanhos.tamanho).bruto(tamanhos.tamanho + 1, u"X").linha();
    case Defeito::EmBranco:
        return QString();
    case Defeito::SemDelimitador:
        // The weights already contain decimal commas, so afterwards separators and decimals cannot
        // be told apart. Fixed-width lines have no delimiter to lose.
        return csv ? QString(linha).replace(u';', u',') : linha;
    case Defeito::SemCaixa:
        return definir(layout, linha, Caixa, QString());
    case Defeito::SemProduto:
        // The doubling gives CSV twelve zeros, as wide as the product field of the standard and
        // 251 layouts.
        return definir(layout, linha, Produto, zeros(layout, Produto).repeated(csv ? 2 : 1));
    case Defeito::ProdutoDesconhecido:
        return definir(layout, linha, Produto, QStringLiteral("99999"));
    case Defeito::SemDataProducao:
        return definir(layout, linha, DataProducao, QStringLiteral("00000000"));
    case Defeito::DataInvalida:
        // Eight digits in the right form, but 31 February is in no calendar.
        return definir(layout, linha, DataProducao, QStringLiteral("31022026"));
    case Defeito::PesoInvalido:
        return definir(layout, linha, PesoLiquido, QStringLiteral("ABC"));
    case Defeito::TaraEmBranco:
        // The 218 layout has no tare columns; blanking the gross weight removes the figure a tare
        // could be worked out from.
        if (layout == 2)
            return definir(layout, linha, PesoBruto, QString());
        return definir(layout, definir(layout, linha, TaraInterna, QString()), TaraExterna, QString());
    case Defeito::TaraZerada: {
        // With no tare field to zero, the 218 line gets a net weight above its gross, 20000
        // against 10000.
        if (layout == 2)
            return definir(layout, definir(layout, linha, PesoLiquido, QStringLiteral("20000")), PesoBruto,
                           QStringLiteral("10000"));
        QString l = definir(layout, definir(layout, linha, TaraInterna, zeros(layout, TaraInterna)), TaraExterna,
                            zeros(layout, TaraExterna));
        // Net and gross become the same number, leaving no room for a tare; the gross is padded
        // with a space instead of a zero.
        if (layout == 0)
            return definir(layout, definir(layout, l, PesoLiquido, QStringLiteral("053500")), PesoBruto,
                           QStringLiteral(" 53500"));
        // This layout has no gross column, so the net weight is zeroed along with the tares. CSV
        // keeps its weights and only loses the tares.
        if (layout == 3)
            return definir(layout, l, PesoLiquido, QStringLiteral("000000"));
        return l;
    }
    }
    return linha;
}

QStringList GeradorAmostras::linhas(const Opcoes &opcoes)
{
    QStringList linhas;
    linhas.reserve(opcoes.linhas);
    for (int i = 0; i < opcoes.linhas; ++i)
        linhas.append(linhaValida(opcoes, i));
    // Runs after all lines exist, with d.linha counted from 1; a number outside the file is
    // skipped. Several faults on one line build on each other in list order, so whatever follows
    // EmBranco starts from an empty line.
    for (const DefeitoNaLinha &d : opcoes.defeitos) {
        if (d.linha >= 1 && d.linha <= linhas.size())
            linhas[d.linha - 1] = aplicarDefeito(opcoes.layout, linhas[d.linha - 1], d.defeito);
    }
    return linhas;
}

QByteArray GeradorAmostras::arquivo(const QStringList &linhas, const Formato &formato)
{
    const QString terminador = formato.somenteLf ? QStringLiteral("\n") : QStringLiteral("\r\n");
    QStringList todas = linhas;
    // The empty entry adds one more terminator: a single line "a" ends up as "a\r\n", or
    // "a\r\n\r\n" with terminadorFinal as well.
    if (formato.linhaEmBrancoFinal)
        todas.append(QString());
    QString texto = todas.join(terminador);
    if (formato.terminadorFinal && !todas.isEmpty())
        texto += terminador;

    // Terminators are already in the text, so UTF-16 widens them too. Columns are counted in
    // characters: Windows-1252 keeps them equal to byte offsets, while in UTF-8 the accented
    // letters of the standard layout shift every later field.
    switch (formato.codificacao) {
    case Codificacao::Utf8ComBom:
        return QByteArray("\xEF\xBB\xBF") + texto.toUtf8();
    case Codificacao::Utf16LeComBom: {
        QStringEncoder encoder(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
        return encoder.encode(texto);
    }
    case Codificacao::Windows1252:
        break;
    }
    return core::toWindows1252(texto);
}

} // namespace zorva::samplegen
