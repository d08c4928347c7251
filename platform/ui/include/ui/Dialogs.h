#pragma once

#include <QFlags>
#include <QString>

#include <functional>
#include <memory>

namespace zorva::ui {

enum class MsgType { Warning, Error, Information, Confirmation, Custom };

enum class DialogButton { Yes = 0x1, No = 0x2, Ok = 0x4, Cancel = 0x8 };
Q_DECLARE_FLAGS(ButtonSet, DialogButton)
namespace Buttons {
inline constexpr ButtonSet Ok{DialogButton::Ok};
inline constexpr ButtonSet OkCancel{DialogButton::Ok, DialogButton::Cancel};
inline constexpr ButtonSet YesNo{DialogButton::Yes, DialogButton::No};
inline constexpr ButtonSet YesNoCancel{DialogButton::Yes, DialogButton::No, DialogButton::Cancel};
} // namespace Buttons

// Flags of the platform's MessageBox call.
enum MessageBoxFlags : int {
    MB_OK = 0x0, MB_OKCANCEL = 0x1, MB_YESNOCANCEL = 0x3, MB_YESNO = 0x4,
    MB_ICONERROR = 0x10, MB_ICONQUESTION = 0x20, MB_ICONWARNING = 0x30, MB_ICONINFORMATION = 0x40
};
// Answers of MessageBox (the same numbers as the modal results).
enum MessageBoxResult : int { IDOK = 1, IDCANCEL = 2, IDYES = 6, IDNO = 7 };

// One question to the user.
struct DialogRequest {
    enum Kind { Message, OpenFile, SaveFile };
    Kind kind = Message;
    QString caption;
    QString text;
    MsgType type = MsgType::Information;
    ButtonSet buttons = Buttons::Ok;
    QString filter;      // file dialogs: "Texto (*.txt)|*.txt" or "*.*"
    QString initialDir;
    QString fileName;
};

// Its answer: the button (IDOK, IDYES ...; IDCANCEL for Esc or the close
// box) and, for file dialogs, the chosen file (empty when cancelled).
struct DialogAnswer {
    int result = IDCANCEL;
    QString fileName;
};

// Every message box, confirmation and file dialog of the library goes
// through the installed service; tests install one that answers by script.
class DialogService {
public:
    virtual ~DialogService() = default;
    virtual DialogAnswer ask(const DialogRequest &request) = 0;
};

// Installs a service (null restores the Qt one); returns the previous one.
std::unique_ptr<DialogService> setDialogService(std::unique_ptr<DialogService> service);
DialogService &dialogService();

// The language of the standard dialogs' captions and buttons (1
// Portuguese, 2 Spanish, 3 English), as the translation dispatcher sets it.
void setDialogLanguage(int language);
int dialogLanguage();
// A standard text in the dialog language: a caption of MessageDlg or a button.
QString dialogText(MsgType type);
QString dialogText(DialogButton button);

// The platform's calls.
int MessageDlg(const QString &text, MsgType type, ButtonSet buttons);
int MessageBox(const QString &text, const QString &caption, int flags);
void ShowMessage(const QString &text);
// Open-file dialog; returns the chosen file or an empty text. Without a
// folder of its own it opens in the file dialog folder below.
QString OpenFileDialog(const QString &filter, const QString &initialDir = {}, const QString &title = {});

// Where an open-file dialog without a folder of its own opens: the folder of
// the file last chosen in one, or before any choice the one the host named
// (its folder of supplier files); empty: the current folder.
QString fileDialogFolder();
void setFileDialogFolder(const QString &folder);

} // namespace zorva::ui

Q_DECLARE_OPERATORS_FOR_FLAGS(zorva::ui::ButtonSet)
