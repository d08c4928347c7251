/*
 * Creates files through writeNewFile in fresh temporary folders and checks that each one appears
 * complete under the first free name or leaves nothing behind. The tests run once for each
 * NewFileWay, taken from GetParam(). Failures are provoked with a file size limit: inside the test
 * process the write returns an error, while a forked child is killed by the signal. After each
 * attempt the folder listing, the contents and the reported reason are compared with what was
 * expected.
 */
#include "FileSizeLimit.h"
#include "NewFileWay.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <optional>
#include <ostream>
#include <system_error>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace zorva::files::detail {

// GoogleTest finds this through argument-dependent lookup, so it has to live in the namespace of
// NewFileWay. Its text also becomes part of the test names, which may hold only letters, digits
// and underscores.
void PrintTo(NewFileWay way, std::ostream *out)
{
    *out << (way == NewFileWay::Unnamed ? "Unnamed" : "HiddenName");
}

} // namespace zorva::files::detail

namespace {

using zorva::files::detail::NewFileWay;

// A file that can't be opened reads as empty, the same as an empty file, so existence is checked
// separately through folder listings.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The repeating alphabet makes lost, shifted or uninitialized bytes show up in a comparison: index
// 25 is 'z' and index 26 is 'a' again.
QByteArray letters(qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i)
        bytes[i] = char('a' + i % 26);
    return bytes;
}

// "slip.pdf", then "slip-2.pdf", "slip-3.pdf", ...
QString slipName(int attempt)
{
    return attempt == 1 ? QStringLiteral("slip.pdf") : QStringLiteral("slip-%1.pdf").arg(attempt);
}

QString write(const QString &folder, const QByteArray &bytes, NewFileWay way, QString *reason)
{
    return zorva::files::detail::writeNewFile(folder, slipName, bytes, reason, way);
}

// Only the write runs under the limit. The old limit is back before this returns, so the checks
// that follow and the test output are not affected.
QString writeLimited(const QString &folder, const QByteArray &bytes, std::optional<rlim_t> limit, NewFileWay way,
                     QString *reason)
{
    return zorva::files::testing::withFileSizeLimit(limit, [&] { return write(folder, bytes, way, reason); });
}

class NewFile : public ::testing::TestWithParam<NewFileWay> {};

// Under 16 KB and over it; names free or taken by earlier files, which keep
// what they held; nothing left of a file the system refused.
TEST_P(NewFile, WrittenWholeUnderAFreeNameOrNotAtAll)
{
    struct Case {
        const char *name;
        qsizetype size;
        std::optional<rlim_t> limit;
        QStringList earlier; // files there before
        const char *written; // the name it gets; nullptr: refused
        int error;
    };
    // A limit of 0 stops the first byte, while 8192 lets part of the 15000 or 40000 bytes through.
    // With slip.pdf and slip-2.pdf taken, the third attempt gives slip-3.pdf.
    const Case cases[] = {
        {"Small", 1000, std::nullopt, {}, "slip.pdf", 0},
        {"LargeNamesTaken", 40000, std::nullopt, {"slip.pdf", "slip-2.pdf"}, "slip-3.pdf", 0},
        {"NothingWritten", 1000, 0, {}, nullptr, EFBIG},
        {"SmallCut", 15000, 8192, {"slip.pdf"}, nullptr, EFBIG},
        {"LargeCut", 40000, 8192, {}, nullptr, EFBIG},
    };
    // The mode check below expects 0666 without the bits of 022, which is 0644, so the mask can't
    // be left to the environment.
    const mode_t mask = ::umask(022);
    const auto restoreMask = qScopeGuard([mask] { ::umask(mask); });
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        for (const QString &name : c.earlier) {
            QFile file(dir.filePath(name));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            // Each earlier file holds its own name, so an overwritten or swapped one is noticed.
            file.write(name.toUtf8());
        }
        const QByteArray bytes = letters(c.size);
        QString reason;
        const QString path = writeLimited(dir.path(), bytes, c.limit, GetParam(), &reason);
        QStringList expected = c.earlier;
        if (c.written)
            expected << QString::fromLatin1(c.written);
        expected.sort();
        // Hidden files are listed too, so a leftover temporary file makes the comparison fail.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), expected);
        for (const QString &name : c.earlier)
            EXPECT_EQ(readAll(dir.filePath(name)), name.toUtf8());
        if (!c.written) {
            EXPECT_TRUE(path.isEmpty()) << path.toStdString();
            EXPECT_EQ(reason, QString::fromStdString(std::generic_category().message(c.error)));
            continue;
        }
        ASSERT_EQ(path, dir.filePath(QString::fromLatin1(c.written))) << reason.toStdString();
        EXPECT_EQ(readAll(path), bytes);
        // As any new file: what the umask leaves of rw for everyone.
        struct stat status {};
        ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &status), 0);
        EXPECT_EQ(status.st_mode & 0777, 0644u);
    }
}

TEST_P(NewFile, AFolderThatIsNotThereIsTheSystemsReason)
{
    QTemporaryDir dir;
    QString reason;
    EXPECT_TRUE(write(dir.filePath(QStringLiteral("none")), "x", GetParam(), &reason).isEmpty());
    EXPECT_EQ(reason, QString::fromStdString(std::generic_category().message(ENOENT)));
}

// A process the size limit ends (SIGXFSZ not ignored) while it writes leaves
// no file under a name: without a name, nothing at all.
TEST_P(NewFile, AProcessThatDiesWhileWritingLeavesNoFile)
{
    QTemporaryDir dir;
    const QByteArray bytes = letters(40000);
    // The fatal signal would end the test program itself, so the limit and the default signal
    // action are set in a child process.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child must not return into the test: _exit skips the destructor of the temporary folder,
    // which the parent still has to inspect.
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_DFL);
        const rlimit limited{8192, 8192};
        setrlimit(RLIMIT_FSIZE, &limited);
        QString reason;
        (void)write(dir.path(), bytes, GetParam(), &reason);
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // A child that finished normally would mean the limit was never hit, and the empty folder
    // would then prove nothing.
    ASSERT_TRUE(WIFSIGNALED(status)) << status;
    EXPECT_EQ(WTERMSIG(status), SIGXFSZ);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList());
    // Only the unnamed way promises an entirely empty folder; with a hidden name, a killed process
    // may leave that hidden file.
    if (GetParam() == NewFileWay::Unnamed) {
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    }
}

INSTANTIATE_TEST_SUITE_P(Ways, NewFile, ::testing::Values(NewFileWay::Unnamed, NewFileWay::HiddenName),
                         [](const ::testing::TestParamInfo<NewFileWay> &info) {
                             return ::testing::PrintToString(info.param);
                         });

} // namespace
