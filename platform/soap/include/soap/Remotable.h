#pragma once

#include "soap/TypeInfo.h"

namespace zorva::soap {

// Base of every data contract. Contracts own what their members hold and are
// neither copied nor shared; they belong to one thread at a time.
class Remotable
{
public:
    Remotable();
    virtual ~Remotable();
    Remotable(const Remotable &) = delete;
    Remotable &operator=(const Remotable &) = delete;

    virtual const ClassInfo &classInfo() const = 0;

    // Contracts alive in this process: lets tests see that freeing a tree
    // frees every node once.
    static long liveCount();
};

} // namespace zorva::soap
