/*
 * Plays curve animations on a rectangle, either from a VyreAnimation asset or from an engine clip,
 * and compares positions with values worked out from the curve. The fixture supplies one 2 s curve
 * for x and a node that plays it; the tests vary direction, relative mode, duration, easing and
 * overlapping playbacks. The rest checks that a clip is extracted once and reused, and that the
 * asset survives saving and loading while badly formed curves are refused with an error naming the
 * place.
 */
#include "vyre/nodes/animation/AnimateWithClipNode.h"
#include "vyre/nodes/animation/AnimationFixture.h"
#include "vyre/nodes/animation/AnimationSampler.h"
#include "vyre/nodes/animation/ExtractedClipCache.h"
#include "vyre/nodes/animation/VyreAnimation.h"

#include "platform/anim/AnimationClip.h"
#include "support/ScratchContent.h"

#include <string>

namespace Vyre::test {
namespace {

// Curves are stored by property name; this one drives x of the anchored position.
const std::string X = "m_AnchoredPosition.x";

class ClipNode : public AnimationFixture {
protected:
    ClipNode() {
        // 0 -> 100 over 2 s with flat ends: a Hermite segment h(u) = 3u² − 2u³, u = t / 2.
        animation._duration = 2.0f;
        animation._animationCurves[X].keys = {{0.0f, 0.0f, 0.0f, 0.0f}, {2.0f, 100.0f, 0.0f, 0.0f}};
        node = Add<AnimateWithClipNode>();
        node->Model().useVyreAnimation = true;
        node->Model().source = &animation;
        // Starting at 50, away from the curve's first value of 0, separates relative from absolute
        // playback. No curve drives y, so it has to stay at 7.
        rect->anchoredPosition = {50, 7};
    }
    // The expected curve value at fraction u of the animation: Smooth(0.25) is 15.625, Smooth(0.5)
    // is 50 and Smooth(0.75) is 84.375.
    static float Smooth(float u) { return 100.0f * (3 * u * u - 2 * u * u * u); }

    VyreAnimation animation;
    AnimateWithClipNode* node = nullptr;
};

// Relative playback adds the curve's change since its first sampled value to the target's start.
// Forward that gives 50 + 15.625 = 65.625 after a quarter. Reversed, the first sample is 100, so
// it gives 50 + 84.375 - 100 = 34.375 and ends at -50. Absolute playback writes the curve value
// itself.
TEST_F(ClipNode, RelativePlaybackStartsWhereTheTargetStandsForwardAndReversed) {
    struct Case {
        bool relative, reverse;
        float quarter, end;
    } cases[] = {
        {true, false, 50 + Smooth(0.25f), 150},
        {true, true, 50 + Smooth(0.75f) - 100, -50},
        {false, false, Smooth(0.25f), 100},
        {false, true, Smooth(0.75f), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "relative " << c.relative << " reverse " << c.reverse);
        // Each case leaves the box somewhere else, so the start is set again before the run.
        rect->anchoredPosition = {50, 7};
        node->Model().isRelative = c.relative;
        node->Model().isReverse = c.reverse;
        Run(box);
        // 0.5 s of the 2 s animation is a quarter; the 1.5 s below finish it.
        Advance(0.5f);
        EXPECT_NEAR(rect->anchoredPosition.x, c.quarter, 1e-3f);
        Advance(1.5f);
        EXPECT_NEAR(rect->anchoredPosition.x, c.end, 1e-3f);
        EXPECT_EQ(rect->anchoredPosition.y, 7.0f);
    }
    EXPECT_EQ(Fired(), 4);
}

TEST_F(ClipNode, ItsOwnTimeStretchesTheAnimationAndTheCurveReshapesOnlyTheSampleTime) {
    node->Model().isRelative = false;
    // With this off, the node's 4 s replace the animation's 2 s. After 1 s the playback is a
    // quarter through and samples the curve at 0.5 s.
    node->Model().useAnimationTime = false;
    node->Model().time.SetValue(4.0f);
    Run(box);
    Advance(1.0f);
    EXPECT_NEAR(rect->anchoredPosition.x, Smooth(0.25f), 1e-3f); // half speed
    Advance(3.0f);
    EXPECT_NEAR(rect->anchoredPosition.x, 100.0f, 1e-3f);

    node->Model().easeType.SetValue(EaseType::QUAD_IN);
    Run(box);
    // The sample falls at 0.5 s, a quarter of the curve, so the result is 15.625. Without easing,
    // half the time would give 50.
    Advance(2.0f); // progress 1/2 -> sample time 2 s × 1/4
    EXPECT_NEAR(rect->anchoredPosition.x, Smooth(0.25f), 1e-3f);
}

TEST_F(ClipNode, AnglesReplaceOneComponentAndOtherCurvesAreIgnored) {
    animation._animationCurves.clear();
    animation._animationCurves["localEulerAnglesRaw.z"] = platform::AnimationCurve::Linear(0, 0, 2, 60);
    // A constant scale of 5 would be plain to see if this curve were applied; the scale must stay
    // at 1.
    animation._animationCurves["m_LocalScale.x"] = platform::AnimationCurve::Linear(0, 5, 2, 5);
    // Only z has an angle curve, so x has to keep its 30 degrees. At 1 s the line from 0 to 60
    // over 2 s also gives 30 for z.
    rect->SetLocalEulerAngles({30, 0, 0});
    Run(box);
    Advance(1.0f);
    const glm::vec3 euler = rect->GetLocalEulerAngles();
    EXPECT_NEAR(euler.x, 30.0f, 1e-3f);
    EXPECT_NEAR(euler.z, 30.0f, 1e-3f);
    EXPECT_EQ(rect->GetLocalScale(), glm::vec3(1));
}

TEST_F(ClipNode, EachPlaybackKeepsItsOwnStartsOnOneTarget) {
    Run(box); // starts at 50
    Advance(1.0f);
    EXPECT_NEAR(rect->anchoredPosition.x, 100.0f, 1e-3f);
    // a second playback on the same box, still waiting out its delay, starts from 100: the first
    // one goes on from its own start
    node->Model().delay.SetValue(5.0f);
    Run(box);
    Advance(0.5f);
    // The first playback is at 1.5 s of 2 s, so 50 + 84.375 = 134.375. Had the second run replaced
    // its start with 100, the result would be 184.375.
    EXPECT_NEAR(rect->anchoredPosition.x, 50.0f + Smooth(0.75f), 1e-3f);
    // The starts are also read directly: the x curve begins at 0, and a property without a curve
    // gets no target start.
    AnimationStartsCache starts = AnimationSampler::CacheStarts(*rect, animation, false, 2.0f);
    EXPECT_FLOAT_EQ(starts.GetCurveStartCache(X), 0.0f);
    EXPECT_FALSE(starts.HasTargetStartCache("m_AnchoredPosition.z"));
}

// Both playbacks lose their target at 0.5 s. They still run out their time and fire, one output
// each, and leave no tween in the graph.
TEST_F(ClipNode, ATargetDestroyedMidPlaybackIsLeftAlone) {
    platform::AnimationClip clip;
    clip.length = 1.0f;
    clip.curves.push_back(
        {"", "RectTransform", "anchoredPosition", "y", platform::AnimationCurve::Linear(0, 0, 1, 40)});
    auto* clipNode = Add<AnimateWithClipNode>("Clip");
    clipNode->Model().clip = &clip;
    Run(box); // both playbacks, the curve one and the clip one
    Advance(0.5f);
    platform::Destroy(box);
    Advance(2.0f);
    EXPECT_EQ(Fired(), 2);
    EXPECT_TRUE(graph.ActiveTweens().empty());
}

TEST_F(ClipNode, AnEngineClipIsSampledOntoTheTargetAndExtractedOnce) {
    platform::AnimationClip clip;
    clip.length = 1.0f;
    clip.curves.push_back(
        {"", "RectTransform", "anchoredPosition", "y", platform::AnimationCurve::Linear(0, 0, 1, 40)});
    node->Model().useVyreAnimation = false;
    node->Model().clip = &clip;
    // Reversed, 0.25 s into the 1 s clip samples it at 0.75 s, which gives 30 of 40; the end
    // samples time 0 and gives 0.
    node->Model().isReverse = true;
    Run(box);
    Advance(0.25f);
    EXPECT_NEAR(rect->anchoredPosition.y, 30.0f, 1e-3f);
    Advance(0.75f);
    EXPECT_NEAR(rect->anchoredPosition.y, 0.0f, 1e-3f);
    EXPECT_EQ(Fired(), 1);

    ExtractedClipCache& cache = graph.GetExtractedClipCache();
    EXPECT_EQ(cache.GetExtractedClip(nullptr), nullptr);
    // Asking twice must return the same pointer, which shows that the second call reuses the first
    // extraction.
    const ExtractedClip* extracted = cache.GetExtractedClip(&clip);
    ASSERT_NE(extracted, nullptr);
    EXPECT_EQ(extracted, cache.GetExtractedClip(&clip));
    EXPECT_EQ(extracted->length, 1.0f);
    // The key joins the curve's type, property and component with dots.
    ASSERT_EQ(extracted->AnimationCurves().count("RectTransform.anchoredPosition.y"), 1u);
    EXPECT_EQ(extracted->AnimationCurves().at("RectTransform.anchoredPosition.y").Evaluate(0.5f), 20.0f);
}

// Both formats must give back the same duration and curve. Key order is checked on reading only:
// the broken curve is written without an error and refused when it is loaded.
TEST_F(ClipNode, TheAssetRoundTripsThroughBytesAndRefusesBrokenCurves) {
    for (SerializationFormat format : {SerializationFormat::BINARY, SerializationFormat::JSON}) {
        GraphReferences references;
        auto bytes = animation.SerializeToBytes(format, references);
        ASSERT_TRUE(bytes.Ok()) << bytes.GetError().message;
        VyreAnimation copy;
        ASSERT_TRUE(copy.DeserializeFromBytes(bytes.Value(), format, references).Ok());
        EXPECT_EQ(copy.Duration(), 2.0f);
        EXPECT_EQ(copy.AnimationCurves().at(X).Evaluate(1.0f), 50.0f);
    }
    VyreAnimation broken;
    broken._duration = 1.0f;
    // The key times run 1 then 0, and keys have to be in ascending order.
    broken._animationCurves[X].keys = {{1.0f, 0.0f}, {0.0f, 1.0f}};
    GraphReferences references;
    auto bytes = broken.SerializeToBytes(SerializationFormat::JSON, references);
    ASSERT_TRUE(bytes.Ok());
    // The target starts as a copy lasting 2 s while the broken bytes say 1 s. Its duration is
    // still 2 after the refusal, so a failed read does not overwrite it.
    VyreAnimation target = animation;
    auto status = target.DeserializeFromBytes(bytes.Value(), SerializationFormat::JSON, references);
    ASSERT_FALSE(status.Ok());
    EXPECT_EQ(status.GetError().field, "_animationCurves.m_AnchoredPosition.x.keys");
    EXPECT_EQ(target.Duration(), 2.0f);
}

// The same rules apply to assets loaded from content files: one good file, one with its keys out
// of order and one whose curves are a list instead of an object.
TEST(VyreAnimationContent, LoadsFromJsonAndABadCurveNamesItsKeys) {
    platform::test::ScratchContent content("vyre-animation");
    content.Write("anim/Rise.json", R"({"class": "VyreAnimation", "_duration": 2, "_animationCurves": {
        "m_AnchoredPosition.y": {"keys": [{"time": 0, "value": 0}, {"time": 2, "value": 30}]}}})");
    content.Write("anim/Broken.json", R"({"class": "VyreAnimation", "_duration": 1, "_animationCurves": {
        "m_AnchoredPosition.x": {"keys": [{"time": 1, "value": 0}, {"time": 0, "value": 1}]}}})");
    content.Write("anim/NotAMap.json", R"({"class": "VyreAnimation", "_animationCurves": [1, 2]})");
    auto rise = platform::AssetDatabase::LoadDataAsset<VyreAnimation>("anim/Rise.json");
    ASSERT_TRUE(rise.Ok()) << rise.ErrorText();
    EXPECT_EQ(rise.Value()->Duration(), 2.0f);
    EXPECT_EQ(rise.Value()->AnimationCurves().at("m_AnchoredPosition.y").Evaluate(2.0f), 30.0f);
    auto broken = platform::AssetDatabase::LoadDataAsset<VyreAnimation>("anim/Broken.json");
    ASSERT_FALSE(broken.Ok());
    // The error text has to carry the path down to the keys, so that whoever edits the file can
    // find the curve.
    EXPECT_NE(broken.ErrorText().find("_animationCurves.m_AnchoredPosition.x.keys"), std::string::npos)
        << broken.ErrorText();
    auto notAMap = platform::AssetDatabase::LoadDataAsset<VyreAnimation>("anim/NotAMap.json");
    ASSERT_FALSE(notAMap.Ok());
    EXPECT_NE(notAMap.ErrorText().find("expected an object of curves by property name"), std::string::npos)
        << notAMap.ErrorText();
}

} // namespace
} // namespace Vyre::test
