/*
 * Edits, inserts, deletes or shows one record of a query that the caller lends through MainTable.
 * An entry method stores the query, sets up the controls and, except for a deletion, blocks in a
 * modal loop while the button handlers and FormClose do the work. Saving stores the focused field,
 * posts the record, applies the cached updates and commits, and only then marks the updates as
 * done. The user's rights are read again for a new or changed record; without the right to change,
 * the first activation records the controls' states and locks them, and RestauraObjetos undoes
 * that.
 */
#include "C_DetailGrid5.h"

#include "C_EntryGrid5.h"

#include <core/U_ZORVA.h>

#include <data/DataError.h>
#include <data/Database.h>
#include <data/Query.h>
#include <grid/DBEdit.h>
#include <grid/DBGrid.h>
#include <grid/EnterRule.h>
#include <lang/LangTexts.h>
#include <ui/Dialogs.h>
#include <ui/Guard.h>
#include <ui/MenuItem.h>
#include <ui/PopupMenu.h>
#include <ui/SpeedButton.h>

using namespace zorva;

namespace {

// Accepts null, so the closing code may ask before a query has been lent.
bool editando(const data::Dataset *d)
{
    return d && (d->state() == data::DatasetState::Edit || d->state() == data::DatasetState::Insert);
}

data::Database &bancoDe(data::Query *query)
{
    data::Database *db = query ? query->database() : nullptr;
    if (!db)
        throw data::DataError(QStringLiteral("Consulta sem banco de dados"));
    return *db;
}

} // namespace

TF_DetailGrid5::TF_DetailGrid5(QWidget *owner) : Form(owner)
{
}

TF_DetailGrid5::~TF_DetailGrid5() = default;

const ui::OwnerClass &TF_DetailGrid5::staticClass()
{
    // Built once, on the first call. The strings are the names the members are registered under,
    // and the compiler does not check them against the members.
    static const ui::OwnerClass cls =
        ui::OwnerClass::define<TF_DetailGrid5>("TF_DetailGrid5")
            .handler("FormCreate", &TF_DetailGrid5::FormCreate)
            .handler("FormShow", &TF_DetailGrid5::FormShow)
            .handler("FormActivate", &TF_DetailGrid5::FormActivate)
            .handler("FormClose", &TF_DetailGrid5::FormClose)
            .handler("FormKeyPress", &TF_DetailGrid5::FormKeyPress)
            .handler("B_NovoClick", &TF_DetailGrid5::B_NovoClick)
            .handler("B_GravaClick", &TF_DetailGrid5::B_GravaClick)
            .handler("B_SairClick", &TF_DetailGrid5::B_SairClick)
            .handler("Novo1Click", &TF_DetailGrid5::Novo1Click)
            .handler("Grava1Click", &TF_DetailGrid5::Grava1Click)
            .handler("Sair1Click", &TF_DetailGrid5::Sair1Click)
            .handler("CliqueTitulo", &TF_DetailGrid5::CliqueTitulo)
            .field("B_Novo", &TF_DetailGrid5::B_Novo)
            .field("B_Grava", &TF_DetailGrid5::B_Grava)
            .field("B_Sair", &TF_DetailGrid5::B_Sair)
            .field("PopupMenu1", &TF_DetailGrid5::PopupMenu1)
            .field("Novo1", &TF_DetailGrid5::Novo1)
            .field("Grava1", &TF_DetailGrid5::Grava1)
            .field("Sair1", &TF_DetailGrid5::Sair1)
            .field("PopupMenu2", &TF_DetailGrid5::PopupMenu2)
            .field("siLang_F_DetailGrid5", &TF_DetailGrid5::siLang_F_DetailGrid5);
    return cls;
}

void TF_DetailGrid5::LeDireitosUsuario()
{
    const DireitosUsuario direitos = LeDireitos();
    NO_Insert = direitos.NO_Insert;
    NO_Update = direitos.NO_Update;
    NO_Delete = direitos.NO_Delete;
}

void TF_DetailGrid5::AplicaDireitoInsercao()
{
    // A user who may not insert gets no "&Novo" here either.
    B_Novo->setEnabled(!NO_Insert);
    Novo1->setEnabled(!NO_Insert);
}

void TF_DetailGrid5::MostraModal()
{
    // Runs however the modal loop ends, also by an exception, so that the borrowed query is not
    // handed back in edit or insert state. After a successful save the record is already posted
    // and nothing is cancelled.
    struct Cancela {
        data::Query *query;
        ~Cancela()
        {
            if (editando(query))
                query->cancel();
        }
    } cancela{MainTable};
    ShowModal();
}

// The order matters: RestauraObjetos may enable B_Novo and Novo1 again with their recorded states,
// so the insert right is applied after it, and the query enters insert state before the window
// shows.
void TF_DetailGrid5::NovoRegistro(data::Query *MTable)
{
    MainTable = MTable;
    LeDireitosUsuario();
    RestauraObjetos();
    AplicaDireitoInsercao();
    Novo();
    MostraModal();
}

void TF_DetailGrid5::AlteraRegistro(data::Query *MTable)
{
    MainTable = MTable;
    LeDireitosUsuario();
    // GravaObjetos moves the show handler into entry 0 and clears it; a window still locked from
    // an earlier view gets the handler back here before it is shown again.
    if (!OnShow && !SavedObjects.isEmpty())
        OnShow = SavedObjects.first().OnShow;
    // Only asks for the lock. FormActivate carries it out once the window is up, after the insert
    // right below has been applied, so the recorded button states include that right.
    SaveObjectsNow = NO_Update;
    AplicaDireitoInsercao();
    Altera();
    MostraModal();
}

// With Pergunta true the Retorno passed in is overwritten by the user's answer; with false it is
// the answer, and any value but mrYes leaves the record alone.
void TF_DetailGrid5::ExcluiRegistro(data::Query *MTable, bool Pergunta, int Retorno)
{
    if (Pergunta) {
        Retorno = ui::MessageDlg(siLang_F_DetailGrid5->string(QStringLiteral("IDS_0"), QStringLiteral("Deseja excluir registro?")),
                                 ui::MsgType::Confirmation, ui::Buttons::YesNo);
    }
    if (Retorno != ui::mrYes)
        return;
    MainTable = MTable;
    data::Database &db = bancoDe(MainTable);
    // A transaction that is already open is joined, and the commit or rollback below ends that one
    // too.
    if (!db.inTransaction())
        db.startTransaction();
    try {
        MainTable->remove();
        MainTable->applyUpdates();
        // An exception from the hook undoes the deletion as a database error does, since it runs
        // before the commit.
        if (OnCommit)
            OnCommit(1);
        // Asked again because the hook may have ended the transaction itself.
        if (db.inTransaction())
            db.commit();
    } catch (...) {
        if (db.inTransaction())
            db.rollback();
        MainTable->cancelUpdates();
        throw;
    }
    // Comes after the commit: had the commit failed, the handler above would still need the cached
    // deletion in order to cancel it.
    MainTable->commitUpdates();
}

// Shows the record without putting the query into edit state, so it calls ShowModal directly. The
// save and new buttons and their menu items are off meanwhile.
void TF_DetailGrid5::ConsultaRegistro(data::Query *MTable)
{
    MainTable = MTable;
    ui::SpeedButton *botoes[] = {B_Grava, B_Novo};
    ui::MenuItem *itens[] = {Grava1, Novo1};
    // Taken before anything is disabled, in the same order as the control arrays, because the
    // restoring loop pairs them by index.
    const bool botoesAntes[] = {B_Grava->isEnabled(), B_Novo->isEnabled()};
    const bool itensAntes[] = {Grava1->isEnabled(), Novo1->isEnabled()};
    for (auto *b : botoes)
        b->setEnabled(false);
    for (auto *i : itens)
        i->setEnabled(false);
    // The destructor gives the states back also when ShowModal throws.
    struct Devolve {
        std::function<void()> f;
        ~Devolve() { f(); }
    } devolve{[&] {
        for (int i = 0; i < 2; ++i) {
            botoes[i]->setEnabled(botoesAntes[i]);
            itens[i]->setEnabled(itensAntes[i]);
        }
    }};
    ShowModal();
}

// Either the whole save is committed or the exception reaches the caller with the transaction
// rolled back. Unlike a deletion, a failed save keeps the cached changes, so the user can correct
// them and try again.
void TF_DetailGrid5::Grava()
{
    // A typed text that its field refused is refused again, not lost.
    storePendingEdits();
    data::Database &db = bancoDe(MainTable);
    if (!db.inTransaction())
        db.startTransaction();
    try {
        // The record is expected in edit or insert state; in any other
        // state the post fails like any other step.
        if (!editando(MainTable))
            throw data::DataError(QStringLiteral("O registro não está em edição"));
        MainTable->post();
        MainTable->applyUpdates();
        if (OnCommit)
            OnCommit(0);
        if (db.inTransaction())
            db.commit();
    } catch (...) {
        if (db.inTransaction())
            db.rollback();
        // If the post had succeeded before a later step failed, the record has left edit state; it
        // is opened again for correction. When the post itself failed and the record is still in
        // edit, nothing is done.
        try {
            if (MainTable->isActive() && !MainTable->isEmpty() && !editando(MainTable))
                MainTable->edit();
        } catch (const std::exception &) {
            // The first failure is the one to report.
        }
        // The inner handler has finished by now, so this rethrows the exception of the save and
        // not one from edit().
        throw;
    }
    MainTable->commitUpdates();
}

void TF_DetailGrid5::Novo()
{
    MainTable->append();
}

void TF_DetailGrid5::Altera()
{
    MainTable->edit();
}

// The open edit goes first, then the changes that were already posted to the cache.
void TF_DetailGrid5::Cancela()
{
    if (editando(MainTable))
        MainTable->cancel();
    MainTable->cancelUpdates();
}

// Runs the focused DBEdit's exit handler without the user leaving the field. The handler is
// detached so that taking the focus away does not fire it as well, and it is called once by hand
// afterwards.
void TF_DetailGrid5::ExecutaOnExit()
{
    QWidget *controle = activeControl();
    auto *edit = dynamic_cast<grid::DBEdit *>(controle);
    ui::NotifyEvent saida;
    if (edit) {
        saida = edit->OnExit;
        edit->OnExit.clear();
    }
    // Puts the handler and the focus back, also when the handler throws. The control is held by
    // QPointer because it may be gone by then.
    struct Devolve {
        grid::DBEdit *edit;
        ui::NotifyEvent saida;
        QPointer<QWidget> controle;
        ~Devolve()
        {
            if (edit)
                edit->OnExit = saida;
            if (controle && ui::Control::canFocus(controle))
                controle->setFocus();
        }
    } devolve{edit, saida, controle};
    defocusControl();
    if (edit)
        saida(edit);
}

void TF_DetailGrid5::CliqueTitulo(QObject *Sender, grid::GridColumn &Column)
{
    // The editor's own rule for the WHERE marker line, not the browse window's.
    CliqueTituloGrade(Sender, Column, MarcadoresSQL::RegraWhere::Editor);
}

// Replaces any hooks set earlier with ones that do nothing, so Grava and ExcluiRegistro can call
// OnCommit when no other is given.
void TF_DetailGrid5::FormCreate(QObject *)
{
    OnCommit = [](int) {};
    OnCancel = [] {};
    FirstTabField = activeControl();
}

void TF_DetailGrid5::FormShow(QObject *)
{
    if (FirstTabField && ui::Control::canFocus(FirstTabField))
        FirstTabField->setFocus();
}

void TF_DetailGrid5::RestauraObjetos()
{
    if (SavedObjects.isEmpty())
        return;
    OnShow = SavedObjects.first().OnShow;
    // Starts at 1 because entry 0 describes the window itself, not a control.
    for (int i = 1; i < SavedObjects.size(); ++i) {
        const TSavedObject &s = SavedObjects.at(i);
        // The control was destroyed after it was recorded.
        if (!s.SavedObject)
            continue;
        // The static casts rely on GravaObjetos having cast the same object under the same class
        // name.
        if (s.SavedClass == QLatin1String("TSpeedButton"))
            static_cast<ui::SpeedButton *>(s.SavedObject.data())->setEnabled(s.Enabled);
        else if (s.SavedClass == QLatin1String("TMenuItem"))
            static_cast<ui::MenuItem *>(s.SavedObject.data())->setEnabled(s.Enabled);
        else if (s.SavedClass == QLatin1String("TDBGrid"))
            static_cast<grid::DBGrid *>(s.SavedObject.data())->setReadOnly(s.ReadOnly);
    }
    // With the list empty, a second call returns at once and cannot overwrite later changes of
    // state.
    SavedObjects.clear();
    SaveObjectsNow = false;
}

void TF_DetailGrid5::GravaObjetos()
{
    TSavedObject janela;
    // Must be the first entry: RestauraObjetos and AlteraRegistro read the show handler from
    // there.
    janela.SavedObject = this;
    janela.OnShow = OnShow;
    SavedObjects.append(janela);
    OnShow.clear();
    // By the exact stored class: derived classes and the grid pack's own
    // grids are left alone.
    for (QObject *c : components()) {
        const QString classe = componentClassName(c);
        TSavedObject s;
        s.SavedObject = c;
        s.SavedClass = classe;
        // B_Sair, like Sair1 below, stays as it is, so a locked window can still be closed.
        if (classe == QLatin1String("TSpeedButton") && c != B_Sair) {
            auto *b = static_cast<ui::SpeedButton *>(c);
            s.Enabled = b->isEnabled();
            b->setEnabled(false);
        } else if (classe == QLatin1String("TMenuItem") && c != Sair1) {
            auto *m = static_cast<ui::MenuItem *>(c);
            s.Enabled = m->isEnabled();
            m->setEnabled(false);
        } else if (classe == QLatin1String("TDBGrid")) {
            auto *g = static_cast<grid::DBGrid *>(c);
            s.ReadOnly = g->readOnly();
            g->setReadOnly(true);
        } else {
            continue;
        }
        SavedObjects.append(s);
    }
}

void TF_DetailGrid5::FormActivate(QObject *)
{
    // A window is activated many times while open, for instance after a message box; the flag
    // limits the locking to the first activation after it was set.
    if (!SaveObjectsNow)
        return;
    // States recorded by an earlier read-only view come back first, so that
    // this recording holds the real ones.
    RestauraObjetos();
    GravaObjetos();
    SaveObjectsNow = false;
}

// Decides whether the window may close. Leaving Action as it came lets the close go on;
// CloseAction::None keeps the window open.
void TF_DetailGrid5::FormClose(QObject *, ui::CloseAction &Action)
{
    if (!MainTable)
        return;
    // A new record is asked about unless the user may not insert; a changed
    // one unless the user may not change records.
    const bool inserindo = MainTable->state() == data::DatasetState::Insert;
    if (inserindo ? NO_Insert : NO_Update)
        return;
    // A typed text that its field refuses is unsaved data like any other:
    // the question below decides, once (Yes tries to save and shows the
    // refusal, No drops the text with the record's changes).
    bool recusado = false;
    if (editando(MainTable)) {
        try {
            storePendingEdits();
        } catch (const data::DataError &) {
            recusado = true;
        }
        // Skipped for a refused text, which would be refused again on losing the focus. Otherwise
        // the exit handler runs now, so that any change it makes counts in the test below.
        if (!recusado)
            ExecutaOnExit();
    }
    // A refused text always leads to the question. Without one, a query that does not cache its
    // updates closes unasked, and so does one with neither pending updates nor an altered record.
    if (!recusado && (!MainTable->cachedUpdates() || !(MainTable->updatesPending() || RegistroAlterado(MainTable))))
        return;
    const int resposta = ui::MessageDlg(
        siLang_F_DetailGrid5->string(QStringLiteral("IDS_1"), QStringLiteral("Dados alterados. Deseja gravar o registro?")),
        ui::MsgType::Confirmation, ui::Buttons::YesNoCancel);
    if (resposta == ui::mrYes) {
        try {
            Grava();
        } catch (...) {
            // A failed save is reported here and the window stays open with the data.
            Action = ui::CloseAction::None;
            ui::handleException(this, std::current_exception());
        }
    } else if (resposta == ui::mrNo) {
        Cancela();
    } else {
        Action = ui::CloseAction::None;
    }
}

void TF_DetailGrid5::FormKeyPress(QObject *, QChar &Key)
{
    zorva::grid::applyEnterRule(*this, Key, true);
}

void TF_DetailGrid5::B_NovoClick(QObject *Sender)
{
    if (NO_Insert)
        return;
    // The exit handler may still change the record, so it precedes the save. If the save throws,
    // no new record is started.
    ExecutaOnExit();
    Grava();
    Novo();
    // The show handler is run again for the new record, this time with the button as its sender.
    OnShow(Sender);
}

void TF_DetailGrid5::B_GravaClick(QObject *)
{
    ExecutaOnExit();
    Grava();
    // Not reached when the save throws, so the window stays open.
    Close();
}

void TF_DetailGrid5::B_SairClick(QObject *)
{
    Close();
}

void TF_DetailGrid5::Novo1Click(QObject *)
{
    // The menu items press the buttons instead of repeating their work, so both take the same
    // path.
    B_Novo->click();
}

void TF_DetailGrid5::Grava1Click(QObject *)
{
    B_Grava->click();
}

void TF_DetailGrid5::Sair1Click(QObject *)
{
    B_Sair->click();
}
