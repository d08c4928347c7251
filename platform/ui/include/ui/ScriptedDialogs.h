#pragma once

#include "ui/Dialogs.h"

#include <QList>

#include <deque>

namespace zorva::ui {

// A dialog service for tests: answers questions from a queue and records
// every question. With the queue empty it answers Cancel (and no file), and
// `unanswered()` counts it, so a test sees an unexpected dialog.
// Installs itself on construction and restores the previous service after.
class ScriptedDialogs {
public:
    ScriptedDialogs();
    ~ScriptedDialogs();
    ScriptedDialogs(const ScriptedDialogs &) = delete;
    ScriptedDialogs &operator=(const ScriptedDialogs &) = delete;

    void answer(int result, const QString &fileName = {});
    void answerFile(const QString &fileName) { answer(IDOK, fileName); }

    const QList<DialogRequest> &requests() const;
    QString lastText() const;
    int unanswered() const;
    void clear();

private:
    class Service;
    Service *m_service;
    std::unique_ptr<DialogService> m_previous;
};

} // namespace zorva::ui
