#pragma once
// Shared set-up of the slip tests: a title of any bank with every printed
// field filled, and an environment that answers the slip output without a
// screen or a printer (fixed clock, own temporary folder, a printer list,
// and preview and printing recorded).

#include "KxBoletoTestSupport.h"
#include "kxAmbienteBoleto.h"
#include "kxLeiauteBoleto.h"

#include <report/Report.h>

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <functional>

inline void PrintTo(const QString &texto, std::ostream *os)
{
    *os << '"' << texto.toStdString() << '"';
}

class AmbienteTeste : public TkxAmbienteBoleto
{
public:
    QDateTime agora{QDate(2024, 12, 16), QTime(10, 5, 7)};
    QString pasta;
    QStringList impressoras;
    // "V" or "I" and the report's printer, one entry per call.
    QStringList chamadas;
    // Runs on each preview with the filled layout.
    std::function<void(TkxLeiauteBoleto &)> aoVisualizar;

    QDateTime Agora() const override { return agora; }
    QString PastaTemporaria() const override { return pasta; }
    QStringList Impressoras() const override { return impressoras; }
    void Visualizar(zorva::report::Report &ARelatorio) override
    {
        chamadas << u"V:"_s + ARelatorio.printerName();
        if (aoVisualizar)
            aoVisualizar(dynamic_cast<TkxLeiauteBoleto &>(ARelatorio));
    }
    void Imprimir(zorva::report::Report &ARelatorio) override { chamadas << u"I:"_s + ARelatorio.printerName(); }
};

// Options of a title that change what its slip prints, shared by the tests
// of the fill and of the laid-out pages.
namespace OpcaoBoleto {

inline void FaixasOpcionais(TkxTitulo &t)
{
    t.ImprimeComprovanteEntrega = aSim;
    t.ImprimeFichaRegistro = tSim;
}
inline void AvalistaPessoa(TkxTitulo &t)
{
    t.SacadoAvalista()->Nome = u"José da Silva"_s;
    t.SacadoAvalista()->TipoInscricao = tiPessoaFisica;
    t.SacadoAvalista()->NumeroCPFCGC = u"12345678909"_s;
}
inline void AvalistaEmpresa(TkxTitulo &t)
{
    t.SacadoAvalista()->Nome = u"Garantidora Ltda"_s;
    t.SacadoAvalista()->TipoInscricao = tiPessoaJuridica;
    t.SacadoAvalista()->NumeroCPFCGC = u"11222333000181"_s;
}
inline void EnderecoDoBeneficiario(TkxTitulo &t)
{
    t.Cedente()->EnderecoCedente = u"Rua A, 1"_s;
}
inline void LinhaNoRecibo(TkxTitulo &t)
{
    t.Cedente()->LinhaDigitavelRecibPagador = u"1"_s;
}
inline void ResponsabilidadeDoAvalista(TkxTitulo &t)
{
    t.Cedente()->ContaBancaria()->BoletoResponsabilidade = u"S"_s;
}
inline void SemRegistro(TkxTitulo &t)
{
    t.CobrancaRegistrada = 0;
}
inline void Correspondente(TkxTitulo &t, const QString &ABanco)
{
    t.Cedente()->ContaBancaria()->BancoCorrespondente = ABanco;
}
// The four generated instruction lines before the title's own seven.
inline void OnzeInstrucoes(TkxTitulo &t)
{
    t.GeraObsevacaoPadraoVariaveis = 1;
    t.DataProtesto = kxDataHora(QDate(2025, 8, 1));
    t.ValorAbatimento = TkxValor::DeCentavos(1050);
    t.ValorDesconto = TkxValor::DeCentavos(1234);
    t.DataDesconto = kxDataHora(QDate(2025, 7, 5));
    t.ValorMoraJuros = TkxValor::DeCentavos(50);
    t.DataMoraJuros = kxDataHora(QDate(2025, 7, 16));
    t.Instrucoes = {u"Não receber após 30 dias do vencimento"_s, u"Após o vencimento cobrar multa de 2% sobre o valor do título"_s,
                    u"Sujeito a protesto se não for pago no vencimento"_s, u"Pagável em qualquer agência bancária até o vencimento"_s,
                    u"Em caso de dúvidas, ligue para o beneficiário"_s, u"Referente à nota fiscal 4521, série 1"_s,
                    u"Após 60 dias o título será enviado a cartório"_s};
}
// Names as long as the collection files carry (40 characters), with
// addresses to match; every amount box filled, the largest amounts first.
inline void NomesLongos(TkxTitulo &t)
{
    t.Cedente()->Nome = u"Cooperativa Agroindustrial São Cristóvão"_s;
    t.Cedente()->EnderecoCedente = u"Rodovia BR-282, km 514, Distrito Industrial, Caixa Postal 1234 - Chapecó/SC"_s;
    TkxPessoa &sacado = *t.Sacado();
    sacado.Nome = u"Supermercado e Açougues Irmãos Gonçalves"_s;
    sacado.Endereco()->Rua = u"Avenida Juscelino Kubitschek"_s;
    sacado.Endereco()->Numero = u"12345"_s;
    sacado.Endereco()->Complemento = u"Sala 1201"_s;
    sacado.Endereco()->Bairro = u"Jardim Botânico"_s;
    sacado.Endereco()->Cidade = u"Florianópolis"_s;
    t.SacadoAvalista()->Nome = u"Companhia Garantidora de Créditos do Sul"_s;
    t.SacadoAvalista()->TipoInscricao = tiPessoaJuridica;
    t.SacadoAvalista()->NumeroCPFCGC = u"11222333000181"_s;
    t.NumeroDocumento = u"NF000452100001"_s;
    t.ValorDocumento = TkxValor::DeCentavos(999999999);
    t.DescontoAbatimento = TkxValor::DeCentavos(999999999);
    t.ValorCobrado = TkxValor::DeCentavos(999999999);
    t.ValorOutrosCreditos = TkxValor::DeCentavos(999999999);
}

// Values as long as real registrations carry (names and addresses of 70 to
// 90 characters, a long local of payment, a guarantor), ten lines of the
// title's own and a long reference: what a slip must show without losing a
// character a payer reads.
inline void ValoresLongos(TkxTitulo &t)
{
    TkxCedente &cedente = *t.Cedente();
    cedente.Nome = u"Cooperativa Agroindustrial dos Produtores Rurais do Vale do Rio do Peixe Ltda"_s;
    cedente.RazaoSocial = cedente.Nome;
    cedente.EnderecoCedente = u"Rodovia BR-282, km 514, Distrito Industrial Norte, Caixa Postal 1234, CEP 89809-000 - Chapecó/SC"_s;
    cedente.Endereco()->Rua = u"Rodovia BR-282, km 514, Distrito Industrial Norte"_s;
    cedente.Endereco()->Numero = u"S/N"_s;
    cedente.Endereco()->Bairro = u"Distrito Industrial Norte"_s;
    TkxPessoa &sacado = *t.Sacado();
    sacado.Nome = u"Supermercado e Açougue Irmãos Gonçalves de Oliveira Comércio de Alimentos Ltda"_s;
    sacado.Endereco()->Rua =
        u"Avenida Presidente Juscelino Kubitschek de Oliveira, Quadra 104 Norte, Conjunto Residencial Parque das Araucárias"_s;
    sacado.Endereco()->Numero = u"12345"_s;
    sacado.Endereco()->Complemento = u"Bloco B, Sala 1201, Torre Norte"_s;
    sacado.Endereco()->Bairro = u"Jardim Botânico do Alto da Glória e Vila Operária Nossa Senhora Aparecida"_s;
    sacado.Endereco()->Cidade = u"São José dos Pinhais"_s;
    t.SacadoAvalista()->Nome = u"Companhia Garantidora de Créditos e Recebíveis do Sul do Brasil S.A."_s;
    t.SacadoAvalista()->TipoInscricao = tiPessoaJuridica;
    t.SacadoAvalista()->NumeroCPFCGC = u"11222333000181"_s;
    t.LocalPagamento = u"Pagável em qualquer banco ou correspondente bancário até o vencimento; após, somente no banco emissor"_s;
    t.Instrucoes = {u"Não receber após 30 dias do vencimento"_s,
                    u"Após o vencimento cobrar multa de 2% sobre o valor do título"_s,
                    u"Sujeito a protesto se não for pago no vencimento"_s,
                    u"Pagável em qualquer agência bancária até o vencimento"_s,
                    u"Em caso de dúvidas, ligue para o beneficiário: (49) 3321-0000, de segunda a sexta-feira"_s,
                    u"Referente às notas fiscais 4521, 4522 e 4523, série 1, emitidas em 30/06/2025"_s,
                    u"Após 60 dias o título será enviado a cartório"_s,
                    u"Conceder desconto de R$ 12,34 para pagamento até 05/07/2025"_s,
                    u"Cobrar juros de R$ 0,50 por dia de atraso"_s,
                    u"Não aceitar pagamento em cheque"_s};
    t.NumeroDocumento = u"NF000452100001"_s;
}

} // namespace OpcaoBoleto

class KxBoletoSaida : public KxBoletoTest
{
protected:
    void SetUp() override
    {
        KxBoletoTest::SetUp();
        ASSERT_TRUE(pastaTemporaria.isValid());
        ambiente.pasta = pastaTemporaria.path();
        TkxAmbienteBoleto::Definir(&ambiente);
    }
    void TearDown() override
    {
        TkxAmbienteBoleto::Definir(nullptr);
        KxBoletoTest::TearDown();
    }

    // A title of the bank with the printed fields of every box filled.
    static void PreencherBoleto(TkxTitulo &t, const QString &banco)
    {
        Preencher(t, banco);
        // Seven digits: the narrowest bank field (004, 356, 453, 756) holds
        // them whole, so that every bank prints the title's own number.
        t.NossoNumero = u"1234567"_s;
        TkxCedente &cedente = *t.Cedente();
        cedente.Nome = u"Frigorífico São João Ltda"_s;
        cedente.RazaoSocial = u"Frigorífico São João Ltda"_s;
        cedente.TipoInscricao = tiPessoaJuridica;
        cedente.NumeroCPFCGC = u"12345678000195"_s;
        cedente.Endereco()->Rua = u"Rua das Indústrias"_s;
        cedente.Endereco()->Numero = u"100"_s;
        cedente.Endereco()->Bairro = u"Distrito Industrial"_s;
        cedente.Endereco()->Cidade = u"Chapecó"_s;
        cedente.Endereco()->SetEstado(u"SC"_s);
        cedente.Endereco()->SetCEP(u"89800000"_s);
        TkxPessoa &sacado = *t.Sacado();
        sacado.Nome = u"Açougue Boa Carne"_s;
        sacado.TipoInscricao = tiPessoaJuridica;
        sacado.NumeroCPFCGC = u"98765432000110"_s;
        sacado.Endereco()->Rua = u"Avenida Getúlio Vargas"_s;
        sacado.Endereco()->Numero = u"2500"_s;
        sacado.Endereco()->Complemento = u"sala 3"_s;
        sacado.Endereco()->Bairro = u"Centro"_s;
        sacado.Endereco()->Cidade = u"Maringá"_s;
        sacado.Endereco()->SetEstado(u"PR"_s);
        sacado.Endereco()->SetCEP(u"87013000"_s);
        t.NumeroDocumento = u"NF4521"_s;
        t.DataDocumento = kxDataHora(QDate(2025, 6, 30));
        t.Instrucoes = QStringList{u"Não receber após 30 dias do vencimento"_s};
    }

    // The slip the preview would show, filled from the title.
    template <class Verificar>
    static void AoVisualizar(AmbienteTeste &ambiente, TkxTitulo &titulo, Verificar verificar)
    {
        bool visto = false;
        ambiente.aoVisualizar = [&](TkxLeiauteBoleto &boleto) {
            visto = true;
            verificar(boleto);
        };
        titulo.Visualizar();
        ambiente.aoVisualizar = nullptr;
        EXPECT_TRUE(visto);
    }

    QTemporaryDir pastaTemporaria;
    AmbienteTeste ambiente;
};

// Runs a program to its end; its standard output.
inline QString Executar(const QString &programa, const QStringList &argumentos)
{
    QProcess processo;
    processo.start(programa, argumentos);
    processo.waitForFinished(120000);
    return QString::fromLatin1(processo.readAllStandardOutput());
}

// Runs the commands side by side; their standard outputs, in order.
inline QStringList ExecutarJuntos(const std::vector<std::pair<QString, QStringList>> &comandos)
{
    std::vector<std::unique_ptr<QProcess>> processos;
    for (const auto &[programa, argumentos] : comandos) {
        processos.push_back(std::make_unique<QProcess>());
        processos.back()->start(programa, argumentos);
    }
    QStringList saidas;
    for (auto &processo : processos) {
        processo->waitForFinished(120000);
        saidas << QString::fromUtf8(processo->readAllStandardOutput());
    }
    return saidas;
}
