#pragma once

#include "ui/Control.h"

#include <QFrame>

namespace zorva::ui {

// A container with an optional caption drawn in its middle; its children
// follow the align layout.
class Panel : public QFrame, public Control {
public:
    enum Bevel { None, Lowered, Raised };
    explicit Panel(QWidget *parent = nullptr);

    QString caption() const { return m_caption; }
    void setCaption(const QString &caption);
    void setBevelOuter(Bevel bevel);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_caption;
};

} // namespace zorva::ui
