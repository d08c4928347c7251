#pragma once

#include <QLayout>
#include <QList>

namespace zorva::ui {

enum class Align { None, Top, Bottom, Left, Right, Client };

// The platform's alignment: the children aligned top, then bottom, left,
// right and client take the edges of what is left, each in creation order;
// children without alignment keep their own geometry. Hidden children take
// no room.
class AlignLayout : public QLayout {
public:
    explicit AlignLayout(QWidget *parent);
    ~AlignLayout() override;

    static void setAlign(QWidget *widget, Align align);
    static Align align(const QWidget *widget);
    // Re-runs the layout of the widget's parent (after code moved or
    // resized an aligned child).
    static void realign(QWidget *parent);

    void addItem(QLayoutItem *item) override;
    QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int index) override;
    int count() const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect &rect) override;

protected:
    virtual void arrange(const QRect &rect);
    QList<QLayoutItem *> m_items;
};

} // namespace zorva::ui
