#pragma once

#include "ui/Control.h"

#include <QLabel>

namespace zorva::ui {

// A static text; "&" marks the accelerator as in button captions.
class Label : public QLabel, public Control {
public:
    explicit Label(QWidget *parent = nullptr);

    QString caption() const { return m_caption; }
    void setCaption(const QString &caption);

private:
    QString m_caption;
};

} // namespace zorva::ui
