// zorva-demo-imports: gives a fresh demo database a few imports in each
// status, so that a new user's list is not empty. The imports are made the
// way a user makes them: through the library's list and detail windows
// (headless), from the sample supplier files. A database that already holds
// imports is left as it is, so it may run before every start.
//
//   zorva-demo-imports DIR
//   zorva-demo-imports --database DIR | --postgres "…" [--password-file FILE] [--files FOLDER]
//
// The database options are the host's (the session opens as the host opens
// it); the files come from FOLDER, by default DIR/arquivos for a SQLite
// folder and demo/arquivos otherwise.
//
// P  csv.txt, stored and left pending
// I  padrao-376.txt and 251-posicoes.txt, each turned into a load list
// D  218-posicoes.txt stored, then 218-inconsistente.txt refused
// C  padrao-447-abate.txt stored, then cancelled from the list
#include "U_ImportacaoProduto.h"
#include "U_ImportacaoProdutoDetalhe.h"

#include "HostOptions.h"
#include "HostSession.h"
#include "ProgramStart.h"

#include <runtime/Library.h>

#include <data/DataError.h>
#include <data/Query.h>
#include <grid/DBEdit.h>
#include <grid/DBLookupComboBox.h>
#include <hostdb/PostgresConnection.h>
#include <ui/CheckBox.h>
#include <ui/ComboBox.h>
#include <ui/Edit.h>
#include <ui/Form.h>
#include <ui/ScriptedDialogs.h>
#include <ui/SpeedButton.h>

#include <QApplication>
#include <QDir>
#include <QSqlError>
#include <QSqlQuery>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <stdexcept>

using namespace zorva;

namespace {

// A click as the user makes it; a silent abort ends it quietly.
void clica(ui::SpeedButton *botao)
{
    try {
        botao->click();
    } catch (const data::SilentAbort &) {
    }
}

// Runs `passo` inside the modal loop of the window about to open.
void noModal(std::function<void()> passo)
{
    QTimer::singleShot(0, [passo = std::move(passo)] {
        try {
            passo();
        } catch (const std::exception &e) {
            std::fprintf(stderr, "zorva-demo-imports: %s\n", e.what());
        }
    });
}

struct Arquivo {
    const char *nome;
    int layout;
    QVariant documento, serie;
};

class Demo {
public:
    Demo(TF_ImportacaoProduto *lista, const QDir &arquivos) : m_lista(lista), m_arquivos(arquivos) {}

    // A new import of supplier 101 with `arquivos`; `depois` runs in the
    // detail window before it is left. Answers the run's questions.
    void nova(const QList<Arquivo> &arquivos, const std::function<void(TF_ImportacaoProdutoDetalhe *)> &depois = {})
    {
        TF_ImportacaoProdutoDetalhe *detalhe = m_lista->detalhe();
        noModal([&] {
            data::Query &linha = *detalhe->MainTable;
            linha.fieldByName(QStringLiteral("CODIGO_FORNECEDOR")).setValue(101);
            detalhe->edtFornecedorExit(detalhe->edtFornecedor);
            for (const Arquivo &a : arquivos) {
                detalhe->cmbPadraoLayout->setItemIndex(a.layout);
                detalhe->cmbPadraoLayoutExit(detalhe->cmbPadraoLayout);
                if (!a.documento.isNull()) {
                    linha.fieldByName(QStringLiteral("NUMERO_DOCUMENTO")).setValue(a.documento);
                    linha.fieldByName(QStringLiteral("SERIE")).setValue(a.serie);
                }
                detalhe->edtCaminhoArquivo->setText(m_arquivos.filePath(QLatin1String(a.nome)));
                m_dialogos.answer(ui::IDYES); // "Deseja importar o arquivo?"
                m_dialogos.answer(ui::IDOK);  // the message of a refused file
                clica(detalhe->btnAdicionaArquivo);
                m_dialogos.clear();
            }
            if (depois)
                depois(detalhe);
            // Leaving gives up a typed document and series that no item
            // took (the header never keeps them); nothing else is left
            // unsaved, but never wait.
            if (std::any_of(arquivos.begin(), arquivos.end(), [](const Arquivo &a) { return !a.documento.isNull(); }))
                m_dialogos.answer(ui::IDYES);
            m_dialogos.answer(ui::IDNO);
            clica(detalhe->B_Sair); // the window asks once this step is over
        });
        clica(m_lista->B_Novo);
        m_dialogos.clear();
    }

    // Cancels the import on the list's current row.
    void cancelaAtual()
    {
        m_dialogos.answer(ui::IDYES); // "Deseja cancelar o registro selecionado?"
        m_dialogos.answer(ui::IDOK);
        clica(m_lista->B_Filtro);
        m_dialogos.clear();
    }

private:
    TF_ImportacaoProduto *m_lista;
    QDir m_arquivos;
    ui::ScriptedDialogs m_dialogos;
};

TF_ImportacaoProduto *janelaLista()
{
    for (QWidget *janela : QApplication::topLevelWidgets())
        if (auto *lista = dynamic_cast<TF_ImportacaoProduto *>(janela); lista && lista->isVisible())
            return lista;
    return nullptr;
}

bool temImportacoes(const QSqlDatabase &db)
{
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT COUNT(*) FROM zorva_ven.importacao_produto")) || !q.next())
        throw std::runtime_error("cannot read the imports: " + q.lastError().text().toStdString());
    return q.value(0).toLongLong() > 0;
}

// The sample generator, by a path that runs from any folder: the build and
// an installation keep it beside this program.
QString geradorDeAmostras()
{
    const QFileInfo gerador(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("zorva-samplegen")));
    return gerador.isFile() && gerador.isExecutable() ? gerador.absoluteFilePath() : QStringLiteral("zorva-samplegen");
}

// Returns false, adding nothing, when the database already holds imports.
bool preenche(const HostOptions &opcoes, const QString &pastaArquivos)
{
    HostSession sessao(opcoes);
    if (temImportacoes(sessao.database()))
        return false;
    if (!QDir(pastaArquivos).exists())
        throw std::runtime_error(QStringLiteral("no sample files in %1: make them with %2 --demo %3")
                                     .arg(pastaArquivos, hostdb::shellPath(geradorDeAmostras()),
                                          hostdb::shellPath(pastaArquivos))
                                     .toStdString());
    sessao.writeHandOver(1, 1);

    // Every report window the road opens is closed again.
    QTimer vigia;
    vigia.setInterval(10);
    QObject::connect(&vigia, &QTimer::timeout, [] {
        if (auto *janela = dynamic_cast<ui::Form *>(QApplication::activeModalWidget());
            janela && !dynamic_cast<TF_ImportacaoProdutoDetalhe *>(janela))
            janela->Close();
    });
    vigia.start();

    runtime::libraryLoad();
    runtime::DBSync(0, 1, 0);
    runtime::Ex_F_ImportacaoProduto(0, 0);
    TF_ImportacaoProduto *lista = janelaLista();
    if (!lista)
        throw std::runtime_error("the import list did not open");
    lista->cmbEmpresa->setKeyValue(1);

    Demo demo(lista, QDir(pastaArquivos));
    demo.nova({{"csv.txt", 1, 7001, 1}});
    demo.nova({{"padrao-376.txt", 0, {}, {}}}, [](TF_ImportacaoProdutoDetalhe *d) { clica(d->B_Importar); });
    demo.nova({{"251-posicoes.txt", 3, {}, {}}}, [](TF_ImportacaoProdutoDetalhe *d) { clica(d->B_Importar); });
    demo.nova({{"218-posicoes.txt", 2, 7002, 2}, {"218-inconsistente.txt", 2, 7003, 3}});
    demo.nova({{"padrao-447-abate.txt", 0, {}, {}}});
    demo.cancelaAtual();

    lista->Close();
    runtime::LibExit();
    runtime::libraryUnload();
    return true;
}

} // namespace

const char kUso[] =
    "usage: zorva-demo-imports DIR\n"
    "       zorva-demo-imports --database DIR | --postgres \"host=H port=P user=U dbname=D\" [--password-file FILE]\n"
    "                          [--files FOLDER]\n"
    "  the host's database options; the sample files come from FOLDER (by default DIR/arquivos\n"
    "  for a SQLite folder, demo/arquivos otherwise); a database that holds imports is left alone\n";

int main(int argc, char **argv)
{
    zorva::tools::startProgram();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    // The sample folder is this tool's own option; the rest are the host's.
    QString pastaArquivos;
    if (const qsizetype i = args.indexOf(QStringLiteral("--files")); i >= 0) {
        if (i + 1 >= args.size()) {
            std::fputs(kUso, stderr);
            return 2;
        }
        pastaArquivos = args.at(i + 1);
        args.remove(i, 2);
    }
    if (args.size() == 1 && !args.at(0).startsWith(QLatin1Char('-')))
        args.prepend(QStringLiteral("--database"));
    HostOptions opcoes;
    QString erro;
    if (args.isEmpty() || !opcoes.parse(args, &erro) || opcoes.help) {
        if (!erro.isEmpty())
            std::fprintf(stderr, "zorva-demo-imports: %s\n", qPrintable(erro));
        std::fputs(kUso, opcoes.help ? stdout : stderr);
        return opcoes.help ? 0 : 2;
    }
    if (pastaArquivos.isEmpty())
        pastaArquivos = opcoes.postgres.isEmpty() ? QDir(opcoes.sqliteDir).filePath(QStringLiteral("arquivos"))
                                                  : QStringLiteral("demo/arquivos");
    int rc = 0;
    try {
        if (!preenche(opcoes, pastaArquivos))
            std::puts("zorva-demo-imports: the database already holds imports; nothing was added");
    } catch (const std::exception &e) {
        std::fprintf(stderr, "zorva-demo-imports: %s\n", e.what());
        rc = 1;
    }
    return rc;
}
