// Files handed on are whole or absent: a slip PDF and a remittance written by
// a program whose files the system stops at a size (as a full disk or a quota
// would) leave no file, or the earlier remittance as it was, and the program
// fails with the system's reason. Small files stay under the 16 KB a file
// device buffers (written only when the file is closed), large ones go over.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <csignal>
#include <optional>

#include <sys/resource.h>

using namespace Qt::StringLiterals;

namespace {

struct Gravacao {
    int codigo = -1;
    QString saida;
    QString erro;
};

// Runs the program with its files limited to `limite` bytes; past the limit
// a write fails (SIGXFSZ ignored), as on a full disk, or the program ends by
// the signal (`morre`).
Gravacao Gravar(const QStringList &argumentos, std::optional<rlim_t> limite, bool morre)
{
    QProcess processo;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(u"LC_ALL"_s, u"C"_s); // the system's reasons in English
    processo.setProcessEnvironment(ambiente);
    if (limite) {
        const rlim_t bytes = *limite;
        processo.setChildProcessModifier([bytes, morre] {
            std::signal(SIGXFSZ, morre ? SIG_DFL : SIG_IGN);
            const rlimit tamanho{bytes, bytes};
            setrlimit(RLIMIT_FSIZE, &tamanho);
        });
    }
    processo.start(QStringLiteral(ZORVA_GRAVA), argumentos);
    EXPECT_TRUE(processo.waitForFinished(60000));
    return {processo.exitStatus() == QProcess::NormalExit ? processo.exitCode() : -1,
            QString::fromUtf8(processo.readAllStandardOutput()), QString::fromUtf8(processo.readAllStandardError())};
}

TEST(KxGravacao, ArquivoInteiroOuNenhumEOMotivoDito)
{
    const QByteArray anterior = "remessa anterior\r\n";
    struct Caso {
        const char *nome;
        const char *tipo, *tamanho;
        std::optional<rlim_t> limite;
        bool morre = false; // ended by SIGXFSZ while it writes
    };
    const Caso casos[] = {
        // Without a limit the files are written, on their side of 16 KB.
        {"BoletoPequeno", "boleto", "pequeno", std::nullopt},
        {"BoletoGrande", "boleto", "grande", std::nullopt},
        {"RemessaPequena", "remessa", "pequena", std::nullopt},
        {"RemessaGrande", "remessa", "grande", std::nullopt},
        // Nothing may be written, or part of the file.
        {"BoletoPequenoVazio", "boleto", "pequeno", 0},
        {"BoletoPequenoCortado", "boleto", "pequeno", 8192},
        {"BoletoGrandeCortado", "boleto", "grande", 8192},
        {"RemessaPequenaVazia", "remessa", "pequena", 0},
        {"RemessaPequenaCortada", "remessa", "pequena", 512},
        {"RemessaGrandeCortada", "remessa", "grande", 8192},
        // A slip is named only once written whole: nothing is left.
        {"BoletoGrandeMorto", "boleto", "grande", 8192, true},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        QTemporaryDir pasta;
        const bool boleto = qstrcmp(caso.tipo, "boleto") == 0;
        const QString remessa = pasta.filePath(u"remessa.rem"_s);
        // An earlier remittance of the same name.
        if (!boleto) {
            QFile arquivo(remessa);
            ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
            ASSERT_EQ(arquivo.write(anterior), anterior.size());
        }
        const Gravacao g = Gravar({QString::fromLatin1(caso.tipo), QString::fromLatin1(caso.tamanho),
                                   boleto ? pasta.path() : remessa},
                                  caso.limite, caso.morre);
        const QStringList arquivos = QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden);

        if (!caso.limite) {
            ASSERT_EQ(g.codigo, 0) << g.erro.toStdString();
            const QString escrito = boleto ? g.saida.trimmed() : remessa;
            ASSERT_EQ(arquivos, QStringList{QFileInfo(escrito).fileName()});
            EXPECT_EQ(QFileInfo(escrito).size() > 16 * 1024, qstrcmp(caso.tamanho, "grande") == 0)
                << QFileInfo(escrito).size();
            continue;
        }
        EXPECT_EQ(g.codigo, caso.morre ? -1 : 1) << g.saida.toStdString();
        EXPECT_TRUE(g.saida.isEmpty()) << "answered " << g.saida.toStdString();
        if (boleto) {
            // No file is left of the slip, not even an empty one.
            EXPECT_TRUE(arquivos.isEmpty()) << arquivos.join(u' ').toStdString();
            if (caso.morre)
                continue;
            const QString esperado = u"^Falha ao gravar o arquivo PDF "_s
                + QRegularExpression::escape(pasta.path() + u"/Tit"_s) + u"[^/]+\\.pdf: File too large\\n$"_s;
            EXPECT_TRUE(QRegularExpression(esperado).match(g.erro).hasMatch()) << g.erro.toStdString();
        } else {
            EXPECT_EQ(arquivos, QStringList{u"remessa.rem"_s});
            QFile arquivo(remessa);
            ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
            EXPECT_EQ(arquivo.readAll(), anterior);
            EXPECT_EQ(g.erro, u"Não foi possível gravar o arquivo "_s + remessa + u": File too large\n"_s);
        }
    }
}

} // namespace
