#include "ArquivoFornecedor.h"
#include "ErroConversao.h"
#include "LayoutImportacao.h"
#include "LinhaArquivo.h"

#include <gtest/gtest.h>

using namespace zorva::productimport;

namespace {

// A line of the layouts' kind: ASCII with characters beyond it here and
// there, as a file of code page 1252 gives them.
QString linhaMista(int naoAscii)
{
    QString linha;
    for (int i = 0; linha.size() < 460; ++i)
        linha += (i % 7 == 3 && naoAscii-- > 0) ? (i % 2 ? QStringLiteral("ç") : QStringLiteral("€")) : QString(QChar(u'0' + i % 10));
    return linha;
}

// Fields are cut by character, as from the line's text in UTF-16, whatever
// the line holds: ASCII alone, a few characters beyond it (indexed), more
// than the index keeps, and past the indexed positions.
TEST(LinhaArquivo, FieldsAreCutByCharacter)
{
    const QString linhas[] = {QString(300, u'7'), linhaMista(5), linhaMista(40), QStringLiteral("é") + QString(500, u'x') + u'€'};
    for (const QString &texto : linhas) {
        const QByteArray utf8 = texto.toUtf8();
        const LinhaArquivo linha(utf8);
        ASSERT_EQ(linha.tamanho(), texto.size());
        CamposLinha campos(linha);
        campos.indexarPosicoes();
        for (qsizetype inicio = 0; inicio <= texto.size() + 2; ++inicio) {
            for (const qsizetype n : {1, 2, 3, 5, 8, 12, 25, 60, 600}) {
                const QByteArray esperado = texto.mid(inicio, n).toUtf8();
                ASSERT_EQ(linha.trecho(inicio, n), esperado) << inicio << ' ' << n;
                ASSERT_EQ(campos.trecho(inicio, n), esperado) << inicio << ' ' << n;
            }
        }
    }
}

// A character beyond U+FFFF counts two positions and belongs to the field in
// which its first one lies.
TEST(LinhaArquivo, ACharacterOfTwoPositionsBelongsWhereItBegins)
{
    const QByteArray utf8 = QStringLiteral("ab\U0001F600cd").toUtf8();
    const LinhaArquivo linha(utf8);
    CamposLinha campos(linha);
    campos.indexarPosicoes();
    EXPECT_EQ(linha.tamanho(), 6);
    for (const auto *corte : {static_cast<const void *>(&linha), static_cast<const void *>(&campos)}) {
        const auto trecho = [&](qsizetype inicio, qsizetype n) {
            return corte == &linha ? linha.trecho(inicio, n) : campos.trecho(inicio, n);
        };
        EXPECT_EQ(trecho(2, 1), QStringLiteral("\U0001F600").toUtf8());
        EXPECT_EQ(trecho(3, 1), "");
        EXPECT_EQ(trecho(3, 2), "c");
        EXPECT_EQ(trecho(1, 2), QStringLiteral("b\U0001F600").toUtf8());
        EXPECT_EQ(trecho(0, 2), "ab");
    }
}

// A file whose text is longer than its bytes (characters of more bytes in
// UTF-8, LF alone at each line's end) grows its buffer as it is read, and
// every line still reads as decoded.
TEST(ArquivoFornecedorUmaPassagem, TextLongerThanTheFileGrowsItsBuffer)
{
    QByteArray bytes;
    QByteArray esperado;
    for (int i = 0; i < 20000; ++i) {
        bytes += (i % 3 ? "\x80\xE9" : "a") + QByteArray::number(i) + '\n';
        esperado += (i % 3 ? QStringLiteral("€é").toUtf8() : QByteArray("a")) + QByteArray::number(i) + "\r\n";
    }
    const auto arquivo = ArquivoFornecedor::deBytes(QStringLiteral("a.txt"), bytes);
    ASSERT_EQ(arquivo.quantidadeLinhas(), 20000);
    EXPECT_EQ(arquivo.textoArmazenadoUtf8(), esperado);
    EXPECT_EQ(arquivo.linha(20000).toString(), QStringLiteral("€é19999"));
    EXPECT_EQ(arquivo.linha(20000).tamanho(), 7);
    EXPECT_EQ(arquivo.linhaInvalida(), 0);
}

// A UTF-16 file of an odd number of bytes cannot decode its last line, and
// that line is the one named.
TEST(ArquivoFornecedorUmaPassagem, AnOddByteOfUtf16IsInTheLastLine)
{
    const QByteArray bytes("\xFF\xFE" "a\0\n\0b\0\n\0c\0x", 13);
    const auto arquivo = ArquivoFornecedor::deBytes(QStringLiteral("a.txt"), bytes);
    EXPECT_EQ(arquivo.quantidadeLinhas(), 3);
    EXPECT_EQ(arquivo.linhaInvalida(), 3);
}

// The first control character is named by its line and position counted in
// characters, in every encoding.
TEST(ArquivoFornecedorUmaPassagem, ControlCharacterPositionCountsCharacters)
{
    struct Caso
    {
        QByteArray bytes;
        const char *mensagem;
    };
    const Caso casos[] = {
        {"ok\r\n\xE9\x80\x81x", "Caractere de controle (código 129) não permitido. Linha (2), Posição (3)."},
        {"\xEF\xBB\xBF" "ok\n\xC3\xA9\xE2\x82\xAC\x7F", "Caractere de controle (código 127) não permitido. Linha (2), Posição (3)."},
        {"\xEF\xBB\xBF" "\xF0\x9F\x98\x80\xC2\x85", "Caractere de controle (código 133) não permitido. Linha (1), Posição (3)."},
        {QByteArray("\xFF\xFE" "a\0\r\0b\0\n\0", 10), "Caractere de controle (código 13) não permitido. Linha (1), Posição (2)."},
        {QByteArray("\xFE\xFF" "\xD8\x3D\xDE\x00\x00\x09\x00\x00", 10), "Caractere de controle (código 0) não permitido. Linha (1), Posição (4)."},
    };
    for (const Caso &caso : casos) {
        const auto arquivo = ArquivoFornecedor::deBytes(QStringLiteral("a.txt"), caso.bytes);
        try {
            arquivo.verificarCaracteres();
            ADD_FAILURE() << caso.bytes.toHex().toStdString();
        } catch (const ErroConversao &e) {
            EXPECT_EQ(e.mensagem(), QString::fromUtf8(caso.mensagem)) << caso.bytes.toHex().toStdString();
        }
    }
}

} // namespace
