/*
 * Forwards each question or message of an operation to the matching ui dialog call.
 */
#include "DialogoJanela.h"

#include <ui/Dialogs.h>

namespace zorva::productimport {

void DialogoJanela::erro(const QString &texto)
{
    ui::MessageBox(texto, QStringLiteral("Erro"), ui::MB_OK | ui::MB_ICONERROR);
}

void DialogoJanela::aviso(const QString &texto)
{
    ui::MessageDlg(texto, ui::MsgType::Warning, ui::Buttons::Ok);
}

// Any answer other than Yes, whatever it is, counts as false.
bool DialogoJanela::confirma(const QString &texto)
{
    return ui::MessageDlg(texto, ui::MsgType::Confirmation, ui::Buttons::YesNo) == ui::IDYES;
}

} // namespace zorva::productimport
