/*
 * Replaces the dialog service with a scripted one that pops prepared answers in the order they
 * were queued and records each request it receives. The constructor keeps the previous service and
 * the destructor puts it back, so instances must be destroyed in reverse order of creation.
 */
#include "ui/ScriptedDialogs.h"

namespace zorva::ui {

class ScriptedDialogs::Service : public DialogService {
public:
    DialogAnswer ask(const DialogRequest &request) override
    {
        requests.append(request);
        if (answers.empty()) {
            ++unanswered;
            // With the queue empty, the request is still recorded and a default-constructed answer
            // goes back.
            return {};
        }
        DialogAnswer answer = answers.front();
        answers.pop_front();
        return answer;
    }

    std::deque<DialogAnswer> answers;
    QList<DialogRequest> requests;
    int unanswered = 0;
};

ScriptedDialogs::ScriptedDialogs()
{
    auto service = std::make_unique<Service>();
    // Taken before the move; ownership passes to setDialogService.
    m_service = service.get();
    m_previous = setDialogService(std::move(service));
}

ScriptedDialogs::~ScriptedDialogs()
{
    setDialogService(std::move(m_previous));
}

void ScriptedDialogs::answer(int result, const QString &fileName)
{
    m_service->answers.push_back({result, fileName});
}

const QList<DialogRequest> &ScriptedDialogs::requests() const
{
    return m_service->requests;
}

QString ScriptedDialogs::lastText() const
{
    return m_service->requests.isEmpty() ? QString() : m_service->requests.last().text;
}

int ScriptedDialogs::unanswered() const
{
    return m_service->unanswered;
}

void ScriptedDialogs::clear()
{
    m_service->requests.clear();
    m_service->answers.clear();
    m_service->unanswered = 0;
}

} // namespace zorva::ui
