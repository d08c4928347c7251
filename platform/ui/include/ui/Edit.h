#pragma once

#include "ui/Control.h"

#include <QLineEdit>

namespace zorva::ui {

// A one-line text box; with upper-case input every typed letter is upper case.
class Edit : public QLineEdit, public Control {
public:
    explicit Edit(QWidget *parent = nullptr);

    void setUpperCase(bool on) { m_upperCase = on; }
    bool upperCase() const { return m_upperCase; }

    NotifyEvent OnChange;

private:
    bool m_upperCase = false;
};

} // namespace zorva::ui
