#include "ui/Label.h"

namespace zorva::ui {

Label::Label(QWidget *parent) : QLabel(parent)
{
}

void Label::setCaption(const QString &caption)
{
    m_caption = caption;
    // Without a focus control Qt would show the "&"; the accelerator only
    // matters with one.
    if (buddy()) {
        setText(caption);
    } else {
        QString shown = caption;
        shown.replace(QLatin1String("&&"), QStringLiteral("\x01")).remove(QLatin1Char('&')).replace(QChar(1), QLatin1Char('&'));
        setText(shown);
    }
}

} // namespace zorva::ui
