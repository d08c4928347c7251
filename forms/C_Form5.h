#pragma once

#include "C_Global_Form5.h"

#include <ui/MenuItem.h>
#include <ui/PopupMenu.h>
#include <ui/SpeedButton.h>

// The single window: "&Sair" and Esc close it, Enter moves to the next field.
// A derived window replaces a handler by declaring one of the same name and
// registering it in its own class table; it calls this one first.
class TF_Single_Form5 : public TF_Global_Form5 {
    ZORVA_OWNER_CLASS(TF_Single_Form5)
public:
    explicit TF_Single_Form5(QWidget *owner = nullptr);

    zorva::ui::SpeedButton *B_Sair = nullptr;
    zorva::ui::PopupMenu *PopupMenu3 = nullptr;
    zorva::ui::MenuItem *Sair1 = nullptr;

    void B_SairClick(QObject *Sender);
    void Sair1Click(QObject *Sender);
    void FormCreate(QObject *Sender);
    void FormShow(QObject *Sender);
    void FormDestroy(QObject *Sender);
    void FormKeyPress(QObject *Sender, QChar &Key);
};
