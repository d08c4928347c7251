#pragma once

#include <ui/Form.h>

#include <QApplication>
#include <QTimer>

#include <functional>

// While it lives, acts on the next modal window once it is shown (its modal
// loop running), then closes it with the given modal result.
class ModalWatcher {
public:
    explicit ModalWatcher(std::function<void(zorva::ui::Form &)> act, int result = zorva::ui::mrOk)
    {
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [this, act = std::move(act), result] {
            auto *form = dynamic_cast<zorva::ui::Form *>(QApplication::activeModalWidget());
            if (!form || !form->isModal())
                return;
            m_timer.stop();
            ++m_seen;
            act(*form);
            form->setModalResult(result);
        });
        m_timer.start();
    }
    // How many modal windows it acted on.
    int seen() const { return m_seen; }

private:
    QTimer m_timer;
    int m_seen = 0;
};
