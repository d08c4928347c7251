#pragma once

#include "ui/Control.h"

#include <QCheckBox>

namespace zorva::ui {

// A check box whose click handler runs whenever its state changes: on a
// user click, and when code sets it (as the platform does). Set from code
// through setChecked, the handler runs directly and its exceptions reach
// the caller.
class CheckBox : public QCheckBox, public Control {
public:
    explicit CheckBox(QWidget *parent = nullptr);

    QString caption() const { return text(); }
    void setCaption(const QString &caption);
    void setChecked(bool checked);

private:
    bool m_fromCode = false;
};

} // namespace zorva::ui
