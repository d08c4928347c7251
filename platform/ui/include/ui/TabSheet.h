#pragma once

#include "ui/Control.h"

#include <QWidget>

namespace zorva::ui {

// One page of a page control; its children follow the align layout.
class TabSheet : public QWidget, public Control {
public:
    explicit TabSheet(QWidget *parent = nullptr);

    QString caption() const { return m_caption; }
    void setCaption(const QString &caption);

private:
    QString m_caption;
};

} // namespace zorva::ui
