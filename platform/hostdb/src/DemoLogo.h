#pragma once

#include <QByteArray>

namespace zorva::hostdb {

// The demo company's logo: a small PNG drawn pixel by pixel, so that it is
// the same on every machine and needs no font or window system.
QByteArray demoLogoPng();

} // namespace zorva::hostdb
