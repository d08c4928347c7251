#include "files/WholeFile.h"

#include <QSaveFile>

#include <cerrno>
#include <system_error>

#include <unistd.h>

namespace zorva::files {

bool writeWholeFile(const QString &path, const QByteArray &bytes, QString *reason)
{
    QSaveFile file(path);
    const auto fail = [&](const QString &why) {
        *reason = why;
        file.cancelWriting();
        return false;
    };
    // Unbuffered: each write reaches the system at once and answers for
    // itself. Buffered, a payload under the device's buffer would only be
    // written inside commit(), which does not say that it failed.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return fail(file.errorString());
    // A write the system cut short is taken up again: the next one answers
    // with the reason (a size limit lets part through, then refuses).
    for (qsizetype written = 0; written < bytes.size();) {
        const qint64 n = file.write(bytes.constData() + written, bytes.size() - written);
        if (n <= 0)
            return fail(file.errorString());
        written += n;
    }
    if (!file.flush())
        return fail(file.errorString());
    // commit() syncs too, but passes a failure over (a network file system
    // or a full disk may tell only here).
    if (::fdatasync(file.handle()) != 0)
        return fail(QString::fromStdString(std::generic_category().message(errno)));
    if (!file.commit()) {
        *reason = file.errorString();
        return false;
    }
    return true;
}

} // namespace zorva::files
