#pragma once

#include "ui/Control.h"

#include <QComboBox>

namespace zorva::ui {

// A combo box: a drop-down list (choice only) or editable. OnChange runs on
// the user's choice or typing; with `changeOnAnyChange` (the grid pack's
// editor) also when code changes the index.
class ComboBox : public QComboBox, public Control {
public:
    explicit ComboBox(QWidget *parent = nullptr, bool changeOnAnyChange = false);

    int itemIndex() const { return currentIndex(); }
    void setItemIndex(int index) { setCurrentIndex(index); }
    QString text() const { return currentText(); }
    void setText(const QString &text);

    NotifyEvent OnChange;
};

} // namespace zorva::ui
