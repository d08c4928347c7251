#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QWidget;

namespace zorva::ui {

// The letter that "&" marks in a caption, upper case ("&&" is a plain "&");
// a null QChar when there is none.
QChar acceleratorOf(const QString &caption);

// One control's claim on Alt+letter in its window: a button (push, speed,
// check or radio button) acts on it; a label with a focus control takes the
// focus there.
struct AcceleratorClaim {
    QString name;
    QChar letter;
    bool button = false;
    int tabPosition = 0; // a label's: its focus control's place in tab order
};

// The claims of one window that hold their letter: a button's holds over a
// label's; of labels on one letter, the one whose control comes first in
// tab order. Two buttons on one letter both hold, which leaves the key
// ambiguous: each such clash is added to `clashes` as "A/B: &X".
QList<AcceleratorClaim> settleAccelerators(const QList<AcceleratorClaim> &claims, QStringList *clashes = nullptr);

// A caption of `control` changed: its window settles its accelerators again
// (a window still loading does so once it is loaded).
void acceleratorChanged(QWidget *control);

} // namespace zorva::ui
