// Check digits, field formatting, masks and the due-date factor.
#include "KxBoletoTestSupport.h"

namespace {

struct CasoDigito
{
    const char *rotina;
    QString (*calcular)(const QString &);
    const char *valor;
    const char *esperado;
};

QString M11Peso9(const QString &v) { return Modulo11(v, 9, false); }
QString M11Peso7Resto(const QString &v) { return Modulo11(v, 7, true); }
QString M11Peso9Resto(const QString &v) { return Modulo11(v, 9, true); }
QString M11Digito(const QString &v) { return Modulo11Digito(v, 9, false); }

const CasoDigito casosDigito[] = {
    {"Modulo10", Modulo10, "261533", "4"},
    {"Modulo10", Modulo10, "", "0"},
    {"Modulo10", Modulo10, "0", "0"},
    {"Modulo10", Modulo10, "9", "1"},
    {"Modulo10", Modulo10, "5", "9"},
    {"Modulo11", M11Peso9, "001", "9"},
    {"Modulo11", M11Peso9, "104", "0"},
    {"Modulo11", M11Peso9, "237", "2"},
    {"Modulo11", M11Peso9, "341", "7"},
    // r = 10 gives 1, r = 2 gives 9, r = 0 and r = 1 give 0.
    {"Modulo11", M11Peso9, "5", "1"},
    {"Modulo11", M11Peso9, "1", "9"},
    {"Modulo11", M11Peso9, "28", "0"},
    {"Modulo11", M11Peso9, "6", "0"},
    {"Modulo11 resto", M11Peso7Resto, "1900000000002", "3"},
    {"Modulo11 resto", M11Peso9Resto, "5", "10"},
    // Weights restart after the highest: 9 digits of 1 with weights 2..9, 2.
    {"Modulo11 resto", M11Peso9Resto, "111111111", "2"},
    {"Modulo11Peso9", Modulo11Peso9, "341", "7"},
    {"Modulo11Digito", M11Digito, "1234567", "9"},
    {"Modulo11Digito", M11Digito, "28", "1"},
    {"Modulo11Digito", M11Digito, "6", "0"},
    {"Modulo10Pesos", Modulo10Pesos, "111111111111111111111", "0"},
    {"Modulo10Pesos", Modulo10Pesos, "000000000000000000002", "6"},
    {"Modulo10Pesos", Modulo10Pesos, "100000000000000000000", "0"},
    {"Modulo10Pesos", Modulo10Pesos, "010000000000000000000", "1"},
    {"Modulo10Pesos", Modulo10Pesos, "001000000000000000000", "9"},
};

TEST(KxRotinas, DigitosVerificadores)
{
    for (const CasoDigito &caso : casosDigito)
        EXPECT_EQ(caso.calcular(QString::fromLatin1(caso.valor)), QString::fromLatin1(caso.esperado))
            << caso.rotina << "(" << caso.valor << ")";
}

TEST(KxRotinas, CaractereNaoDigitoFalhaNaConversao)
{
    for (const CasoDigito &caso : casosDigito) {
        try {
            caso.calcular(u"12a"_s);
            ADD_FAILURE() << caso.rotina << " aceitou um texto com letra";
        } catch (const EkxCobranca &erro) {
            EXPECT_EQ(erro.Mensagem(), u"'a' não é um valor inteiro válido"_s);
        }
    }
}

TEST(KxRotinas, FormatarCampo)
{
    struct Caso
    {
        QString valor;
        int largura;
        bool esquerda;
        QChar preenchimento;
        QString esperado;
    };
    const Caso casos[] = {
        {u"123"_s, 6, false, u'0', u"000123"_s},
        {u"12345678"_s, 4, false, u'0', u"5678"_s},
        {u"12345678"_s, 4, true, u' ', u"1234"_s},
        {u"ação"_s, 6, true, u' ', u"ACAO  "_s},
        {u" 12 "_s, 3, false, u'0', u"012"_s},
        {u"\t7\r\n"_s, 2, false, u'0', u"07"_s},
        // A fill that is not a letter or digit becomes a blank; a letter is upper-cased.
        {u"7"_s, 3, false, u'-', u"  7"_s},
        {u"7"_s, 3, true, u'x', u"7XX"_s},
        // Accents to the base letter, other signs outside the 94 to a blank.
        {u"ÀÉÎÕÜçñ"_s, 7, true, u' ', u"AEIOUCN"_s},
        {u"Åº?a\tb"_s, 6, true, u' ', u"   A B"_s},
        {u"`~'\"!@#$%^&*()_-+=|/\\{}[]:;,.<>"_s, 31, true, u' ', u"`~'\"!@#$%^&*()_-+=|/\\{}[]:;,.<>"_s},
        // One character at a time: the sharp s keeps the length (and is not allowed).
        {u"straße"_s, 6, true, u' ', u"STRA E"_s},
        // Only blanks and control characters are trimmed: a no-break space is a sign outside the 94.
        {u"\u00A0x\u00A0"_s, 3, true, u' ', u" X "_s},
        {u"123"_s, 0, false, u'0', QString()},
        {u"123"_s, -2, false, u'0', QString()},
    };
    for (const Caso &caso : casos)
        EXPECT_EQ(FormatarCampo(caso.valor, caso.largura, caso.esquerda, caso.preenchimento), caso.esperado)
            << caso.valor.toStdString();
}

TEST(KxRotinas, FormatarMascara)
{
    EXPECT_EQ(FormatarMascara(u"!00\\.000\\.000\\/0000\\-00;0; "_s, u"12345678000190"_s), u"12.345.678/0001-90"_s);
    // Right-aligned: missing digits leave blanks in front.
    EXPECT_EQ(FormatarMascara(u"!000\\.000\\.000\\-00;0; "_s, u"123456789"_s), u"  1.234.567-89"_s);
    // Left-aligned (the postal-code mask): missing digits leave blanks at the end.
    EXPECT_EQ(FormatarMascara(u"00000-000;0; "_s, u"12345678"_s), u"12345-678"_s);
    EXPECT_EQ(FormatarMascara(u"00000-000;0; "_s, u"1234"_s), u"1234 -   "_s);
    // Characters beyond the placeholders stay where they are.
    EXPECT_EQ(FormatarMascara(u"00000-000;0; "_s, u"1234567890"_s), u"12345-67890"_s);
    EXPECT_EQ(FormatarMascara(u"!00-00;0; "_s, u"123456"_s), u"1234-56"_s);
}

TEST(KxRotinas, RemoverZerosEsquerda)
{
    const std::pair<QString, QString> casos[] = {
        {u"000123"_s, u"123"_s}, {u"00-5"_s, u"-5"_s}, {u"A012"_s, u"12"_s},
        {u"0000"_s, QString()},  {QString(), QString()}, {u"ABC"_s, QString()},
    };
    for (const auto &[valor, esperado] : casos)
        EXPECT_EQ(RemoverZerosEsquerda(valor), esperado) << valor.toStdString();
}

TEST(KxRotinas, CalcularFatorVencimentoContaDiasInteiros)
{
    EXPECT_EQ(CalcularFatorVencimento(kxDataHora(QDate(2000, 7, 3))), u"1000"_s);
    EXPECT_EQ(CalcularFatorVencimento(kxDataHora(QDate(2025, 2, 21))), u"9999"_s);
    EXPECT_EQ(CalcularFatorVencimento(kxDataHora(QDate(2025, 2, 22))), u"10000"_s);
    EXPECT_EQ(CalcularFatorVencimento(kxDataHora(QDate(2000, 7, 3), QTime(23, 59))), u"1000"_s);
    EXPECT_EQ(CalcularFatorVencimento(kxDataHora(QDate(1997, 10, 6))), u"-1"_s);
}

} // namespace
