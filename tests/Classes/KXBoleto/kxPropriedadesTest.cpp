// Every rule, over random titles: a free field of 25 digits, and a bar code
// and typeable line that a small validator of their own accepts.
#include "KxBoletoTestSupport.h"

#include <random>
#include <string>

namespace {

// The general digit read the other way round: d = 11 - (weighted sum mod 11),
// and any d of 10 or 11 is written 1.
char DigitoGeral(const std::string &juncao)
{
    // Weights run 2 to 9 from the right and start over. For the sample code in
    // RecusaCodigoOuLinhaAlterados the sum is 774, remainder 4, and the digit is 11 - 4 = 7.
    int soma = 0;
    for (size_t i = 0; i < juncao.size(); ++i)
        soma += (juncao[juncao.size() - 1 - i] - '0') * int(2 + i % 8);
    const int d = 11 - soma % 11;
    return char('0' + (d >= 10 ? 1 : d));
}

// Modulus 10 with the doubled digits taken from a table.
char DigitoGrupo(const std::string &grupo)
{
    // The table holds the digit sum of the double: 7 doubles to 14, and 1 + 4 = 5. Doubling starts
    // at the rightmost digit. For the group 998912345 the sum is 49, so the digit is 1.
    static const int dobro[10] = {0, 2, 4, 6, 8, 1, 3, 5, 7, 9};
    int soma = 0;
    bool dobrar = true;
    for (auto it = grupo.rbegin(); it != grupo.rend(); ++it, dobrar = !dobrar)
        soma += dobrar ? dobro[*it - '0'] : *it - '0';
    // The outer remainder turns 10 into 0 when the sum is a multiple of ten.
    return char('0' + (10 - soma % 10) % 10);
}

// Empty when the code and the line agree with each other and with their digits.
std::string Validar(const std::string &banco, const std::string &codigo, const std::string &linha)
{
    // This goes first: the fixed positions below need the 44 characters, and the digit sums
    // subtract '0' from each one.
    if (codigo.size() != 44 || codigo.find_first_not_of("0123456789") != std::string::npos)
        return "código não tem 44 dígitos: " + codigo;
    if (codigo.substr(0, 3) != banco || codigo[3] != '9')
        return "banco ou moeda: " + codigo;
    // The general digit sits at index 4 and is left out of its own sum.
    if (DigitoGeral(codigo.substr(0, 4) + codigo.substr(5)) != codigo[4])
        return "dígito geral: " + codigo;
    // The shape is three dotted groups of 10, 11 and 11 digits, the general digit, then 14 more
    // digits, with single spaces between: 54 characters in all.
    if (linha.size() != 54 || linha[5] != '.' || linha[11] != ' ' || linha[17] != '.' || linha[24] != ' '
        || linha[30] != '.' || linha[37] != ' ' || linha[39] != ' ')
        return "forma da linha: " + linha;
    const std::string g1 = linha.substr(0, 5) + linha.substr(6, 5);
    const std::string g2 = linha.substr(12, 5) + linha.substr(18, 6);
    const std::string g3 = linha.substr(25, 5) + linha.substr(31, 6);
    for (const std::string *g : {&g1, &g2, &g3}) {
        // The last digit of a group checks the ones before it and is not part of the bar code.
        if (DigitoGrupo(g->substr(0, g->size() - 1)) != g->back())
            return "dígito de grupo: " + linha;
    }
    // Rebuilds the code in its own order: bank and currency, general digit, the final 14 digits,
    // then the free field as 5 + 10 + 10 digits from the groups. That gives 4 + 1 + 14 + 25 = 44.
    const std::string remontado = g1.substr(0, 4) + linha.substr(38, 1) + linha.substr(40, 14) + g1.substr(4, 5)
        + g2.substr(0, 10) + g3.substr(0, 10);
    if (remontado != codigo)
        return "linha não corresponde ao código: " + linha;
    return {};
}

// Draws random field contents from a seeded generator, so a failing run can be repeated. Adding or
// moving a draw changes the values that follow it.
class Sorteio
{
public:
    explicit Sorteio(unsigned semente) : FGerador(semente) {}
    int Inteiro(int de, int ate) { return std::uniform_int_distribution<int>(de, ate)(FGerador); }
    QString Digitos(int maximo)
    {
        // The length is drawn first, from zero up to the maximum, so empty fields and leading
        // zeros both turn up.
        QString texto;
        for (int n = Inteiro(0, maximo); n > 0; --n)
            texto += QChar(u'0' + Inteiro(0, 9));
        return texto;
    }
    QString Um(std::initializer_list<const char16_t *> opcoes)
    {
        // The range includes both ends, hence the size less one; an empty list is not allowed.
        return QString::fromUtf16(opcoes.begin()[Inteiro(0, int(opcoes.size()) - 1)]);
    }

private:
    std::mt19937 FGerador;
};

using KxPropriedades = KxBoletoTest;

// Shows that the validator can refuse, without which the random test below would mean little. The
// 2 at index 30 has weight 7, so making it 0 lowers the sum from 774 to 760 and the digit from 7
// to 1.
TEST(KxValidador, RecusaCodigoOuLinhaAlterados)
{
    const std::string codigo = "99897100000001234561234567890123456789012345";
    const std::string linha = "99891.23451 67890.123457 67890.123457 7 10000000123456";
    EXPECT_EQ(Validar("998", codigo, linha), "");
    std::string outroCodigo = codigo;
    outroCodigo[30] = '0';
    EXPECT_NE(Validar("998", outroCodigo, linha), "");
    std::string outraLinha = linha;
    // Changing this 4 to 9 raises the first group's sum from 49 to 54, which asks for the digit 6
    // instead of 1.
    outraLinha[8] = '9';
    EXPECT_NE(Validar("998", codigo, outraLinha), "");
}

TEST_F(KxPropriedades, TitulosSorteadosDeTodosOsBancos)
{
    Sorteio sorteio(20260315);
    const QStringList classes = TkxRegistroBancos::Instancia().NomesClasses();
    ASSERT_EQ(classes.size(), 28);
    for (const QString &classe : classes) {
        const QString banco = classe.right(3);
        for (int i = 0; i < 300; ++i) {
            TkxTitulo t;
            TkxContaBancaria &conta = *t.Cedente()->ContaBancaria();
            TkxCedente &cedente = *t.Cedente();
            conta.Banco()->SetCodigo(banco);
            conta.CodigoAgencia = sorteio.Digitos(6);
            conta.DigitoAgencia = sorteio.Digitos(1);
            conta.PostoAgencia = sorteio.Digitos(3);
            conta.NumeroConta = sorteio.Digitos(14);
            conta.DigitoConta = sorteio.Digitos(2);
            // The empty text stands for no correspondent bank.
            conta.BancoCorrespondente = sorteio.Um({u"", u"320", u"422", u"229", u"707", u"637", u"001"});
            conta.CodigoAgenciaCorrespondente = sorteio.Digitos(4);
            conta.TipoContrato = sorteio.Digitos(3);
            conta.NumeroContrato = sorteio.Digitos(9);
            conta.DigitoContrato = sorteio.Digitos(1);
            cedente.CodigoCedente = sorteio.Digitos(13);
            cedente.DigitoCodigoCedente = sorteio.Digitos(1);
            cedente.CodigoConvenio = sorteio.Digitos(10);
            cedente.CodigoEmpresaBanco = sorteio.Digitos(10);
            cedente.Cedente7posicoes = sorteio.Inteiro(0, 1) == 1;
            t.NossoNumero = sorteio.Digitos(18);
            t.Carteira = sorteio.Digitos(4);
            t.Parcela = sorteio.Digitos(4);
            t.DataJuliana = sorteio.Digitos(5);
            t.CobrancaRegistrada = sorteio.Inteiro(0, 2);
            // About one title in ten has no due date. The others reach 25000 days past the start,
            // beyond the 9999 that four digits can count, and carry an hour as the fraction of the
            // day.
            t.DataVencimento = sorteio.Inteiro(0, 9) == 0
                ? 0
                : kxDataHora(QDate(1997, 10, 7).addDays(sorteio.Inteiro(0, 25000)), QTime(sorteio.Inteiro(0, 23), 0));
            // The amount is in ten-thousandths and is put together from two draws, since one int
            // cannot span it. The cast comes before the product to avoid int overflow. The largest
            // is 99999899.9999, which still fits ten digits of cents.
            t.ValorDocumento = TkxValor::DeDezMilesimos(qint64(sorteio.Inteiro(0, 999998)) * 1000000
                                                        + sorteio.Inteiro(0, 999999));

            const QString campoLivre = TkxRegistroBancos::Instancia().PorCodigo(banco)->GetCampoLivreCodigoBarra(t);
            // The length is asserted, so a failing rule stops the test at its first bad title and
            // names the class.
            ASSERT_EQ(campoLivre.size(), 25) << classe.toStdString() << " " << campoLivre.toStdString();
            const auto codigo = t.CodigoBarra();
            // The free field is the last 25 of the 44 digits, from index 19 on.
            EXPECT_EQ(codigo->Codigo.mid(19), campoLivre);
            const std::string erro =
                Validar(banco.toStdString(), codigo->Codigo.toStdString(), codigo->LinhaDigitavel().toStdString());
            ASSERT_TRUE(erro.empty()) << classe.toStdString() << ": " << erro;
        }
    }
}

} // namespace
