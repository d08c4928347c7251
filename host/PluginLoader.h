#pragma once

#include <QString>

#include <cstdint>

// Loads the plug-in and resolves its three exports; the host refuses a
// library that lacks any of them.
class PluginLoader {
public:
    using DBSyncFn = void (*)(std::int32_t, std::int32_t, std::int32_t);
    using ImportacaoProdutoFn = void (*)(std::int32_t, std::int32_t);
    using LibExitFn = void (*)();

    explicit PluginLoader(const QString &path); // throws std::runtime_error
    // The plug-in built with the host: the build tree's beside the host in
    // the build tree, else the one of the host's install prefix.
    static QString defaultPath();
    ~PluginLoader();                            // unloads
    PluginLoader(const PluginLoader &) = delete;
    PluginLoader &operator=(const PluginLoader &) = delete;

    DBSyncFn dbSync = nullptr;
    ImportacaoProdutoFn importacaoProduto = nullptr;
    LibExitFn libExit = nullptr;

private:
    void *m_handle = nullptr;
};
