// Collection files of 10,000 titles (by default) per layout: the remittance
// written to disk through the collection object, and the matching return
// (made from it by the tests' echo) read back into titles. Prints the
// milliseconds of each, best of the repetitions, and the file size.
//
//   zorva-bench-cobranca [--titulos N] [--repeticoes R]
#include "KxCNABEco.h"
#include "TituloAmostra.h"

#include "kxboleto/kxCobranca.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>

using namespace Qt::StringLiterals;

namespace {

// The benchmarks' sample title, with a discount and a protest date besides.
void Preencher(TkxTitulo &t, const QString &banco, int n)
{
    PreencherTituloAmostra(t, banco, n);
    t.ValorDesconto = TkxValor::DeCentavos(1234);
    t.DataDesconto = t.DataVencimento - 10;
    t.DataProtesto = t.DataVencimento + 10;
}

struct Layout
{
    const char *nome;
    const char *banco;
    TLayoutArquivo layout;
    std::function<QStringList(const QStringList &)> eco;
};

double Melhor(int repeticoes, const std::function<void()> &passo)
{
    double melhor = 1e300;
    for (int r = 0; r < repeticoes; ++r) {
        QElapsedTimer relogio;
        relogio.start();
        passo();
        melhor = qMin(melhor, relogio.nsecsElapsed() / 1e6);
    }
    return melhor;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    int titulos = 10000;
    int repeticoes = 3;
    const QStringList args = app.arguments();
    for (qsizetype i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == u"--titulos")
            titulos = args[i + 1].toInt();
        else if (args[i] == u"--repeticoes")
            repeticoes = qMax(1, args[i + 1].toInt());
    }
    RegistrarRegrasBancos();
    QTemporaryDir pasta;
    const Layout layouts[] = {
        {"341 CNAB400", "341", laCNAB400, Eco341},
        {"104 CNAB240", "104", laCNAB240, Eco104Cnab240},
        {"104 CNAB400", "104", laCNAB400, Eco104Cnab400},
    };
    // A first, silent round grows the heap to its working size, as it is in
    // a program that has been running; the second round is the one shown.
    bool ok = true;
    for (int rodada = 0; rodada < 2; ++rodada) {
    if (rodada == 1)
        std::printf("%-12s %8s %12s %12s %10s\n", "layout", "titles", "write ms", "read ms", "file MB");
    for (const Layout &l : layouts) {
        TkxCobranca remessa;
        remessa.LayoutArquivo = l.layout;
        remessa.NumeroArquivo = 1;
        remessa.DataArquivo = kxDataHora(QDate(2026, 3, 15), QTime(14, 30, 45));
        remessa.NomeArquivo = pasta.filePath(u"remessa.rem"_s);
        for (int n = 0; n < titulos; ++n) {
            TkxTitulo t;
            Preencher(t, QString::fromLatin1(l.banco), n);
            remessa.Titulos().Add(t);
        }
        const double escrita = Melhor(repeticoes, [&] { remessa.GerarRemessa(); });

        QFile arquivo(remessa.NomeArquivo);
        arquivo.open(QIODevice::ReadOnly);
        const QStringList linhas = TkxCobranca::LinhasDoArquivo(arquivo.readAll());
        QByteArray conteudo;
        for (const QString &linha : l.eco(linhas))
            conteudo += linha.toLatin1() + "\r\n";
        TkxCobranca retorno;
        retorno.NomeArquivo = pasta.filePath(u"retorno.ret"_s);
        QFile saida(retorno.NomeArquivo);
        saida.open(QIODevice::WriteOnly);
        saida.write(conteudo);
        saida.close();
        const double leitura = Melhor(repeticoes, [&] { retorno.LerRetorno(); });
        ok = ok && retorno.Titulos().Count() == titulos;
        if (rodada == 1)
            std::printf("%-12s %8d %12.1f %12.1f %10.2f\n", l.nome, titulos, escrita, leitura,
                        double(arquivo.size()) / (1024.0 * 1024.0));
    }
    }
    return ok ? 0 : 1;
}
