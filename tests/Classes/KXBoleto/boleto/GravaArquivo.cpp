// Writes one slip PDF or one remittance as an application would, for the
// tests that run it under a limit on the size of the files it may write.
//
//   kxboleto_grava boleto pequeno|grande PASTA    the slip in PASTA; prints its path
//   kxboleto_grava remessa pequena|grande ARQUIVO the remittance ARQUIVO
//
// A small file stays under the 16 KB a file device buffers, a large one goes
// over it: the slip through the PDF writer with embedded fonts (a payer's
// name outside Windows-1252), the remittance with 60 titles. Ends with 0
// when the file was written, 1 with the refusal's message on the error
// output, 2 when the answer was false.
#include <kxboleto/kxCobranca.h>

#include <QDate>
#include <QGuiApplication>

#include <cstdio>

namespace {

void Preencher(TkxTitulo &ATitulo, int ANumero)
{
    TkxCedente &cedente = *ATitulo.Cedente();
    cedente.Nome = QStringLiteral("Frigorífico São Joaquim Ltda");
    cedente.TipoInscricao = tiPessoaJuridica;
    cedente.NumeroCPFCGC = QStringLiteral("12345678000195");
    TkxContaBancaria &conta = *cedente.ContaBancaria();
    conta.Banco()->SetCodigo(QStringLiteral("341"));
    conta.CodigoAgencia = QStringLiteral("1234");
    conta.NumeroConta = QStringLiteral("12345");
    conta.DigitoConta = QStringLiteral("1");
    cedente.CodigoCedente = conta.NumeroConta;
    cedente.DigitoCodigoCedente = conta.DigitoConta;
    TkxPessoa &sacado = *ATitulo.Sacado();
    sacado.Nome = QStringLiteral("Açougue Boa Carne");
    sacado.TipoInscricao = tiPessoaJuridica;
    sacado.NumeroCPFCGC = QStringLiteral("98765432000110");
    sacado.Endereco()->Rua = QStringLiteral("Avenida Getúlio Vargas, 2500");
    sacado.Endereco()->Cidade = QStringLiteral("Maringá");
    sacado.Endereco()->SetEstado(QStringLiteral("PR"));
    sacado.Endereco()->SetCEP(QStringLiteral("87013000"));
    ATitulo.TipoOcorrencia = toRemessaRegistrar;
    ATitulo.SeuNumero = QStringLiteral("NF-%1").arg(ANumero);
    ATitulo.Carteira = QStringLiteral("109");
    ATitulo.NossoNumero = QStringLiteral("%1").arg(12345000 + ANumero);
    ATitulo.NumeroDocumento = ATitulo.SeuNumero;
    ATitulo.EspecieDocumento = edDuplicataMercantil;
    ATitulo.DataDocumento = kxDataHora(QDate(2027, 1, 5));
    ATitulo.DataVencimento = kxDataHora(QDate(2027, 2, 5));
    ATitulo.ValorDocumento = TkxValor::DeCentavos(123456);
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv); // the slip's fonts
    const QStringList argumentos = app.arguments();
    if (argumentos.size() != 4) {
        std::fputs("usage: kxboleto_grava boleto|remessa pequeno|grande DESTINO\n", stderr);
        return 2;
    }
    RegistrarRegrasBancos();
    const bool grande = argumentos.at(2) == QLatin1String("grande");
    try {
        if (argumentos.at(1) == QLatin1String("boleto")) {
            qputenv("TMPDIR", argumentos.at(3).toLocal8Bit());
            TkxTitulo titulo;
            Preencher(titulo, 1);
            if (grande)
                titulo.Sacado()->Nome = QStringLiteral("Açougue Łódź");
            QStringList instrucoes;
            std::printf("%s\n", qPrintable(titulo.GerarPDF(QString(), QStringLiteral("A"), instrucoes)));
            return 0;
        }
        TkxCobranca cobranca;
        cobranca.NomeArquivo = argumentos.at(3);
        cobranca.NumeroArquivo = 1;
        cobranca.DataArquivo = kxDataHora(QDate(2027, 1, 5));
        cobranca.LayoutArquivo = laCNAB400;
        cobranca.TipoMovimento = tmRemessa;
        for (int i = 1; i <= (grande ? 60 : 2); ++i) {
            TkxTitulo titulo;
            Preencher(titulo, i);
            cobranca.Titulos().Add(titulo);
        }
        return cobranca.GerarRemessa() ? 0 : 2;
    } catch (const EkxCobranca &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
