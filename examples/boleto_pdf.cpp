// A bank slip written as a PDF: a title of bank 341 with its beneficiary,
// payer, due date and amount. GerarPDF writes the slip in the temporary
// folder (TMPDIR) and returns the file's path; the example prints it and
// the slip's typeable line. Without a display it lays the slip out offscreen.
//
//   zorva-exemplo-boleto-pdf
#include <kxboleto/kxCobranca.h>

#include <QDate>
#include <QGuiApplication>

#include <csignal>
#include <cstdio>
#include <cstring>

static const char kUso[] = "usage: zorva-exemplo-boleto-pdf (no arguments)\n";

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
    if (argc != 1) {
        std::fputs(kUso, stderr);
        return 2;
    }
    // Without a display (a server, a scheduled job) Qt would stop looking for
    // one; the slip needs fonts, not a screen.
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv); // the slip's fonts
    RegistrarRegrasBancos();         // once, before the first title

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
    // The beneficiary code the slip prints beside the agency; bank 341's is
    // the account with its digit, as its bar code carries them.
    cedente.CodigoCedente = conta.NumeroConta;
    cedente.DigitoCodigoCedente = conta.DigitoConta;

    TkxPessoa &sacado = *titulo.Sacado();
    sacado.Nome = QStringLiteral("Açougue Boa Carne");
    sacado.TipoInscricao = tiPessoaJuridica;
    sacado.NumeroCPFCGC = QStringLiteral("98765432000110");

    titulo.Carteira = QStringLiteral("109");
    titulo.NossoNumero = QStringLiteral("12345678");
    titulo.NumeroDocumento = QStringLiteral("NF-4711");
    titulo.EspecieDocumento = edDuplicataMercantil;
    titulo.DataDocumento = kxDataHora(QDate(2027, 1, 5));
    titulo.DataVencimento = kxDataHora(QDate(2027, 2, 5));
    titulo.ValorDocumento = TkxValor::DeCentavos(123456); // R$ 1.234,56
    titulo.Instrucoes = QStringList{QStringLiteral("Não receber após 30 dias do vencimento")};

    try {
        QStringList instrucoes;
        // Operation "" and origin "A": write the file only, neither print nor preview.
        const QString pdf = titulo.GerarPDF(QString(), QStringLiteral("A"), instrucoes);
        std::printf("%s\n%s\n", qPrintable(pdf), qPrintable(titulo.CodigoBarra()->LinhaDigitavel()));
    } catch (const EkxCobranca &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
