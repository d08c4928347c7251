// Collection files of 10,000 titles (by default) per layout: the remittance
// written to disk through the collection object, and the matching return
// (made from it by the tests' echo) read back into titles.
//
// Reading is measured against the floor of the same run: a minimal
// fixed-width parser that reads the same file and parses every field the
// reader fills (texts, numbers, dates) into plain records. Three situations:
// into a fresh collection, into a collection that holds the titles of the
// previous read, and the first read of a process (each in a process of its
// own, against the floor's first parse in a process of its own). Then the
// peak memory of reading a return of about 100 MB per layout, and of
// refusing 100 MB of line ends and a single 100 MB line, over the file's
// size. Times are the best of the repetitions.
//
//   zorva-bench-cobranca [--titulos N] [--repeticoes R] [--mb M]
#include "ApoioBench.h"
#include "KxCNABEco.h"
#include "ProgramOptions.h"
#include "ProgramStart.h"
#include "TituloAmostra.h"

#include "kxboleto/kxCobranca.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <array>
#include <cstdio>
#include <cstring>
#include <functional>
#include <vector>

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

// ---------------------------------------------------------------- the floor

enum class Tipo { Texto, Numero, Data };

struct Campo
{
    int de, ate;
    Tipo tipo;
};

// A record the floor reads: the kind (position and character) that selects
// it and every field of it that the reader fills.
struct Registro
{
    int posicao;
    char tipo;
    int posicaoSegmento;
    char segmento;
    std::vector<Campo> campos;
};

struct Lido
{
    std::array<QString, 12> textos;
    std::array<qint64, 12> numeros;
};

const std::vector<Registro> &RegistrosDoLayout(const QByteArray &ALayout)
{
    using enum Tipo;
    static const std::vector<Registro> cnab400 = {
        {1, '1', 1, '1',
         {{2, 3, Texto}, {4, 17, Texto}, {18, 21, Texto}, {24, 28, Texto}, {29, 29, Texto}, {38, 62, Texto},
          {63, 70, Texto}, {83, 85, Texto}, {109, 110, Numero}, {153, 165, Numero}, {174, 175, Texto},
          {176, 188, Numero}, {215, 227, Numero}, {228, 240, Numero}, {241, 253, Numero}, {267, 279, Numero},
          {280, 292, Numero}, {296, 301, Data}, {325, 354, Texto}}}};
    static const std::vector<Registro> cnab400104 = {
        {1, '1', 1, '1',
         {{2, 3, Texto}, {4, 17, Texto}, {18, 21, Texto}, {22, 32, Texto}, {33, 33, Texto}, {38, 62, Texto},
          {63, 72, Texto}, {80, 82, Numero}, {80, 82, Texto}, {107, 108, Texto}, {153, 165, Numero},
          {176, 188, Numero}, {215, 227, Numero}, {228, 240, Numero}, {241, 253, Numero}, {267, 279, Numero},
          {280, 292, Numero}, {294, 299, Data}, {325, 354, Texto}}}};
    static const std::vector<Registro> cnab240 = {
        {8, '3', 14, 'T',
         {{16, 17, Numero}, {47, 56, Texto}, {59, 69, Texto}, {74, 81, Data}, {82, 96, Numero}, {133, 133, Texto},
          {134, 148, Texto}, {149, 188, Texto}, {199, 213, Numero}, {214, 223, Texto}}},
        {8, '3', 14, 'U',
         {{18, 32, Numero}, {33, 47, Numero}, {48, 62, Numero}, {63, 77, Numero}, {108, 122, Numero},
          {123, 137, Numero}, {146, 153, Data}}}};
    return ALayout == "240" ? cnab240 : ALayout == "400-104" ? cnab400104 : cnab400;
}

qint64 Digitos(const char *p, int n)
{
    qint64 v = 0;
    for (int i = 0; i < n; ++i) {
        if (p[i] < '0' || p[i] > '9')
            return -1;
        v = v * 10 + (p[i] - '0');
    }
    return v;
}

// Reads the file and parses every field of every record the reader reads.
std::vector<Lido> Piso(const QString &ACaminho, const QByteArray &ALayout)
{
    QFile arquivo(ACaminho);
    arquivo.open(QIODevice::ReadOnly);
    const QByteArray conteudo = arquivo.readAll();
    const std::vector<Registro> &registros = RegistrosDoLayout(ALayout);
    std::vector<Lido> lidos;
    const char *p = conteudo.constData();
    const char *fim = p + conteudo.size();
    while (p < fim) {
        const char *lf = static_cast<const char *>(std::memchr(p, '\n', size_t(fim - p)));
        const char *cr = static_cast<const char *>(std::memchr(p, '\r', size_t((lf ? lf : fim) - p)));
        const char *e = cr ? cr : lf ? lf : fim;
        const qsizetype tamanho = e - p;
        for (const Registro &r : registros) {
            if (tamanho < r.posicaoSegmento || p[r.posicao - 1] != r.tipo || p[r.posicaoSegmento - 1] != r.segmento)
                continue;
            Lido &l = lidos.emplace_back();
            int textos = 0;
            int numeros = 0;
            for (const Campo &c : r.campos) {
                const int n = c.ate - c.de + 1;
                if (c.ate > tamanho)
                    continue;
                switch (c.tipo) {
                case Tipo::Texto:
                    l.textos[textos++] = QString::fromLatin1(p + c.de - 1, n);
                    break;
                case Tipo::Numero:
                    l.numeros[numeros++] = Digitos(p + c.de - 1, n);
                    break;
                case Tipo::Data:
                    l.numeros[numeros++] = Digitos(p + c.de - 1, 2) * 10000 + Digitos(p + c.de + 1, 2) * 100
                        + Digitos(p + c.de + 3, n - 4);
                    break;
                }
            }
        }
        p = e;
        if (p < fim && *p == '\r')
            ++p;
        if (p < fim && *p == '\n')
            ++p;
    }
    return lidos;
}

// ---------------------------------------------------------------- runs

struct Layout
{
    const char *nome;
    const char *banco;
    TLayoutArquivo layout;
    const char *piso;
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

// What a child process prints: a figure, or nothing on failure.
double Filho(const QStringList &AArgumentos)
{
    QProcess processo;
    processo.start(QCoreApplication::applicationFilePath(), AArgumentos);
    if (!processo.waitForFinished(600000) || processo.exitCode() != 0)
        return -1;
    bool ok = false;
    const double valor = processo.readAllStandardOutput().trimmed().toDouble(&ok);
    return ok ? valor : -1;
}

double MelhorFilho(int repeticoes, const QStringList &AArgumentos)
{
    double melhor = 1e300;
    for (int r = 0; r < repeticoes; ++r) {
        const double v = Filho(AArgumentos);
        if (v < 0)
            return -1;
        melhor = qMin(melhor, v);
    }
    return melhor;
}

// The child's side: one read (or one parse) in a new process, its
// milliseconds; or the peak memory of one read over what was resident
// before, in kilobytes. Start-up registers the rules first, as the
// library's start-up list does.
int ExecutarFilho(const QString &AModo, const QString &ACaminho, const QByteArray &APiso)
{
    RegistrarRegrasBancos();
    if (AModo == u"--memoria") {
        // APiso says whether the file must read ("lido") or be refused.
        TkxCobranca c;
        c.NomeArquivo = ACaminho;
        const zorva::bench::MedidaMemoria medida;
        bool lido = false;
        try {
            lido = c.LerRetorno();
        } catch (const EkxCobranca &) {
        }
        std::printf("%ld\n", medida.acimaKb());
        return lido == (APiso == "lido") ? 0 : 1;
    }
    QElapsedTimer relogio;
    relogio.start();
    std::size_t lidos = 0;
    if (AModo == u"--primeira-leitura") {
        TkxCobranca c;
        c.NomeArquivo = ACaminho;
        if (!c.LerRetorno())
            return 1;
        lidos = std::size_t(c.Titulos().Count());
    } else {
        lidos = Piso(ACaminho, APiso).size();
    }
    const double ms = relogio.nsecsElapsed() / 1e6;
    if (lidos == 0)
        return 1;
    std::printf("%.3f\n", ms);
    return 0;
}

// The return of about AMegabytes: the first file's records between its
// headers and trailers repeated, with the counts a bank writes for them: in
// 400 positions every record's sequence number; in 240 the first file's
// batch repeated, each copy with its number (a batch's details carry their
// place in it in five digits, so a bank writes many batches, not one), and
// the file trailer's count of the batches and records.
qint64 GravarRetornoGrande(const QString &AOrigem, const QString &ADestino, int AMegabytes, bool A240)
{
    QFile origem(AOrigem);
    origem.open(QIODevice::ReadOnly);
    const QList<QByteArray> linhas = origem.readAll().split('\n');
    QFile destino(ADestino);
    destino.open(QIODevice::WriteOnly | QIODevice::Truncate);
    const qint64 alvo = qint64(AMegabytes) * 1024 * 1024;
    qint64 registros = 0;
    // Writes a record, with a count of ADigitos digits from position ADe (0: none).
    const auto gravar = [&](QByteArray ALinha, int ADe = 0, qint64 AContagem = 0, int ADigitos = 6) {
        ++registros;
        if (ADe > 0)
            ALinha.replace(ADe - 1, ADigitos, QByteArray::number(AContagem).rightJustified(ADigitos, '0'));
        destino.write(ALinha + '\n');
    };
    gravar(linhas[0], A240 ? 0 : 395, 1);
    if (A240) {
        // Lines 1 to size-3: the batch from its header to its trailer.
        qint64 lotes = 0;
        while (destino.size() < alvo) {
            ++lotes;
            for (qsizetype i = 1; i < linhas.size() - 2; ++i)
                gravar(linhas[i], 4, lotes, 4);
        }
        QByteArray trailer = linhas[linhas.size() - 2];
        trailer.replace(17, 6, QByteArray::number(lotes).rightJustified(6, '0'));
        gravar(trailer, 24, registros + 1);
    } else {
        while (destino.size() < alvo) {
            for (qsizetype i = 1; i < linhas.size() - 2; ++i)
                gravar(linhas[i], 395, registros + 1);
        }
        gravar(linhas[linhas.size() - 2], 395, registros + 1);
    }
    return destino.size();
}

qint64 GravarRepetido(const QString &ADestino, int AMegabytes, const QByteArray &ABloco, const QByteArray &AFim)
{
    QFile destino(ADestino);
    destino.open(QIODevice::WriteOnly | QIODevice::Truncate);
    const QByteArray bloco = ABloco.repeated(1024 * 1024 / ABloco.size());
    for (int i = 0; i < AMegabytes; ++i)
        destino.write(bloco);
    destino.write(AFim);
    return destino.size();
}

void ImprimirMemoria(const char *ANome, long APicoKb, qint64 ABytes)
{
    const double arquivoMb = ABytes / (1024.0 * 1024.0);
    if (APicoKb < 0) {
        std::printf("%-22s %9.1f %10s\n", ANome, arquivoMb, "failed");
        return;
    }
    std::printf("%-22s %9.1f %10.1f %10.2f\n", ANome, arquivoMb, APicoKb / 1024.0, APicoKb / 1024.0 / arquivoMb);
}

} // namespace

int main(int argc, char **argv)
{
    zorva::tools::startProgram();
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QStringList modosDoFilho = {u"--primeira-leitura"_s, u"--piso"_s, u"--memoria"_s};
    if (args.size() == 4 && modosDoFilho.contains(args[1]))
        return ExecutarFilho(args[1], args[2], args[3].toLatin1());

    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption titulosOpcao(u"titulos"_s, u"Titles of the remittance (10000)."_s, u"n"_s, u"10000"_s);
    const QCommandLineOption repeticoesOpcao(u"repeticoes"_s, u"Rounds of each measure; the best counts (3)."_s,
                                             u"n"_s, u"3"_s);
    const QCommandLineOption mbOpcao(u"mb"_s, u"Megabytes of the large files read for the peak memory (100)."_s,
                                     u"n"_s, u"100"_s);
    parser.addOptions({titulosOpcao, repeticoesOpcao, mbOpcao});
    zorva::tools::processArguments(parser, app);
    const int titulos = zorva::tools::positiveNumber(parser, titulosOpcao);
    const int repeticoes = zorva::tools::positiveNumber(parser, repeticoesOpcao);
    const int megabytes = zorva::tools::positiveNumber(parser, mbOpcao);
    RegistrarRegrasBancos();
    QTemporaryDir pasta;
    const Layout layouts[] = {
        {"341 CNAB400", "341", laCNAB400, "400", Eco341},
        {"104 CNAB240", "104", laCNAB240, "240", Eco104Cnab240},
        {"104 CNAB400", "104", laCNAB400, "400-104", Eco104Cnab400},
    };
    // A first, silent round grows the heap to its working size, as it is in
    // a program that has been running; the second round is the one shown.
    bool ok = true;
    std::vector<QString> retornos;
    for (int rodada = 0; rodada < 2; ++rodada) {
        if (rodada == 1) {
            std::printf("reading: ms, and its ratio to the floor (a minimal fixed-width parser of the same file) "
                        "measured in the same run\n");
            std::printf("%-12s %7s %8s | %8s %8s %6s | %8s %6s | %8s %8s %6s || %8s %8s\n", "layout", "titles",
                        "write", "fresh", "floor", "ratio", "reused", "ratio", "1st", "1st flr", "ratio", "use all",
                        "reused*");
        }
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
            const QString caminho = pasta.filePath(QString::fromLatin1(l.piso) + u".ret"_s);
            QFile saida(caminho);
            saida.open(QIODevice::WriteOnly);
            saida.write(conteudo);
            saida.close();
            if (rodada == 0)
                retornos.push_back(caminho);

            std::size_t piso = 0;
            const double msPiso = Melhor(repeticoes, [&] { piso += Piso(caminho, l.piso).size(); });
            const double fresca = Melhor(repeticoes, [&] {
                TkxCobranca retorno;
                retorno.NomeArquivo = caminho;
                ok = retorno.LerRetorno() && retorno.Titulos().Count() == titulos && ok;
            });
            TkxCobranca reusada;
            reusada.NomeArquivo = caminho;
            reusada.LerRetorno();
            const double reuso = Melhor(repeticoes, [&] { ok = reusada.LerRetorno() && ok; });
            // The same with every title of the collection used (built as an
            // object) before the read, which then frees them.
            double construcao = 1e300;
            double reusoConstruidos = 1e300;
            for (int r = 0; r < repeticoes; ++r) {
                QElapsedTimer relogio;
                relogio.start();
                for (int i = 0; i < reusada.Titulos().Count(); ++i)
                    ok = reusada.Titulos().Items(i) != nullptr && ok;
                construcao = qMin(construcao, relogio.nsecsElapsed() / 1e6);
                relogio.restart();
                ok = reusada.LerRetorno() && ok;
                reusoConstruidos = qMin(reusoConstruidos, relogio.nsecsElapsed() / 1e6);
            }
            ok = ok && reusada.Titulos().Count() == titulos && piso > 0;
            if (rodada == 0)
                continue;
            const double primeira = MelhorFilho(repeticoes, {u"--primeira-leitura"_s, caminho, u"-"_s});
            const double primeiroPiso = MelhorFilho(repeticoes, {u"--piso"_s, caminho, QString::fromLatin1(l.piso)});
            ok = ok && primeira > 0 && primeiroPiso > 0;
            std::printf("%-12s %7d %8.1f | %8.1f %8.1f %6.2f | %8.1f %6.2f | %8.1f %8.1f %6.2f || %8.1f %8.1f\n",
                        l.nome, titulos, escrita, fresca, msPiso, fresca / msPiso, reuso, reuso / msPiso, primeira,
                        primeiroPiso, primeira / primeiroPiso, construcao, reusoConstruidos);
            std::fflush(stdout);
        }
    }

    std::printf("reused: into the collection holding the titles of the previous read; use all: Items() of every\n"
                "title (each built as an object); reused*: a read into a collection whose titles were all used\n");
    std::printf("\npeak memory of one read, over what was resident before it\n");
    std::printf("%-22s %9s %10s %10s\n", "file", "file MB", "peak MB", "peak/file");
    const QString grande = pasta.filePath(u"grande.ret"_s);
    for (std::size_t i = 0; i < std::size(layouts); ++i) {
        const qint64 bytes = GravarRetornoGrande(retornos[i], grande, megabytes, layouts[i].layout == laCNAB240);
        const double pico = Filho({u"--memoria"_s, grande, u"lido"_s});
        ok = ok && pico >= 0;
        ImprimirMemoria(layouts[i].nome, long(pico), bytes);
    }
    const struct
    {
        const char *nome;
        QByteArray bloco, fim;
    } refusals[] = {
        {"line ends only", "\r\n", ""},
        {"one single line", QByteArray(4096, 'A'), "\r\n\r\n\r\n"},
    };
    for (const auto &r : refusals) {
        const qint64 bytes = GravarRepetido(grande, megabytes, r.bloco, r.fim);
        const double pico = Filho({u"--memoria"_s, grande, u"recusado"_s});
        ok = ok && pico >= 0;
        ImprimirMemoria(r.nome, long(pico), bytes);
    }
    return ok ? 0 : 1;
}
