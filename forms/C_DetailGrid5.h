#pragma once

#include <ui/Event.h>
#include <ui/Form.h>

#include <QList>
#include <QPointer>
#include <QString>

#include <functional>

namespace zorva::data {
class Query;
}
namespace zorva::grid {
class GridColumn;
}
namespace zorva::lang {
class LangTexts;
}
namespace zorva::ui {
class MenuItem;
class PopupMenu;
class SpeedButton;
} // namespace zorva::ui

// One control recorded by the read-only view (entry 0 keeps the window's
// show handler).
struct TSavedObject {
    QPointer<QObject> SavedObject;
    QString SavedClass;
    bool Enabled = false;
    bool ReadOnly = false;
    zorva::ui::NotifyEvent OnShow;
};

// The base of the modal editors of a browse window's record. It borrows the
// browse window's main query, puts it into insert or edit state, shows
// itself modally and saves with the cached updates inside one database
// transaction; it deletes the current record, asks before losing changes,
// and turns read-only when the user may not change records.
class TF_DetailGrid5 : public zorva::ui::Form {
    ZORVA_OWNER_CLASS(TF_DetailGrid5)
public:
    explicit TF_DetailGrid5(QWidget *owner = nullptr);
    ~TF_DetailGrid5() override;

    zorva::ui::SpeedButton *B_Novo = nullptr;
    zorva::ui::SpeedButton *B_Grava = nullptr;
    zorva::ui::SpeedButton *B_Sair = nullptr;
    zorva::ui::PopupMenu *PopupMenu1 = nullptr;
    zorva::ui::MenuItem *Novo1 = nullptr;
    zorva::ui::MenuItem *Grava1 = nullptr;
    zorva::ui::MenuItem *Sair1 = nullptr;
    zorva::ui::PopupMenu *PopupMenu2 = nullptr;
    zorva::lang::LangTexts *siLang_F_DetailGrid5 = nullptr;

    // The borrowed query of the calling browse window.
    zorva::data::Query *MainTable = nullptr;
    QWidget *FirstTabField = nullptr;
    // Runs inside the save (0) or delete (1) transaction, before the commit.
    std::function<void(int)> OnCommit;
    std::function<void()> OnCancel;
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;

    // Called by the browse window. `Retorno` is the answer to use when
    // `Pergunta` is false (6: Yes).
    void NovoRegistro(zorva::data::Query *MTable);
    void AlteraRegistro(zorva::data::Query *MTable);
    void ExcluiRegistro(zorva::data::Query *MTable, bool Pergunta, int Retorno);
    void ConsultaRegistro(zorva::data::Query *MTable);

    void Grava();
    void Novo();
    void Altera();
    void Cancela();
    void ExecutaOnExit();
    void CliqueTitulo(QObject *Sender, zorva::grid::GridColumn &Column);

    void FormCreate(QObject *Sender);
    void FormShow(QObject *Sender);
    void FormActivate(QObject *Sender);
    void FormClose(QObject *Sender, zorva::ui::CloseAction &Action);
    void FormKeyPress(QObject *Sender, QChar &Key);
    void B_NovoClick(QObject *Sender);
    void B_GravaClick(QObject *Sender);
    void B_SairClick(QObject *Sender);
    void Novo1Click(QObject *Sender);
    void Grava1Click(QObject *Sender);
    void Sair1Click(QObject *Sender);

protected:
    // The read-only view: the next activation records and locks the controls.
    bool SaveObjectsNow = false;
    QList<TSavedObject> SavedObjects;

private:
    void LeDireitosUsuario();
    void RestauraObjetos();
    void GravaObjetos();
    void AplicaDireitoInsercao();
    void MostraModal();
};
