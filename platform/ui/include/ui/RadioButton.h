#pragma once

#include "ui/Control.h"

#include <QRadioButton>

namespace zorva::ui {

// A radio button; like the check box, setting it from code runs its click handler.
class RadioButton : public QRadioButton, public Control {
public:
    explicit RadioButton(QWidget *parent = nullptr);

    QString caption() const { return text(); }
    void setCaption(const QString &caption);
    void setChecked(bool checked);

private:
    bool m_fromCode = false;
};

} // namespace zorva::ui
