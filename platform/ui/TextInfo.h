#pragma once
// A label's laid-out characters: for each character of its text (tags removed) what it is,
// whether it draws anything, and where its quad's four vertices sit in the vertex array of its
// material. Positions are in canvas units relative to the bottom-left corner of the label's rect,
// y up; a quad's vertices run bottom left, top left, top right, bottom right, so v and v + 2 are
// opposite corners.

#include "platform/math/Color.h"

#include <array>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

namespace platform {

struct TextCharacterInfo {
    char32_t character = 0; // the code point; 0 for an inline icon
    bool isVisible = false; // spaces and line breaks have no quad
    int materialIndex = 0;  // TextInfo::GLYPHS or TextInfo::ICONS
    int vertexIndex = -1;   // first of the quad's four vertices; -1 when not visible
    bool hasColorTag = false;
    Color color;        // with a colour tag: the tag's colour (alpha included); else the label's shows
    std::string sprite; // inline icons: the sprite shown
};

struct TextInfo {
    static constexpr int GLYPHS = 0;
    static constexpr int ICONS = 1;
    static constexpr int MATERIAL_COUNT = 2;

    std::vector<TextCharacterInfo> characterInfo;
    int characterCount = 0;
    // One vertex array per material.
    std::array<std::vector<glm::vec3>, MATERIAL_COUNT> vertices;
    // The size glyphs were laid out at, in canvas units after shrinking to fit the rect: the size
    // to rasterise them at.
    float emSize = 0.0f;

    void Clear() {
        characterInfo.clear();
        characterCount = 0;
        for (auto& v : vertices)
            v.clear();
        emSize = 0.0f;
    }
};

} // namespace platform
