/*
 * Opens import windows through a registered factory, once the server's and the local clock have
 * been read. AbreImportacaoProduto creates the window and passes it to MostraImportacaoProduto,
 * which frees it after modal use or adds it to a shared list when modeless.
 * LiberaJanelasImportacaoProduto empties that list. A factory must be registered first, or opening
 * throws.
 */
#include "runtime/ImportacaoProdutoEntrada.h"

#include "runtime/LibraryApplication.h"
#include "core/U_ZORVA.h"

#include <data/DataError.h>
#include <ui/Dialogs.h>
#include <ui/Form.h>

#include <QList>
#include <QTimeZone>

QPointer<zorva::ui::Form> F_ImportacaoProduto;

namespace {

ImportacaoProdutoWindowClass &windowClass()
{
    static ImportacaoProdutoWindowClass registered;
    return registered;
}

std::function<QDateTime()> &relogioLocal()
{
    static std::function<QDateTime()> relogio;
    return relogio;
}

// Modeless list windows: they live with the application object until LibExit.
QList<QPointer<zorva::ui::Form>> &janelasAbertas()
{
    static QList<QPointer<zorva::ui::Form>> janelas;
    return janelas;
}

// Both clocks as wall-clock readings: the server's date-time carries no zone.
QDateTime leitura(const QDateTime &value)
{
    // Labelling both readings UTC makes the difference one of displayed times: 14:00 against 14:00
    // gives 0 in whatever zone the computer runs.
    return QDateTime(value.date(), value.time(), QTimeZone::utc());
}

bool relogiosDiferem(const QDateTime &servidor, const QDateTime &local)
{
    const qint64 diferenca = leitura(servidor).msecsTo(leitura(local));
    // The limit itself passes: 10:00 against 13:00 is 10800000 ms and is accepted, one millisecond
    // more is not.
    return diferenca > ToleranciaRelogioMs || -diferenca > ToleranciaRelogioMs;
}

} // namespace

void RegistraJanelaImportacaoProduto(ImportacaoProdutoWindowClass cls)
{
    windowClass() = std::move(cls);
}

bool JanelaImportacaoProdutoRegistrada()
{
    return static_cast<bool>(windowClass());
}

void DefineRelogioLocal(std::function<QDateTime()> relogio)
{
    relogioLocal() = std::move(relogio);
}

void MostraImportacaoProduto(zorva::ui::Form *Form, bool Modal)
{
    // Takes ownership before the clocks are read, so an exception from either reading still frees
    // the window.
    zorva::ui::FormPtr<zorva::ui::Form> guarda(Form);
    const QDateTime servidor = DataServidor();
    const QDateTime local = relogioLocal() ? relogioLocal()() : QDateTime::currentDateTime();
    if (Modal) {
        if (relogiosDiferem(servidor, local))
            zorva::ui::MessageDlg(QStringLiteral("Data/hora do servidor é muito diferente do computador local."),
                                  zorva::ui::MsgType::Warning, zorva::ui::Buttons::Ok);
        else
            Form->ShowModal();
        return; // the guard frees the window
    }
    Form->Show();
    // Ownership is released only after Show has returned; until then a failure leaves the window
    // with the guard.
    janelasAbertas().append(QPointer<zorva::ui::Form>(guarda.release()));
}

void AbreImportacaoProduto(bool Modal)
{
    if (!windowClass())
        throw zorva::data::DataError(QStringLiteral("A janela de importação de produtos não está disponível"));
    F_ImportacaoProduto = windowClass()(zorva::runtime::Application().owner());
    MostraImportacaoProduto(F_ImportacaoProduto, Modal);
}

void LiberaJanelasImportacaoProduto()
{
    // Works on a copy and empties the shared list first, so changes to it while windows are freed
    // cannot disturb the loop.
    const QList<QPointer<zorva::ui::Form>> janelas = janelasAbertas();
    janelasAbertas().clear();
    for (const QPointer<zorva::ui::Form> &janela : janelas) {
        if (janela)
            janela->Free();
    }
}
