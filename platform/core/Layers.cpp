/*
 * Layer names live in one fixed table indexed by layer number, which Define overwrites and the
 * lookups read. An unnamed layer holds an empty string, which a search by name skips.
 */
#include "platform/core/Layers.h"

#include <array>

namespace platform {
namespace {
std::array<std::string, Layers::COUNT>& Names() {
    static std::array<std::string, Layers::COUNT> names = [] {
        std::array<std::string, Layers::COUNT> n{};
        n[Layers::DEFAULT] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[Layers::UI] = "UI";
        return n;
    }();
    return names;
}
} // namespace

void Layers::Define(const std::string& name, int index) {
    if (index >= 0 && index < COUNT) Names()[static_cast<std::size_t>(index)] = name;
}

int Layers::NameToLayer(std::string_view name) {
    const auto& names = Names();
    for (std::size_t i = 0; i < names.size(); ++i)
        if (!names[i].empty() && names[i] == name) return static_cast<int>(i);
    return -1;
}

std::string Layers::LayerToName(int index) {
    return index >= 0 && index < COUNT ? Names()[static_cast<std::size_t>(index)] : std::string();
}

unsigned Layers::Mask(std::string_view name) {
    int layer = NameToLayer(name);
    // Layer 5 gives 1u << 5 = 32. The unsigned 1 keeps the shift valid up to layer 31, the top
    // bit.
    return layer < 0 ? 0u : (1u << layer);
}

} // namespace platform
