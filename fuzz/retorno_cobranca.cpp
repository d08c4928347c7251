// libFuzzer target: collection return files read by the three readers that
// exist (banks 341 and 653 in 400 positions, bank 104 in 240 and 400), both
// as the collection object reads a file (a stream, from an in-memory device)
// and through each bank's rule over the file's lines. Every failure must be
// an EkxCobranca that leaves the title list empty; anything else (a crash,
// another exception, a sanitizer report, a title list that a failure
// half-filled) is a finding.
//
// A true answer is checked against a model of the file written here from the
// layouts' tables alone: the lines split and decoded anew (UTF-8 after its
// mark; without it, the first line holding a byte of 0x80 or above tells:
// UTF-8 when it is valid UTF-8, no text when it holds a well-formed UTF-8
// sequence among other bytes, else Windows-1252 by the system's converter,
// which knows no character for the five bytes the code page leaves
// undefined; a run of Ctrl-Z at the file's end followed by nothing but line
// ends dropped), empty lines
// passed over (before the header too), every record no longer than its
// layout (exactly 400 in 400 positions) and of one of its types after the
// header (a digit but 0 at position 1 in 400; 1-5 or 9 at position 8 in
// 240: a second file header is no record of the first file, nor is one
// after the file trailer), every 240 batch a collection batch (a type 1
// record with "T01", the second record the first) holding its records,
// every 240 detail a T, U or Y segment, lines of blanks only at the end,
// every T segment with its U on the next record and no U without its T,
// and one title per detail record (400) or T segment (240), in order, whose
// amounts and nosso número read at the layouts' positions are the title's.
// Every record carries the file's counts: in 400 positions its place among
// the records (lines of blanks are none) in positions 395-400; in 240 a
// batch trailer the records from its batch's header to itself (18-23), the
// file trailer the batches (18-23) and the records (24-29) of the file,
// every record of a batch its batch's number (4-7) and every detail its
// place among its batch's details (9-13).
// A file read whole ends with its trailer (its last record but lines of
// blanks is of type 9); lines handed to a rule need not. A title whose
// fields came from a shifted or cut record, a second file, a record read
// twice, one left out or passed over, a count that is not the file's, or a
// cut file read as whole, is a finding.
#include <kxboleto/kxCobranca.h>

#include <QBuffer>
#include <QByteArray>
#include <QStringDecoder>

#include <iconv.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <optional>
#include <vector>

namespace {

// ---------------------------------------------------------------- the model

// A line of code page 1252 by the system's converter; empty when the line
// holds a byte the code page leaves undefined.
std::optional<QString> De1252(const QByteArray &ALinha)
{
    static const iconv_t conversor = iconv_open("UTF-16LE", "CP1252");
    if (conversor == iconv_t(-1))
        std::abort();
    iconv(conversor, nullptr, nullptr, nullptr, nullptr);
    QString texto(ALinha.size(), Qt::Uninitialized);
    char *entrada = const_cast<char *>(ALinha.constData());
    size_t restaEntrada = size_t(ALinha.size());
    char *saida = reinterpret_cast<char *>(texto.data());
    size_t restaSaida = size_t(texto.size()) * 2;
    if (iconv(conversor, &entrada, &restaEntrada, &saida, &restaSaida) == size_t(-1) || restaEntrada != 0)
        return std::nullopt;
    // One character per byte, none beyond 16 bits.
    if (restaSaida != 0)
        std::abort();
    return texto;
}

// A line of UTF-8 as the decoder must read it: valid UTF-8 is what decodes
// and encodes back to the same bytes; a U+FEFF that begins a line is a
// character of it. Empty when the line is not valid UTF-8.
std::optional<QString> DeUtf8(const QByteArray &ALinha)
{
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    const QString texto = utf8.decode(ALinha);
    if (texto.toUtf8() != ALinha)
        return std::nullopt;
    return texto;
}

// Whether the bytes hold a well-formed UTF-8 sequence of two to four bytes
// (the Unicode standard's table of them: no overlong form, no surrogate,
// nothing beyond U+10FFFF).
bool TemSequenciaUtf8(const QByteArray &ABytes)
{
    const auto b = [&](qsizetype i) { return i < ABytes.size() ? uchar(ABytes[i]) : uchar(0); };
    const auto entre = [](uchar c, uchar de, uchar ate) { return c >= de && c <= ate; };
    for (qsizetype i = 0; i < ABytes.size(); ++i) {
        const uchar c = b(i);
        if (entre(c, 0xC2, 0xDF) && entre(b(i + 1), 0x80, 0xBF))
            return true;
        if (c >= 0xE0 && c <= 0xEF) {
            const uchar de = c == 0xE0 ? 0xA0 : 0x80;
            const uchar ate = c == 0xED ? 0x9F : 0xBF;
            if (entre(b(i + 1), de, ate) && entre(b(i + 2), 0x80, 0xBF))
                return true;
        }
        if (c >= 0xF0 && c <= 0xF4) {
            const uchar de = c == 0xF0 ? 0x90 : 0x80;
            const uchar ate = c == 0xF4 ? 0x8F : 0xBF;
            if (entre(b(i + 1), de, ate) && entre(b(i + 2), 0x80, 0xBF) && entre(b(i + 3), 0x80, 0xBF))
                return true;
        }
    }
    return false;
}

// The file's lines as the layouts define them: CR LF, LF or CR ends a line,
// a final line end adds none; UTF-8 after a byte-order mark, and without it
// as its first line holding a byte of 0x80 or above tells (UTF-8 when it is
// valid UTF-8, else Windows-1252; no text when it holds a well-formed UTF-8
// sequence besides); a run of Ctrl-Z (the DOS end-of-file mark) followed by
// nothing but line ends to the end of the file is none of the file's (the
// line it stood on stays, empty without it, when a line end follows). Empty
// when a line is not text of the file's encoding.
std::optional<QStringList> Linhas(const QByteArray &ABytes)
{
    QByteArray resto = ABytes;
    bool utf8 = resto.startsWith("\xEF\xBB\xBF");
    if (utf8)
        resto.remove(0, 3);
    qsizetype fimCtrlZ = resto.size();
    while (fimCtrlZ > 0 && (resto[fimCtrlZ - 1] == '\r' || resto[fimCtrlZ - 1] == '\n'))
        --fimCtrlZ;
    qsizetype inicioCtrlZ = fimCtrlZ;
    while (inicioCtrlZ > 0 && resto[inicioCtrlZ - 1] == '\x1A')
        --inicioCtrlZ;
    QList<QByteArray> brutas;
    QByteArray atual;
    bool aberta = false;
    for (qsizetype i = 0; i < resto.size(); ++i) {
        if (i >= inicioCtrlZ && i < fimCtrlZ)
            continue;
        const char c = resto[i];
        if (c == '\r' || c == '\n') {
            brutas.append(atual);
            atual.clear();
            aberta = false;
            if (c == '\r' && i + 1 < resto.size() && resto[i + 1] == '\n')
                ++i;
            continue;
        }
        atual.append(c);
        aberta = true;
    }
    if (aberta)
        brutas.append(atual);
    if (!utf8) {
        const auto primeira = std::find_if(brutas.cbegin(), brutas.cend(), [](const QByteArray &b) {
            return std::any_of(b.cbegin(), b.cend(), [](char c) { return uchar(c) >= 0x80; });
        });
        if (primeira != brutas.cend()) {
            utf8 = DeUtf8(*primeira).has_value();
            if (!utf8 && TemSequenciaUtf8(*primeira))
                return std::nullopt;
        }
    }
    QStringList linhas;
    for (const QByteArray &b : brutas) {
        const std::optional<QString> texto = utf8 ? DeUtf8(b) : De1252(b);
        if (!texto)
            return std::nullopt;
        linhas.append(*texto);
    }
    return linhas;
}

// The field at positions de-ate of a record padded with blanks to its width.
QString Campo(const QString &ALinha, int de, int ate)
{
    return ALinha.mid(de - 1, ate - de + 1).leftJustified(ate - de + 1, u' ');
}

// An amount in cents as the layouts write it: digits only (trimmed first
// where the layout says so).
std::optional<qint64> Centavos(const QString &ALinha, int de, int ate, bool aparar = false)
{
    QString texto = Campo(ALinha, de, ate);
    // Trimming drops blanks and control characters, as the platform's Trim.
    while (aparar && !texto.isEmpty() && texto.front() <= u' ')
        texto.remove(0, 1);
    while (aparar && !texto.isEmpty() && texto.back() <= u' ')
        texto.chop(1);
    if (texto.isEmpty())
        return std::nullopt;
    qint64 v = 0;
    for (QChar c : texto) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        v = v * 10 + (c.unicode() - u'0');
    }
    return v;
}

struct Quantia
{
    int de, ate;
    bool aparar;
    TkxValor TkxTitulo::*campo;
};

// What a title holds, by the record it came from.
struct Esperado
{
    QString nossoNumero;
    std::vector<std::pair<qint64, TkxValor TkxTitulo::*>> quantias;
};

void Quantias(const QString &ALinha, std::initializer_list<Quantia> AQuantias, Esperado &AEsperado)
{
    for (const Quantia &q : AQuantias) {
        const std::optional<qint64> v = Centavos(ALinha, q.de, q.ate, q.aparar);
        // A title whose amount is no number was accepted.
        if (!v)
            std::abort();
        AEsperado.quantias.push_back({*v, q.campo});
    }
}

enum class Leiaute { Cnab400, Cnab400Banco104, Cnab240 };

// The lines that hold records: an empty line holds none (a doubled line
// end), wherever it stands.
QStringList Registros(QStringList ALinhas)
{
    ALinhas.removeIf([](const QString &l) { return l.isEmpty(); });
    return ALinhas;
}

// Every record after the header is of a type of the layout (its character
// at APosicao one of ATipos) or blank; blank lines, and the file trailer
// (type 9), end the file.
void Tipos(const QStringList &ARegistros, int APosicao, QStringView ATipos)
{
    bool fim = false;
    for (qsizetype i = 1; i < ARegistros.size(); ++i) {
        if (ARegistros[i].count(u' ') == ARegistros[i].size()) {
            fim = true;
            continue;
        }
        const QChar tipo = Campo(ARegistros[i], APosicao, APosicao).front();
        // A record passed over, or one after a blank line or the trailer,
        // was accepted.
        if (fim || !ATipos.contains(tipo))
            std::abort();
        fim = tipo == u'9';
    }
}

// The titles the lines hold in the layout.
std::vector<Esperado> Modelo(const QStringList &ALinhas, Leiaute ALeiaute)
{
    const QStringList registros = Registros(ALinhas);
    std::vector<Esperado> titulos;
    const auto segmento = [&](qsizetype i, char16_t s) {
        return i < registros.size() && Campo(registros[i], 8, 8) == u"3" && Campo(registros[i], 14, 14) == QChar(s);
    };
    if (ALeiaute == Leiaute::Cnab240) {
        Tipos(registros, 8, u"123459");
        // Every batch is a collection batch ("T01" in a record of type 1,
        // the second record the first), its records of types 2 to 4 between
        // its header and its trailer.
        bool noLote = false;
        for (qsizetype i = 1; i < registros.size(); ++i) {
            const QString tipo = Campo(registros[i], 8, 8);
            if (tipo == u"1") {
                if (Campo(registros[i], 9, 11) != u"T01")
                    std::abort();
                noLote = true;
            } else if (i == 1 || (!noLote && (tipo == u"2" || tipo == u"3" || tipo == u"4"))) {
                std::abort();
            } else if (tipo == u"5" || tipo == u"9") {
                noLote = false;
            }
        }
        // A detail of another segment letter (after the batch header that
        // the second record is) was passed over.
        for (qsizetype i = 2; i < registros.size(); ++i) {
            if (Campo(registros[i], 8, 8) == u"3" && !QStringView(u"TUY").contains(Campo(registros[i], 14, 14).front()))
                std::abort();
        }
        for (qsizetype i = 2; i < registros.size(); ++i) {
            // A U that no T took.
            if (segmento(i, u'U'))
                std::abort();
            if (!segmento(i, u'T'))
                continue;
            // A T without its U.
            if (!segmento(i + 1, u'U'))
                std::abort();
            Esperado e;
            e.nossoNumero = Campo(registros[i], 47, 56);
            Quantias(registros[i],
                     {{82, 96, false, &TkxTitulo::ValorDocumento},
                      {199, 213, false, &TkxTitulo::ValorDespesaCobranca}},
                     e);
            ++i;
            Quantias(registros[i],
                     {{18, 32, false, &TkxTitulo::ValorMoraJuros},
                      {33, 47, false, &TkxTitulo::ValorDesconto},
                      {48, 62, false, &TkxTitulo::ValorAbatimento},
                      {63, 77, false, &TkxTitulo::ValorIOF},
                      {108, 122, true, &TkxTitulo::ValorOutrasDespesas},
                      {123, 137, true, &TkxTitulo::ValorOutrosCreditos}},
                     e);
            titulos.push_back(std::move(e));
        }
        return titulos;
    }
    Tipos(registros, 1, u"123456789");
    for (qsizetype i = 1; i < registros.size(); ++i) {
        if (Campo(registros[i], 1, 1) != u"1")
            continue;
        Esperado e;
        e.nossoNumero = ALeiaute == Leiaute::Cnab400 ? Campo(registros[i], 63, 70) : Campo(registros[i], 63, 72);
        Quantias(registros[i],
                 {{153, 165, false, &TkxTitulo::ValorDocumento},
                  {176, 188, false, &TkxTitulo::ValorDespesaCobranca},
                  {215, 227, false, &TkxTitulo::ValorIOF},
                  {228, 240, false, &TkxTitulo::ValorAbatimento},
                  {241, 253, false, &TkxTitulo::ValorDesconto},
                  {267, 279, false, &TkxTitulo::ValorMoraJuros},
                  {280, 292, true, &TkxTitulo::ValorOutrosCreditos}},
                 e);
        titulos.push_back(std::move(e));
    }
    return titulos;
}

// The counts every record of a true answer carries (the lines of blanks at
// the end are no records).
void Contagens(const QStringList &ARegistros, Leiaute ALeiaute)
{
    const auto seis = [](qsizetype n) { return QString::number(n).rightJustified(6, u'0'); };
    qsizetype registros = 0;
    qsizetype lotes = 0;
    qsizetype doLote = 0;
    qsizetype detalhes = 0;
    for (const QString &r : ARegistros) {
        if (r.count(u' ') == r.size())
            continue;
        ++registros;
        if (ALeiaute != Leiaute::Cnab240) {
            // A record out of its place among the file's.
            if (Campo(r, 395, 400) != seis(registros))
                std::abort();
            continue;
        }
        const QString tipo = Campo(r, 8, 8);
        lotes += tipo == u"1";
        doLote = tipo == u"1" ? 1 : doLote + 1;
        detalhes = tipo == u"1" ? 0 : detalhes + (tipo == u"3");
        // A record of another batch, or a detail out of its place in its own.
        if (tipo >= u"1" && tipo <= u"5" && Campo(r, 4, 7) != QString::number(lotes).rightJustified(4, u'0'))
            std::abort();
        if (tipo == u"3" && Campo(r, 9, 13) != QString::number(detalhes).rightJustified(5, u'0'))
            std::abort();
        // A batch, or a file, that is not what its trailer counts.
        if (tipo == u"5") {
            if (Campo(r, 18, 23) != seis(doLote))
                std::abort();
            doLote = 0;
        } else if (tipo == u"9" && (Campo(r, 18, 23) != seis(lotes) || Campo(r, 24, 29) != seis(registros))) {
            std::abort();
        }
    }
}

// A true answer: every record within its layout (whole in 400 positions,
// where a shorter one was cut), a file read whole ending with its trailer,
// and the titles the model's.
void Conferir(const TkxCobranca &ACobranca, const QStringList &ALinhas, Leiaute ALeiaute, bool AArquivoInteiro)
{
    const int largura = ALeiaute == Leiaute::Cnab240 ? 240 : 400;
    const QStringList registros = Registros(ALinhas);
    for (const QString &linha : registros) {
        if (linha.size() > largura || (ALeiaute != Leiaute::Cnab240 && linha.size() < largura))
            std::abort();
    }
    if (AArquivoInteiro) {
        const auto ultimo = std::find_if(registros.crbegin(), registros.crend(),
                                         [](const QString &r) { return r.count(u' ') != r.size(); });
        const int posicao = ALeiaute == Leiaute::Cnab240 ? 8 : 1;
        // A file cut on its way was read as whole.
        if (ultimo == registros.crend() || Campo(*ultimo, posicao, posicao) != u"9")
            std::abort();
    }
    Contagens(registros, ALeiaute);
    const std::vector<Esperado> esperados = Modelo(ALinhas, ALeiaute);
    const TkxTituloList &titulos = ACobranca.Titulos();
    if (titulos.Count() != int(esperados.size()))
        std::abort();
    for (int i = 0; i < titulos.Count(); ++i) {
        const TkxTitulo &t = *titulos.Items(i);
        const Esperado &e = esperados[size_t(i)];
        if (t.NossoNumero != e.nossoNumero)
            std::abort();
        for (const auto &[centavos, campo] : e.quantias) {
            if (t.*campo != TkxValor::DeCentavos(centavos))
                std::abort();
        }
    }
    // Whatever was read can be reported.
    (void)ACobranca.GerarRelatorio();
}

// The layout bank 104 reads by its first record.
Leiaute LeiauteDo104(const QStringList &ALinhas)
{
    return Registros(ALinhas).value(0).size() == 400 ? Leiaute::Cnab400Banco104 : Leiaute::Cnab240;
}

// ---------------------------------------------------------------- the readers

template <typename FLer>
void Ler(FLer &&ALer, const std::optional<QStringList> &ALinhas, const std::function<Leiaute()> &ALeiaute,
         bool AArquivoInteiro)
{
    TkxCobranca cobranca;
    cobranca.NomeArquivo = QStringLiteral("retorno.ret");
    try {
        if (!ALer(cobranca))
            return;
    } catch (const EkxCobranca &) {
        if (cobranca.Titulos().Count() != 0)
            std::abort();
        return;
    }
    // A file whose text is not of its encoding was read.
    if (!ALinhas)
        std::abort();
    Conferir(cobranca, *ALinhas, ALeiaute(), AArquivoInteiro);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const bool registradas = (RegistrarRegrasBancos(), true);
    (void)registradas;
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    const std::optional<QStringList> linhas = Linhas(bytes);

    // The collection reads the file as a stream and picks the rule by the
    // header's bank.
    Ler(
        [&](TkxCobranca &c) {
            QBuffer arquivo;
            arquivo.setData(bytes);
            arquivo.open(QIODevice::ReadOnly);
            return c.LerRetorno(arquivo);
        },
        linhas,
        [&] {
            const QString primeira = Registros(*linhas).value(0);
            if (primeira.size() != 400)
                return Leiaute::Cnab240;
            return primeira.mid(76, 3) == u"104" ? Leiaute::Cnab400Banco104 : Leiaute::Cnab400;
        },
        true);

    // Each rule over the lines, as a caller with the lines split hands them.
    if (!linhas)
        return 0;
    for (const char *banco : {"341", "653", "104"}) {
        const TkxRegraBanco &regra = *TkxRegistroBancos::Instancia().PorCodigo(QString::fromLatin1(banco));
        const bool b104 = banco[2] == '4';
        Ler([&](TkxCobranca &c) { return regra.LerRetorno(c, *linhas); }, linhas,
            [&] { return b104 ? LeiauteDo104(*linhas) : Leiaute::Cnab400; }, false);
    }
    return 0;
}
