#pragma once

#include "ui/Control.h"

#include <QLabel>

namespace zorva::ui {

// A static text; "&" marks the accelerator as in button captions. With a
// focus control (the buddy) Alt+letter takes the focus there, unless the
// window gave the letter to another control: then the letter shows plain.
class Label : public QLabel, public Control {
public:
    explicit Label(QWidget *parent = nullptr);

    QString caption() const { return m_caption; }
    void setCaption(const QString &caption);
    bool acceleratorActive() const { return m_acceleratorActive; }
    void setAcceleratorActive(bool active);

private:
    void showCaption();

    QString m_caption;
    bool m_acceleratorActive = true;
};

} // namespace zorva::ui
