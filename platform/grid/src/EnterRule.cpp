/*
 * Turns Enter into movement: to the next column inside a DBGrid, wrapping to the first, otherwise
 * to the form's next control.
 */
#include "grid/EnterRule.h"

#include "grid/DBGrid.h"

#include <ui/Form.h>

#include <QPlainTextEdit>
#include <QTextEdit>

namespace zorva::grid {

void applyEnterRule(ui::Form &form, QChar &key, bool memoKeepsEnter)
{
    if (key != QChar(13))
        return;
    QWidget *active = form.activeControl();
    if (auto *grid = dynamic_cast<DBGrid *>(active)) {
        const int next = grid->selectedIndex() + 1;
        grid->setSelectedIndex(next < grid->fieldCount() ? next : 0);
        return;
    }
    // Returning before the key is cleared leaves Enter to the memo.
    if (memoKeepsEnter && (qobject_cast<QPlainTextEdit *>(active) || qobject_cast<QTextEdit *>(active)))
        return;
    key = QChar();
    form.selectNext(true);
}

} // namespace zorva::grid
