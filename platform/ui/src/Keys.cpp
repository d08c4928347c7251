/*
 * Translates Qt keys into virtual key codes and shortcuts to and from text such as Ctrl+F5. Key
 * presses and parsed text end up in the same ShortCut form, a code plus Ctrl, Alt and Shift, so
 * the two can be compared directly. A key of 0 means there is none.
 */
#include "ui/Keys.h"

#include <QHash>
#include <QKeyEvent>

namespace zorva::ui {

namespace {

// Order matters where a code has two names: reading accepts both, but toText() writes the first,
// so Insert comes back as Ins.
struct KeyName {
    const char *name;
    int vk;
};

// Names as the platform writes shortcuts.
const KeyName keyNames[] = {
    {"Esc", VK_ESCAPE}, {"Enter", VK_RETURN}, {"Ins", VK_INSERT}, {"Insert", VK_INSERT},
    {"Del", VK_DELETE}, {"Delete", VK_DELETE}, {"BkSp", VK_BACK}, {"Tab", VK_TAB},
    {"Space", VK_SPACE}, {"PgUp", VK_PRIOR}, {"PgDn", VK_NEXT}, {"End", VK_END}, {"Home", VK_HOME},
    {"Left", VK_LEFT}, {"Up", VK_UP}, {"Right", VK_RIGHT}, {"Down", VK_DOWN},
};

// Several Qt keys may share one code: Return and Enter do, as do Tab and Backtab, which then
// differ by Shift.
struct QtKey {
    int qt;
    int vk;
};

const QtKey qtKeys[] = {
    {Qt::Key_Backspace, VK_BACK}, {Qt::Key_Tab, VK_TAB}, {Qt::Key_Backtab, VK_TAB},
    {Qt::Key_Return, VK_RETURN}, {Qt::Key_Enter, VK_RETURN}, {Qt::Key_Escape, VK_ESCAPE},
    {Qt::Key_Space, VK_SPACE}, {Qt::Key_PageUp, VK_PRIOR}, {Qt::Key_PageDown, VK_NEXT},
    {Qt::Key_End, VK_END}, {Qt::Key_Home, VK_HOME}, {Qt::Key_Left, VK_LEFT}, {Qt::Key_Up, VK_UP},
    {Qt::Key_Right, VK_RIGHT}, {Qt::Key_Down, VK_DOWN}, {Qt::Key_Insert, VK_INSERT},
    {Qt::Key_Delete, VK_DELETE},
};

} // namespace

int virtualKey(int qtKey)
{
    for (const QtKey &k : qtKeys)
        if (k.qt == qtKey)
            return k.vk;
    // F5 lies 4 after F1 in both numberings and so becomes VK_F1 + 4.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12)
        return VK_F1 + (qtKey - Qt::Key_F1);
    if ((qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) || (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z))
        return qtKey; // the platform uses the ASCII codes of digits and upper-case letters
    return 0;
}

ShortCut shortCutOf(const QKeyEvent &event)
{
    ShortCut s;
    s.key = virtualKey(event.key());
    // Other flags are dropped, among them the keypad one, so a digit typed on the keypad matches
    // the same digit in the main row.
    s.modifiers = event.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    return s;
}

// Blank text is valid and gives an empty shortcut. An unknown modifier clears ok but the rest is
// still read; an unknown key clears ok and gives an empty shortcut. For "ctrl+f5", the last part
// is the key and "5" gives VK_F1 + 4, with Control set.
ShortCut ShortCut::fromText(const QString &text, bool *ok)
{
    ShortCut s;
    if (ok)
        *ok = true;
    if (text.trimmed().isEmpty())
        return s;
    QStringList parts = text.split(QLatin1Char('+'));
    // A plus sign cannot be the key: "Ctrl++" ends in an empty part and is refused.
    const QString keyPart = parts.takeLast().trimmed();
    for (const QString &p : parts) {
        const QString m = p.trimmed();
        if (m.compare(QLatin1String("Ctrl"), Qt::CaseInsensitive) == 0)
            s.modifiers |= Qt::ControlModifier;
        else if (m.compare(QLatin1String("Alt"), Qt::CaseInsensitive) == 0)
            s.modifiers |= Qt::AltModifier;
        else if (m.compare(QLatin1String("Shift"), Qt::CaseInsensitive) == 0)
            s.modifiers |= Qt::ShiftModifier;
        else if (ok)
            *ok = false;
    }
    for (const KeyName &k : keyNames)
        if (keyPart.compare(QLatin1String(k.name), Qt::CaseInsensitive) == 0)
            s.key = k.vk;
    // Needs two characters, so a plain F is left to the single-letter case below; F13 matches
    // neither and is refused.
    if (!s.key && keyPart.size() >= 2 && keyPart[0].toUpper() == QLatin1Char('F')) {
        bool number = false;
        const int n = keyPart.mid(1).toInt(&number);
        if (number && n >= 1 && n <= 12)
            s.key = VK_F1 + n - 1;
    }
    // Only ASCII counts, since only there do character and key code agree; upper case makes "a"
    // and "A" the same key.
    if (!s.key && keyPart.size() == 1 && keyPart[0].isLetterOrNumber() && keyPart[0].unicode() < 128)
        s.key = keyPart[0].toUpper().unicode();
    if (!s.key) {
        if (ok)
            *ok = false;
        return {};
    }
    return s;
}

// Modifiers come out in a fixed order, so "shift+ctrl+del" is written back as Ctrl+Shift+Del.
QString ShortCut::toText() const
{
    if (!key)
        return {};
    QString text;
    if (modifiers & Qt::ControlModifier)
        text += QStringLiteral("Ctrl+");
    if (modifiers & Qt::AltModifier)
        text += QStringLiteral("Alt+");
    if (modifiers & Qt::ShiftModifier)
        text += QStringLiteral("Shift+");
    if (key >= VK_F1 && key <= VK_F12)
        return text + QStringLiteral("F%1").arg(key - VK_F1 + 1);
    for (const KeyName &k : keyNames)
        if (k.vk == key)
            return text + QLatin1String(k.name);
    // For digits and letters the code is the character itself.
    return text + QChar(key);
}

} // namespace zorva::ui
