#pragma once

#include <QPointer>
#include <QWidget>

namespace zorva::runtime {

// The library's own application object. The host owns the process's
// QApplication; this object stands for the library inside it: it owns the
// shared windows and the data module for the library's lifetime (they are
// children of its owner window) and frees what it still owns when the
// library unloads.
class LibraryApplication {
public:
    LibraryApplication();
    ~LibraryApplication();
    LibraryApplication(const LibraryApplication &) = delete;
    LibraryApplication &operator=(const LibraryApplication &) = delete;

    // The owner of the library's long-lived objects and the parent of its
    // dialogs and modal windows. Hidden; never shown.
    QWidget *owner() const { return m_owner; }
    // Creates the owner's native window, so that dialogs and modal windows
    // have an owner window (the first step of DBSync).
    void createHandle();
    bool handleAllocated() const;

private:
    QPointer<QWidget> m_owner;
};

// The application object of the running library (created by the start-up).
LibraryApplication &Application();

} // namespace zorva::runtime
