/*
 * Shows messages and file dialogs through one replaceable service. The free functions fill a
 * DialogRequest and pass it to dialogService(), which creates the Qt version on first use unless
 * setDialogService has put another in place. Button labels, message captions and some texts inside
 * the file dialog follow one shared language number. OpenFileDialog also remembers the folder of
 * the last file chosen, as the start for the next request.
 */
#include "ui/Dialogs.h"

#include <lang/LangDispatcher.h>

#include <QApplication>
#include <QDateTime>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>

namespace zorva::ui {

namespace {

// Declared early because FileDialogTexts uses both before they are defined.
QString pick(const char *portuguese, const char *spanish, const char *english);
int &language();

// What Qt's file dialog shows in English whatever its translation: the type
// of a folder, and the modification time in the system's locale. Both
// follow the dialog language.
class FileDialogTexts : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex &index, int role) const override
    {
        const auto *files = qobject_cast<const QFileSystemModel *>(sourceModel());
        if (role != Qt::DisplayRole || !files || !index.isValid())
            return QIdentityProxyModel::data(index, role);
        // isDir() and lastModified() take the file model's own indexes, not those of the proxy.
        const QModelIndex source = mapToSource(index);
        switch (index.column()) {
        // In QFileSystemModel column 2 is the type and column 3 the modification date. Entries
        // other than folders keep Qt's type text.
        case 2:
            if (files->isDir(source))
                return pick("Pasta", "Carpeta", "Folder");
            break;
        case 3:
            return lang::LangDispatcher::localeOf(language()).toString(files->lastModified(source), QLocale::ShortFormat);
        default:
            break;
        }
        return QIdentityProxyModel::data(index, role);
    }
};

// The Qt dialogs, for real use.
class QtDialogService : public DialogService {
public:
    DialogAnswer ask(const DialogRequest &request) override
    {
        DialogAnswer answer;
        if (request.kind != DialogRequest::Message) {
            // The platform's filter "Text|*.txt|All|*.*" becomes Qt's "Text (*.txt);;All (*.*)".
            QStringList parts = request.filter.split(QLatin1Char('|'));
            QStringList filters;
            // A filter without a bar, the empty one included, goes to Qt unchanged.
            if (parts.size() == 1)
                filters.append(parts.first());
            // Takes pairs of text and pattern: "Data|*.csv;*.txt" gives "Data (*.csv *.txt)",
            // since Qt separates patterns by spaces. A last text without a pattern is dropped.
            for (int i = 0; i + 1 < parts.size(); i += 2)
                filters.append(QStringLiteral("%1 (%2)").arg(parts[i], QString(parts[i + 1]).replace(QLatin1Char(';'), QLatin1Char(' '))));
            const QString filter = filters.join(QStringLiteral(";;"));
            QFileDialog dialog(QApplication::activeWindow(), request.caption, request.initialDir, filter);
            if (request.kind == DialogRequest::OpenFile) {
                dialog.setFileMode(QFileDialog::ExistingFile);
            } else {
                dialog.setAcceptMode(QFileDialog::AcceptSave);
                dialog.setFileMode(QFileDialog::AnyFile);
            }
            // The dialog is the parent and so deletes the proxy.
            dialog.setProxyModel(new FileDialogTexts(&dialog));
            if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
                answer.fileName = dialog.selectedFiles().constFirst();
            // The result follows from the file name, so IDOK comes with a name that is not empty.
            answer.result = answer.fileName.isEmpty() ? IDCANCEL : IDOK;
            return answer;
        }
        QMessageBox box(QApplication::activeWindow());
        box.setWindowTitle(request.caption);
        // Carriage returns serve as line breaks in the text, so "A\rB" shows as two lines.
        box.setText(QString(request.text).replace(QLatin1Char('\r'), QLatin1Char('\n')));
        switch (request.type) {
        case MsgType::Warning: box.setIcon(QMessageBox::Warning); break;
        case MsgType::Error: box.setIcon(QMessageBox::Critical); break;
        case MsgType::Information: box.setIcon(QMessageBox::Information); break;
        case MsgType::Confirmation: box.setIcon(QMessageBox::Question); break;
        case MsgType::Custom: break;
        }
        struct Choice { DialogButton button; QMessageBox::StandardButton standard; int result; };
        static const Choice choices[] = {
            {DialogButton::Yes, QMessageBox::Yes, IDYES}, {DialogButton::No, QMessageBox::No, IDNO},
            {DialogButton::Ok, QMessageBox::Ok, IDOK}, {DialogButton::Cancel, QMessageBox::Cancel, IDCANCEL}};
        QHash<QAbstractButton *, int> results;
        for (const Choice &c : choices)
            if (request.buttons.testFlag(c.button)) {
                QPushButton *b = box.addButton(c.standard);
                // Replaces Qt's label by one in the dialog language; the button keeps its standard
                // role.
                b->setText(dialogText(c.button));
                results.insert(b, c.result);
            }
        box.exec();
        // The fallback covers a box closed with no button clicked, or a button not in the table,
        // such as the OK that QMessageBox adds when the request has no buttons.
        answer.result = results.value(box.clickedButton(), IDCANCEL);
        return answer;
    }
};

// Null until a service is set or first asked for.
std::unique_ptr<DialogService> &current()
{
    static std::unique_ptr<DialogService> service;
    return service;
}

int &language()
{
    static int current = 1;
    return current;
}

QString pick(const char *portuguese, const char *spanish, const char *english)
{
    // Language 1 is Portuguese, 2 Spanish and 3 English, so 2 picks texts[1].
    const char *texts[] = {portuguese, spanish, english};
    return QString::fromUtf8(texts[qBound(1, language(), 3) - 1]);
}

QString &folder()
{
    static QString current;
    return current;
}

} // namespace

void setDialogLanguage(int lang)
{
    // Values out of range fall back to 1: 4 gives 1 here, while the bound in pick would turn it
    // into 3.
    language() = lang >= 1 && lang <= 3 ? lang : 1;
}

int dialogLanguage()
{
    return language();
}

QString dialogText(MsgType type)
{
    switch (type) {
    case MsgType::Warning: return pick("Aviso", "Advertencia", "Warning");
    case MsgType::Error: return pick("Erro", "Error", "Error");
    case MsgType::Information: return pick("Informação", "Información", "Information");
    case MsgType::Confirmation: return pick("Confirmação", "Confirmación", "Confirm");
    case MsgType::Custom: break;
    }
    // Custom has no caption of its own and shows the application name.
    return QApplication::applicationName();
}

QString dialogText(DialogButton button)
{
    switch (button) {
    case DialogButton::Yes: return pick("&Sim", "&Sí", "&Yes");
    case DialogButton::No: return pick("&Não", "&No", "&No");
    case DialogButton::Ok: return QStringLiteral("OK");
    case DialogButton::Cancel: return pick("Cancelar", "Cancelar", "Cancel");
    }
    return {};
}

// Returns the service in use before, null if there was none, so the caller can put it back.
// Passing null brings the Qt dialogs back on the next request.
std::unique_ptr<DialogService> setDialogService(std::unique_ptr<DialogService> service)
{
    std::unique_ptr<DialogService> previous = std::move(current());
    current() = std::move(service);
    return previous;
}

DialogService &dialogService()
{
    if (!current())
        current() = std::make_unique<QtDialogService>();
    return *current();
}

int MessageDlg(const QString &text, MsgType type, ButtonSet buttons)
{
    DialogRequest request;
    request.caption = dialogText(type);
    request.text = text;
    request.type = type;
    request.buttons = buttons;
    return dialogService().ask(request).result;
}

int MessageBox(const QString &text, const QString &caption, int flags)
{
    DialogRequest request;
    request.caption = caption;
    request.text = text;
    // The low four bits choose the buttons and the next four the icon, so MB_YESNO |
    // MB_ICONQUESTION gives YesNo and Confirmation. Unlisted values give a single OK and the type
    // Custom; higher bits are ignored.
    switch (flags & 0xF) {
    case MB_OKCANCEL: request.buttons = Buttons::OkCancel; break;
    case MB_YESNOCANCEL: request.buttons = Buttons::YesNoCancel; break;
    case MB_YESNO: request.buttons = Buttons::YesNo; break;
    default: request.buttons = Buttons::Ok; break;
    }
    switch (flags & 0xF0) {
    case MB_ICONERROR: request.type = MsgType::Error; break;
    case MB_ICONQUESTION: request.type = MsgType::Confirmation; break;
    case MB_ICONWARNING: request.type = MsgType::Warning; break;
    case MB_ICONINFORMATION: request.type = MsgType::Information; break;
    default: request.type = MsgType::Custom; break;
    }
    return dialogService().ask(request).result;
}

void ShowMessage(const QString &text)
{
    MessageDlg(text, MsgType::Custom, Buttons::Ok);
}

QString OpenFileDialog(const QString &filter, const QString &initialDir, const QString &title)
{
    DialogRequest request;
    request.kind = DialogRequest::OpenFile;
    request.caption = title.isEmpty() ? QStringLiteral("Abrir") : title;
    request.filter = filter;
    // A folder given by the caller wins over the remembered one.
    request.initialDir = initialDir.isEmpty() ? fileDialogFolder() : initialDir;
    const DialogAnswer answer = dialogService().ask(request);
    if (answer.result != IDOK || answer.fileName.isEmpty())
        return QString();
    setFileDialogFolder(QFileInfo(answer.fileName).absolutePath());
    return answer.fileName;
}

QString fileDialogFolder()
{
    return folder();
}

void setFileDialogFolder(const QString &path)
{
    folder() = path;
}

} // namespace zorva::ui
