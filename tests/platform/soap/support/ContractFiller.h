#pragma once

#include <soap/Remotable.h>
#include <soap/TypeRegistry.h>

#include <QString>

namespace zorva::soap::testing {

// Fills every member of a contract from its descriptors, whatever the
// contract: simple members get a value made from seed (texts with characters
// that need escaping), arrays of simple items two values; down to depth
// levels, contract members get a filled contract and arrays of contracts two
// filled items. Every optional member ends up specified.
void fillContract(Remotable &object, int seed, int depth = 0);

// The contract's content as the codec writes it, normalised for comparison.
QString contentOf(const Remotable &object, const TypeRegistry &types);

// The contract as the codec writes it under its own element name, normalised:
// what a peer that reads it whole echoes back.
QString elementOf(const Remotable &object, const TypeRegistry &types);

} // namespace zorva::soap::testing
