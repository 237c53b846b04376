/*
 * Runs the UI nodes, each in a small graph of input, node and probe, and reads the probe's trace
 * to learn whether the flow went on and with which target. A test wires the asset with Chain, then
 * calls Spawn, and from then on changes settings through Live, because Run executes the
 * controller's own instance and not the asset. Take empties the trace, so an expectation sees just
 * the entries written since the previous one. An empty trace therefore means that the node stopped
 * the flow.
 */
#include "support/ScratchContent.h"
#include "vyre/nodes/ui/DestroyNode.h"
#include "vyre/nodes/ui/IncrementTextNode.h"
#include "vyre/nodes/ui/SetActiveNode.h"
#include "vyre/nodes/ui/SetTextNode.h"
#include "vyre/nodes/ui/SpawnImageNode.h"
#include "vyre/nodes/ui/SpawnUITemplateNode.h"
#include "vyre/support/NodeWorld.h"

#include "platform/assets/AssetDatabase.h"
#include "platform/assets/Template.h"
#include "platform/core/RectTransform.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <gmock/gmock.h>

namespace Vyre::test {
namespace {

using platform::GameObject;
using platform::LogLevel;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class UiNodes : public NodeWorld {
protected:
    // Returns the asset's node, not the running one, so what is set on it has to be set before
    // Spawn. The probe's id "P" is the first word of each trace entry.
    template <typename T> T* Chain(const std::string& id) {
        T* node = Add<T>(id);
        Link(input, node);
        Link(node, Probe("P"));
        return node;
    }
    platform::Text* Label(const std::string& text) {
        // The object's name is what the probe prints, so a flow that reaches it with this target
        // leaves "P Label".
        GameObject* o = Object("Label", nullptr, true);
        auto* label = o->AddComponent<platform::Text>();
        label->SetText(text);
        return label;
    }
};

TEST_F(UiNodes, SetActiveSwitchesTheTarget) {
    Chain<SetActiveNode>("Off");
    Spawn();
    GameObject* lamp = Object("Lamp");
    Live<SetActiveNode>("Off")->Model().active = false;
    Run(lamp->GetTransform());
    EXPECT_FALSE(lamp->ActiveSelf());
    EXPECT_THAT(Take(), ElementsAre("P Lamp"));
}

TEST_F(UiNodes, SetTextWritesTheLabelOrFailsWithoutOne) {
    Chain<SetTextNode>("Say");
    Spawn();
    platform::Text* label = Label("old");
    StringParameter& text = Live<SetTextNode>("Say")->Model().text;
    text.isExpression = true;
    // The node evaluates this when it runs: 3 * 4 is 12, String makes it text, and the join gives
    // "gold 12".
    text.expression = "\"gold \" + String(3 * 4)";
    Run(label->GetTransform());
    EXPECT_EQ(label->GetText(), "gold 12");
    EXPECT_THAT(Take(), ElementsAre("P Label"));
    // The controller's own object has no Text component, so the node warns and the probe is not
    // reached.
    Run(controller->GetTransform());
    EXPECT_TRUE(log.Contains(LogLevel::WARNING, "Target doesn't contain UiLabel component on node Say"));
    EXPECT_THAT(Take(), IsEmpty());
}

TEST_F(UiNodes, IncrementTextCountsInDigitsAndDots) {
    Chain<IncrementTextNode>("Add");
    Spawn();
    // A reference into the running node's model: changing it in the loop reconfigures that one
    // node for the next row, without a new Spawn.
    IncrementTextNodeModel& m = Live<IncrementTextNode>("Add")->Model();
    struct Case {
        const char* before;
        bool dots;
        int increment;
        const char* after; // null: refused, the text stays and the flow stops
    } cases[] = {
        {"9.999", true, 1, "10.000"},        {"1.234.566", true, 1, "1.234.567"},
        {"0", true, -100, "-100"}, // the sign is no digit: not "-.100"
        {"-999", true, -1, "-1.000"},        {"5", false, -7, "-2"},
        {"2147483647", false, 1, nullptr}, // past the 32-bit range: like a text that is no number
        {"-2147483648", false, -1, nullptr}, {"2147483646", false, 1, "2147483647"},
        {"abc", true, 1, nullptr},           {"", true, 1, nullptr},
        {"12x", false, 1, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        platform::Text* label = Label(c.before);
        m.useDotFormating = c.dots;
        m.increment = c.increment;
        // Warnings pile up in the log over the loop. Comparing counts shows that this row added
        // exactly one, where Contains alone would be satisfied by an earlier refusal.
        const std::size_t warnings = log.Count(LogLevel::WARNING);
        Run(label->GetTransform());
        if (c.after != nullptr) {
            EXPECT_EQ(label->GetText(), c.after);
            EXPECT_THAT(Take(), ElementsAre("P Label"));
        } else {
            EXPECT_EQ(label->GetText(), c.before);
            EXPECT_THAT(Take(), IsEmpty());
            EXPECT_EQ(log.Count(LogLevel::WARNING), warnings + 1);
            EXPECT_TRUE(log.Contains(LogLevel::WARNING, "Not a valid Int value in target text"));
        }
    }
    // The last row is itself a refusal, so this shows that a refused text does not leave the node
    // marked with an execution error.
    EXPECT_FALSE(Live<IncrementTextNode>("Add")->hasErrorsInExecution);
}

TEST_F(UiNodes, DestroyIsDeferredUnlessImmediateAndNeverFreesTheRunningGraph) {
    Chain<DestroyNode>("Kill");
    GameObject* popup = Object("Popup");
    // Puts the controller's object under the popup, so that destroying the popup later would take
    // the running graph with it.
    Spawn(popup);
    DestroyNodeModel& m = Live<DestroyNode>("Kill")->Model();
    // The Ref becomes empty once the object is gone, which lets the test ask about it after
    // destruction; a plain pointer would dangle.
    platform::Ref<GameObject> crate(Object("Crate"));
    Run(crate->GetTransform());
    ASSERT_FALSE(crate.IsEmpty()); // still there until the frame ends
    EXPECT_TRUE(crate->IsDestroying());
    Step();
    EXPECT_TRUE(crate.IsEmpty());

    m.immediate = true;
    platform::Ref<GameObject> barrel(Object("Barrel"));
    // With immediate set the object is gone before Run returns, with no Step in between.
    Run(barrel->GetTransform());
    EXPECT_TRUE(barrel.IsEmpty());
    // Both flows reached the probe. The crate was still waiting for the end of its frame and gives
    // its name, while the barrel was already destroyed, so the target reads as null and prints
    // "-".
    EXPECT_THAT(Take(), ElementsAre("P Crate", "P -"));

    // The controller's own parent, at once: deferred, and the flow goes on in the graph.
    platform::Ref<GameObject> held(popup);
    // The model still has immediate set here, yet the popup must outlive the call because the
    // graph under it is executing. The entry "P Popup" proves that the target was still alive when
    // the probe ran.
    Run(popup->GetTransform());
    EXPECT_THAT(Take(), ElementsAre("P Popup"));
    ASSERT_FALSE(held.IsEmpty());
    EXPECT_TRUE(popup->IsDestroying());
    Step();
    EXPECT_TRUE(held.IsEmpty());
}

TEST_F(UiNodes, SpawnImageUnderTheTargetAndHandItOn) {
    auto* spawn = Chain<SpawnImageNode>("Spawn");
    (void)spawn;
    Spawn();
    GameObject* panel = Object("Panel", nullptr, true);
    SpawnImageNodeModel& m = Live<SpawnImageNode>("Spawn")->Model();
    m.spawnedName = "Coin";
    m.sprite.SetValue("sprites/coin.svg");
    m.position.SetValue({12, -4});
    // The flow leaves the node with the new image as its target, hence "P Coin" below although the
    // run started on the panel.
    m.retargetToSpawned = true;
    Run(panel->GetTransform());
    EXPECT_THAT(Take(), ElementsAre("P Coin"));
    ASSERT_EQ(panel->GetTransform()->ChildCount(), 1u);
    GameObject* coin = panel->GetTransform()->GetChild(0)->GetGameObject();
    EXPECT_EQ(coin->GetComponent<platform::Image>()->sprite, "sprites/coin.svg");
    EXPECT_EQ(coin->GetRectTransform()->anchoredPosition, glm::vec2(12, -4));

    // An attribute was asked for but has no name, so the node warns and the flow ends at it.
    m.retargetToSpawned = false;
    m.createSpawnedAttribute = true;
    m.spawnedAttributeName = "";
    Run(panel->GetTransform());
    EXPECT_TRUE(log.Contains(LogLevel::WARNING, "Attribute name cannot be empty on node Spawn"));
    EXPECT_THAT(Take(), IsEmpty());
}

TEST_F(UiNodes, SpawnImageFailsOnAPositionThatCannotBeEvaluated) {
    Chain<SpawnImageNode>("Spawn");
    Spawn();
    Vector2Parameter& position = Live<SpawnImageNode>("Spawn")->Model().position;
    position.isExpression = true;
    position.expression = "unknownName";
    Run(controller->GetTransform());
    // Only the end of the message is compared, which leaves the wording of the evaluation error
    // free.
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::WARNING, " on node Spawn"));
    EXPECT_THAT(Take(), IsEmpty());
}

TEST_F(UiNodes, SpawnTemplateInstantiatesAndLogsABadPosition) {
    platform::test::ScratchContent content("spawn");
    content.Write("templates/badge.json", R"({"name": "Badge", "rect": true})");
    auto loaded = platform::AssetDatabase::LoadTemplate("templates/badge.json");
    ASSERT_TRUE(loaded.Ok());
    const platform::Template& badge = *loaded.Value();
    // Set on the asset's node before Spawn, so the instance has to carry the pointer over for the
    // comparison below to hold.
    Chain<SpawnUITemplateNode>("Spawn")->Model().uiTemplate = &badge;
    Spawn();
    // The controller's instance, copied from the asset, refers to the same template.
    ASSERT_NE(controller->Graph(), nullptr);
    EXPECT_EQ(Live<SpawnUITemplateNode>("Spawn")->Model().uiTemplate, &badge);
    Live<SpawnUITemplateNode>("Spawn")->Model().uiTemplate = nullptr;
    GameObject* panel = Object("Panel", nullptr, true);
    SpawnUITemplateNodeModel& m = Live<SpawnUITemplateNode>("Spawn")->Model();
    Run(panel->GetTransform()); // no template: nothing spawned, the flow goes on
    EXPECT_THAT(Take(), ElementsAre("P Panel"));
    EXPECT_EQ(panel->GetTransform()->ChildCount(), 0u);

    m.uiTemplate = &badge;
    m.createSpawnedAttribute = true;
    m.spawnedAttributeName = "badge";
    m.position.isExpression = true;
    m.position.expression = "Vector2(1, 2)";
    Run(panel->GetTransform());
    // The target stays the panel, as no retargeting was asked for. The new attribute does not show
    // in the entry, since the probe prints just an integer "index" and two-component vectors.
    EXPECT_THAT(Take(), ElementsAre("P Panel"));
    ASSERT_EQ(panel->GetTransform()->ChildCount(), 1u);
    EXPECT_EQ(panel->GetTransform()->GetChild(0)->GetGameObject()->GetRectTransform()->anchoredPosition,
              glm::vec2(1, 2));

    // Unlike the image node, this one still spawns and passes the flow on when its position cannot
    // be evaluated: the panel goes from one child to two, and the problem appears only as a
    // warning.
    m.position.expression = "nothingHere";
    Run(panel->GetTransform());
    EXPECT_THAT(Take(), ElementsAre("P Panel")); // the position is not the node's failure
    EXPECT_EQ(panel->GetTransform()->ChildCount(), 2u);
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::WARNING, " on node Spawn"));
}

} // namespace
} // namespace Vyre::test
