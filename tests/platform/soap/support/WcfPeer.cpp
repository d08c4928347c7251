/*
 * Runs the peer as a child process and learns its address from the first line it prints. The
 * constructor returns only once that line has arrived and has the expected form, so `m_base` is
 * ready for use.
 */
#include "WcfPeer.h"

#include <QProcess>

#include <stdexcept>

namespace zorva::soap::testing {

WcfPeer::WcfPeer(const QString &mono, const QString &exe)
    : m_process(std::make_unique<QProcess>())
{
    m_process->setProgram(mono);
    m_process->setArguments({exe});
    m_process->start();
    if (!m_process->waitForStarted(10000))
        throw std::runtime_error("mono could not be started: " + m_process->errorString().toStdString());
    // Mono compiles the service model on start: give it time.
    QByteArray output;
    // Output may come in pieces, so it is gathered up to the first newline; each wait has its own
    // 60 seconds.
    while (!output.contains('\n')) {
        if (!m_process->waitForReadyRead(60000)) {
            const QByteArray errors = m_process->readAllStandardError();
            m_process->kill();
            m_process->waitForFinished(5000);
            throw std::runtime_error("the peer did not report its address: " + output.toStdString()
                                     + errors.toStdString());
        }
        output += m_process->readAllStandardOutput();
    }
    const QString line = QString::fromUtf8(output.left(output.indexOf('\n'))).trimmed();
    if (!line.startsWith(QLatin1String("listening http://127.0.0.1:")))
        throw std::runtime_error("the peer said: " + line.toStdString());
    // Keeps the URL as printed. Contract names are appended directly, so the slash between them
    // has to come from the peer.
    m_base = line.mid(QLatin1String("listening ").size());
}

WcfPeer::~WcfPeer()
{
    m_process->closeWriteChannel();  // the host stops when its input ends
    if (!m_process->waitForFinished(5000)) {
        m_process->kill();
        m_process->waitForFinished(5000);
    }
}

} // namespace zorva::soap::testing
