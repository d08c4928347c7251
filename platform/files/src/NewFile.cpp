#include "files/NewFile.h"

#include "NewFileWay.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QScopeGuard>

#include <cerrno>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

namespace zorva::files {

namespace detail {

namespace {

QString systemReason(int error)
{
    return QString::fromStdString(std::generic_category().message(error));
}

// Every byte, then the sync to the disk; 0 or the system's error. A write
// the system cut short is taken up again: the next one answers with the
// reason (a size limit lets part through, then refuses).
int writeAndSync(int file, const QByteArray &bytes)
{
    for (qsizetype written = 0; written < bytes.size();) {
        const ssize_t n = ::write(file, bytes.constData() + written, std::size_t(bytes.size() - written));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return n < 0 ? errno : EIO;
        written += n;
    }
    return ::fdatasync(file) == 0 ? 0 : errno;
}

// Gives the file written without a name the name `name` in `folder`; 0 or
// the system's error (EEXIST: a file holds the name). Through /proc, as
// any process may; without /proc, by the descriptor itself, which the
// system allows a process that may look up any file.
int nameUnnamed(int folder, int file, const QByteArray &name)
{
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(file);
    if (::linkat(AT_FDCWD, self.constData(), folder, name.constData(), AT_SYMLINK_FOLLOW) == 0)
        return 0;
    if (errno != ENOENT)
        return errno;
    return ::linkat(file, "", folder, name.constData(), AT_EMPTY_PATH) == 0 ? 0 : errno;
}

QByteArray hiddenName(const QString &name)
{
    static constexpr char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    QByteArray hidden = '.' + QFile::encodeName(name) + '.';
    for (int i = 0; i < 8; ++i)
        hidden += letters[QRandomGenerator::global()->bounded(int(sizeof letters - 1))];
    return hidden;
}

} // namespace

QString writeNewFile(const QString &folder, const std::function<QString(int)> &nameFor, const QByteArray &bytes,
                     QString *reason, NewFileWay way)
{
    const auto fail = [&](int error) {
        *reason = systemReason(error);
        return QString();
    };
    const int dir = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0)
        return fail(errno);
    const auto closeDir = qScopeGuard([dir] { ::close(dir); });

    int file = -1;
    QByteArray hidden; // the file's name while it is written, if it has one
    if (way == NewFileWay::Unnamed) {
        file = ::openat(dir, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
        // A file system (or a kernel) that cannot: the hidden name.
        if (file < 0 && errno != EOPNOTSUPP && errno != EISDIR)
            return fail(errno);
    }
    while (file < 0) {
        hidden = hiddenName(nameFor(1));
        file = ::openat(dir, hidden.constData(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0666);
        if (file < 0 && errno != EEXIST)
            return fail(errno);
    }
    const auto closeFile = qScopeGuard([&] {
        ::close(file);
        if (!hidden.isEmpty())
            ::unlinkat(dir, hidden.constData(), 0);
    });
    if (const int error = writeAndSync(file, bytes))
        return fail(error);

    for (int attempt = 1;; ++attempt) {
        const QString name = nameFor(attempt);
        const QByteArray encoded = QFile::encodeName(name);
        const int error = hidden.isEmpty() ? nameUnnamed(dir, file, encoded)
                                           : (::linkat(dir, hidden.constData(), dir, encoded.constData(), 0) == 0 ? 0 : errno);
        if (error == EEXIST)
            continue;
        // Where a file without a name cannot be named after all, it is
        // written again under a hidden name.
        if (error == ENOENT && hidden.isEmpty() && attempt == 1)
            return writeNewFile(folder, nameFor, bytes, reason, NewFileWay::HiddenName);
        if (error)
            return fail(error);
        if (!hidden.isEmpty() && ::unlinkat(dir, hidden.constData(), 0) == 0)
            hidden.clear();
        // The name itself is on the disk only once the folder is.
        if (::fsync(dir) != 0) {
            const int syncError = errno;
            ::unlinkat(dir, encoded.constData(), 0);
            return fail(syncError);
        }
        return QDir(folder).filePath(name);
    }
}

} // namespace detail

QString writeNewFile(const QString &folder, const std::function<QString(int)> &nameFor, const QByteArray &bytes,
                     QString *reason)
{
    return detail::writeNewFile(folder, nameFor, bytes, reason, detail::NewFileWay::Unnamed);
}

} // namespace zorva::files
