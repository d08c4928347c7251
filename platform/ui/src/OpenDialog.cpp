/*
 * Asks for a file and keeps the choice in fileName; an empty answer returns false and leaves the
 * old name.
 */
#include "ui/OpenDialog.h"

#include "ui/Dialogs.h"

namespace zorva::ui {

bool OpenDialog::Execute()
{
    const QString chosen = OpenFileDialog(filter, initialDir, title);
    if (chosen.isEmpty())
        return false;
    fileName = chosen;
    return true;
}

} // namespace zorva::ui
