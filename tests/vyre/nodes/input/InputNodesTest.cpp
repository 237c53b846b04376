/*
 * Drives two input nodes from queued pointer events and reads the result as traces from a probe
 * node. A trace entry is the probe's id, the name of the flow's target, then any attributes, and
 * Take hands over the entries and starts afresh. Nodes are added before Spawn sets the graph
 * running under a controller; buttons have to exist by then, since a click node attaches to them
 * when its graph is initialised.
 */
#include "vyre/nodes/input/OnButtonClickNode.h"
#include "vyre/nodes/input/OnMouseClickNode.h"
#include "vyre/support/NodeWorld.h"

#include "platform/core/RectTransform.h"
#include "platform/events/EventSystem.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"

#include <gmock/gmock.h>

namespace Vyre::test {
namespace {

using platform::GameObject;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A screen canvas with the event system, so taps go the whole way a real one does: queued
// pointer events, the input phase, the raycast and the button's click.
class InputNodes : public NodeWorld {
protected:
    InputNodes() {
        platform::Input::Install(world);
        Object("EventSystem")->AddComponent<platform::EventSystem>();
        canvas = Object("Canvas", nullptr, true);
        platform::RectTransform* r = canvas->GetRectTransform();
        // Anchors at opposite corners with no size offset stretch the canvas over the whole
        // screen.
        r->anchorMin = {0, 0};
        r->anchorMax = {1, 1};
        r->sizeDelta = {0, 0};
        canvas->AddComponent<platform::Canvas>();
    }
    // A 100 × 100 button centred on `at`.
    GameObject* Button(const std::string& name, GameObject* parent, glm::vec2 at) {
        GameObject* b = Object(name, parent, true);
        platform::RectTransform* r = b->GetRectTransform();
        // Both anchors sit in the same corner of the canvas, so anchoredPosition can be read as a
        // screen point.
        r->anchorMin = r->anchorMax = {0, 0};
        r->anchoredPosition = at;
        b->AddComponent<platform::Image>();
        b->AddComponent<platform::Button>();
        return b;
    }
    // Press and release are queued together at the same point to make one click; the steps after
    // them let the event system handle both.
    void Tap(glm::vec2 at) {
        platform::Input::Events().PushDown(0, at);
        platform::Input::Events().PushUp(0, at);
        Step(2);
    }
    OnButtonClickNode* Clicks(const std::string& button) {
        auto* node = Add<OnButtonClickNode>("Click");
        node->Model().button = button;
        Link(node, Probe("P"));
        return node;
    }

    GameObject* canvas;
};

TEST_F(InputNodes, ATapOnTheButtonStartsAFlowOnIt) {
    Button("Buy", canvas, {200, 200});
    Clicks("Buy");
    Spawn(canvas, "Shop");
    EXPECT_EQ(Live<OnButtonClickNode>("Click")->AttachedCount(), 1u);
    Tap({200, 200});
    EXPECT_THAT(Take(), ElementsAre("P Buy"));
    Tap({600, 600}); // beside it
    EXPECT_THAT(Take(), IsEmpty());
}

TEST_F(InputNodes, ButtonsAreFoundEachWayAndTheFlowTargetsTheControllerOnRequest) {
    // Canvas > Shop (the controller) > Panel > Ok at (100, 100), and Canvas > Ok at (300, 100).
    struct Case {
        const char* what;
        const char* button;
        bool isChild, useFind, findAll, retarget;
        std::vector<std::string> trace; // after a tap on each button, the inner one first
    } cases[] = {
        {"global lookup by path", "Canvas/Ok", false, false, false, true, {"P Ok"}},
        {"path under the controller", "Panel/Ok", true, false, false, true, {"P Ok"}},
        {"search under the controller", "Ok", true, true, false, true, {"P Ok"}},
        {"every match from the root", "Ok", false, true, true, true, {"P Ok", "P Ok"}},
        {"onto the controller", "Ok", false, true, true, false, {"P Shop", "P Shop"}},
        {"no such button", "Nope", false, true, true, true, {}},
    };
    // Both buttons are tapped in every case, so the number of entries shows how many were
    // attached, and the name shows whether the flow moved to the button or stayed on Shop.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        VyreGraph graph;
        auto* node = graph.AddNode<OnButtonClickNode>();
        auto* probe = graph.AddNode<ProbeNode>();
        probe->Model().id = "P";
        graph.Connect(probe, 0, node, 0);
        OnButtonClickNodeModel& m = node->Model();
        m.button = c.button;
        m.isChild = c.isChild;
        m.useFind = c.useFind;
        m.findAll = c.findAll;
        m.retargetToButton = c.retarget;
        // The buttons exist before the controller wakes: its graph reads them at initialisation.
        GameObject* outer = Button("Ok", canvas, {300, 100});
        // Built outside the world, so the controller does not wake until Adopt puts it under the
        // canvas; by then the graph, the panel and the inner button are all in place.
        auto host = std::make_unique<GameObject>("Shop", true);
        host->AddComponent<VyreController>()->SetGraphAsset(&graph);
        GameObject* panel = Object("Panel", host.get(), true);
        for (platform::RectTransform* r : {host->GetRectTransform(), panel->GetRectTransform()}) {
            r->anchorMin = {0, 0}; // both fill the canvas: the inner button sits at its screen point
            r->anchorMax = {1, 1};
            r->sizeDelta = {0, 0};
        }
        Button("Ok", panel, {100, 100});
        GameObject* shop = world.Adopt(std::move(host), canvas);
        Tap({100, 100});
        Tap({300, 100});
        EXPECT_EQ(Take(), c.trace);
        // Clears both buttons away, or the next case's lookups would find these as well. The
        // controller also has to go while its graph, a local of this pass, still exists.
        platform::DestroyImmediate(shop);
        platform::DestroyImmediate(outer);
    }
}

TEST_F(InputNodes, APrimaryPressReportsItsPointInTheControllersRectangle) {
    auto* mouse = Add<OnMouseClickNode>("Mouse");
    Link(mouse, Probe("P"));
    VyreController* c = Spawn(canvas, "Panel");
    platform::RectTransform* r = c->GetGameObject()->GetRectTransform();
    r->anchorMin = r->anchorMax = {0, 0};
    r->anchoredPosition = {400, 300};
    r->SetLocalScale({2, 2, 1});
    platform::Input::Events().PushDown(0, {410, 280});
    Step();
    // The press is (10, -20) away from the panel's position (400, 300), and the panel's scale of 2
    // halves that to (5, -10).
    EXPECT_THAT(Take(), ElementsAre("P Panel mousePosition=(5,-10)"));
    Step(); // held down: no second click
    platform::Input::Events().PushUp(0, {410, 280});
    Step();
    // Covers the held step and the release together: neither starts a flow.
    EXPECT_THAT(Take(), IsEmpty());
}

} // namespace
} // namespace Vyre::test
