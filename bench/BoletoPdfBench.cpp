// Slip PDFs: N slips (1,000 by default) of titles of the 28 banks in turn,
// each written as its own PDF file the way a slip run writes them (layout
// built and filled, pages laid out, file written). Prints slips per second,
// best of the repetitions, and the mean file size.
//
//   zorva-bench-boleto-pdf [--boletos N] [--repeticoes R] [--pasta DIR]
//
// With --pasta the files stay in that folder, to be looked at.
#include "kxAmbienteBoleto.h"

#include "kxboleto/kxCobranca.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

// Writes into the run's own folder; nothing is printed or shown.
class AmbienteBench : public TkxAmbienteBoleto
{
public:
    explicit AmbienteBench(QString APasta) : FPasta(std::move(APasta)) {}
    QString PastaTemporaria() const override { return FPasta; }
    QStringList Impressoras() const override { return {}; }

private:
    QString FPasta;
};

void Preencher(TkxTitulo &t, const QString &banco, int n)
{
    TkxCedente &c = *t.Cedente();
    TkxContaBancaria &conta = *c.ContaBancaria();
    conta.Banco()->SetCodigo(banco);
    conta.CodigoAgencia = u"1234"_s;
    conta.DigitoAgencia = u"5"_s;
    conta.PostoAgencia = u"07"_s;
    conta.NumeroConta = u"123456"_s;
    conta.DigitoConta = u"7"_s;
    conta.TipoConta = u"01"_s;
    conta.TipoContrato = u"02"_s;
    conta.NumeroContrato = u"1234567"_s;
    conta.DigitoContrato = u"3"_s;
    conta.ImprimirDigitoBoleto = 1;
    c.CodigoCedente = u"7654321"_s;
    c.DigitoCodigoCedente = u"8"_s;
    c.CodigoConvenio = u"123456"_s;
    c.CodigoEmpresaBanco = u"98765432"_s;
    c.TipoInscricao = tiPessoaJuridica;
    c.NumeroCPFCGC = u"12345678000195"_s;
    c.Nome = u"Frigorífico São João Ltda"_s;
    t.NossoNumero = QString::number(10000000 + n);
    t.Carteira = u"09"_s;
    t.Parcela = u"1"_s;
    t.DataJuliana = u"1234"_s;
    t.NumeroDocumento = u"DOC-"_s + QString::number(n);
    t.DataVencimento = kxDataHora(QDate(2026, 4, 20).addDays(n % 60));
    t.DataDocumento = kxDataHora(QDate(2026, 3, 10));
    t.ValorDocumento = TkxValor::DeCentavos(123456 + 37 * n);
    t.ValorMoraJuros = TkxValor::DeCentavos(45);
    t.DataMoraJuros = t.DataVencimento + 1;
    t.GeraObsevacaoPadraoVariaveis = 1;
    t.Instrucoes = QStringList{u"Não receber após 30 dias"_s};
    TkxPessoa &s = *t.Sacado();
    s.TipoInscricao = tiPessoaFisica;
    s.NumeroCPFCGC = u"12345678909"_s;
    s.Nome = u"Maria da Conceição Íris "_s + QString::number(n);
    s.Endereco()->Rua = u"Rua das Flores"_s;
    s.Endereco()->Numero = QString::number(n % 1000);
    s.Endereco()->Bairro = u"Centro Histórico"_s;
    s.Endereco()->SetCEP(u"89010000"_s);
    s.Endereco()->Cidade = u"Blumenau"_s;
    s.Endereco()->SetEstado(u"SC"_s);
}

int Argumento(const QStringList &argumentos, const QString &nome, int padrao)
{
    const qsizetype i = argumentos.indexOf(nome);
    return i >= 0 && i + 1 < argumentos.size() ? argumentos.at(i + 1).toInt() : padrao;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList argumentos = app.arguments();
    const int boletos = Argumento(argumentos, u"--boletos"_s, 1000);
    const int repeticoes = Argumento(argumentos, u"--repeticoes"_s, 3);

    RegistrarRegrasBancos();
    const QStringList bancos = TkxRegistroBancos::Instancia().NomesClasses();

    double melhor = 0;
    qint64 bytes = 0;
    for (int r = 0; r < repeticoes; ++r) {
        QTemporaryDir temporaria;
        const qsizetype i = argumentos.indexOf(u"--pasta"_s);
        AmbienteBench ambiente(i >= 0 && i + 1 < argumentos.size() ? argumentos.at(i + 1) : temporaria.path());
        TkxAmbienteBoleto::Definir(&ambiente);
        QElapsedTimer relogio;
        relogio.start();
        bytes = 0;
        for (int n = 0; n < boletos; ++n) {
            TkxTitulo titulo;
            Preencher(titulo, bancos.at(n % bancos.size()).right(3), n);
            QStringList instrucoes;
            bytes += QFileInfo(titulo.GerarPDF(QString(), u"A"_s, instrucoes)).size();
        }
        const double segundos = relogio.nsecsElapsed() / 1e9;
        TkxAmbienteBoleto::Definir(nullptr);
        melhor = std::max(melhor, boletos / segundos);
        std::printf("rodada %d: %d boletos em %.2f s\n", r + 1, boletos, segundos);
    }
    std::printf("boletos em PDF (28 bancos alternados): %.0f boletos/s; %.1f KB por arquivo\n", melhor,
                bytes / 1024.0 / std::max(1, boletos));
    return 0;
}
