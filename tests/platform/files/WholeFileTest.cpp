/*
 * Writes a file at a fixed path through writeWholeFile and checks that the outcome is all or
 * nothing. Each case uses a new temporary folder, optionally puts an earlier file there, writes
 * under an optional size limit and then inspects the result, the reason and the folder. A
 * successful write replaces the earlier file, and a refused one leaves it as it was.
 */
#include "files/WholeFile.h"

#include "FileSizeLimit.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <optional>
#include <system_error>

namespace {

using zorva::files::writeWholeFile;

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The limit covers the write alone and is lifted on return, so reading back and reporting run
// without it.
bool writeLimited(const QString &path, const QByteArray &bytes, std::optional<rlim_t> limit, QString *reason)
{
    return zorva::files::testing::withFileSizeLimit(limit, [&] { return writeWholeFile(path, bytes, reason); });
}

// Under 16 KB a file device keeps the bytes in its buffer until the file is
// closed; over it they are written at once, and a limit may let part through.
TEST(WholeFile, WrittenWholeOrNotAtAllWithTheSystemsReason)
{
    struct Case {
        const char *name;
        qsizetype size;
        std::optional<rlim_t> limit;
        bool earlier; // a file of that name already there
        int error; // the system's error, 0: written
    };
    // The sizes 15000 and 40000 fall on either side of the 16 KB buffer, so with a limit of 8192
    // the error arises at closing in one case and during writing in the other.
    const Case cases[] = {
        {"Small", 1000, std::nullopt, false, 0},
        {"LargeOverAnEarlierFile", 40000, std::nullopt, true, 0},
        {"SmallNothingWritten", 1000, 0, false, EFBIG},
        {"SmallCut", 15000, 8192, false, EFBIG},
        {"SmallCutEarlierFileKept", 15000, 8192, true, EFBIG},
        {"LargeCut", 40000, 8192, false, EFBIG},
        {"LargeCutEarlierFileKept", 40000, 8192, true, EFBIG},
    };
    const QByteArray earlier = "earlier file\n";
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("file.bin"));
        if (c.earlier) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            ASSERT_EQ(file.write(earlier), earlier.size());
        }
        QByteArray bytes(c.size, Qt::Uninitialized);
        for (qsizetype i = 0; i < bytes.size(); ++i)
            bytes[i] = char('a' + i % 26);
        QString reason;
        const bool written = writeLimited(path, bytes, c.limit, &reason);
        // Listing hidden files as well exposes a temporary file left behind by either outcome.
        const QStringList left = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
        if (!c.error) {
            EXPECT_TRUE(written) << reason.toStdString();
            EXPECT_EQ(readAll(path), bytes);
            EXPECT_EQ(left, QStringList{QStringLiteral("file.bin")});
            continue;
        }
        EXPECT_FALSE(written);
        EXPECT_EQ(reason, QString::fromStdString(std::generic_category().message(c.error)));
        // After a refusal the folder must look as it did before: empty, or holding just the
        // earlier file, whose bytes are compared next.
        EXPECT_EQ(left, c.earlier ? QStringList{QStringLiteral("file.bin")} : QStringList());
        if (c.earlier) {
            EXPECT_EQ(readAll(path), earlier);
        }
    }
}

} // namespace
