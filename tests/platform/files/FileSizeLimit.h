#pragma once

#include <QScopeGuard>

#include <csignal>
#include <optional>

#include <sys/resource.h>

namespace zorva::files::testing {

// Runs `write` with this process's files limited to `limit` bytes (none
// when empty), as a full disk or a quota stops them: past it a write fails
// (SIGXFSZ ignored). The limit and the signal are restored after.
template <typename Write>
auto withFileSizeLimit(std::optional<rlim_t> limit, Write write)
{
    if (!limit)
        return write();
    rlimit before{};
    getrlimit(RLIMIT_FSIZE, &before);
    const auto handler = std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limited{*limit, before.rlim_max};
    setrlimit(RLIMIT_FSIZE, &limited);
    const auto restore = qScopeGuard([&] {
        setrlimit(RLIMIT_FSIZE, &before);
        std::signal(SIGXFSZ, handler);
    });
    return write();
}

} // namespace zorva::files::testing
