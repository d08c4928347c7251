/*
 * Counts live Remotable objects across threads; relaxed order is enough because the counter orders
 * no other data.
 */
#include "soap/Remotable.h"

#include <atomic>

namespace zorva::soap {

namespace {
std::atomic<long> g_live{0};
}

Remotable::Remotable()
{
    g_live.fetch_add(1, std::memory_order_relaxed);
}

Remotable::~Remotable()
{
    g_live.fetch_sub(1, std::memory_order_relaxed);
}

long Remotable::liveCount()
{
    return g_live.load(std::memory_order_relaxed);
}

} // namespace zorva::soap
