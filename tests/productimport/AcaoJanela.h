#pragma once

#include <data/DataError.h>
#include <ui/SpeedButton.h>

#include <QTimer>

#include <gtest/gtest.h>

#include <exception>
#include <functional>
#include <utility>

// Driving the import windows as a user does, headless.
namespace zorva::testes {

// A click as the user makes it: a silent abort ends the handler quietly;
// any other failure fails the test.
inline void clica(ui::SpeedButton *botao)
{
    try {
        botao->click();
    } catch (const data::SilentAbort &) {
    } catch (const std::exception &e) {
        ADD_FAILURE() << e.what();
    }
}

// Runs `acao` inside the modal loop of the window about to open.
inline void noModal(std::function<void()> acao)
{
    QTimer::singleShot(0, [acao = std::move(acao)] {
        try {
            acao();
        } catch (const std::exception &e) {
            ADD_FAILURE() << e.what();
        }
    });
}

} // namespace zorva::testes
