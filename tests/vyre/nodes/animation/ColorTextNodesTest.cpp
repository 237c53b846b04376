/*
 * Runs colour, group alpha and label text animations on UI components and reads the components
 * back at exact moments. Tests add nodes to the fixture's graph, set their models, send an object
 * in with Run and move time with Advance; Fired counts the completions since the test began. The
 * text tests put a recorder in place of the per-character service, which belongs to the
 * AnimateTextNode class and not to one node, so it has to be taken out again.
 */
#include "vyre/nodes/animation/AnimateColorNode.h"
#include "vyre/nodes/animation/AnimateTextNode.h"
#include "vyre/nodes/animation/AnimationFixture.h"
#include "vyre/tween/LabelTweenExtension.h"

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <gmock/gmock.h>

namespace Vyre::test {
namespace {

using ColorTextNodes = AnimationFixture;

TEST_F(ColorTextNodes, ImageAndLabelBlendLinearlyWhateverTheCurve) {
    auto* image = box->AddComponent<platform::Image>();
    image->color = {0, 0, 0, 1};
    auto* labelObject = platform::GameObject::Create("Label", canvas, true);
    auto* label = labelObject->AddComponent<platform::Text>();
    label->color = {1, 1, 1, 0};
    auto* tint = Add<AnimateColorNode>("Tint");
    tint->Model().targetType = AlphaTargetType::IMAGE;
    tint->Model().toColor.SetValue({1, 0.5f, 0, 1});
    tint->Model().easeType.SetValue(EaseType::EXPO_IN);
    Run(box);
    auto* show = Add<AnimateColorNode>("Show");
    show->Model().targetType = AlphaTargetType::TEXTLABEL;
    show->Model().toColor.SetValue({1, 1, 1, 1});
    // Takes Tint off the input so that the second run starts Show alone; left connected, Tint
    // would be started again, this time with the label's object as its target.
    for (NodeConnection* fromInput : graph.GetInputConnections(tint))
        graph.Disconnect(fromInput);
    Run(labelObject);
    Advance(0.5f);
    EXPECT_NEAR(image->color.r, 0.5f, 1e-4f);
    EXPECT_NEAR(image->color.g, 0.25f, 1e-4f);
    EXPECT_NEAR(label->color.a, 0.5f, 1e-4f);
    Advance(0.5f);
    EXPECT_EQ(image->color.r, 1.0f);
    EXPECT_EQ(label->color.a, 1.0f);
    EXPECT_EQ(Fired(), 2);
}

TEST_F(ColorTextNodes, CanvasGroupTypeFadesAGroupAndCompletesAtOnceWithoutOne) {
    auto* tint = Add<AnimateColorNode>();
    Run(box); // the default type on an object without a group: nothing to change
    EXPECT_EQ(Fired(), 1);

    auto* group = box->AddComponent<platform::CanvasGroup>();
    group->alpha = 1.0f;
    tint->Model().isToRelative = false;
    tint->Model().toAlpha.SetValue(0.0f);
    Run(box);
    Advance(0.5f);
    EXPECT_NEAR(group->alpha, 0.5f, 1e-4f);
    Advance(0.5f);
    EXPECT_EQ(group->alpha, 0.0f);
    // relative: by +1 from 0, never past 1
    tint->Model().isToRelative = true;
    // From alpha 0 a relative goal of 2 would add up to 2; the group must still end at 1.
    tint->Model().toAlpha.SetValue(2.0f);
    Run(box);
    Advance(1.0f);
    EXPECT_EQ(group->alpha, 1.0f);
    EXPECT_EQ(Fired(), 3);
}

TEST_F(ColorTextNodes, AColourTargetDestroyedMidAnimationIsLeftAlone) {
    auto* image = box->AddComponent<platform::Image>();
    auto* tint = Add<AnimateColorNode>();
    tint->Model().targetType = AlphaTargetType::IMAGE;
    tint->Model().toColor.SetValue({0, 0, 0, 0});
    Run(box);
    Advance(0.25f);
    platform::Destroy(image);
    Advance(1.0f);
    EXPECT_EQ(Fired(), 1); // the animation still ends and fires; it only stopped writing
}

// Records what the text node asks of the per-character service.
class RecordingScaler : public ILabelCharacterScaler {
public:
    void Regenerate(platform::Text&) override { ++regenerations; }
    void Scale(platform::Text&, int index, float scale) override {
        if (index >= static_cast<int>(scales.size())) scales.resize(index + 1);
        scales[index] = scale;
        ++calls;
    }
    int regenerations = 0;
    int calls = 0;
    std::vector<float> scales;
};

class TextNode : public AnimationFixture {
protected:
    TextNode() {
        AnimateTextNode::SetCharacterScaler(&scaler);
        label = box->AddComponent<platform::Text>();
        label->SetText(std::string(20, 'a'));
        node = Add<AnimateTextNode>();
        node->Model().time.SetValue(5.0f);
    }
    // The recorder is a member and dies with the fixture, so the node class must let go of it
    // here; otherwise a later AnimateTextNode would call a destroyed object.
    ~TextNode() override { AnimateTextNode::SetCharacterScaler(nullptr); }
    RecordingScaler scaler;
    platform::Text* label = nullptr;
    AnimateTextNode* node = nullptr;
};

TEST_F(TextNode, HidesEveryCharacterThenGrowsThemOneAfterTheOtherAndFiresAfterATenthPerCharacter) {
    Run(box);
    EXPECT_EQ(scaler.regenerations, 1);
    EXPECT_THAT(scaler.scales, testing::Each(0.0f));
    // Twenty characters at a tenth of a second each make the completion due at 2 s; stopping at
    // 1.875 s first shows that it does not come early.
    Advance(1.875f);
    EXPECT_EQ(Fired(), 0);
    Advance(0.125f);
    EXPECT_EQ(Fired(), 1);
    // at 2 s: character 0 is 2/5 grown, character 19 has only just passed its delay of 1.9 s
    EXPECT_NEAR(scaler.scales[0], 0.4f, 1e-4f);
    EXPECT_LT(scaler.scales[19], scaler.scales[0]);
    // The last character starts at 1.9 s and grows for 5 s, so it is full at 6.9 s, within the 7 s
    // reached here.
    Advance(5.0f);
    EXPECT_THAT(scaler.scales, testing::Each(testing::FloatEq(1.0f)));
}

TEST_F(TextNode, CharacterTweensDieWithTheGraphsStopButNotWithAStopByTarget) {
    Run(box);
    Advance(0.5f);
    // Character tweens belong to the graph and not to the target, so calls keep coming after this
    // stop and end with graph.Stop().
    graph.StopActiveTweens(box->GetTransform());
    const int calls = scaler.calls;
    Advance(0.5f);
    EXPECT_GT(scaler.calls, calls);
    graph.Stop();
    const int stoppedAt = scaler.calls;
    Advance(1.0f);
    EXPECT_EQ(scaler.calls, stoppedAt);
    EXPECT_TRUE(graph.OwnedTweens().empty());
}

TEST_F(TextNode, ADestroyedLabelIsNotScaled) {
    Run(box);
    Advance(0.5f);
    platform::Destroy(label);
    // Gives the tweens one step to notice the loss before the count is taken; from then on it must
    // stand still.
    Step(1, 0.125f);
    const int calls = scaler.calls;
    Advance(1.0f);
    EXPECT_EQ(scaler.calls, calls);
}

TEST_F(ColorTextNodes, TheDefaultCharacterServiceIsTheLabelTweenExtension) {
    auto* label = box->AddComponent<platform::Text>();
    label->SetText("Gold");
    auto* node = Add<AnimateTextNode>();
    // Four characters start 0.1 s apart and grow for 0.5 s, so the last ends at 0.3 + 0.5 = 0.8 s
    // and no owned tween is left at 1 s.
    node->Model().time.SetValue(0.5f);
    Run(box);
    EXPECT_TRUE(LabelTweenExtension::IsCached(label));
    Advance(1.0f);
    EXPECT_EQ(Fired(), 1);
    EXPECT_TRUE(graph.OwnedTweens().empty());
}

} // namespace
} // namespace Vyre::test
