/*
 * Checks the scaling of single characters in a label, first on the vertices and finally on
 * rendered pictures. The fixture places labels on a shared canvas, and Quad copies out the four
 * drawn vertices of one character for comparison before and after LabelTweenExtension::Scale. The
 * tests cover scaling from cached geometry, indices without a quad, renewal of the cache after
 * text or layout changes, and its cleanup when a label is destroyed. Each test that needs glyphs
 * calls HasFont first, which also generates the mesh that Quad reads.
 */
#include "support/TestWorld.h"

#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/SdlRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "vyre/tween/LabelTweenExtension.h"
#include "vyre/tween/VyreTween.h"

#include <gmock/gmock.h>

using namespace Vyre;
using platform::GameObject;
using platform::Text;
using platform::TextInfo;

namespace {

// Twice the 270 by 480 offscreen picture in each direction, so both have the same proportions.
constexpr glm::vec2 CANVAS{540, 960};

class LabelTweenExtensionTest : public platform::test::TestWorld {
protected:
    LabelTweenExtensionTest() { world.SetScreenSize(CANVAS); }
    // Tweens still running at the end of a test are dropped here, before the base class takes the
    // world down.
    ~LabelTweenExtensionTest() override { VyreTween::CleanAll(); }

    Text* AddLabel(const char* text) {
        // The first label creates the canvas and later ones share it. Anchors from 0 to 1 with no
        // extra size stretch its rect over the whole parent area.
        if (canvas == nullptr) {
            canvas = GameObject::Create("Canvas", nullptr, true);
            platform::RectTransform* rt = canvas->GetRectTransform();
            rt->anchorMin = {0, 0};
            rt->anchorMax = {1, 1};
            rt->sizeDelta = {0, 0};
            canvas->AddComponent<platform::Canvas>();
        }
        GameObject* object = GameObject::Create("Label", canvas, true);
        platform::RectTransform* rt = object->GetRectTransform();
        // Anchors and pivot sit in one corner, so position and size are plain canvas units: the
        // rect spans 20 to 520 of the 540 in width. All labels get the same place, which lets two
        // of them be compared vertex by vertex.
        rt->anchorMin = rt->anchorMax = {0, 0};
        rt->pivot = {0, 0};
        rt->anchoredPosition = {20, 400};
        rt->sizeDelta = {500, 160};
        Text* label = object->AddComponent<Text>();
        label->text = text;
        label->fontSize = 96;
        return label;
    }
    // The four vertices of a character as they would be drawn.
    std::vector<glm::vec3> Quad(const Text* label, int index) {
        const auto& c = label->GetTextInfo().characterInfo[static_cast<std::size_t>(index)];
        const auto& drawn = label->GetDrawnVertices(c.materialIndex);
        const auto v = static_cast<std::size_t>(c.vertexIndex);
        // Returns a copy, so a quad taken at rest keeps its values while the label is scaled
        // afterwards.
        return {drawn.begin() + static_cast<std::ptrdiff_t>(v),
                drawn.begin() + static_cast<std::ptrdiff_t>(v + 4)};
    }
    // Skips the test on a machine without the system font: labels have no geometry there.
    bool HasFont(Text* label) {
        label->ForceMeshUpdate();
        return label->GetTextInfo().characterCount > 0;
    }

    GameObject* canvas = nullptr;
};

TEST_F(LabelTweenExtensionTest, ScalesOneCharacterAboutItsCentreFromTheCachedGeometry) {
    Text* label = AddLabel("Ah oy");
    if (!HasFont(label)) GTEST_SKIP() << "no system font (fonts-dejavu-core)";
    const std::vector<glm::vec3> rest = Quad(label, 1);
    // Vertices 0 and 2 are opposite corners, so their midpoint is the centre of the quad.
    const glm::vec3 centre = (rest[0] + rest[2]) * 0.5f;

    LabelTweenExtension::Scale(label, 1, 0.5f);
    EXPECT_EQ(label->renderMode, Text::TextRenderMode::NO_RENDER);
    LabelTweenExtension::Scale(label, 1, 0.5f); // from the cache again: no compounding
    std::vector<glm::vec3> half = Quad(label, 1);
    // Each corner should lie at half its rest distance from the centre. Had the second call
    // started from the result of the first, the factor would be 0.25.
    for (int k = 0; k < 4; ++k) {
        EXPECT_NEAR(half[k].x, centre.x + (rest[k].x - centre.x) * 0.5f, 1e-3f);
        EXPECT_NEAR(half[k].y, centre.y + (rest[k].y - centre.y) * 0.5f, 1e-3f);
    }
    label->ForceMeshUpdate(); // a regeneration leaves the pushed vertices alone
    EXPECT_EQ(Quad(label, 1), half);

    LabelTweenExtension::Scale(label, 1, 0.0f);
    for (const glm::vec3& p : Quad(label, 1))
        EXPECT_NEAR(glm::length(glm::vec2(p - centre)), 0.0f, 1e-3f);
    LabelTweenExtension::Scale(label, 1, 1.0f);
    // Exact equality, without a tolerance: after scale 0 the shape can come back only from the
    // cached vertices, not from the collapsed ones.
    EXPECT_EQ(Quad(label, 1), rest);
}

TEST_F(LabelTweenExtensionTest, IndicesWithoutAQuadChangeNothing) {
    Text* label = AddLabel("a b");
    if (!HasFont(label)) GTEST_SKIP() << "no system font (fonts-dejavu-core)";
    const auto before = label->GetDrawnVertices(TextInfo::GLYPHS);
    // The text has indices 0 to 2, so 3 is the first one past the end, 40 is far past it and -1
    // lies before the start. The label's whole glyph buffer is compared, so a change to a
    // neighbouring character would show too.
    for (int index : {1 /* the space */, 3, 40, -1}) {
        LabelTweenExtension::Scale(label, index, 0.0f);
        EXPECT_EQ(label->GetDrawnVertices(TextInfo::GLYPHS), before) << "index " << index;
    }
    // Past the end the label is left as it was, drawn whole.
    Text* other = AddLabel("xy");
    LabelTweenExtension::Scale(other, 2, 0.0f);
    EXPECT_EQ(other->renderMode, Text::TextRenderMode::DEFAULT);
    EXPECT_FALSE(LabelTweenExtension::IsCached(other));
}

TEST_F(LabelTweenExtensionTest, AChangedTextIsCachedAgainBeforeItsCharactersAreScaled) {
    // Index 1 exists in both the old and the new text, and the letters differ widely in width, so
    // vertices from an outdated cache would be noticed.
    Text* label = AddLabel("WWWW");
    if (!HasFont(label)) GTEST_SKIP() << "no system font (fonts-dejavu-core)";
    LabelTweenExtension::Scale(label, 0, 0.5f);
    label->SetText("il");
    LabelTweenExtension::Scale(label, 1, 1.0f);
    // The cache holds the new layout: scale 1 reproduces the new 'l', not the old second 'W'.
    label->renderMode = Text::TextRenderMode::DEFAULT;
    Text* fresh = AddLabel("il");
    fresh->ForceMeshUpdate();
    EXPECT_EQ(Quad(label, 1), Quad(fresh, 1));
    EXPECT_EQ(label->GetTextInfo().characterCount, 2);

    // A layout change without a text change (a wider rect) counts too.
    label->GetGameObject()->GetRectTransform()->sizeDelta = {300, 160};
    LabelTweenExtension::Scale(label, 0, 1.0f);
    // The cache entry records the geometry version it was taken from; equality with the label's
    // current version shows that it was renewed.
    EXPECT_EQ(LabelTweenExtension::_meshCache.at(label).geometryVersion, label->GetGeometryVersion());
}

TEST_F(LabelTweenExtensionTest, ADestroyedLabelLeavesTheCacheAndItsTweensDoNothing) {
    Text* label = AddLabel("Loot");
    if (!HasFont(label)) GTEST_SKIP() << "no system font (fonts-dejavu-core)";
    // The cache is static and may already hold other labels, so later counts are compared with
    // this one and not with zero.
    const std::size_t cached = LabelTweenExtension::CachedCount();
    platform::Ref<Text> handle = label;
    int updates = 0;
    VyreTween::To(label, 0, 1, 1)
        ->OnUpdate([handle, &updates](float v) {
            // Counts before scaling, so an update is counted even when the handle is already
            // empty.
            ++updates;
            LabelTweenExtension::Scale(handle.Get(), 0, v);
        })
        ->Start();
    Step(1, 0.1f);
    EXPECT_EQ(LabelTweenExtension::CachedCount(), cached + 1);
    platform::Destroy(label->GetGameObject());
    Step(1, 0.1f); // destroyed at the end of this frame
    Step(1, 0.1f);
    // One update for each step: before the destruction, in the frame that ends with it, and once
    // after it. The third call passes an empty handle's pointer to Scale, which has to accept it.
    EXPECT_EQ(updates, 3);
    EXPECT_FALSE(handle);
    EXPECT_EQ(LabelTweenExtension::CachedCount(), cached);
}

TEST_F(LabelTweenExtensionTest, ALabelMidAnimationLooksDifferentFromTheLabelAtRest) {
    auto made = platform::SdlRenderer::Offscreen(270, 480);
    ASSERT_TRUE(made.Ok()) << made.ErrorText();
    platform::SceneRenderer scene(*made.Value());
    Text* label = AddLabel("Ahoy!");
    if (!HasFont(label)) GTEST_SKIP() << "no system font (fonts-dejavu-core)";
    auto picture = [&] {
        scene.Render(world);
        return made.Value()->ReadPixels().Value();
    };
    auto differing = [](const platform::Bitmap& a, const platform::Bitmap& b) {
        int n = 0;
        // Compares the red channel alone and counts a pixel only when it differs by more than 64,
        // which ignores slight differences at glyph edges.
        for (std::size_t i = 0; i < a.pixels.size(); ++i)
            n += std::abs(a.pixels[i].r - b.pixels[i].r) > 64;
        return n;
    };
    // Taken before the first Scale call, while the label is still drawn as a whole string.
    const platform::Bitmap rest = picture();
    platform::Ref<Text> handle = label;
    // Character i starts after i * 0.1 seconds and grows for 0.5, so the last of the five runs
    // from 0.4 to 0.9.
    for (int i = 0; i < 5; ++i)
        VyreTween::To(label, 0, 1, 0.5f)
            ->SetEase(EaseType::BACK_OUT)
            ->SetDelay(0.1f * static_cast<float>(i))
            ->OnUpdate([handle, i](float v) { LabelTweenExtension::Scale(handle.Get(), i, v); })
            ->Start();
    // Begins with every character at zero size, so those whose delay is still running are absent
    // from the middle picture.
    for (int i = 0; i < 5; ++i)
        LabelTweenExtension::Scale(label, i, 0.0f);
    // At 0.25 seconds the delays of characters 0 to 2 (0, 0.1 and 0.2) are over, while 3 and 4 are
    // still waiting.
    Step(1, 0.25f);
    const platform::Bitmap mid = picture();
    EXPECT_GT(differing(rest, mid), 100) << "characters grow one after the other";
    // Brings the time to 1.25 seconds, past the 0.9 at which the last tween ends.
    Step(10, 0.1f);
    const platform::Bitmap done = picture();
    // Drawn glyph by glyph at full size, the label covers what its whole string covered.
    EXPECT_LT(differing(rest, done), differing(rest, mid) / 4);
}

} // namespace
