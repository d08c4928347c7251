// A remittance file for the bank: a collection of one title of bank 341 in
// the 400-position layout. GerarRemessa writes NomeArquivo whole (ASCII,
// CR LF after every line) or not at all, and answers false for a bank
// without remittance files.
//
//   zorva-exemplo-remessa ARQUIVO
#include <kxboleto/kxCobranca.h>

#include <QCoreApplication>
#include <QDate>

#include <csignal>
#include <cstdio>
#include <cstring>

static const char kUso[] = "usage: zorva-exemplo-remessa ARQUIVO\n";

int main(int argc, char **argv)
{
    // First thing: a limit on the size of files (ulimit -f) is then a write
    // refused with its reason, as a full disk is, not the end of the program
    // (the library leaves the program's signals alone).
    std::signal(SIGXFSZ, SIG_IGN);
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::fputs(kUso, stdout);
        return 0;
    }
    QCoreApplication app(argc, argv);
    // A name that begins with '-' is an option mistyped, not the file.
    if (argc != 2 || argv[1][0] == '-') {
        std::fputs(kUso, stderr);
        return 2;
    }
    RegistrarRegrasBancos(); // once, before the first title

    TkxTitulo titulo;
    TkxCedente &cedente = *titulo.Cedente();
    cedente.Nome = QStringLiteral("Frigorífico São Joaquim Ltda");
    cedente.TipoInscricao = tiPessoaJuridica;
    cedente.NumeroCPFCGC = QStringLiteral("12345678000195");
    TkxContaBancaria &conta = *cedente.ContaBancaria();
    conta.Banco()->SetCodigo(QStringLiteral("341"));
    conta.CodigoAgencia = QStringLiteral("1234");
    conta.NumeroConta = QStringLiteral("12345");
    conta.DigitoConta = QStringLiteral("1"); // bank 341: the check digit of agency and account

    TkxPessoa &sacado = *titulo.Sacado();
    sacado.Nome = QStringLiteral("Açougue Boa Carne");
    sacado.TipoInscricao = tiPessoaJuridica;
    sacado.NumeroCPFCGC = QStringLiteral("98765432000110");
    sacado.Endereco()->Rua = QStringLiteral("Avenida Getúlio Vargas, 2500");
    sacado.Endereco()->Cidade = QStringLiteral("Maringá");
    sacado.Endereco()->SetEstado(QStringLiteral("PR"));
    sacado.Endereco()->SetCEP(QStringLiteral("87013000"));

    titulo.TipoOcorrencia = toRemessaRegistrar;
    titulo.SeuNumero = QStringLiteral("NF-4711");
    titulo.Carteira = QStringLiteral("109");
    titulo.NossoNumero = QStringLiteral("12345678");
    titulo.EspecieDocumento = edDuplicataMercantil;
    titulo.DataDocumento = kxDataHora(QDate(2027, 1, 5));
    titulo.DataVencimento = kxDataHora(QDate(2027, 2, 5));
    titulo.ValorDocumento = TkxValor::DeCentavos(123456); // R$ 1.234,56

    TkxCobranca cobranca;
    cobranca.NomeArquivo = QString::fromLocal8Bit(argv[1]);
    cobranca.NumeroArquivo = 1;
    cobranca.DataArquivo = kxDataHora(QDate(2027, 1, 5));
    cobranca.LayoutArquivo = laCNAB400;
    cobranca.TipoMovimento = tmRemessa;
    cobranca.Titulos().Add(titulo); // the collection keeps a copy

    try {
        if (!cobranca.GerarRemessa()) {
            std::fputs("the bank writes no remittance files\n", stderr);
            return 1;
        }
    } catch (const EkxCobranca &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    std::printf("%s\n", qPrintable(cobranca.NomeArquivo));
    return 0;
}
