#pragma once
// What the tests that walk the import road share: the stored state of one
// import, the list window the host's export opened, and a watch that looks
// at each preview the road opens and closes it.
#include "AcaoJanela.h"
#include "HostStatements.h"
#include "U_ImportacaoProduto.h"
#include "U_ImportacaoProdutoDetalhe.h"

#include <C_PesquisaGlobal5.h>
#include <U_Preview.h>
#include <data/Query.h>
#include <ppViewer.h>
#include <ui/Edit.h>
#include <ui/ScriptedDialogs.h>

#include <QApplication>
#include <QList>
#include <QPointer>
#include <QSqlDatabase>
#include <QString>
#include <QTest>
#include <QTimer>
#include <QVariant>

#include <functional>
#include <ostream>

namespace zorva::testes {

// What the tables hold for one import.
struct Estado {
    QString status;
    bool comRomaneio = false; // SEQUENCIAL_ROMANEIO set
    int arquivos = 0;
    int itens = 0;
    int ligados = 0;       // items linked to a receiving-consistency row
    int consistencias = 0; // receiving-consistency rows of its load list
    int mapeadas = 0;      // of those, rows carrying their item's values
    int romaneios = 0;     // its ROMANEIO row, as generation writes it

    friend bool operator==(const Estado &, const Estado &) = default;
    friend void PrintTo(const Estado &e, std::ostream *os)
    {
        *os << e.status.toStdString() << (e.comRomaneio ? " romaneio" : " -") << " arquivos=" << e.arquivos
            << " itens=" << e.itens << " ligados=" << e.ligados << " consistencias=" << e.consistencias
            << " mapeadas=" << e.mapeadas << " romaneios=" << e.romaneios;
    }
};

inline Estado pendente(int itens) { return {QStringLiteral("P"), false, 1, itens, 0, 0, 0, 0}; }
inline Estado importado(int itens) { return {QStringLiteral("I"), true, 1, itens, itens, itens, itens, 1}; }
inline Estado desfeito(int itens) { return {QStringLiteral("P"), true, 1, itens, 0, 0, 0, 1}; }
inline Estado cancelado(int itens) { return {QStringLiteral("C"), false, 1, itens, 0, 0, 0, 0}; }

inline QVariant romaneioDe(const QSqlDatabase &db, qint64 id)
{
    return testsupport::hostValue(
        db, QStringLiteral("SELECT SEQUENCIAL_ROMANEIO FROM ZORVA_VEN.IMPORTACAO_PRODUTO WHERE ID_IMPORTACAO_PRODUTO = ?"), {id});
}

inline Estado estadoDe(const QSqlDatabase &db, qint64 id)
{
    auto conta = [&db](const QString &sql, const QVariantList &valores) {
        return testsupport::hostValue(db, sql, valores).toInt();
    };
    Estado e;
    e.status = testsupport::hostValue(
                   db, QStringLiteral("SELECT STATUS FROM ZORVA_VEN.IMPORTACAO_PRODUTO WHERE ID_IMPORTACAO_PRODUTO = ?"), {id})
                   .toString();
    const QVariant romaneio = romaneioDe(db, id);
    e.comRomaneio = !romaneio.isNull();
    const QString itens = QStringLiteral(
        "SELECT COUNT(*) FROM ZORVA_VEN.IMPORTACAO_PRODUTO_ITEM I "
        "INNER JOIN ZORVA_VEN.IMPORTACAO_PRODUTO_ARQUIVO A ON A.ID_IMPORTACAO_PRODUTO_ARQUIVO = I.ID_IMPORTACAO_PRODUTO_ARQUIVO "
        "WHERE A.ID_IMPORTACAO_PRODUTO = ?");
    e.arquivos = conta(QStringLiteral("SELECT COUNT(*) FROM ZORVA_VEN.IMPORTACAO_PRODUTO_ARQUIVO WHERE ID_IMPORTACAO_PRODUTO = ?"),
                       {id});
    e.itens = conta(itens, {id});
    e.ligados = conta(itens + QStringLiteral(" AND I.ID_CONSISTENCIA_ITEM_RECEPCAO IS NOT NULL"), {id});
    if (!e.comRomaneio)
        return e;
    e.consistencias = conta(
        QStringLiteral("SELECT COUNT(*) FROM ZORVA_VEN.CONSISTENCIA_ITEM_RECEPCAO WHERE SEQUENCIAL_ROMANEIO = ?"), {romaneio});
    // The mapped columns: the row of each item under the header's load
    // list and company, with the item's box, product, weight, quantity,
    // document and series.
    e.mapeadas = conta(
        QStringLiteral(
            "SELECT COUNT(*) FROM ZORVA_VEN.IMPORTACAO_PRODUTO_ITEM I "
            "INNER JOIN ZORVA_VEN.IMPORTACAO_PRODUTO_ARQUIVO A ON A.ID_IMPORTACAO_PRODUTO_ARQUIVO = I.ID_IMPORTACAO_PRODUTO_ARQUIVO "
            "INNER JOIN ZORVA_VEN.IMPORTACAO_PRODUTO H ON H.ID_IMPORTACAO_PRODUTO = A.ID_IMPORTACAO_PRODUTO "
            "INNER JOIN ZORVA_VEN.CONSISTENCIA_ITEM_RECEPCAO C ON C.ID_CONSISTENCIA_ITEM_RECEPCAO = I.ID_CONSISTENCIA_ITEM_RECEPCAO "
            "WHERE H.ID_IMPORTACAO_PRODUTO = ? AND C.SEQUENCIAL_ROMANEIO = H.SEQUENCIAL_ROMANEIO "
            "AND C.CODIGO_EMPRESA_ORIGEM = H.CODIGO_EMPRESA AND C.CODIGO_EMPRESA_DESTINO = H.CODIGO_EMPRESA "
            "AND C.NUMERO_CAIXA = I.NUMERO_CAIXA AND C.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO "
            "AND C.PESO = I.PESO_LIQUIDO AND C.QUANTIDADE = I.QUANTIDADE "
            "AND C.NUMERO_DOCUMENTO = I.NUMERO_DOCUMENTO AND C.SERIE = I.SERIE AND C.TIPO_MOVIMENTO = 51"),
        {id});
    e.romaneios = conta(QStringLiteral("SELECT COUNT(*) FROM ZORVA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = ? "
                                       "AND CODIGO_EMPRESA = 1 AND FRETE = 'D' AND EXPEDIDO = 1 AND LIBERADO = 1 "
                                       "AND DATA IS NOT NULL AND DATA_SAIDA IS NOT NULL"),
                        {romaneio});
    return e;
}

// The import list that Ex_F_ImportacaoProduto opened.
inline TF_ImportacaoProduto *janelaLista()
{
    for (QWidget *janela : QApplication::topLevelWidgets()) {
        if (auto *lista = dynamic_cast<TF_ImportacaoProduto *>(janela); lista && lista->isVisible())
            return lista;
    }
    return nullptr;
}

// The road by keyboard: a key as the user types it, on the control with
// the focus. Alt+letter clicks its button as a press and a release: the
// click comes after both. The window that takes the keys: the modal one
// when there is one, as the window manager gives it back the focus after a
// dialog over it closes; else the active one, or the list once the active
// one was closed (a platform without a window manager may still name it).
inline QWidget *janelaAtiva()
{
    QWidget *janela = QApplication::activeModalWidget() ? QApplication::activeModalWidget() : QApplication::activeWindow();
    if (!janela || !janela->isVisible())
        janela = janelaLista();
    if (janela && QApplication::activeWindow() != janela)
        QApplication::setActiveWindow(janela);
    return janela;
}

inline void tecla(Qt::Key key, Qt::KeyboardModifiers modificadores = Qt::NoModifier)
{
    QWidget *janela = janelaAtiva();
    ASSERT_NE(janela, nullptr);
    QWidget *alvo = janela->focusWidget() ? janela->focusWidget() : janela;
    QTest::keyClick(alvo, key, modificadores);
    if (modificadores & Qt::AltModifier)
        QTest::qWait(250);
}

inline void digita(const QString &texto)
{
    QWidget *janela = janelaAtiva();
    ASSERT_TRUE(janela && janela->focusWidget());
    QTest::keyClicks(janela->focusWidget(), texto);
}

inline QString foco()
{
    QWidget *janela = janelaAtiva();
    return janela && janela->focusWidget() ? janela->focusWidget()->objectName() : QString();
}

// Runs `acao` once a modal window of class T is up, in that window's loop,
// as the user would act in it.
template <class T>
void quandoAbrir(std::function<void(T *)> acao)
{
    auto *vigia = new QTimer(qApp);
    vigia->setInterval(10);
    QObject::connect(vigia, &QTimer::timeout, vigia, [vigia, acao = std::move(acao)] {
        auto *janela = dynamic_cast<T *>(QApplication::activeModalWidget());
        if (!janela || !janela->isVisible())
            return;
        vigia->stop();
        vigia->deleteLater();
        QApplication::setActiveWindow(janela);
        try {
            acao(janela);
        } catch (const std::exception &e) {
            ADD_FAILURE() << e.what();
        }
    });
    vigia->start();
}

// Ctrl+Delete in the file box, as the user removes the import's one file:
// the choice opens without the text of an earlier search, listing the file,
// its first Enter takes it, and the removal is confirmed.
inline void removeArquivoUnico(ui::ScriptedDialogs &dialogos)
{
    quandoAbrir<TF_PesquisaGlobal5>([](TF_PesquisaGlobal5 *escolha) {
        EXPECT_EQ(escolha->Word_Search->text(), QString());
        EXPECT_EQ(escolha->Query->recordCount(), 1);
        tecla(Qt::Key_Return);
        if (escolha->modalResult() != ui::mrOk) {
            ADD_FAILURE() << "Enter did not take the import's file";
            tecla(Qt::Key_Escape);
        }
    });
    dialogos.answer(ui::IDYES); // "Deseja remover o arquivo selecionado?"
    tecla(Qt::Key_Delete, Qt::ControlModifier);
}

// Leaves the detail window. The close runs once the step returns to the
// window's loop: a question about unsaved data found no answer there and
// kept the window, which is a fault; it is answered No so the road goes on.
inline void sai(TF_ImportacaoProdutoDetalhe *detalhe, ui::ScriptedDialogs &dialogos)
{
    const int antes = dialogos.unanswered();
    clica(detalhe->B_Sair);
    QTimer::singleShot(0, [janela = QPointer<TF_ImportacaoProdutoDetalhe>(detalhe), &dialogos, antes] {
        if (!janela || !janela->isVisible() || dialogos.unanswered() == antes)
            return;
        ADD_FAILURE() << "leaving asked: " << dialogos.lastText().toStdString();
        dialogos.answer(ui::IDNO);
        clica(janela->B_Sair);
    });
}

// Runs `acao` in the loop of the window that is up once `n` questions have
// been asked in all (a window asks about leaving after the step that left
// it has returned to its loop); the watch ends with `janela`.
inline void depoisDePerguntas(QObject *janela, ui::ScriptedDialogs &dialogos, int n, std::function<void()> acao)
{
    auto *vigia = new QTimer(janela);
    vigia->setInterval(10);
    QObject::connect(vigia, &QTimer::timeout, vigia, [vigia, &dialogos, n, acao = std::move(acao)] {
        if (dialogos.requests().size() < n)
            return;
        vigia->stop();
        vigia->deleteLater();
        try {
            acao();
        } catch (const std::exception &e) {
            ADD_FAILURE() << e.what();
        }
    });
    vigia->start();
}

// After a step that leaves the detail window: when it is still open once
// the step returns to the window's loop, that is a fault; its changes are
// then dropped and it is left, so that the test goes on.
inline void fechaSeFicou(TF_ImportacaoProdutoDetalhe *detalhe, ui::ScriptedDialogs &dialogos)
{
    QTimer::singleShot(0, [janela = QPointer<TF_ImportacaoProdutoDetalhe>(detalhe), &dialogos] {
        if (!janela || !janela->isVisible())
            return;
        ADD_FAILURE() << "the window stayed open; last asked: " << dialogos.lastText().toStdString();
        janela->Cancela();
        clica(janela->B_Sair);
    });
}

// While it lives, every preview window the road opens is looked at (its
// caption and pages) and closed.
class VigiaPreviews {
public:
    struct Visto {
        QString caption;
        int paginas = 0;
        QString primeiraPagina; // its texts, joined by blanks
    };

    VigiaPreviews()
    {
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            if (auto *preview = dynamic_cast<TF_Preview *>(QApplication::activeModalWidget())) {
                const report::PreparedReport &paginas = preview->ppViewer1->pages();
                vistos.append({preview->caption(), paginas.pageCount(),
                               paginas.pages.empty() ? QString() : paginas.pages.front().texts().join(u' ')});
                preview->Close();
            }
        });
        m_timer.start();
    }

    QList<Visto> vistos;

private:
    QTimer m_timer;
};

} // namespace zorva::testes
