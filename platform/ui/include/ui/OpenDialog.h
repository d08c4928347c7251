#pragma once

#include <QObject>
#include <QString>

namespace zorva::ui {

// The open-file dialog component; Execute asks through the dialog service.
class OpenDialog : public QObject {
public:
    explicit OpenDialog(QObject *parent = nullptr) : QObject(parent) {}

    QString filter;
    QString title;
    QString initialDir;
    QString fileName;

    // True when the user chose a file (then in fileName).
    bool Execute();
};

} // namespace zorva::ui
