#pragma once
// The external reference list of a graph's bytes: engine objects (the graph itself, scene
// objects, components, assets) that the bytes name by position instead of holding.

#include "platform/serialize/ExternalReference.h"

#include <vector>

namespace Vyre {

using GraphReferences = std::vector<platform::ExternalReference>;

} // namespace Vyre
