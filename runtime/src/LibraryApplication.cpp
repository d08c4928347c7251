#include "runtime/LibraryApplication.h"

#include <QApplication>

#include <stdexcept>

namespace zorva::runtime {

LibraryApplication::LibraryApplication() : m_owner(new QWidget(nullptr, Qt::Window))
{
    m_owner->setObjectName(QStringLiteral("Application"));
    m_owner->setAttribute(Qt::WA_DontShowOnScreen);
}

LibraryApplication::~LibraryApplication()
{
    // Widgets can only go while the host's QApplication lives; a host that
    // ends without unloading the library leaves them to the process's end.
    if (m_owner && QCoreApplication::instance())
        delete m_owner.data();
}

void LibraryApplication::createHandle()
{
    m_owner->winId();
}

bool LibraryApplication::handleAllocated() const
{
    return m_owner && m_owner->testAttribute(Qt::WA_WState_Created);
}

} // namespace zorva::runtime
