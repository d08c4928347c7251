/*
 * Builds a two-title collection for a bank and layout and has that bank's registered rule turn it
 * into remittance lines. Preparar fills the file header and adds both titles, then Remessa looks
 * the rule up by bank code and returns what it wrote. Both steps rely on the inherited SetUp,
 * which registers the rules and fixes the clock. Ler and Gravar move raw bytes, so line ends and
 * encoding reach a comparison unchanged.
 */
#pragma once
// The collection of the collection-file tests: two titles with a distinctive
// value in every field the records carry. cnab/gerar_goldens.py holds the
// same values and writes the golden remittance files from the layouts'
// tables.

#include "KxBoletoTestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

inline TkxDataHora Dia(int ano, int mes, int dia)
{
    return kxDataHora(QDate(ano, mes, dia));
}

class KxCNABTest : public KxBoletoTest
{
protected:
    // The adjacent literals are joined at compile time, so KXBOLETO_DADOS_TESTE has to be defined
    // as a quoted string.
    static QString DadosTeste(const QString &ANome) { return QStringLiteral(KXBOLETO_DADOS_TESTE "/cnab/") + ANome; }

    // A file that cannot be opened reads as an empty array, just like an empty file, so a wrong
    // path shows up as a content mismatch.
    static QByteArray Ler(const QString &ACaminho)
    {
        QFile f(ACaminho);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    static void Gravar(const QString &ACaminho, const QByteArray &AConteudo)
    {
        QFile f(ACaminho);
        // ASSERT_TRUE only returns from this helper, which must therefore stay void; the calling
        // test records the failure but carries on.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(AConteudo);
    }

    static void PreencherCedente(TkxTitulo &t, const QString &banco)
    {
        TkxCedente &c = *t.Cedente();
        TkxContaBancaria &conta = *c.ContaBancaria();
        conta.Banco()->SetCodigo(banco);
        c.TipoInscricao = tiPessoaJuridica;
        c.NumeroCPFCGC = u"12345678000195"_s;
        c.Nome = u"Frigorífico São João Ltda"_s;
        c.CodigoCedente = u"654321"_s;
        c.DigitoCodigoCedente = u"9"_s;
        conta.CodigoAgencia = u"1234"_s;
        conta.DigitoAgencia = u"5"_s;
        conta.NumeroConta = u"98765"_s;
        conta.DigitoConta = u"4"_s;
    }

    static void PrimeiroTitulo(TkxTitulo &t, const QString &banco)
    {
        PreencherCedente(t, banco);
        t.SeuNumero = u"SN-0001/A"_s;
        t.NossoNumero = u"12345678"_s;
        t.Carteira = u"12"_s;
        t.NumeroDocumento = u"DOC-7788"_s;
        // The other dates hang on this one: discount ten days before (10/04), interest from the
        // day after (21/04), protest ten days after (30/04) and write-off sixty days after
        // (19/06).
        t.DataVencimento = Dia(2026, 4, 20);
        t.DataDocumento = Dia(2026, 3, 10);
        t.ValorDocumento = TkxValor::DeCentavos(123456);
        t.EspecieDocumento = edDuplicataMercantil;
        t.AceiteDocumento = adSim;
        t.ValorMoraJuros = TkxValor::DeCentavos(45);
        t.DataMoraJuros = Dia(2026, 4, 21);
        t.ValorDesconto = TkxValor::DeCentavos(1234);
        t.DataDesconto = Dia(2026, 4, 10);
        t.ValorIOF = TkxValor::DeCentavos(123);
        t.ValorAbatimento = TkxValor::DeCentavos(567);
        t.TipoOcorrencia = toRemessaRegistrar;
        t.EmissaoBoleto = ebClienteEmite;
        t.DataProtesto = Dia(2026, 4, 30);
        t.DataBaixa = Dia(2026, 6, 19);
        t.Instrucoes = QStringList{u"Não receber após 30 dias"_s, u"Multa de 2%"_s};
        TkxPessoa &s = *t.Sacado();
        s.TipoInscricao = tiPessoaFisica;
        s.NumeroCPFCGC = u"12345678909"_s;
        s.Nome = u"Maria da Conceição Íris"_s;
        s.Endereco()->Rua = u"Rua das Flores"_s;
        s.Endereco()->Numero = u"100"_s;
        s.Endereco()->Complemento = u"Apto 12"_s;
        s.Endereco()->Bairro = u"Centro Histórico"_s;
        s.Endereco()->SetCEP(u"89010"_s);
        s.Endereco()->Cidade = u"Blumenau"_s;
        s.Endereco()->SetEstado(u"SC"_s);
    }

    // The sparse counterpart: document number and date, discount, tax, rebate, protest and
    // write-off dates, instructions and the payer's registration number are not set here, so the
    // rules' handling of unset fields shows in its records.
    static void SegundoTitulo(TkxTitulo &t, const QString &banco)
    {
        PreencherCedente(t, banco);
        t.SeuNumero = u"X2"_s;
        t.NossoNumero = u"9876543210"_s;
        t.Carteira = u"7"_s;
        t.DataVencimento = Dia(2026, 5, 2);
        t.ValorDocumento = TkxValor::DeCentavos(9999999);
        t.EspecieDocumento = edNotaDebito;
        t.AceiteDocumento = adNao;
        // An interest date without an interest amount, unlike the first title, which has both.
        t.DataMoraJuros = Dia(2026, 5, 3);
        t.TipoOcorrencia = toRemessaBaixar;
        t.EmissaoBoleto = ebBancoEmite;
        TkxPessoa &s = *t.Sacado();
        s.TipoInscricao = tiOutro;
        s.Nome = u"Açougue Boi Gordo & Cia"_s;
        s.Endereco()->Rua = u"Av. Brasil"_s;
        s.Endereco()->Bairro = u"Água Verde"_s;
        s.Endereco()->SetCEP(u"80000123"_s);
        s.Endereco()->Cidade = u"Curitiba"_s;
        s.Endereco()->SetEstado(u"PR"_s);
    }

    // The two-title collection of a bank in a layout.
    static void Preparar(TkxCobranca &c, const QString &banco, TLayoutArquivo layout)
    {
        c.NumeroArquivo = 123;
        c.DataArquivo = kxDataHora(QDate(2026, 3, 15), QTime(14, 30, 45));
        c.LayoutArquivo = layout;
        c.TipoMovimento = layout == laCNAB240 ? tmRemessaTeste : tmRemessa;
        TkxTitulo t1, t2;
        PrimeiroTitulo(t1, banco);
        SegundoTitulo(t2, banco);
        // Bank 104's 400-position layout only registers titles.
        if (banco == u"104" && layout == laCNAB400)
            t2.TipoOcorrencia = toRemessaRegistrar;
        c.Titulos().Add(t1);
        c.Titulos().Add(t2);
    }

    // The lines a bank's rule writes for the collection.
    static QStringList Remessa(TkxCobranca &c, const QString &banco)
    {
        QStringList linhas;
        // The bank needs a registered rule, since the lookup result is used at once. A false
        // answer fails the test without stopping it, and the lines gathered so far are still
        // returned.
        EXPECT_TRUE(TkxRegistroBancos::Instancia().PorCodigo(banco)->GerarRemessa(c, linhas));
        return linhas;
    }

    QString Pasta() const { return FPasta.path(); }

private:
    // GoogleTest builds a new fixture object per test, so each test gets its own folder, deleted
    // with its contents when the object goes.
    QTemporaryDir FPasta;
};
