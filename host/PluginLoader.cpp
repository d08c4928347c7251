/*
 * Picks the plug-in's path, opens it with dlopen and turns its exports into typed function
 * pointers. Construction either sets all of them or throws. They point into the loaded code, so
 * none may be called once the object is destroyed.
 */
#include "PluginLoader.h"

#include <QCoreApplication>
#include <QDir>

#include <dlfcn.h>

#include <stdexcept>
#include <string>

#ifndef ZORVA_PLUGIN_PATH
#define ZORVA_PLUGIN_PATH ""
#define ZORVA_BUILD_HOST_DIR ""
#define ZORVA_INSTALLED_PLUGIN ""
#endif

QString PluginLoader::defaultPath()
{
    // Found from the host's own folder, so that an installed prefix may move.
    const QDir host(QCoreApplication::applicationDirPath());
    // Canonical paths resolve symbolic links, so a linked route to the build folder still matches.
    if (host.canonicalPath() == QDir(QString::fromLocal8Bit(ZORVA_BUILD_HOST_DIR)).canonicalPath())
        return QString::fromLocal8Bit(ZORVA_PLUGIN_PATH);
    return QDir::cleanPath(host.filePath(QString::fromLocal8Bit(ZORVA_INSTALLED_PLUGIN)));
}

PluginLoader::PluginLoader(const QString &path)
{
    // RTLD_NOW makes an unresolved function fail here instead of during a later call.
    m_handle = ::dlopen(path.toLocal8Bit().constData(), RTLD_NOW | RTLD_LOCAL);
    if (!m_handle)
        throw std::runtime_error(std::string("cannot load the plug-in: ") + ::dlerror());
    auto resolve = [this](const char *name) {
        void *symbol = ::dlsym(m_handle, name);
        // A constructor that throws never reaches the destructor, so the handle is closed here.
        if (!symbol) {
            ::dlclose(m_handle);
            m_handle = nullptr;
            throw std::runtime_error(std::string("the plug-in does not export ") + name);
        }
        return symbol;
    };
    dbSync = reinterpret_cast<DBSyncFn>(resolve("DBSync"));
    importacaoProduto = reinterpret_cast<ImportacaoProdutoFn>(resolve("Ex_F_ImportacaoProduto"));
    libExit = reinterpret_cast<LibExitFn>(resolve("LibExit"));
}

PluginLoader::~PluginLoader()
{
    if (m_handle)
        ::dlclose(m_handle);
}
