#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

namespace zorva::files {

// Writes `bytes` as a new file in `folder`, whole or not at all, under the
// first of the names nameFor(1), nameFor(2), ... that no file holds there.
// The file is written without a name and takes one only when every write
// and the sync to the disk have succeeded, so that no file ever shows part
// of its content and none is ever written over: a name another file takes
// meanwhile passes to the next. A process that dies while writing leaves
// nothing (where the file system cannot write a file without a name, a
// hidden file ".<name>.<letters>" is written and then named, and may be
// left). The file's data is synced to the disk once, and the folder once.
// Answers the new file's path; on any failure (a full disk, a quota, a size
// limit, a folder that cannot take the file) nothing is left, `*reason` gets
// the system's reason ("File too large") and the answer is empty.
[[nodiscard]] QString writeNewFile(const QString &folder, const std::function<QString(int)> &nameFor,
                                   const QByteArray &bytes, QString *reason);

} // namespace zorva::files
