// The slip's output operations: which layout a title gets, the PDF file's
// name and pages, the printer, print or preview after the file, the page
// pictures, and the preview window itself.
#include "BoletoTestSupport.h"

#include "U_Preview.h"
#include "ppViewer.h"
#include "kxBoleto021.h"
#include "kxBoleto104.h"
#include "kxBoleto5.h"
#include "kxBoleto5SemRegistro.h"

#include <ui/SpeedButton.h>

#include <cerrno>
#include <optional>
#include <system_error>

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QRegularExpression>
#include <QTimer>

namespace {

using KxBoletoSaidaArquivo = KxBoletoSaida;

// Each case fills a title, sets its registration and lets AoVisualizar hand over the layout object
// that the title built. The class found by dynamic_cast is compared by name, so a mismatch prints
// both names instead of a bare false.
TEST_F(KxBoletoSaidaArquivo, LeiauteEscolhidoPeloBancoERegistro)
{
    struct Caso {
        const char *banco;
        int registrada;
        const char *leiaute;
    };
    // Only bank 399 changes layout with the registration: 0 gives TBoletoSemRegistro, while 1 and
    // 2 both give TBoleto. An unregistered title of 341 still gets TBoleto, and 104 keeps
    // TBoleto104 with 0 and with 1, so a rule on the registration alone would fail here.
    const Caso casos[] = {
        {"399", 0, "TBoletoSemRegistro"}, {"399", 1, "TBoleto"}, {"399", 2, "TBoleto"}, {"104", 1, "TBoleto104"},
        {"104", 0, "TBoleto104"},         {"021", 1, "TBoleto021"}, {"341", 0, "TBoleto"},  {"001", 1, "TBoleto"},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(std::string(caso.banco) + "/" + std::to_string(caso.registrada));
        TkxTitulo titulo;
        PreencherBoleto(titulo, QString::fromLatin1(caso.banco));
        titulo.CobrancaRegistrada = caso.registrada;
        AoVisualizar(ambiente, titulo, [&](TkxLeiauteBoleto &boleto) {
            // The specific classes are asked before TBoleto, because a cast to a base class also
            // succeeds for the classes derived from it. With TBoleto first, a derived layout would
            // be reported as "TBoleto".
            const char *nome = dynamic_cast<TBoletoSemRegistro *>(&boleto) ? "TBoletoSemRegistro"
                : dynamic_cast<TBoleto104 *>(&boleto)                      ? "TBoleto104"
                : dynamic_cast<TBoleto021 *>(&boleto)                      ? "TBoleto021"
                : dynamic_cast<TBoleto *>(&boleto)                         ? "TBoleto"
                                                                           : "?";
            EXPECT_STREQ(nome, caso.leiaute);
        });
    }
}

TEST_F(KxBoletoSaidaArquivo, ImprimeSemDialogoNaImpressoraDoRelatorio)
{
    TkxTitulo titulo;
    PreencherBoleto(titulo, u"104"_s);
    // A PDF printer is on offer, yet the recorded call must carry no printer name. Imprimir leaves
    // the choice to the report; picking a PDF printer belongs to GerarPDF.
    ambiente.impressoras = {u"Impressora PDF"_s};
    titulo.Imprimir();
    EXPECT_EQ(ambiente.chamadas, QStringList{u"I:"_s});
}

TEST_F(KxBoletoSaidaArquivo, NomeDoArquivoComNumerosEMomento)
{
    struct Caso {
        QString nosso, documento;
        QDateTime agora;
        QString arquivo;
    };
    // The name is "Tit", the two numbers, then day, month, year and time: 123, 45, 16122024 and
    // 100507 give Tit1234516122024100507. At exactly midnight the time is left out altogether. In
    // the third case the slash, the wildcards, the quote and the tab are dropped but the dots
    // stay, so "../NF:4*5?" adds "..NF45" and cannot lead out of the folder.
    const Caso casos[] = {
        {u"123"_s, u"45"_s, QDateTime(QDate(2024, 12, 16), QTime(10, 5, 7)), u"Tit1234516122024100507.pdf"_s},
        {u"123"_s, u"45"_s, QDateTime(QDate(2024, 12, 16), QTime(0, 0)), u"Tit1234516122024.pdf"_s},
        {u"123"_s, u"../NF:4*5?\"<>|\\\t"_s, QDateTime(QDate(2024, 1, 2), QTime(23, 59, 59)), u"Tit123..NF4502012024235959.pdf"_s},
    };
    for (const Caso &caso : casos) {
        TkxTitulo titulo;
        PreencherBoleto(titulo, u"341"_s);
        titulo.NossoNumero = caso.nosso;
        titulo.NumeroDocumento = caso.documento;
        ambiente.agora = caso.agora;
        QStringList instrucoes;
        // An empty operation writes the file and does nothing after it, which keeps this test to
        // the name alone.
        const QString caminho = titulo.GerarPDF(QString(), u"A"_s, instrucoes);
        EXPECT_EQ(caminho, pastaTemporaria.filePath(caso.arquivo));
        EXPECT_TRUE(QFile::exists(caminho)) << caminho.toStdString();
    }
}

TEST_F(KxBoletoSaidaArquivo, ImprimeOuVisualizaPelaPrimeiraLetra)
{
    struct Caso {
        QString operacao;
        QStringList chamadas;
    };
    // Only the first letter counts and its case matters: "Imprimir" acts as "I", while "i", "v",
    // "X" and an empty operation neither print nor preview.
    const Caso casos[] = {
        {u"I"_s, {u"I:"_s}}, {u"Imprimir"_s, {u"I:"_s}}, {u"V"_s, {u"V:"_s}}, {u"i"_s, {}}, {u"v"_s, {}}, {u"X"_s, {}}, {QString(), {}},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.operacao.toStdString());
        // The environment is shared by all the cases and its list of calls grows, so it is emptied
        // before each one.
        ambiente.chamadas.clear();
        TkxTitulo titulo;
        PreencherBoleto(titulo, u"341"_s);
        QStringList instrucoes;
        const QString caminho = titulo.GerarPDF(caso.operacao, u"A"_s, instrucoes);
        // The file must be there for an unknown operation too; the letter decides only what
        // happens after the writing.
        EXPECT_TRUE(QFile::exists(caminho));
        EXPECT_EQ(ambiente.chamadas, caso.chamadas);
    }
}

TEST_F(KxBoletoSaidaArquivo, ImpressoraPdfEscolhidaSalvoOrigemA)
{
    struct Caso {
        QStringList impressoras;
        QString origem;
        QString impressora;
    };
    // The first printer with "pdf" in its name wins, in capitals or not: "Microsoft Print to pdf"
    // is taken before "Outra PDF". Origin "A" turns the search off even when such a printer
    // exists, and without a match the name stays empty; the printing goes ahead in both cases.
    const Caso casos[] = {
        {{u"HP LaserJet"_s, u"Microsoft Print to pdf"_s, u"Outra PDF"_s}, QString(), u"Microsoft Print to pdf"_s},
        {{u"HP LaserJet"_s, u"Microsoft Print to pdf"_s}, u"B"_s, u"Microsoft Print to pdf"_s},
        {{u"HP LaserJet"_s, u"Microsoft Print to pdf"_s}, u"A"_s, QString()},
        {{u"HP LaserJet"_s, u"Epson"_s}, QString(), QString()},
    };
    for (const Caso &caso : casos) {
        ambiente.chamadas.clear();
        ambiente.impressoras = caso.impressoras;
        TkxTitulo titulo;
        PreencherBoleto(titulo, u"341"_s);
        QStringList instrucoes;
        titulo.GerarPDF(u"I"_s, caso.origem, instrucoes);
        EXPECT_EQ(ambiente.chamadas, QStringList{u"I:"_s + caso.impressora});
    }
}

TEST_F(KxBoletoSaidaArquivo, InstrucoesCopiadasParaAMensagem)
{
    TkxTitulo titulo;
    PreencherBoleto(titulo, u"104"_s);
    titulo.Instrucoes << u"Segunda linha"_s;
    // The list arrives with a line left in it, to show that GerarPDF replaces the caller's
    // content. Appending would leave three lines instead of the two expected.
    QStringList mensagem{u"resto de outra chamada"_s};
    titulo.GerarPDF(QString(), u"A"_s, mensagem);
    EXPECT_EQ(mensagem, (QStringList{u"Não receber após 30 dias do vencimento"_s, u"Segunda linha"_s}));
}

// Slips of one title made in the same second share a name: each gets a file
// of its own, created for it, with a counter added to a name already taken;
// a file that was there is left as it was.
TEST_F(KxBoletoSaidaArquivo, CadaBoletoNoSeuArquivoNoMesmoSegundo)
{
    // This is the name that the prepared title and the fixture's clock lead to: 1234567, NF4521,
    // 16122024 and 100507. Taking it beforehand with a foreign file forces the counter from the
    // first slip on.
    const QString nome = pastaTemporaria.filePath(u"Tit1234567NF452116122024100507"_s);
    QFile alheio(nome + u".pdf"_s);
    ASSERT_TRUE(alheio.open(QIODevice::WriteOnly));
    alheio.write("de outro programa");
    alheio.close();

    QStringList caminhos;
    std::vector<std::pair<QString, QStringList>> extrair;
    // The two slips differ only in the payer, so they compete for one name. With the plain name
    // taken, the first gets -2 and the second finds that taken as well and gets -3.
    for (const QString &sacado : {u"Açougue Primeiro"_s, u"Açougue Segundo"_s}) {
        TkxTitulo titulo;
        PreencherBoleto(titulo, u"341"_s);
        titulo.Sacado()->Nome = sacado;
        QStringList instrucoes;
        caminhos << titulo.GerarPDF(QString(), u"A"_s, instrucoes);
        extrair.push_back({u"pdftotext"_s, {caminhos.back(), u"-"_s}});
    }
    EXPECT_EQ(caminhos, (QStringList{nome + u"-2.pdf"_s, nome + u"-3.pdf"_s}));
    // The texts are matched to the slips by position, so the commands have to be queued in the
    // order of caminhos.
    const QStringList textos = ExecutarJuntos(extrair);
    EXPECT_TRUE(textos.at(0).contains(u"AÇOUGUE PRIMEIRO"_s)) << textos.at(0).toStdString();
    // Looking for the other payer's absence catches a second slip written over or into the first,
    // which the paths alone would not show.
    EXPECT_FALSE(textos.at(0).contains(u"SEGUNDO"_s));
    EXPECT_TRUE(textos.at(1).contains(u"AÇOUGUE SEGUNDO"_s)) << textos.at(1).toStdString();
    EXPECT_FALSE(textos.at(1).contains(u"PRIMEIRO"_s));
    ASSERT_TRUE(alheio.open(QIODevice::ReadOnly));
    EXPECT_EQ(alheio.readAll(), "de outro programa");
}

// A file that could not be written is an error with the system's reason, and
// nothing is printed or shown as if it had been.
TEST_F(KxBoletoSaidaArquivo, FalhaAoGravarNaoImprimeNemVisualiza)
{
    // The folder is named but never created, so opening the file fails with ENOENT for both
    // operations.
    ambiente.pasta = pastaTemporaria.filePath(u"nao-existe"_s);
    for (const QString &operacao : {u"I"_s, u"V"_s}) {
        TkxTitulo titulo;
        PreencherBoleto(titulo, u"341"_s);
        QStringList instrucoes;
        try {
            titulo.GerarPDF(operacao, u"A"_s, instrucoes);
            // Reached only when GerarPDF returns normally; without this line a missing exception
            // would pass unnoticed.
            ADD_FAILURE() << "gravou em pasta inexistente";
        } catch (const EkxCobranca &erro) {
            // The message carries the full path and then the system's reason. The expected reason
            // is asked of the same C++ error category, not spelled out, so the test does not
            // depend on the wording of one system.
            EXPECT_EQ(erro.Mensagem(), u"Falha ao gravar o arquivo PDF "_s + ambiente.pasta
                                           + u"/Tit1234567NF452116122024100507.pdf: "_s
                                           + QString::fromStdString(std::generic_category().message(ENOENT)));
        }
    }
    EXPECT_TRUE(ambiente.chamadas.isEmpty());
}

// The file says when it was made, by the clock that names it, and what it is.
TEST_F(KxBoletoSaidaArquivo, DataDeCriacaoPeloRelogio)
{
    // The offset is fixed at three hours behind UTC (-10800 seconds), so the expected moment does
    // not move with the time zone of the machine running the test.
    ambiente.agora = QDateTime(QDate(2024, 12, 16), QTime(10, 5, 7), Qt::OffsetFromUTC, -3 * 3600);
    TkxTitulo titulo;
    PreencherBoleto(titulo, u"341"_s);
    QStringList instrucoes;
    const QString info = ExecutarJuntos({{u"pdfinfo"_s, {u"-isodates"_s, titulo.GerarPDF(QString(), u"A"_s, instrucoes)}}}).front();
    // Picks one line of pdfinfo's answer by its label. The multiline option lets ^ and $ match at
    // each line instead of only at the ends of the text; a missing label yields an empty string,
    // which fails the comparisons below.
    const auto campo = [&](const QString &nome) {
        return QRegularExpression(u"^"_s + nome + u":\\s*(.*)$"_s, QRegularExpression::MultilineOption).match(info).captured(1).trimmed();
    };
    // QDateTime compares moments, not their spelling, so the file may state the same instant with
    // another offset.
    EXPECT_EQ(QDateTime::fromString(campo(u"CreationDate"_s), Qt::ISODate), ambiente.agora) << info.toStdString();
    EXPECT_EQ(campo(u"Title"_s), u"Cobrança - NF4521  Banco Itaú S.A. - Sacado: Açougue Boa Carne"_s);
    EXPECT_EQ(campo(u"Producer"_s), u"ZORVA"_s);
}

// The machine's temporary folder: TMPDIR when a file can be written there,
// else the folder Qt uses without TMPDIR; the file always lands in an
// absolute, existing folder, whatever TMPDIR says.
TEST_F(KxBoletoSaidaArquivo, PastaTemporariaDaMaquinaSempreGravavel)
{
    // The optional keeps "not set" apart from "set but empty", since the two have to be restored
    // differently.
    const std::optional<QByteArray> tmpdir =
        qEnvironmentVariableIsSet("TMPDIR") ? std::optional(qgetenv("TMPDIR")) : std::nullopt;
    // The variable belongs to the whole process. The guard puts it back on every way out,
    // including the early return of a failed ASSERT.
    const auto restaurar = qScopeGuard([&] { tmpdir ? qputenv("TMPDIR", *tmpdir) : qunsetenv("TMPDIR"); });
    QFile arquivo(pastaTemporaria.filePath(u"um-arquivo"_s));
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.close();
    // Four values cannot be used, each for its own reason: a folder that does not exist, a plain
    // file, /proc where no file can be created, and a relative path. The existence of the folder
    // is therefore not enough as a test; /proc exists and must still lead to /tmp.
    const struct {
        const char *nome;
        QString tmpdir, pasta;
    } casos[] = {
        {"Gravavel", pastaTemporaria.path(), pastaTemporaria.path()},
        {"Inexistente", pastaTemporaria.filePath(u"nao-existe"_s), u"/tmp"_s},
        {"UmArquivo", arquivo.fileName(), u"/tmp"_s},
        {"OndeNadaSeCria", u"/proc"_s, u"/tmp"_s},
        {"Relativa", u"pasta-relativa-inexistente"_s, u"/tmp"_s},
    };
    // Removes the fixture's environment so that the machine's own answers for the folder. The
    // clock is the real one from here on, which is why the file name is not compared.
    TkxAmbienteBoleto::Definir(nullptr);
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.nome);
        qputenv("TMPDIR", caso.tmpdir.toLocal8Bit());
        TkxTitulo titulo;
        PreencherBoleto(titulo, u"341"_s);
        titulo.NumeroDocumento = QString::fromLatin1(caso.nome);
        QStringList instrucoes;
        const QString caminho = titulo.GerarPDF(QString(), u"A"_s, instrucoes);
        EXPECT_TRUE(QDir::isAbsolutePath(caminho)) << caminho.toStdString();
        EXPECT_TRUE(QFile::exists(caminho)) << caminho.toStdString();
        // Both sides are resolved through symbolic links first, because a temporary folder is
        // often reached through one and the plain texts would then differ.
        EXPECT_EQ(QFileInfo(caminho).canonicalPath(), QDir(caso.pasta).canonicalPath());
        // Most of these files land in the real /tmp, which the fixture's temporary folder does not
        // cover when it is cleaned up.
        QFile::remove(caminho);
    }
}

// A folder that is not absolute is refused before anything is written: the
// file would land in the working folder, where the caller would not look.
TEST_F(KxBoletoSaidaArquivo, PastaRelativaRecusada)
{
    // The working folder is moved into the temporary one, so a file written by mistake lands where
    // the check below looks for it and not in the source tree. It is shared by the whole process,
    // hence the guard.
    const QString trabalho = QDir::currentPath();
    const auto voltar = qScopeGuard([&] { QDir::setCurrent(trabalho); });
    ASSERT_TRUE(QDir::setCurrent(pastaTemporaria.path()));
    for (const QString &pasta : {QString(), u"relativa"_s}) {
        ambiente.pasta = pasta;
        TkxTitulo titulo;
        PreencherBoleto(titulo, u"341"_s);
        QStringList instrucoes;
        // The relative path is resolved against the working folder set above, both here and in the
        // existence check.
        const QString caminho = QDir(pasta).filePath(u"Tit1234567NF452116122024100507.pdf"_s);
        try {
            titulo.GerarPDF(u"V"_s, u"A"_s, instrucoes);
            ADD_FAILURE() << "gravou em " << caminho.toStdString();
        } catch (const EkxCobranca &erro) {
            // The message ends at the path: the refusal comes before any system call, so there is
            // no system reason to add.
            EXPECT_EQ(erro.Mensagem(), u"Falha ao gravar o arquivo PDF "_s + caminho);
        }
        EXPECT_FALSE(QFile::exists(caminho));
    }
    EXPECT_TRUE(ambiente.chamadas.isEmpty());
}

TEST_F(KxBoletoSaidaArquivo, PaginasPelasFaixasOpcionais)
{
    struct Caso {
        const char *banco;
        int registrada;
        bool entrega, ficha;
        int paginas;
    };
    // On 341 either optional band still fits on the first page and only both together need a
    // second. On 104 and on the unregistered 399 the registration form alone already takes the
    // slip to two pages, while the delivery receipt alone does not.
    const Caso casos[] = {
        {"341", 1, false, false, 1}, {"341", 1, true, false, 1}, {"341", 1, false, true, 1},
        {"341", 1, true, true, 2},   {"021", 1, true, true, 2},  {"104", 1, false, true, 2},
        {"104", 1, true, false, 1},  {"399", 0, false, true, 2}, {"399", 0, true, false, 1},
    };
    std::vector<std::pair<QString, QStringList>> informar;
    for (const Caso &caso : casos) {
        TkxTitulo titulo;
        PreencherBoleto(titulo, QString::fromLatin1(caso.banco));
        titulo.CobrancaRegistrada = caso.registrada;
        titulo.ImprimeComprovanteEntrega = caso.entrega ? aSim : aNao;
        titulo.ImprimeFichaRegistro = caso.ficha ? tSim : tNao;
        // The running count, 0 to 8, gives every file its own name under the fixed clock.
        titulo.NumeroDocumento = QString::number(informar.size());
        QStringList instrucoes;
        informar.push_back({u"pdfinfo"_s, {titulo.GerarPDF(QString(), u"A"_s, instrucoes)}});
    }
    const QStringList informacoes = ExecutarJuntos(informar);
    for (std::size_t i = 0; i < std::size(casos); ++i) {
        // Without a match the capture is empty and converts to 0, which equals no expected count,
        // so an unreadable answer fails too.
        const auto paginas = QRegularExpression(u"Pages:\\s+(\\d+)"_s).match(informacoes[i]);
        EXPECT_EQ(paginas.captured(1).toInt(), casos[i].paginas)
            << casos[i].banco << " entrega " << casos[i].entrega << " ficha " << casos[i].ficha;
    }
}

using KxBoletoImagens = KxBoletoSaida;

TEST_F(KxBoletoImagens, PaginaMonocromaticaEmResolucaoDeTela)
{
    TkxTitulo titulo;
    PreencherBoleto(titulo, u"104"_s);
    const QImage pagina = titulo.ImagemBoleto();
    EXPECT_EQ(pagina.format(), QImage::Format_Mono);
    // 210 mm at 96 dots per inch is 793.7 and 297 mm is 1122.5, rounded to 794 and 1123.
    EXPECT_EQ(pagina.size(), QSize(794, 1123)); // A4 at 96 dpi
}

// The compensation form cut from the page it lies on scans, whatever bands
// come before it.
TEST_F(KxBoletoImagens, FichaDeCompensacaoLidaPeloLeitor)
{
    const QString zbarimg = QStandardPaths::findExecutable(u"zbarimg"_s);
    // A missing reader fails the test instead of skipping it, so the bar code never goes unchecked
    // in silence.
    ASSERT_FALSE(zbarimg.isEmpty()) << "zbarimg não encontrado: instale o pacote zbar-tools";
    // The four cases cover each combination of the two optional bands, so the form is cut from
    // different places, each time for another bank.
    const struct {
        const char *banco;
        bool entrega, ficha;
    } casos[] = {{"341", false, false}, {"237", true, false}, {"001", false, true}, {"104", true, true}};
    std::vector<std::pair<QString, QStringList>> ler;
    QStringList codigos;
    for (const auto &caso : casos) {
        TkxTitulo titulo;
        PreencherBoleto(titulo, QString::fromLatin1(caso.banco));
        titulo.ImprimeComprovanteEntrega = caso.entrega ? aSim : aNao;
        titulo.ImprimeFichaRegistro = caso.ficha ? tSim : tNao;
        const QImage ficha = titulo.ImagemFichaCompensacao();
        EXPECT_EQ(ficha.format(), QImage::Format_Mono);
        // 100 mm at 96 dots per inch is 377.95, so 378, plus 4 for the margin; 380 to 384 is
        // accepted, which leaves room for rounding at both edges.
        EXPECT_NEAR(ficha.height(), 378 + 4, 2) << caso.banco; // the form's 100 mm and the margin above
        const QString arquivo = pastaTemporaria.filePath(QString::fromLatin1(caso.banco) + u".png"_s);
        ASSERT_TRUE(ficha.save(arquivo));
        // With --raw the reader prints the data without the name of the symbology in front, so the
        // answer can be compared directly with the title's code.
        ler.push_back({zbarimg, {u"--raw"_s, u"-q"_s, arquivo}});
        codigos << titulo.CodigoBarra()->Codigo;
    }
    const QStringList lidos = ExecutarJuntos(ler);
    for (qsizetype i = 0; i < codigos.size(); ++i)
        EXPECT_EQ(lidos[i].trimmed(), codigos[i]) << casos[i].banco;
}

using KxBoletoVisualizacao = KxBoletoSaida;

// The machine's own preview: the library's preview window, modal, with the
// slip's pages under the slip's title, answered here by closing it.
TEST_F(KxBoletoVisualizacao, AbreAJanelaDeVisualizacaoAteFechar)
{
    // The fixture's environment only records a preview; without it Visualizar opens the real
    // window.
    TkxAmbienteBoleto::Definir(nullptr);
    TkxTitulo titulo;
    PreencherBoleto(titulo, u"341"_s);
    titulo.ImprimeComprovanteEntrega = aSim;
    titulo.ImprimeFichaRegistro = tSim;
    int paginas = 0;
    QString legenda;
    // Visualizar does not return while its modal window is open, so the answer has to be queued
    // before the call. The timer fires inside the window's own event loop, when it is already the
    // active modal widget.
    QTimer::singleShot(0, [&] {
        auto *janela = dynamic_cast<TF_Preview *>(QApplication::activeModalWidget());
        ASSERT_NE(janela, nullptr);
        // The values are copied out while the window still exists and are compared only after
        // Visualizar has returned.
        paginas = janela->ppViewer1->pageCount();
        legenda = janela->caption();
        janela->B_Sair->click();
    });
    titulo.Visualizar();
    EXPECT_EQ(paginas, 2);
    // The caption is the PDF's title with one space in front.
    EXPECT_EQ(legenda, u" Cobrança - NF4521  Banco Itaú S.A. - Sacado: Açougue Boa Carne"_s);
}

} // namespace
