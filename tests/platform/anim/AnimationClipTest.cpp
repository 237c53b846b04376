/*
 * Checks animation from two sides: curves evaluated on their own, and clips applied to objects.
 * The clip tests write JSON into a scratch content folder, load it through AssetDatabase, and then
 * either sample the clip directly on a small tree or let a StateAnimator play it while the world
 * steps. Files must be written before the load that reads them, and the results are read back from
 * the transforms and components that the clip drives.
 */
#include "support/ScratchContent.h"
#include "support/TestWorld.h"

#include "platform/anim/AnimationClip.h"
#include "platform/anim/StateAnimator.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/core/RectTransform.h"
#include "platform/ui/CanvasGroup.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <unistd.h>

using namespace platform;

namespace {

// Each key is time, value, incoming slope, outgoing slope. A segment uses the outgoing slope of
// its first key and the incoming slope of its second.
TEST(AnimationCurve, HermiteSegmentsBetweenHeldEnds) {
    const AnimationCurve line = AnimationCurve::Linear(0, 0, 2, 100);
    // Linear runs from (0, 0) to (2, 100), a slope of 50 per second, so time 1 gives 50.
    EXPECT_FLOAT_EQ(line.Evaluate(1), 50);
    EXPECT_FLOAT_EQ(line.Evaluate(-5), 0);   // before the first key: its value
    EXPECT_FLOAT_EQ(line.Evaluate(10), 100); // after the last
    // Flat slopes make the segment ease in and out: a quarter of the way in time is 15.6 % of the rise.
    const AnimationCurve flat{{{0, 0, 0, 0}, {1, 1, 0, 0}}};
    // With both slopes zero the segment is 3s² - 2s³: at s = 0.25 that is 0.1875 - 0.03125 =
    // 0.15625.
    EXPECT_NEAR(flat.Evaluate(0.25f), 0.15625f, 1e-6f);
    EXPECT_FLOAT_EQ(flat.Evaluate(0.5f), 0.5f);
    // An infinite slope holds the earlier value until the next key: a step.
    const AnimationCurve step{{{0, 1, 0, INFINITY}, {1, 5, 0, 0}}};
    EXPECT_FLOAT_EQ(step.Evaluate(0.99f), 1);
    // The step happens exactly on the later key: time 1 already has the new value, 0.99 still has
    // the old one.
    EXPECT_FLOAT_EQ(step.Evaluate(1), 5);
    // A curve without keys evaluates to 0 instead of reading a key that is not there.
    EXPECT_EQ(AnimationCurve{}.Evaluate(3), 0.0f);
    EXPECT_FALSE((AnimationCurve{{{1, 0, 0, 0}, {0, 1, 0, 0}}}.IsWellFormed()));
}

class AnimationClipTest : public test::TestWorld {
protected:
    void Write(const std::string& rel, const std::string& text) { scratch.Write(rel, text); }
    test::ScratchContent scratch{"clips"};
};

TEST_F(AnimationClipTest, AClipFromContentDrivesPropertiesOfTheTreeByPath) {
    // Paths are relative to the object being sampled: an empty path is that object itself, "Lid"
    // its child. The third curve leaves "component" out and still reaches the transform. The
    // slopes equal the rise over the one second, so those curves are straight lines and half time
    // gives half the value.
    Write("clips/open.json", R"({"class": "AnimationClip", "length": 1, "curves": [
        {"path": "Lid", "component": "Transform", "property": "anchoredPosition", "field": "y",
         "curve": {"keys": [{"time": 0, "value": 0, "outTangent": 40}, {"time": 1, "value": 40, "inTangent": 40}]}},
        {"path": "", "component": "CanvasGroup", "property": "alpha",
         "curve": {"keys": [{"time": 0, "value": 0, "outTangent": 1}, {"time": 1, "value": 1, "inTangent": 1}]}},
        {"path": "Lid", "property": "localEulerAngles", "field": "z",
         "curve": {"keys": [{"time": 0, "value": 0, "outTangent": 90}, {"time": 1, "value": 90, "inTangent": 90}]}},
        {"path": "Missing", "component": "Transform", "property": "localScale", "field": "x",
         "curve": {"keys": [{"time": 0, "value": 1}]}}]})");
    auto clip = AssetDatabase::LoadDataAsset<AnimationClip>("clips/open.json");
    ASSERT_TRUE(clip.Ok()) << clip.ErrorText();
    GameObject* chest = GameObject::Create("Chest", nullptr, true);
    auto* group = chest->AddComponent<CanvasGroup>();
    GameObject* lid = GameObject::Create("Lid", chest, true);
    // Sampling twice at the same time must set the pose, not add to it: y stays 20 rather than
    // reaching 40. The second call also gives the missing child a chance to be reported again.
    clip.Value()->SampleAnimation(chest, 0.5f);
    clip.Value()->SampleAnimation(chest, 0.5f);
    EXPECT_NEAR(lid->GetRectTransform()->anchoredPosition.y, 20.0f, 1e-4f);
    EXPECT_NEAR(group->alpha, 0.5f, 1e-6f);
    EXPECT_NEAR(lid->GetTransform()->GetLocalEulerAngles().z, 45.0f, 1e-3f);
    // The missing child is reported once, however often the clip plays.
    EXPECT_EQ(log.Count(LogLevel::WARNING), 1u);
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::WARNING, "has no Missing/Transform to animate"));
}

TEST_F(AnimationClipTest, KeysOutOfOrderAreAContentError) {
    // The second key lies before the first, which breaks the ascending order that evaluation
    // relies on. The load itself must fail, so a malformed curve never gets as far as being
    // sampled.
    Write("clips/bad.json", R"({"class": "AnimationClip", "length": 1, "curves": [
        {"property": "localScale", "field": "x", "curve": {"keys": [{"time": 1, "value": 0}, {"time": 0, "value": 1}]}}]})");
    auto clip = AssetDatabase::LoadDataAsset<AnimationClip>("clips/bad.json");
    ASSERT_FALSE(clip.Ok());
    EXPECT_EQ(clip.GetError().file, "clips/bad.json");
    // The field path leads to the key list of the first curve, counted from zero.
    EXPECT_EQ(clip.GetError().field, "curves[0].curve.keys");
    EXPECT_THAT(clip.ErrorText(), ::testing::HasSubstr("ascending order of time"));
}

} // namespace

namespace {

TEST_F(AnimationClipTest, AnAnimatorStatePlaysItsClipAndEndsOnItsLastPose) {
    Write("clips/rise.json", R"({"class": "AnimationClip", "length": 1, "curves": [
        {"property": "localPosition", "field": "y",
         "curve": {"keys": [{"time": 0, "value": 0, "outTangent": 10}, {"time": 1, "value": 10, "inTangent": 10}]}}]})");
    // The state names its clip by content path, so loading the template brings the clip in too.
    Write("templates/riser.json", R"({"name": "Riser", "components": [{"class": "StateAnimator",
        "parameters": [{"name": "go"}],
        "states": [{"name": "Rise", "parameter": "go", "duration": 1, "clip": "clips/rise.json"}]}]})");
    auto tmpl = AssetDatabase::LoadTemplate("templates/riser.json");
    ASSERT_TRUE(tmpl.Ok()) << tmpl.ErrorText();
    GameObject* riser = Instantiate(tmpl.Value());
    auto* animator = riser->GetComponent<StateAnimator>();
    animator->SetBool("go", true);
    // Five steps of 0.1 s reach the middle of the one-second rise, hence 5. The tolerance is there
    // because 0.1 has no exact binary form.
    Step(5, 0.1f);
    EXPECT_NEAR(riser->GetTransform()->GetLocalPosition().y, 5.0f, 1e-3f);
    // This runs to 1.5 s, past the end. The exact 10 shows that the end pose itself is applied,
    // not the pose of the last frame before the end, and that it stays once no state is playing.
    Step(10, 0.1f);
    EXPECT_FLOAT_EQ(riser->GetTransform()->GetLocalPosition().y, 10.0f);
    EXPECT_EQ(animator->currentState, "");
}

} // namespace
