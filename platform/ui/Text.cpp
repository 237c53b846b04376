/*
 * Keeps a label's character geometry in step with its text and settings. ForceMeshUpdate lays the
 * text out into textInfo and, when the inputs differ from the laidOut key, takes a new version
 * number. UpdateVertexData copies the live vertices to the drawn ones and stamps them with that
 * version, which GetDrawnVertices checks before using them.
 */
#include "platform/ui/Text.h"

#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/ui/TextLayout.h"

#include <algorithm>

namespace platform {

void Text::SetText(const std::string& value) {
    // Assigning an equal string would still touch the buffer; counters updated every frame
    // usually write the same value.
    if (text != value) text = value;
}

glm::vec2 Text::RectSize() const {
    const GameObject* object = GetGameObject();
    const RectTransform* rect = object != nullptr ? object->GetRectTransform() : nullptr;
    return rect != nullptr ? rect->GetWorldRect().Size() : glm::vec2(0.0f);
}

bool Text::LayoutChanged(glm::vec2 rectSize) const {
    // Version 0 means no layout has been made yet.
    return laidOut.text != text || laidOut.fontSize != fontSize || laidOut.alignment != alignment ||
           laidOut.richText != richText || laidOut.rectSize != rectSize || geometryVersion == 0;
}

void Text::ForceMeshUpdate() {
    const glm::vec2 rectSize = RectSize();
    // Compared before laidOut is overwritten below. Forcing an unchanged label resets its live
    // vertices but keeps its version, so pushed vertices stay valid.
    const bool changed = LayoutChanged(rectSize);
    TextLayout::Build(*this, rectSize, textInfo);
    if (changed) {
        laidOut = {text, fontSize, alignment, richText, rectSize};
        geometryVersion = ++lastGeometryVersion;
    }
    if (renderMode == TextRenderMode::DEFAULT) UpdateVertexData();
}

void Text::UpdateGeometryIfChanged() {
    if (LayoutChanged(RectSize())) ForceMeshUpdate();
}

std::vector<glm::vec3>& Text::GetLiveVertices(int material) {
    return textInfo.vertices[static_cast<std::size_t>(std::clamp(material, 0, TextInfo::MATERIAL_COUNT - 1))];
}

void Text::UpdateVertexData() {
    for (std::size_t m = 0; m < drawnVertices.size(); ++m)
        drawnVertices[m].assign(textInfo.vertices[m].begin(), textInfo.vertices[m].end());
    drawnVersion = geometryVersion;
}

const std::vector<glm::vec3>& Text::GetDrawnVertices(int material) const {
    const auto m = static_cast<std::size_t>(std::clamp(material, 0, TextInfo::MATERIAL_COUNT - 1));
    // A new layout makes the versions differ until the next push. The size check covers live
    // arrays that a caller has resized since then.
    if (drawnVersion == geometryVersion && drawnVertices[m].size() == textInfo.vertices[m].size())
        return drawnVertices[m];
    return textInfo.vertices[m];
}

void Text::OnDestroy() {
    onDestroyed.Invoke(this);
}

} // namespace platform
