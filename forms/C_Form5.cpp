#include "C_Form5.h"

#include <grid/DBGrid.h>

#include <QPlainTextEdit>
#include <QTextEdit>

TF_Single_Form5::TF_Single_Form5(QWidget *owner) : TF_Global_Form5(owner)
{
}

const zorva::ui::OwnerClass &TF_Single_Form5::staticClass()
{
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

void TF_Single_Form5::FormShow(QObject *)
{
}

void TF_Single_Form5::FormDestroy(QObject *)
{
}

void TF_Single_Form5::FormKeyPress(QObject *, QChar &Key)
{
    if (Key != QChar(13))
        return;
    QWidget *active = activeControl();
    if (auto *grid = dynamic_cast<zorva::grid::DBGrid *>(active)) {
        // The column moves right and wraps; the grid gets the Enter too.
        const int next = grid->selectedIndex() + 1;
        grid->setSelectedIndex(next < grid->fieldCount() ? next : 0);
        return;
    }
    if (qobject_cast<QPlainTextEdit *>(active) || qobject_cast<QTextEdit *>(active))
        return;
    Key = QChar();
    selectNext(true);
}
