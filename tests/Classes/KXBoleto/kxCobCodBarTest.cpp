// The bar code's layout, general digit, due-date factor and amount, its
// typeable line, bar pattern and picture.
#include "KxBoletoTestSupport.h"

#include <QImage>

#include <cmath>
#include <limits>

namespace {

// A rule whose free field the test chooses.
class TkxBanco998 : public TkxRegraBanco
{
public:
    // Holds a borrowed pointer and reads it on each GetCampoLivreCodigoBarra call, so a test can
    // change the free field after the rule is registered. The pointed-to string must outlive the
    // registration.
    explicit TkxBanco998(QString *ACampoLivre) : FCampoLivre(ACampoLivre) {}
    QString Codigo() const override { return u"998"_s; }
    QString GetNomeBanco() const override { return u"BANCO DE TESTE"_s; }
    QString CalcularDigitoNossoNumero(const TkxTitulo &) const override { return u"0"_s; }
    QString GetCampoLivreCodigoBarra(const TkxTitulo &) const override { return *FCampoLivre; }
    void FormatarBoleto(const TkxTitulo &, QString &, QString &, QString &, QString &, QString &) const override {}
    bool GerarRemessa(TkxCobranca &, QStringList &) const override { return false; }
    bool LerRetorno(TkxCobranca &, TkxRetornoCNAB &) const override { return false; }

private:
    QString *FCampoLivre;
};

// Registers the 998 rule around each test and prepares a title whose bar code is known digit by
// digit; tests then vary one input at a time.
class KxCodigoBarras : public KxBoletoTest
{
protected:
    void SetUp() override
    {
        KxBoletoTest::SetUp();
        // The registry takes ownership of the rule, but the rule keeps pointing at this fixture's
        // campoLivre.
        TkxRegistroBancos::Instancia().Registrar(std::make_unique<TkxBanco998>(&campoLivre));
        titulo.Cedente()->ContaBancaria()->Banco()->SetCodigo(u"998"_s);
        // 2000-07-03 is exactly 1000 days after 1997-10-07, which gives the factor 1000.
        titulo.DataVencimento = kxDataHora(QDate(2000, 7, 3));
        titulo.ValorDocumento = TkxValor::DeCentavos(123456);
    }
    void TearDown() override
    {
        // The rule must leave the registry before the fixture is destroyed, or it would be left
        // pointing at a dead campoLivre.
        TkxRegistroBancos::Instancia().Remover(u"TkxBanco998"_s);
        KxBoletoTest::TearDown();
    }

    // Builds the bar code afresh from the title's current state, so it must be called again after
    // each change. It returns the string by value because the bar code object is a temporary here.
    QString Codigo() { return titulo.CodigoBarra()->Codigo; }

    QString campoLivre = u"1234567890123456789012345"_s;
    TkxTitulo titulo;
};

TEST_F(KxCodigoBarras, JuntaBancoMoedaDigitoFatorValorECampoLivre)
{
    // 43 digits 9989 1000 0000123456 1234567890123456789012345: remainder 4, digit 7.
    EXPECT_EQ(Codigo(), u"99897100000001234561234567890123456789012345"_s);
}

TEST_F(KxCodigoBarras, DigitoGeralZeroViraUm)
{
    // With this free field the 43 digits leave remainder 1 (digit 0).
    campoLivre = u"0000000000000000000000005"_s;
    // The weighted sum, with weights 2 to 9 from the right, is 276 = 25 * 11 + 1. The general
    // digit sits at index 4, after the bank and currency digits.
    EXPECT_EQ(Codigo().mid(4, 1), u"1"_s);
}

TEST_F(KxCodigoBarras, FatorDeVencimentoRecomecaEm1000)
{
    // The factor counts days from 1997-10-07 up to 9999, then restarts at 1000 rather than 0, so
    // each later cycle lasts 9000 days: 2025-02-22 to 2049-10-13.
    const std::pair<QDate, QString> casos[] = {
        {QDate(1999, 1, 1), u"0451"_s},   {QDate(2000, 7, 3), u"1000"_s},  {QDate(2025, 2, 21), u"9999"_s},
        {QDate(2025, 2, 22), u"1000"_s},  {QDate(2025, 2, 23), u"1001"_s}, {QDate(2049, 10, 13), u"9999"_s},
        {QDate(2049, 10, 14), u"1000"_s},
    };
    for (const auto &[data, fator] : casos) {
        // The afternoon time checks that the fraction of the day does not shift the factor.
        titulo.DataVencimento = kxDataHora(data, QTime(15, 30));
        EXPECT_EQ(Codigo().mid(5, 4), fator) << data.toString(Qt::ISODate).toStdString();
    }
    // A zero date means no due date: the factor field is filled with zeros and nothing is thrown.
    titulo.DataVencimento = 0;
    EXPECT_EQ(Codigo().mid(5, 4), u"0000"_s);

    // Before the factor begins there is no factor: 1994-02-15 is 1330 days
    // early, and its last four digits would read as a due date of 2001.
    for (const QDate data : {QDate(1997, 10, 6), QDate(1994, 2, 15)}) {
        titulo.DataVencimento = kxDataHora(data, QTime(15, 30));
        // A marker value: after the exception it must still be there, since a refused title may
        // not have its key changed.
        titulo.ChaveASBACE = u"antes"_s;
        try {
            Codigo();
            ADD_FAILURE() << "data aceita: " << data.toString(Qt::ISODate).toStdString();
        } catch (const EkxCobranca &erro) {
            EXPECT_EQ(erro.Mensagem(), u"A data de vencimento "_s + data.toString(u"dd/MM/yyyy")
                                           + u" é anterior a 07/10/1997, início do fator de vencimento do código de barras"_s);
        }
        EXPECT_EQ(titulo.ChaveASBACE, u"antes"_s);
    }
}

TEST_F(KxCodigoBarras, VencimentoQueNaoEDataERecusado)
{
    // Not a number, infinities and day counts far beyond any calendar: no
    // code at all rather than one that scans with an invented factor.
    const double casos[] = {std::nan(""), HUGE_VAL, -HUGE_VAL, 1e12, 1e300,
                            kxDataHora(QDate(9999, 12, 31)) + 1};
    for (const double data : casos) {
        titulo.DataVencimento = data;
        titulo.ChaveASBACE = u"antes"_s;
        try {
            Codigo();
            ADD_FAILURE() << "data aceita: " << data;
        } catch (const EkxCobranca &erro) {
            EXPECT_TRUE(erro.Mensagem().startsWith(u"A data de vencimento do título não é uma data válida"_s))
                << erro.what();
        }
        EXPECT_EQ(titulo.ChaveASBACE, u"antes"_s);
    }
    titulo.DataVencimento = kxDataHora(QDate(9999, 12, 31));
    EXPECT_EQ(Codigo().size(), 44);
    EXPECT_THROW(CalcularFatorVencimento(std::nan("")), EkxCobranca);
    EXPECT_FALSE(kxData(HUGE_VAL).isValid());
}

TEST_F(KxCodigoBarras, CampoLivreForaDaLarguraNaoDaCodigo)
{
    // One digit short and one digit long, 24 and 26 instead of 25; either would break the fixed
    // 44-digit layout.
    for (const QString &campo : {u"123456789012345678901234"_s, u"12345678901234567890123456"_s}) {
        campoLivre = campo;
        EXPECT_THROW(Codigo(), EkxCobranca) << campo.toStdString();
    }
}

TEST_F(KxCodigoBarras, ValorEmCentavosArredondadoParaLongeDoZero)
{
    // Amounts are in ten-thousandths, so 100 units make one cent. 12345650 is 123456.5 cents and
    // rounds up to 123457, while 49 units are under half a cent and give zero.
    const std::pair<qint64, QString> casos[] = {
        {12345600, u"0000123456"_s},        // 1234,56
        {50, u"0000000001"_s},               // 0,005
        {49, u"0000000000"_s},               // 0,0049
        {12345650, u"0000123457"_s},         // 1234,565
        {999999999900, u"9999999999"_s},     // 99.999.999,99
        {0, u"0000000000"_s},
    };
    for (const auto &[dezMilesimos, campo] : casos) {
        titulo.ValorDocumento = TkxValor::DeDezMilesimos(dezMilesimos);
        EXPECT_EQ(Codigo().mid(9, 10), campo) << dezMilesimos;
    }
}

TEST_F(KxCodigoBarras, ValorQueNaoCabeEValorNegativoSaoRecusados)
{
    // The field holds ten digits of cents. 999999999950 fits before rounding but becomes
    // 10000000000 cents after it, and -1 would round to zero yet is still refused for its sign.
    // The two integer limits catch arithmetic that overflows while rounding.
    for (qint64 dezMilesimos : {Q_INT64_C(1000000000000), Q_INT64_C(999999999950), Q_INT64_C(-1), Q_INT64_C(-100),
                                std::numeric_limits<qint64>::max(), std::numeric_limits<qint64>::min()}) {
        titulo.ValorDocumento = TkxValor::DeDezMilesimos(dezMilesimos);
        titulo.ChaveASBACE = u"antes"_s;
        try {
            Codigo();
            ADD_FAILURE() << "valor aceito: " << dezMilesimos;
        } catch (const EkxCobranca &erro) {
            EXPECT_TRUE(erro.Mensagem().contains(u"banco 998"_s)) << erro.what();
        }
        EXPECT_EQ(titulo.ChaveASBACE, u"antes"_s);
    }
}

TEST_F(KxCodigoBarras, BancoSemRegraFalhaComSeuCodigo)
{
    // An empty bank code is reported as 000 in the message.
    const std::pair<QString, QString> casos[] = {{u"997"_s, u"997"_s}, {QString(), u"000"_s}};
    for (const auto &[codigo, naMensagem] : casos) {
        titulo.Cedente()->ContaBancaria()->Banco()->SetCodigo(codigo);
        titulo.ChaveASBACE = u"antes"_s;
        try {
            Codigo();
            ADD_FAILURE() << "sem regra: " << codigo.toStdString();
        } catch (const EkxCobranca &erro) {
            EXPECT_EQ(erro.Mensagem(), u"Os boletos para o banco "_s + naMensagem + u" não estão disponíveis"_s);
        }
        EXPECT_EQ(titulo.ChaveASBACE, u"antes"_s);
    }
}

TEST_F(KxCodigoBarras, ChaveAsbaceSoParaOBanco021)
{
    // A key left from an earlier use must be cleared when the bank is not 021.
    titulo.ChaveASBACE = u"antiga"_s;
    Codigo();
    EXPECT_TRUE(titulo.ChaveASBACE.isEmpty());

    TkxTitulo banestes;
    Preencher(banestes, u"21"_s);
    // The key is filled as a side effect of CodigoBarra, so this call must come before the key is
    // read. Index 19 is where the free field starts: 3 + 1 + 1 + 4 + 10.
    const auto codigo = banestes.CodigoBarra();
    EXPECT_EQ(banestes.ChaveASBACE, codigo->Codigo.mid(19));
    EXPECT_EQ(banestes.ChaveASBACE.size(), 25);
}

TEST_F(KxCodigoBarras, CadaLeituraEUmObjetoNovo)
{
    // Both objects are kept alive so that their addresses can be compared; a freed one could have
    // its address reused.
    const auto primeiro = titulo.CodigoBarra();
    const auto segundo = titulo.CodigoBarra();
    EXPECT_NE(primeiro.get(), segundo.get());
    EXPECT_EQ(primeiro->Codigo, segundo->Codigo);
}

TEST(KxLinhaDigitavel, GruposComSeusDigitos)
{
    // Groups 9989 12345 / 6789012345 / 6789012345, each with its Modulo10.
    const TkxCobCodBar codigo(u"99897100000001234561234567890123456789012345"_s);
    // The first group's Modulo10 products sum to 49, giving digit 1; the other two sum to 43,
    // giving 7. The lone 7 is the general digit, followed by factor and amount.
    EXPECT_EQ(codigo.LinhaDigitavel(), u"99891.23451 67890.123457 67890.123457 7 10000000123456"_s);
    EXPECT_EQ(codigo.LinhaDigitavel().size(), 54);
    EXPECT_THROW(TkxCobCodBar(u"9989710000000123456123456789012345678901234X"_s).LinhaDigitavel(), EkxCobranca);
}

TEST(KxBarras, PadraoIntercaladoComInicioEFim)
{
    // "123" starts from "0123": 0 and 1 interleaved, then 2 and 3.
    EXPECT_EQ(TkxCobCodBar(u"123"_s).GerarBarras(), u"0000"_s + u"0100101001"_s + u"0111000010"_s + u"100"_s);
    // 22 pairs of 10 elements, plus 4 for the start and 3 for the stop.
    EXPECT_EQ(TkxCobCodBar(QString(44, u'7')).GerarBarras().size(), 227);
    EXPECT_EQ(TkxCobCodBar(u"12a4"_s).GerarBarras(), u"Erro"_s);
}

TEST(KxBarras, Imagem)
{
    const QImage imagem = TkxCobCodBar(u"99897100000001234561234567890123456789012345"_s).Imagem();
    // Wide elements take 3 pixels and narrow ones 1, so a pair takes 4 * 3 + 6 = 18: 22 * 18 + 4 +
    // 5 = 405. The assertion stops the test before any pixel outside a wrongly sized image is
    // read.
    ASSERT_EQ(imagem.size(), QSize(405, 50));
    const auto preto = [&](int x) { return imagem.pixelColor(x, 25) == Qt::black; };
    // Start: narrow bar, narrow space, narrow bar, narrow space.
    EXPECT_TRUE(preto(0));
    EXPECT_FALSE(preto(1));
    EXPECT_TRUE(preto(2));
    EXPECT_FALSE(preto(3));
    // Stop: wide bar, narrow space, narrow bar.
    EXPECT_TRUE(preto(400) && preto(401) && preto(402));
    EXPECT_FALSE(preto(403));
    EXPECT_TRUE(preto(404));
    EXPECT_TRUE(imagem.pixelColor(0, 0) == Qt::black && imagem.pixelColor(0, 49) == Qt::black);

    // Text that cannot be encoded gives a null image, the counterpart of the "Erro" pattern.
    EXPECT_TRUE(TkxCobCodBar(u"12a4"_s).Imagem().isNull());
}

} // namespace
