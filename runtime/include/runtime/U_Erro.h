#pragma once

#include <ui/Form.h>
#include <ui/OwnerClass.h>

#include <QString>

#include <exception>

namespace zorva::ui {
class Image;
class Memo;
class MenuItem;
class PopupMenu;
class SpeedButton;
} // namespace zorva::ui

// The error window: where every failure that no window handles ends. It
// keeps the technical message, shows the database's translation of it and
// lets the user copy both. A failure carrying "CTB_ONLINE" records and
// lists the session's accounting inconsistencies instead.
class TF_Erro : public zorva::ui::Form {
    ZORVA_OWNER_CLASS(TF_Erro)
public:
    explicit TF_Erro(QWidget *owner = nullptr);

    zorva::ui::Image *Image1 = nullptr;
    zorva::ui::Image *Image2 = nullptr;
    zorva::ui::Memo *Memo1 = nullptr;
    zorva::ui::SpeedButton *SpeedButton1 = nullptr;
    zorva::ui::PopupMenu *PopupMenu1 = nullptr;
    zorva::ui::MenuItem *Copiarinformaestcnicas1 = nullptr;
    zorva::ui::MenuItem *Fechar1 = nullptr;

    // The technical message of the last error shown.
    QString sMensagemTecnica;

    // The application's exception handler.
    void Translate(QObject *Sender, const std::exception &E);

    void SpeedButton1Click(QObject *Sender);
    void Copiarinformaestcnicas1Click(QObject *Sender);

    // The text "Copiar informações técnicas" puts on the clipboard.
    QString textoInformacoesTecnicas() const;
    // The message of an exception as the error window keeps it.
    static QString mensagemDe(const std::exception &E);

private:
    void mostraMensagemTraduzida(const QString &mensagem);
    // Returns true when inconsistencies were shown.
    bool mostraInconsistenciasContabeis();
};

// The one error window, made by the main block and freed by LibExit.
extern TF_Erro *F_Erro;
