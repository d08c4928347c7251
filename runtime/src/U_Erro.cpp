#include "runtime/U_Erro.h"

#include "runtime/LibraryApplication.h"
#include "runtime/U_ProcessarContabilizacaoInconsistencia.h"

#include <data/DataError.h>
#include <data/Query.h>
#include <ui/Image.h>
#include <ui/Memo.h>
#include <ui/MenuItem.h>
#include <ui/PopupMenu.h>
#include <ui/SpeedButton.h>

#include <QApplication>
#include <QClipboard>
#include <QRegularExpression>

TF_Erro *F_Erro = nullptr;

namespace {

const QString Crlf = QStringLiteral("\r\n");

void executa(const QString &sql)
{
    zorva::data::Query q;
    q.setDatabaseName(QStringLiteral("Data_Base"));
    q.setSql(QStringList{sql});
    q.execSql();
}

// Empties what the accounting check recorded for the session.
void zeraInconsistencias()
{
    executa(QStringLiteral("SELECT pkg_inconsistencia_contabil_zera()"));
    executa(QStringLiteral("DELETE FROM zorva_fis.inconsistencia_contabilizacao"));
}

// A text as the platform's string list reads it: lines end at CR LF, CR or
// LF; a final line break adds no empty line.
QStringList linhasDe(const QString &texto)
{
    if (texto.isEmpty())
        return {};
    static const QRegularExpression quebra(QStringLiteral("\r\n|\r|\n"));
    QStringList linhas = texto.split(quebra);
    if (linhas.last().isEmpty())
        linhas.removeLast();
    return linhas;
}

} // namespace

const zorva::ui::OwnerClass &TF_Erro::staticClass()
{
    static const zorva::ui::OwnerClass cls =
        zorva::ui::OwnerClass::define<TF_Erro>("TF_Erro")
            .handler("SpeedButton1Click", &TF_Erro::SpeedButton1Click)
            .handler("Copiarinformaestcnicas1Click", &TF_Erro::Copiarinformaestcnicas1Click)
            .field("Image1", &TF_Erro::Image1)
            .field("Image2", &TF_Erro::Image2)
            .field("Memo1", &TF_Erro::Memo1)
            .field("SpeedButton1", &TF_Erro::SpeedButton1)
            .field("PopupMenu1", &TF_Erro::PopupMenu1)
            .field("Copiarinformaestcnicas1", &TF_Erro::Copiarinformaestcnicas1)
            .field("Fechar1", &TF_Erro::Fechar1);
    return cls;
}

TF_Erro::TF_Erro(QWidget *owner) : zorva::ui::Form(owner) {}

QString TF_Erro::mensagemDe(const std::exception &E)
{
    if (const auto *dataError = dynamic_cast<const zorva::data::DataError *>(&E))
        return dataError->message();
    return QString::fromUtf8(E.what());
}

void TF_Erro::Translate(QObject *Sender, const std::exception &E)
{
    const QString mensagem = mensagemDe(E);
    if (mensagem.contains(QLatin1String("CTB_ONLINE")) && mostraInconsistenciasContabeis())
        return;
    mostraMensagemTraduzida(mensagem);
}

void TF_Erro::mostraMensagemTraduzida(const QString &mensagem)
{
    sMensagemTecnica = mensagem;
    QString traduzida;
    try {
        zorva::data::Query q;
        q.setDatabaseName(QStringLiteral("Data_Base"));
        q.setSql(QStringList{QStringLiteral("select pkg_erro_mensagem_erro(:1) mensagem from dual")});
        q.paramByName(QStringLiteral("1")).setAsString(mensagem);
        q.open();
        traduzida = q.fieldByName(QStringLiteral("mensagem")).asString();
    } catch (const std::exception &) {
        // Without the database's translation the user still learns what failed.
        traduzida = mensagem;
    }
    Memo1->setText(linhasDe(traduzida).join(QLatin1Char('\n')));
    ShowModal();
}

bool TF_Erro::mostraInconsistenciasContabeis()
{
    // Records the session's inconsistencies; a failure here leaves the
    // handler before any window is made.
    executa(QStringLiteral("SELECT pkg_inconsistencia_contabil_grava()"));
    bool mostrou = false;
    std::exception_ptr falha;
    try {
        zorva::ui::FormPtr<TF_ProcessarContabilizacaoInconsistencia> janela(
            zorva::ui::Form::create<TF_ProcessarContabilizacaoInconsistencia>(zorva::runtime::Application().owner()));
        F_ProcessarContabilizacaoInconsistencia = janela.get();
        janela->Q_Inconsistencia->close();
        janela->Q_Inconsistencia->open();
        if (!janela->Q_Inconsistencia->isEmpty()) {
            janela->ShowModal();
            mostrou = true;
        }
    } catch (...) {
        falha = std::current_exception();
    }
    F_ProcessarContabilizacaoInconsistencia = nullptr;
    // The recorded rows go, shown or not, also when showing failed.
    if (falha) {
        try {
            zeraInconsistencias();
        } catch (...) {
            // the failure that stopped the window is the one to report
        }
        std::rethrow_exception(falha);
    }
    zeraInconsistencias();
    return mostrou;
}

void TF_Erro::SpeedButton1Click(QObject *)
{
    setModalResult(zorva::ui::mrOk);
}

QString TF_Erro::textoInformacoesTecnicas() const
{
    // The memo's text as lines, each ended by a line break.
    QString memo;
    for (const QString &linha : linhasDe(Memo1->text()))
        memo += linha + Crlf;
    return QStringLiteral("****** Mensagem Exibida ******") + Crlf + memo + Crlf + Crlf
           + QStringLiteral("****** Mensagem Técnica ******") + Crlf + sMensagemTecnica + Crlf;
}

void TF_Erro::Copiarinformaestcnicas1Click(QObject *)
{
    QApplication::clipboard()->setText(textoInformacoesTecnicas());
}
