#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

namespace zorva::files::detail {

// How writeNewFile keeps a file out of sight while it is written: without a
// name (O_TMPFILE), else under a hidden name of its own. Tests choose the
// second, which the file systems they run on leave unused.
enum class NewFileWay { Unnamed, HiddenName };

QString writeNewFile(const QString &folder, const std::function<QString(int)> &nameFor, const QByteArray &bytes,
                     QString *reason, NewFileWay way);

} // namespace zorva::files::detail
