/*
 * Lays out strings in a label of fixed size and checks the result character by character: code
 * point, visibility, colour, material, and the quad corners that reveal alignment, line order and
 * shrinking. Layout sets the text and rebuilds the mesh at once; Span and Top then read the same
 * label, so they describe the most recent Layout call. A last test watches the geometry version,
 * which must move when the layout's inputs change and stay put otherwise.
 */
#include "support/TestWorld.h"

#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextLayout.h"

#include <functional>
#include <gmock/gmock.h>

using namespace platform;

namespace {

constexpr glm::vec2 RECT{400, 200};

class TextLayoutTest : public test::TestWorld {
protected:
    TextLayoutTest() {
        GameObject* object = GameObject::Create("Label", nullptr, true);
        object->GetRectTransform()->sizeDelta = RECT;
        label = object->AddComponent<Text>();
        label->fontSize = 40;
    }
    // The result refers to the label's own data, so the next call may change what an earlier
    // result shows; read one before asking for another. Alignment returns to CENTER on each call
    // unless given, so a previous LEFT or RIGHT does not carry over.
    const TextInfo& Layout(const std::string& text,
                           Text::TextAlignment alignment = Text::TextAlignment::CENTER) {
        label->text = text;
        label->alignment = alignment;
        label->ForceMeshUpdate();
        return label->GetTextInfo();
    }
    // The x extent of character i's quad.
    std::pair<float, float> Span(int i) {
        // materialIndex picks the vertex list and vertexIndex the quad's first vertex in it.
        // Vertex 0 lies on the left edge and vertex 2 on the right, so their x values span the
        // quad.
        const TextCharacterInfo& c = label->GetTextInfo().characterInfo[static_cast<std::size_t>(i)];
        const auto& v = label->GetTextInfo().vertices[static_cast<std::size_t>(c.materialIndex)];
        return {v[static_cast<std::size_t>(c.vertexIndex)].x,
                v[static_cast<std::size_t>(c.vertexIndex) + 2].x};
    }
    float Top(int i) {
        // Vertex 1 of a quad lies on its top edge. y grows upwards, so a lower line has the
        // smaller value.
        const TextCharacterInfo& c = label->GetTextInfo().characterInfo[static_cast<std::size_t>(i)];
        return label->GetTextInfo()
            .vertices[static_cast<std::size_t>(c.materialIndex)][static_cast<std::size_t>(c.vertexIndex) + 1]
            .y;
    }
    Text* label = nullptr;
};

TEST_F(TextLayoutTest, CharactersAreTheTextWithoutItsTagsEachWithItsMaterialAndColour) {
    if (Layout("x").characterCount == 0) GTEST_SKIP() << "no system font (fonts-dejavu-core)";
    struct Case {
        const char* text;
        std::vector<char32_t> characters; // 0: an inline icon
        std::vector<bool> visible;
    };
    // Tags take no slot, but spaces and newlines do, as invisible characters, and an icon takes
    // one: "<sprite=0>5" counts as two.
    const Case cases[] = {
        {"a b", {U'a', U' ', U'b'}, {true, false, true}},
        {"<color=#FF0000>ab</color>c", {U'a', U'b', U'c'}, {true, true, true}},
        {"<sprite=0>5", {0, U'5'}, {true, true}},
        {"a\nb", {U'a', U'\n', U'b'}, {true, false, true}},
        {"\xC3\xA9\xFF", {U'\u00E9', 0xFFFD}, {true, true}}, // a malformed byte reads as U+FFFD
    };
    for (const Case& c : cases) {
        const TextInfo& info = Layout(c.text);
        // Must stop the test on a mismatch, because the loop indexes characterInfo up to the
        // expected count.
        ASSERT_EQ(info.characterCount, static_cast<int>(c.characters.size())) << c.text;
        for (std::size_t i = 0; i < c.characters.size(); ++i) {
            EXPECT_EQ(info.characterInfo[i].character, c.characters[i]) << c.text << " #" << i;
            EXPECT_EQ(info.characterInfo[i].isVisible, c.visible[i]) << c.text << " #" << i;
        }
    }
    const TextInfo& tagged = Layout("<color=#FF0000>a</color>b");
    EXPECT_TRUE(tagged.characterInfo[0].hasColorTag);
    EXPECT_EQ(tagged.characterInfo[0].color, (Color{1, 0, 0, 1}));
    EXPECT_FALSE(tagged.characterInfo[1].hasColorTag) << "the label's own colour shows";
    const TextInfo& icon = Layout("<sprite=2>");
    EXPECT_EQ(icon.characterInfo[0].materialIndex, TextInfo::ICONS);
    EXPECT_EQ(icon.characterInfo[0].sprite, "icon_gem");
}

TEST_F(TextLayoutTest, LinesAreAlignedStackedAndShrunkToTheRect) {
    if (Layout("x").characterCount == 0) GTEST_SKIP() << "no system font (fonts-dejavu-core)";
    Layout("ab", Text::TextAlignment::LEFT);
    // The slack of 3 units leaves room for the small gap a font puts beside a glyph.
    EXPECT_NEAR(Span(0).first, 0.0f, 3.0f);
    Layout("ab", Text::TextAlignment::RIGHT);
    EXPECT_NEAR(Span(1).second, RECT.x, 3.0f);
    Layout("ab");
    // With an equal gap g on both sides, the left edge g and the right edge 400 - g add up to 400,
    // whatever the font's widths.
    EXPECT_NEAR(Span(0).first + Span(1).second, RECT.x, 3.0f) << "centred";
    EXPECT_LT(Span(0).second, Span(1).second);

    Layout("a\nb");
    // The newline holds index 1, so b is character 2.
    EXPECT_LT(Top(2), Top(0)) << "the second line sits below the first";

    // At size 40 this line is far wider than the rect; to fit, each letter may take 2 units on
    // average.
    Layout(std::string(200, 'W'));
    EXPECT_GE(Span(0).first, -0.5f);
    EXPECT_LE(Span(199).second, RECT.x + 0.5f) << "a long line shrinks to fit";

    // Text beyond the cap is cut off, not refused.
    EXPECT_EQ(Layout(std::string(10000, 'x')).characterCount, static_cast<int>(TextLayout::MAX_CHARACTERS));
    EXPECT_EQ(Layout("").characterCount, 0);
}

TEST_F(TextLayoutTest, TheGeometryVersionMovesOnlyWhenTheLayoutChanges) {
    Layout("abc");
    const std::uint64_t first = label->GetGeometryVersion();
    label->ForceMeshUpdate();
    label->UpdateGeometryIfChanged();
    EXPECT_EQ(label->GetGeometryVersion(), first);
    // The changes pile up on one label, so each must differ from the state the earlier ones left.
    // Some are plain assignments with no call to announce them, so UpdateGeometryIfChanged has to
    // notice the difference itself. Turning richText off counts as a change even though "abd"
    // holds no tags.
    for (const std::function<void()>& change : std::initializer_list<std::function<void()>>{
             [&] { label->SetText("abd"); }, [&] { label->fontSize = 20; },
             [&] { label->alignment = Text::TextAlignment::LEFT; }, [&] { label->richText = false; },
             [&] {
                 label->GetGameObject()->GetRectTransform()->sizeDelta = {100, 50};
             }}) {
        const std::uint64_t before = label->GetGeometryVersion();
        change();
        label->UpdateGeometryIfChanged();
        EXPECT_GT(label->GetGeometryVersion(), before);
    }
}

} // namespace
