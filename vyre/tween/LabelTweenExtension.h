#pragma once
// Scales single characters of a text label, for the per-character text animation. Scaling works
// from a copy of the label's character geometry taken once, so repeated calls do not accumulate
// and the text is not laid out again per frame.
//
// The copy is taken again when the label's text or layout changed since it was made (the label's
// geometry version moved), so a character index always names a character of the current text.
// A label's copy goes when the label is destroyed. A null label (a destroyed label read through
// its handle) is ignored, so per-character tweens that outlive their label do nothing.

#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace Vyre {

class LabelTweenExtension {
public:
    struct CachedMesh {
        platform::Ref<platform::Text> label; // reads as empty once the label is gone
        std::uint64_t geometryVersion = 0;
        std::array<std::vector<glm::vec3>, platform::TextInfo::MATERIAL_COUNT> vertices;
    };

    // Lays the label out now and stores a copy of its per-material vertex arrays, replacing an
    // older copy of the same label.
    static void Cache(platform::Text* label);
    // Shows character `index` of the label at `scale` times its cached size, about its centre.
    static void Scale(platform::Text* label, int index, float scale);

    static bool IsCached(const platform::Text* label) { return _meshCache.count(label) != 0; }
    static std::size_t CachedCount() { return _meshCache.size(); }

    static inline std::unordered_map<const platform::Text*, CachedMesh> _meshCache;

private:
    static void Forget(const platform::Text* label);
    static void DropDestroyed();
    static inline bool listening = false;
};

} // namespace Vyre
