#include "ui/Label.h"

#include "ui/Accelerators.h"

namespace zorva::ui {

Label::Label(QWidget *parent) : QLabel(parent)
{
    // The text starts at the label's top, as the platform draws it: a
    // control placed just below sees the whole text and its underline.
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void Label::setCaption(const QString &caption)
{
    m_caption = caption;
    showCaption();
    acceleratorChanged(this);
}

void Label::setAcceleratorActive(bool active)
{
    if (active == m_acceleratorActive)
        return;
    m_acceleratorActive = active;
    showCaption();
}

void Label::showCaption()
{
    // The "&" marks (and underlines) the letter only where Alt+letter works:
    // with a focus control, and unless another control holds the letter.
    if (buddy() && m_acceleratorActive) {
        setText(m_caption);
    } else {
        QString shown = m_caption;
        shown.replace(QLatin1String("&&"), QStringLiteral("\x01")).remove(QLatin1Char('&')).replace(QChar(1), QLatin1Char('&'));
        setText(shown);
    }
}

} // namespace zorva::ui
