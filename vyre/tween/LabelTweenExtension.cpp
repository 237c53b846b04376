/*
 * Writes scaled character quads into a label's live vertices, with a per-label copy as the fixed
 * source. Scale checks that copy on each call and runs Cache itself when it is missing or stale,
 * so callers need not cache first. Entries in the shared static map go through Forget on the
 * destroy event, or through DropDestroyed whenever a label is cached.
 */
#include "vyre/tween/LabelTweenExtension.h"

namespace Vyre {

using platform::Text;
using platform::TextInfo;

void LabelTweenExtension::Cache(Text* label) {
    if (label == nullptr) return;
    if (!listening) {
        Text::onDestroyed.Subscribe([](const Text* gone) { Forget(gone); });
        listening = true;
    }
    // A label that was never awakened is not told it is destroyed; its entry goes here instead.
    DropDestroyed();
    // The layout must run before the version and vertices are read, so that both describe the same
    // mesh.
    label->ForceMeshUpdate();
    CachedMesh& entry = _meshCache[label];
    entry.label = label;
    entry.geometryVersion = label->GetGeometryVersion();
    const TextInfo& info = label->GetTextInfo();
    for (std::size_t m = 0; m < entry.vertices.size(); ++m)
        entry.vertices[m] = info.vertices[m];
}

void LabelTweenExtension::Scale(Text* label, int index, float scale) {
    if (label == nullptr) return;
    // A text or rect changed since the last layout is laid out now, so the checks below see the
    // characters that will be drawn.
    label->UpdateGeometryIfChanged();
    if (index < 0 || index >= label->GetTextInfo().characterCount) return;
    label->renderMode = Text::TextRenderMode::NO_RENDER;
    auto found = _meshCache.find(label);
    // The map is keyed by address, so a new label at a destroyed label's address could find the
    // old entry; comparing the stored handle too forces a fresh copy.
    if (found == _meshCache.end() || found->second.geometryVersion != label->GetGeometryVersion() ||
        found->second.label != label) {
        Cache(label);
        found = _meshCache.find(label);
    }
    const platform::TextCharacterInfo& character =
        label->GetTextInfo().characterInfo[static_cast<std::size_t>(index)];
    if (!character.isVisible) return;
    const auto m = static_cast<std::size_t>(character.materialIndex);
    const auto v = static_cast<std::size_t>(character.vertexIndex);
    const std::vector<glm::vec3>& source = found->second.vertices[m];
    std::vector<glm::vec3>& destination = label->GetLiveVertices(character.materialIndex);
    if (v + 4 > source.size() || v + 4 > destination.size()) return;
    // The midpoint of corners v and v + 2 is the centre: x values 10 and 20 give 15, so at scale
    // 0.5 the corner at 10 moves to 12.5.
    const glm::vec3 centre{(source[v].x + source[v + 2].x) * 0.5f, (source[v].y + source[v + 2].y) * 0.5f,
                           0.0f};
    for (std::size_t k = v; k < v + 4; ++k)
        destination[k] = (source[k] - centre) * scale + centre;
    label->UpdateVertexData();
}

void LabelTweenExtension::Forget(const Text* label) {
    _meshCache.erase(label);
}

void LabelTweenExtension::DropDestroyed() {
    for (auto it = _meshCache.begin(); it != _meshCache.end();) {
        if (it->second.label.IsEmpty())
            it = _meshCache.erase(it);
        else
            ++it;
    }
}

} // namespace Vyre
