#pragma once

#include <QChar>

namespace zorva::ui {
class Form;
}

namespace zorva::grid {

// The Enter rule of the framework's windows, for their key-press handlers:
// a key other than Enter is left alone. Enter in a data grid (DBGrid or
// derived) moves its selected column one to the right, from the last back
// to the first, and the grid still gets the key. Enter in a multi-line box
// stays there when `memoKeepsEnter`. Any other Enter is swallowed and the
// focus moves to the next control in tab order (wrapping round), so a grid
// of the pack's own kind lets the focus leave.
void applyEnterRule(ui::Form &form, QChar &key, bool memoKeepsEnter);

} // namespace zorva::grid
