#pragma once
// What the slip output asks of the machine it runs on: the clock, the
// temporary folder, the installed printers, and the preview and printing of
// a slip. Tests replace it to answer without a screen or a printer.

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace zorva::report {
class Report;
}

class TkxAmbienteBoleto
{
public:
    virtual ~TkxAmbienteBoleto();

    virtual QDateTime Agora() const;
    // The user's temporary folder: an absolute folder where a file can be
    // written (TMPDIR, else /tmp), or, when there is none, the absolute path
    // of the folder asked for.
    virtual QString PastaTemporaria() const;
    // The installed printers, in the platform's order.
    virtual QStringList Impressoras() const;
    // Shows the report in the library's modal preview window; returns when
    // the window closes.
    virtual void Visualizar(zorva::report::Report &ARelatorio);
    // Prints the report on its printer (the default printer when it names
    // none), without a dialog.
    virtual void Imprimir(zorva::report::Report &ARelatorio);

    // The environment in use; Definir(nullptr) restores the machine's own.
    // The caller keeps the object it sets.
    static TkxAmbienteBoleto &Atual();
    static void Definir(TkxAmbienteBoleto *AAmbiente);
};
