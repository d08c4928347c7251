/*
 * Gives the single window its closing, start-up and key handling on top of the base layout; the
 * menu item goes through the button, whose handler here closes the window.
 */
#include "C_Form5.h"

#include <grid/EnterRule.h>

TF_Single_Form5::TF_Single_Form5(QWidget *owner) : TF_Global_Form5(owner)
{
}

const zorva::ui::OwnerClass &TF_Single_Form5::staticClass()
{
    // The base table is passed in so that the layout fields declared by TF_Global_Form5 are
    // covered too.
    static const zorva::ui::OwnerClass cls =
        zorva::ui::OwnerClass::define<TF_Single_Form5>("TF_Single_Form5", &TF_Global_Form5::staticClass())
            .handler("B_SairClick", &TF_Single_Form5::B_SairClick)
            .handler("Sair1Click", &TF_Single_Form5::Sair1Click)
            .handler("FormCreate", &TF_Single_Form5::FormCreate)
            .handler("FormShow", &TF_Single_Form5::FormShow)
            .handler("FormDestroy", &TF_Single_Form5::FormDestroy)
            .handler("FormKeyPress", &TF_Single_Form5::FormKeyPress)
            .field("B_Sair", &TF_Single_Form5::B_Sair)
            .field("PopupMenu3", &TF_Single_Form5::PopupMenu3)
            .field("Sair1", &TF_Single_Form5::Sair1);
    return cls;
}

void TF_Single_Form5::B_SairClick(QObject *)
{
    Close();
}

void TF_Single_Form5::Sair1Click(QObject *)
{
    // Through the button, so that a handler a derived window binds to it runs too.
    B_Sair->click();
}

void TF_Single_Form5::FormCreate(QObject *)
{
    zorva::ui::processMessages();
}

// Empty but registered, so that a derived window can call it first, just as it does with
// FormCreate.
void TF_Single_Form5::FormShow(QObject *)
{
}

void TF_Single_Form5::FormDestroy(QObject *)
{
}

void TF_Single_Form5::FormKeyPress(QObject *, QChar &Key)
{
    zorva::grid::applyEnterRule(*this, Key, true);
}
