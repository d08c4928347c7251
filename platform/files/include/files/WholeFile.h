#pragma once

#include <QByteArray>
#include <QString>

namespace zorva::files {

// Writes `bytes` as the file `path`, whole or not at all. The bytes go to a
// new file of their own; every write, the flush to the system, the sync to
// the disk and the replacement of `path` must succeed. On any failure (a
// full disk, a quota, a size limit, an I/O error, a folder that cannot take
// the file) the new file is thrown away, a file already at `path` is left as
// it was, `*reason` gets the system's reason ("No space left on device") and
// the answer is false.
[[nodiscard]] bool writeWholeFile(const QString &path, const QByteArray &bytes, QString *reason);

} // namespace zorva::files
