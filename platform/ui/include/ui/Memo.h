#pragma once

#include "ui/Control.h"

#include <QPlainTextEdit>

namespace zorva::ui {

// A multi-line text box; Enter starts a new line.
class Memo : public QPlainTextEdit, public Control {
public:
    explicit Memo(QWidget *parent = nullptr);

    QString text() const { return toPlainText(); }
    void setText(const QString &text) { setPlainText(text); }
    QStringList lines() const;

    NotifyEvent OnChange;
};

} // namespace zorva::ui
