#pragma once
// A line or block of text drawn in its RectTransform's rect. Rich text allows inline tags such as
// <color=#FFD700>gold</color> in the string.
//
// A label is drawn as one texture of the whole string, unless its geometry is taken over
// (renderMode NO_RENDER): then it is drawn glyph by glyph from the vertex arrays last pushed with
// UpdateVertexData, so code can move, scale or hide single characters. Its character geometry
// (GetTextInfo) is laid out on demand and kept until the text or its layout changes.

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/math/Color.h"
#include "platform/ui/TextInfo.h"

#include <cstdint>
#include <glm/vec2.hpp>
#include <string>

namespace platform {

class Text : public Component {
public:
    Text() {}
    enum class TextAlignment { LEFT, CENTER, RIGHT };
    // DEFAULT: each layout replaces what is drawn. NO_RENDER: the label no longer pushes its own
    // geometry; whoever set the mode pushes modified vertices with UpdateVertexData.
    enum class TextRenderMode { DEFAULT, NO_RENDER };

    std::string text;
    Color color = Color::White();
    float fontSize = 36.0f; // canvas units
    TextAlignment alignment = TextAlignment::CENTER;
    bool richText = true;
    TextRenderMode renderMode = TextRenderMode::DEFAULT;

    // Raised as any label is destroyed, so caches keyed by labels let go of it.
    static inline Event<const Text*> onDestroyed;

    // The one way game code changes the text, so the renderer has a single place to learn that
    // its glyphs need rebuilding.
    void SetText(const std::string& value);
    const std::string& GetText() const { return text; }

    // Lays the characters out again now. The live vertex arrays return to the fresh layout; what
    // is drawn follows only in DEFAULT mode.
    void ForceMeshUpdate();
    // Lays the characters out again when the text, size, alignment, rich-text flag or rect size
    // changed since the last layout; cheap otherwise.
    void UpdateGeometryIfChanged();
    const TextInfo& GetTextInfo() const { return textInfo; }
    int GetCharacterCount() const { return textInfo.characterCount; }
    // The live vertex array of a material (TextInfo::GLYPHS, TextInfo::ICONS): what code changes
    // and UpdateVertexData then pushes.
    std::vector<glm::vec3>& GetLiveVertices(int material);
    // Pushes the live vertex arrays to what is drawn glyph by glyph.
    void UpdateVertexData();
    // What glyph-by-glyph drawing shows for a material: the pushed arrays while they belong to the
    // current layout, else the current layout itself (never another text's vertices).
    const std::vector<glm::vec3>& GetDrawnVertices(int material) const;
    // Changes whenever the characters are laid out differently; unique across all labels.
    std::uint64_t GetGeometryVersion() const { return geometryVersion; }

    RTTR_ENABLE(Component)

protected:
    void OnDestroy() override;

private:
    struct LayoutKey {
        std::string text;
        float fontSize = -1.0f;
        TextAlignment alignment = TextAlignment::CENTER;
        bool richText = true;
        glm::vec2 rectSize{-1.0f};
        bool operator==(const LayoutKey&) const = default;
    };
    bool LayoutChanged(glm::vec2 rectSize) const;
    glm::vec2 RectSize() const;

    TextInfo textInfo;
    LayoutKey laidOut;
    std::uint64_t geometryVersion = 0;
    std::array<std::vector<glm::vec3>, TextInfo::MATERIAL_COUNT> drawnVertices;
    std::uint64_t drawnVersion = 0;
    static inline std::uint64_t lastGeometryVersion = 0;
};

} // namespace platform
