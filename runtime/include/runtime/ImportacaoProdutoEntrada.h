#pragma once

#include <QDateTime>
#include <QPointer>
#include <QWidget>

#include <functional>

namespace zorva::ui {
class Form;
}

// How the library opens the product-import list window (TF_ImportacaoProduto)
// for the export Ex_F_ImportacaoProduto.

// Creates a new list window owned by `owner`. The start-up list registers
// TF_ImportacaoProduto.
using ImportacaoProdutoWindowClass = std::function<zorva::ui::Form *(QWidget *owner)>;
void RegistraJanelaImportacaoProduto(ImportacaoProdutoWindowClass windowClass);
bool JanelaImportacaoProdutoRegistrada();

// The list window of the last Ex_F_ImportacaoProduto call; null once that
// window is gone.
extern QPointer<zorva::ui::Form> F_ImportacaoProduto;

// The clocks of the clock check: the database server's is DataServidor; the
// local one is the computer's, replaceable for tests (an empty function
// restores the computer's clock).
void DefineRelogioLocal(std::function<QDateTime()> relogio);

// Largest difference between the server's and the local clock for a modal
// showing: 0.125 day.
inline constexpr qint64 ToleranciaRelogioMs = 3LL * 60 * 60 * 1000;

// Reads the server clock, then the local clock. Modal: when they differ by
// more than 0.125 day warns "Data/hora do servidor é muito diferente do
// computador local." and does not show the window, otherwise shows it
// modally; the window is freed either way. Modeless: shows the window and
// returns; it lives until LibExit (closing it hides it). When anything
// fails before the window is shown, the window is freed and the failure
// goes to the caller.
void MostraImportacaoProduto(zorva::ui::Form *Form, bool Modal);

// Creates a list window (F_ImportacaoProduto) and shows it.
void AbreImportacaoProduto(bool Modal);

// Frees every list window still open (LibExit, before the shared windows go).
void LiberaJanelasImportacaoProduto();
