#pragma once
// Named object layers (physics queries and rendering filter by them). Content names layers;
// the table starts with the engine's own and content/layers.json adds the game's.

#include <string>
#include <string_view>

namespace platform {

class Layers {
public:
    static constexpr int DEFAULT = 0;
    static constexpr int UI = 5;
    static constexpr int COUNT = 32;

    static void Define(const std::string& name, int index); // index in [0, 32)
    static int NameToLayer(std::string_view name);          // -1 when unknown
    static std::string LayerToName(int index);              // "" when unnamed
    static unsigned Mask(std::string_view name);            // 0 when unknown
};

} // namespace platform
