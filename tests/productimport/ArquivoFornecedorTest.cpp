/*
 * Checks how a supplier file's bytes become lines, and how the texts in those lines become numbers
 * and dates. The file tests build an ArquivoFornecedor from bytes in memory, or from a real file
 * in one case, and compare what linhasDe collects, so decoding and line splitting are exercised
 * together. The Windows-1252 helpers, Decimal and the conversion functions are then called
 * directly with small inputs. Refused input is expected as an empty optional, not as an exception.
 * Each test builds its own input and shares no state with the others.
 */
#include "AjudaLayout.h"
#include "ArquivoFornecedor.h"
#include "Conversao.h"
#include "Decimal.h"

#include <core/Windows1252.h>

#include <ostream>
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

using namespace zorva::productimport;
using zorva::core::fromWindows1252;
using zorva::core::toWindows1252;
using zorva::productimport::teste::linhasDe;

namespace {

struct CasoLinhas
{
    // Also becomes the last part of the test's name, so it may hold only characters GoogleTest
    // accepts there, and must differ between cases.
    const char *nome;
    QByteArray bytes;
    QStringList linhas;
};

// GoogleTest finds this by argument type and prints the case's name instead of dumping its raw
// bytes.
void PrintTo(const CasoLinhas &c, std::ostream *os)
{
    *os << c.nome;
}

class Linhas : public ::testing::TestWithParam<CasoLinhas>
{
};

TEST_P(Linhas, SplitAtLineBreaks)
{
    const CasoLinhas &caso = GetParam();
    EXPECT_EQ(linhasDe(ArquivoFornecedor::deBytes(QStringLiteral("a.txt"), caso.bytes)), caso.linhas);
}

// A terminator closes a line and does not open another: "ab\r\n\r\n" gives "ab" and one empty
// line, and "\r\n" alone gives one empty line, while no bytes give no line at all. Text left after
// the last terminator still counts as a line. A carriage return without a line feed is ordinary
// content.
INSTANTIATE_TEST_SUITE_P(
    ArquivoFornecedor, Linhas,
    ::testing::Values(
        CasoLinhas{"empty", QByteArray(), {}},
        CasoLinhas{"crlf", "ab\r\ncd\r\n", {"ab", "cd"}},
        CasoLinhas{"lf", "ab\ncd\n", {"ab", "cd"}},
        CasoLinhas{"noFinalTerminator", "ab\r\ncd", {"ab", "cd"}},
        CasoLinhas{"mixed", "ab\ncd\r\nef", {"ab", "cd", "ef"}},
        CasoLinhas{"onlyTerminator", "\r\n", {""}},
        CasoLinhas{"blankLastLine", "ab\r\n\r\n", {"ab", ""}},
        CasoLinhas{"blankLineInside", "ab\n\ncd\n", {"ab", "", "cd"}},
        CasoLinhas{"loneCarriageReturnStays", "a\rb\n", {"a\rb"}}),
    [](const auto &info) { return std::string(info.param.nome); });

TEST(ArquivoFornecedor, DecodesWindows1252WithoutByteOrderMark)
{
    // é, ç, €, curly quotes, and an undefined byte that keeps its code point.
    const auto arquivo = ArquivoFornecedor::deBytes(QStringLiteral("a.txt"), "Jos\xE9 A\xE7o \x80 \x93x\x94 \x81\r\n");
    ASSERT_EQ(arquivo.quantidadeLinhas(), 1);
    EXPECT_EQ(arquivo.linha(1).toString(), QString::fromUtf8("José Aço € “x” \xC2\x81"));
    // One position per byte: fixed-width fields do not shift.
    EXPECT_EQ(arquivo.linha(1).tamanho(), 16);
}

TEST(ArquivoFornecedor, ByteOrderMarkChoosesTheEncodingAndIsDropped)
{
    const QString esperado = QString::fromUtf8("José");
    const auto utf8 = ArquivoFornecedor::deBytes(QStringLiteral("a.txt"), "\xEF\xBB\xBFJos\xC3\xA9\r\nx\r\n");
    EXPECT_EQ(linhasDe(utf8), QStringList({esperado, QStringLiteral("x")}));

    // Eight UTF-16 units of two bytes: the mark, four letters, CR, LF and x. The explicit size is
    // needed because the zero high bytes would otherwise end the array early. The units lie in the
    // machine's own byte order, so this is little-endian on a little-endian host.
    const QByteArray utf16(reinterpret_cast<const char *>(u"\uFEFFJos\u00E9\r\nx"), 2 * 8);
    const auto le = ArquivoFornecedor::deBytes(QStringLiteral("a.txt"), utf16);
    EXPECT_EQ(linhasDe(le), QStringList({esperado, QStringLiteral("x")}));
}

TEST(ArquivoFornecedor, StoredTextEndsEveryLineWithCrLf)
{
    // Three lines, the last one empty: each comes back with CR LF, whether it ended in LF or, as
    // in the next check, in nothing. A file without lines stores an empty text, not a lone
    // terminator.
    const auto arquivo = ArquivoFornecedor::deBytes(QStringLiteral("a.txt"), "ab\ncd\n\n");
    EXPECT_EQ(arquivo.textoArmazenadoUtf8(), "ab\r\ncd\r\n\r\n");
    EXPECT_EQ(ArquivoFornecedor::deBytes(QStringLiteral("a.txt"), "ab").textoArmazenadoUtf8(), "ab\r\n");
    EXPECT_TRUE(ArquivoFornecedor::deBytes(QStringLiteral("a.txt"), {}).textoArmazenadoUtf8().isEmpty());
}

TEST(ArquivoFornecedor, StoredTextInUtf8IsTheStoredTextWhateverTheBytes)
{
    // Line ends of every kind, characters of one, two and three bytes in
    // UTF-8, a byte-order mark, nothing.
    const QByteArray casos[] = {
        "ab\r\ncd\r\n", "ab\ncd\n", "ab\r\ncd", "ab\ncd\r\n", "\nab\r\n", "a\rb\r\n", "ab\r\r\n",
        "\r\n\r\n", "Jos\xE9\r\n", "abcdefg\x93\r\n", "\xEF\xBB\xBFJos\xC3\xA9\r\n",
        "12345678901234567\x80\r\n", "ab\r", "\x81\xFF\n\x80", {},
    };
    for (const QByteArray &bytes : casos) {
        auto arquivo = ArquivoFornecedor::deBytes(QStringLiteral("a.txt"), bytes);
        QString texto;
        // The expected text is rebuilt from the decoded lines, so it does not depend on how the
        // class produces its UTF-8.
        for (const QString &linha : linhasDe(arquivo))
            texto += linha + QStringLiteral("\r\n");
        const QByteArray esperado = texto.toUtf8();
        EXPECT_EQ(arquivo.textoArmazenadoUtf8(), esperado) << bytes.toHex().toStdString();
        // Must come after the call above: it yields the same bytes but leaves the object without
        // lines, which is also why arquivo is not const here.
        EXPECT_EQ(arquivo.entregarTextoArmazenadoUtf8(), esperado) << bytes.toHex().toStdString();
        EXPECT_EQ(arquivo.quantidadeLinhas(), 0);
    }
}

TEST(ArquivoFornecedor, ReadsAFileAndNamesItWithoutItsFolder)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QString caminho = pasta.filePath(QStringLiteral("caixas.txt"));
    QFile arquivo(caminho);
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.write("S\xE3o\r\n");
    // Closing flushes the buffered bytes to disk before ler opens the same path.
    arquivo.close();

    const auto lido = ArquivoFornecedor::ler(caminho);
    ASSERT_TRUE(lido);
    EXPECT_EQ(lido->nome(), QStringLiteral("caixas.txt"));
    EXPECT_EQ(linhasDe(*lido), QStringList{QString::fromUtf8("São")});

    // A missing file gives an empty result and fills the optional error text.
    QString erro;
    EXPECT_FALSE(ArquivoFornecedor::ler(pasta.filePath(QStringLiteral("nada.txt")), &erro));
    EXPECT_FALSE(erro.isEmpty());
}

TEST(Windows1252, EveryByteSurvivesTheRoundTrip)
{
    QByteArray todos;
    // The counter is an int because a char could not reach 256. The range includes bytes the code
    // page leaves undefined, such as 0x81, which must survive too.
    for (int b = 0; b < 256; ++b)
        todos.append(char(b));
    EXPECT_EQ(toWindows1252(fromWindows1252(todos)), todos);
    // A character the code page cannot hold becomes a question mark.
    EXPECT_EQ(toWindows1252(u"\u4E2D"), QByteArray("?"));
}

struct CasoNumero
{
    const char *texto;
    std::optional<Decimal> valor;
};

// The comma is the decimal separator and a point is refused: "21,358" is 21358 with three decimal
// places. Either side of the comma may be empty, but not both. Eighteen digits are accepted and
// nineteen refused.
TEST(Decimal, ParsesTheBrazilianFormatOnly)
{
    const CasoNumero casos[] = {
        {"053500", Decimal(53500)},
        {"21,358", Decimal(21358, 3)},
        {"-1", Decimal(-1)},
        {"+2", Decimal(2)},
        {",5", Decimal(5, 1)},
        {"5,", Decimal(5)},
        {"000000", Decimal(0)},
        {"999999999999999999", Decimal(999999999999999999)},
        {"", std::nullopt},
        {"21.358", std::nullopt},
        {"1 5", std::nullopt},
        {"1,2,3", std::nullopt},
        {"ABC", std::nullopt},
        {"-", std::nullopt},
        {",", std::nullopt},
        {"1000000000000000000", std::nullopt},
    };
    for (const CasoNumero &caso : casos)
        EXPECT_EQ(Decimal::parse(QString::fromLatin1(caso.texto)), caso.valor) << caso.texto;
}

TEST(Decimal, ThousandthsAreExact)
{
    EXPECT_EQ(Decimal(53500).milesimos().toDouble(), 53.5);
    EXPECT_EQ(Decimal(21358).milesimos().toString(), QStringLiteral("21.358"));
    EXPECT_EQ(Decimal(2).milesimos().toString(), QStringLiteral("0.002"));
    // 100 + 1000 is 1100, in thousandths 1.100, which must equal 11 with one place: trailing zeros
    // do not affect equality.
    EXPECT_EQ((Decimal(100) + Decimal(1000)).milesimos(), Decimal(11, 1));
    // The subtraction is done in decimal, 21.358 - 21.000, and converted once at the end;
    // subtracting doubles would leave a rounding error.
    EXPECT_EQ((Decimal(21358).milesimos() - Decimal(21000).milesimos()).toDouble(), 0.358);
    EXPECT_TRUE((Decimal(53500).milesimos() - Decimal(53500).milesimos()).isZero());
    EXPECT_EQ(Decimal(-15, 1).toString(), QStringLiteral("-1.5"));
    EXPECT_LT(Decimal(21), Decimal(21358, 3));
}

TEST(Conversao, DatesFromDayMonthYear)
{
    EXPECT_EQ(lerDataDDMMAAAA(u"01122020"), QDate(2020, 12, 1));
    // Blanks may pad the day and month on the left, giving 1 February; blanks inside the year, as
    // in "0112  20", are refused.
    EXPECT_EQ(lerDataDDMMAAAA(u" 1 22020"), QDate(2020, 2, 1));
    EXPECT_EQ(lerDataDDMMAAAA(u"31022020"), std::nullopt);
    EXPECT_EQ(lerDataDDMMAAAA(u"00000000"), std::nullopt);
    EXPECT_EQ(lerDataDDMMAAAA(u"0112  20"), std::nullopt);
    EXPECT_EQ(lerDataDDMMAAAA(u"01/12/20"), std::nullopt);
    EXPECT_EQ(lerDataDDMMAAAA(u""), std::nullopt);
    // Formats by position without checking the calendar, so a date that lerDataDDMMAAAA refuses
    // can still be shown.
    EXPECT_EQ(textoDataDDMMAAAA(u"31022020"), QStringLiteral("31/02/2020"));
}

TEST(Conversao, TrimRemovesControlCharactersButNotNoBreakSpaces)
{
    EXPECT_EQ(aparar(u"\t 12 \r"), u"12");
    EXPECT_EQ(aparar(u"\u00A012"), u"\u00A012");
    // Leading zeros after the sign are accepted, but a blank between digits is not.
    EXPECT_EQ(lerInteiro(u"-00042"), -42);
    EXPECT_EQ(lerInteiro(u"4 2"), std::nullopt);
}

} // namespace
