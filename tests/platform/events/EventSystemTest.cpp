/*
 * Queues raw pointer events, steps the world frame by frame and compares the handler calls that
 * result with an exact list of text lines. Handlers on physics boxes and UI panels write those
 * lines into one journal, reached through a global pointer that the fixture sets and clears, while
 * buttons are checked through click counters. World positions are first projected through a camera
 * looking down on the board, because presses are given in screen points. Queued events are acted
 * on when frames run, so a test steps first and reads the journal afterwards, and each read
 * empties it.
 */
#include "support/TestWorld.h"

#include "platform/automation/AutomationConsole.h"
#include "platform/core/RectTransform.h"
#include "platform/core/Transform.h"
#include "platform/events/EventSystem.h"
#include "platform/input/Input.h"
#include "platform/input/PointerHandlers.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"

#include <functional>
#include <gmock/gmock.h>

using namespace platform;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Handlers are created by the world and hold no link to the fixture, so they reach its list
// through this pointer. They use it without a null check, so they may be called only while a
// fixture is alive.
std::vector<std::string>* journal = nullptr;

// Takes every pointer event and writes "<event> <object>" for it.
class PointerLog : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerClickHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
public:
    PointerLog() {}
    // Optional hook that lets a test act in the middle of the press call, for example by
    // destroying the pressed object.
    std::function<void(PointerEventData&)> onDown;
    std::vector<glm::vec3> dragPoints; // pointerCurrentRaycast.worldPosition during drags

    void OnPointerDown(PointerEventData& d) override {
        // Must come before the hook: the hook may destroy this object, and Write still needs its
        // name.
        Write("down", d);
        if (onDown) onDown(d);
    }
    void OnPointerUp(PointerEventData& d) override { Write("up", d); }
    void OnPointerClick(PointerEventData& d) override { Write("click", d); }
    void OnBeginDrag(PointerEventData& d) override { Write("begin", d); }
    void OnDrag(PointerEventData& d) override {
        Write("drag", d);
        // Stored on each drag call, hit or not, so entry n belongs to this object's nth "drag"
        // line.
        dragPoints.push_back(d.pointerCurrentRaycast.worldPosition);
    }
    void OnEndDrag(PointerEventData& d) override { Write("end", d); }

private:
    void Write(const char* what, const PointerEventData& d) {
        std::string line = std::string(what) + " " + GetGameObject()->GetName();
        // Pointer 0 stays unmarked: a click on B reads "click B" from pointer 0 and "click B #1"
        // from pointer 1.
        if (d.pointerId != 0) line += " #" + std::to_string(d.pointerId);
        journal->push_back(line);
    }
};

// Presses and clicks only, like a button.
class ClickLog : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler {
public:
    // This class implements no drag interface, so a press on it can be moved far away without a
    // drag starting.
    void OnPointerDown(PointerEventData&) override {
        journal->push_back("down " + GetGameObject()->GetName());
    }
    void OnPointerUp(PointerEventData&) override { journal->push_back("up " + GetGameObject()->GetName()); }
    void OnPointerClick(PointerEventData&) override {
        journal->push_back("click " + GetGameObject()->GetName());
    }
};

class EventSystemTest : public test::TestWorld {
protected:
    EventSystemTest() {
        // Set before any handler exists, so the first event already has a list to go to.
        journal = &lines;
        Input::Install(world);
        GameObject* eye = GameObject::Create("Main Camera");
        eye->SetTag(Camera::MAIN_CAMERA_TAG);
        eye->GetTransform()->SetLocalPosition({0, 20, 0});
        // Seen from above, x and z spread over the screen and y is depth: of two boxes at the same
        // x and z, the higher one is hit first.
        eye->GetTransform()->SetLocalEulerAngles({90, 0, 0}); // looking straight down
        camera = eye->AddComponent<Camera>();
        events = GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    }
    // Clears the pointer while lines still exists, so it never points to a destroyed vector.
    ~EventSystemTest() override { journal = nullptr; }

    // A 2x2 box on the board with a handler of type H.
    template <typename H = PointerLog>
    H* Piece(const std::string& name, glm::vec3 at, GameObject* parent = nullptr) {
        GameObject* o = GameObject::Create(name, parent);
        o->GetTransform()->SetLocalPosition(at);
        // The box reaches one unit each way from its centre: a piece at x = 5 covers 4 to 6, clear
        // of one at the origin, which ends at 1.
        o->AddComponent<BoxCollider>()->SetSize({2, 2, 2});
        return o->AddComponent<H>();
    }
    glm::vec2 Screen(glm::vec3 world) const {
        const glm::vec3 s = camera->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    GameObject* Canvas_(const std::string& name, int order = 0) {
        GameObject* c = GameObject::Create(name, nullptr, true);
        RectTransform* r = c->GetRectTransform();
        // Anchors in opposite corners with no added size stretch the canvas over the whole area it
        // is laid out in.
        r->anchorMin = {0, 0};
        r->anchorMax = {1, 1};
        r->sizeDelta = {0, 0};
        c->AddComponent<Canvas>()->sortingOrder = order;
        return c;
    }
    // A UI rectangle of the given size centred on a screen point.
    GameObject* Panel(const std::string& name, GameObject* parent, glm::vec2 centre,
                      glm::vec2 size = {200, 200}) {
        GameObject* p = GameObject::Create(name, parent, true);
        RectTransform* r = p->GetRectTransform();
        // With both anchors in the lower left corner, anchoredPosition counts from there. A centre
        // of (300, 300) with the default size covers 200 to 400 on both axes.
        r->anchorMin = r->anchorMax = {0, 0};
        r->anchoredPosition = centre;
        r->sizeDelta = size;
        // The image is what a pointer ray hits; clearing its raycastTarget lets presses pass
        // through the panel.
        p->AddComponent<Image>();
        return p;
    }
    void Tap(glm::vec2 at, int pointer = 0) {
        // Press and release are queued together, and the two steps give each of them a frame.
        Input::Events().PushDown(pointer, at);
        Input::Events().PushUp(pointer, at);
        Step(2);
    }
    // Hands over the lines and leaves the list empty, so each expectation sees only what happened
    // since the previous call.
    std::vector<std::string> Take() { return std::exchange(lines, {}); }

    std::vector<std::string> lines;
    Camera* camera = nullptr;
    EventSystem* events = nullptr;
};

TEST_F(EventSystemTest, DragBeginsPastTheThresholdAndEndsOnRelease) {
    auto* turret = Piece("Turret", {0, 0, 0});
    const glm::vec2 from = Screen({0, 0, 0});
    Input::Events().PushDown(0, from);
    Step();
    EXPECT_THAT(Take(), ElementsAre("down Turret"));
    EXPECT_EQ(events->GetPointerData(0)->pointerPress, turret->GetGameObject());
    // The drag target is chosen at the press already, before it is known whether a drag will
    // follow.
    EXPECT_EQ(events->GetPointerData(0)->pointerDrag, turret->GetGameObject());

    // The offset (6, 8) is sqrt(36 + 64) = 10 pixels long, so the drag must start only when the
    // distance is greater than 10.
    Input::Events().PushMove(0, from + glm::vec2(6, 8)); // exactly the threshold: not yet
    Step();
    EXPECT_THAT(Take(), IsEmpty());

    // The turret ends at x = 1 and z = 1, so this point is off it. The drag calls still go to the
    // turret, which was pressed.
    const glm::vec2 over = Screen({5, 0, 3});
    Input::Events().PushMove(0, over);
    Step();
    Input::Events().PushMove(0, Screen({6, 0, 3}));
    Step();
    // The first move past the threshold gives both "begin" and a "drag" in one frame; the second
    // gives only a "drag".
    EXPECT_THAT(Take(), ElementsAre("begin Turret", "drag Turret", "drag Turret"));
    EXPECT_TRUE(events->GetPointerData(0)->dragging);
    ASSERT_EQ(turret->dragPoints.size(), 2u);
    EXPECT_EQ(turret->dragPoints[0], glm::vec3(0)); // nothing under the pointer there

    // Released back over the turret, after a drag: no click.
    Input::Events().PushUp(0, from);
    Step();
    // The release is reported before the end of the drag.
    EXPECT_THAT(Take(), ElementsAre("up Turret", "end Turret"));
    EXPECT_FALSE(events->GetPointerData(0)->dragging);
    // The pointer's data can still be read after the release, but its press target is cleared.
    EXPECT_EQ(events->GetPointerData(0)->pointerPress, nullptr);
}

TEST_F(EventSystemTest, PointerRaycastCarriesTheWorldPointOfThePhysicsHit) {
    auto* turret = Piece("Turret", {0, 0, 0});
    Piece<ClickLog>("Slot", {6, 0, 0});
    const glm::vec2 at = Screen({0.5f, 1, 0.5f}); // on the top face
    Input::Events().PushDown(0, at);
    Step();
    // Copied by value, so the later move cannot change what is checked here.
    const RaycastResult press = events->GetPointerData(0)->pointerPressRaycast;
    EXPECT_EQ(press.gameObject, turret->GetGameObject());
    EXPECT_NEAR(glm::distance(press.worldPosition, glm::vec3(0.5f, 1, 0.5f)), 0, 1e-3f);
    EXPECT_NEAR(press.distance, glm::distance(camera->ScreenPointToRay(at).origin, press.worldPosition),
                1e-3f);
    // The top centre of the slot. This one move starts the drag and also supplies its first hit
    // point.
    Input::Events().PushMove(0, Screen({6, 1, 0}));
    Step();
    ASSERT_EQ(turret->dragPoints.size(), 1u);
    EXPECT_NEAR(glm::distance(turret->dragPoints[0], glm::vec3(6, 1, 0)), 0, 1e-3f);
    // During a drag the current raycast names the object under the pointer, while the drag calls
    // go to the turret.
    EXPECT_EQ(events->GetPointerData(0)->pointerCurrentRaycast.gameObject->GetName(), "Slot");
}

TEST_F(EventSystemTest, ClickOnlyWhenReleasedOverThePressedObject) {
    Piece<ClickLog>("A", {0, 0, 0});
    Piece<ClickLog>("B", {5, 0, 0});
    Tap(Screen({0.5f, 0, 0}));
    EXPECT_THAT(Take(), ElementsAre("down A", "up A", "click A"));

    // No drag handler: moving far is no drag, and the release decides.
    Input::Events().PushDown(0, Screen({0, 0, 0}));
    Input::Events().PushMove(0, Screen({5, 0, 0}));
    // Three queued events, then three frames. The release over B is reported to A, which was
    // pressed; B hears nothing and A gets no click.
    Input::Events().PushUp(0, Screen({5, 0, 0}));
    Step(3);
    EXPECT_THAT(Take(), ElementsAre("down A", "up A"));

    Tap(Screen({10, 0, 0})); // nothing there
    EXPECT_THAT(Take(), IsEmpty());
}

TEST_F(EventSystemTest, HandlersAreFoundUpTheParents) {
    auto* turret = Piece("Turret", {0, 0, 0});
    GameObject* barrel = GameObject::Create("Barrel", turret->GetGameObject());
    barrel->GetTransform()->SetLocalPosition({0, 2, 0});
    // The barrel lies above the turret and is hit first, but it has no handler, so the search
    // moves up to its parent.
    barrel->AddComponent<BoxCollider>();
    Tap(Screen({0, 0, 0}));
    EXPECT_THAT(Take(), ElementsAre("down Turret", "up Turret", "click Turret"));
    // The raycast keeps the object really hit, not the parent that handled the event.
    EXPECT_EQ(events->GetPointerData(0)->pointerCurrentRaycast.gameObject, barrel);
}

TEST_F(EventSystemTest, UiOverTheBoardTakesThePressUnlessItLetsRaysThrough) {
    Piece("Turret", {0, 0, 0});
    const glm::vec2 at = Screen({0, 0, 0});
    GameObject* canvas = Canvas_("Canvas");
    GameObject* panel = Panel("Panel", canvas, at);
    auto* button = panel->AddComponent<Button>();
    int clicks = 0;
    button->onClick.Subscribe([&] { ++clicks; });

    // Press and release are stepped separately here so that the pressed state can be seen in
    // between.
    Input::Events().PushDown(0, at);
    Step();
    EXPECT_TRUE(button->IsPressed());
    Input::Events().PushUp(0, at);
    Step();
    EXPECT_FALSE(button->IsPressed());
    EXPECT_EQ(clicks, 1);
    // The button took the whole gesture, so the turret behind it heard nothing.
    EXPECT_THAT(Take(), IsEmpty());

    panel->GetComponent<Image>()->raycastTarget = false;
    Tap(at);
    EXPECT_THAT(Take(), ElementsAre("down Turret", "up Turret", "click Turret"));

    // Restored so that only the group can let the next tap through. The group sits on the canvas
    // and affects the panel below it.
    panel->GetComponent<Image>()->raycastTarget = true;
    auto* group = canvas->AddComponent<CanvasGroup>();
    group->blocksRaycasts = false;
    Tap(at);
    EXPECT_THAT(Take(), ElementsAre("down Turret", "up Turret", "click Turret"));
    group->SetEnabled(false); // a disabled group counts as absent
    button->interactable = false;
    Tap(at);
    EXPECT_THAT(Take(), IsEmpty()); // the button still takes the press, but does nothing
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button->IsPressed());
}

TEST_F(EventSystemTest, TopmostUiElementTakesThePress) {
    const glm::vec2 at{300, 300};
    GameObject* low = Canvas_("Low", 0);
    GameObject* high = Canvas_("High", 5);
    GameObject* later = Canvas_("Later", 0);
    // The panels share one spot, so only sorting decides: High wins with order 5, then Later beats
    // Low at equal order because it was created after it.
    for (GameObject* c : {low, high, later})
        Panel(c->GetName() + "Panel", c, at)->AddComponent<ClickLog>();
    GameObject* back = Panel("Back", low, at);
    back->AddComponent<ClickLog>();

    Tap(at);
    EXPECT_THAT(Take(), ElementsAre("down HighPanel", "up HighPanel", "click HighPanel"));
    high->SetActive(false);
    Tap(at);
    EXPECT_THAT(Take(), ElementsAre("down LaterPanel", "up LaterPanel", "click LaterPanel"));
    // Disabling the Canvas component alone removes its panels from the search, although their
    // objects stay active.
    later->GetComponent<Canvas>()->SetEnabled(false);
    Tap(at); // within one canvas the later sibling is on top
    EXPECT_THAT(Take(), ElementsAre("down Back", "up Back", "click Back"));
    Tap({900, 900});
    EXPECT_THAT(Take(), IsEmpty());
}

TEST_F(EventSystemTest, CanvasGroupThatLetsRaysThroughRevealsTheObjectBehind) {
    Piece<ClickLog>("Slot", {0, 0, 0});
    auto* turret = Piece("Turret", {0, 3, 0}); // above the slot, nearer the camera
    Tap(Screen({0, 0, 0}));
    EXPECT_THAT(Take(), ElementsAre("down Turret", "up Turret", "click Turret"));
    // The group works on physics objects too: the ray passes the turret, which fills y 2 to 4, and
    // reaches the slot below.
    turret->GetGameObject()->AddComponent<CanvasGroup>()->blocksRaycasts = false;
    Tap(Screen({0, 0, 0}));
    EXPECT_THAT(Take(), ElementsAre("down Slot", "up Slot", "click Slot"));
}

TEST_F(EventSystemTest, HandlerDestroyingItsObjectDuringThePressEndsTheGestureQuietly) {
    for (bool immediate : {false, true}) {
        SCOPED_TRACE(immediate ? "DestroyImmediate" : "Destroy");
        auto* turret = Piece("Turret", {0, 0, 0});
        // Captures by value, since the hook runs in a later frame, after this statement's
        // temporaries are gone.
        turret->onDown = [immediate, object = turret->GetGameObject()](PointerEventData&) {
            if (immediate)
                DestroyImmediate(object);
            else
                Destroy(object);
        };
        const glm::vec2 at = Screen({0, 0, 0});
        Input::Events().PushDown(0, at);
        Step(); // a deferred destroy takes effect at the end of this frame
        // Moves of 50 and 90 pixels are well past the threshold, so a drag would begin if the
        // destroyed turret were still the target.
        Input::Events().PushMove(0, at + glm::vec2(0, 50));
        Input::Events().PushMove(0, at + glm::vec2(0, 90));
        Step();
        Input::Events().PushUp(0, at);
        Step();
        EXPECT_THAT(Take(), ElementsAre("down Turret"));
        EXPECT_EQ(GameObject::Find("Turret"), nullptr);
        // The press target must read as null after both kinds of destruction, with no "up",
        // "click" or "end" sent.
        EXPECT_EQ(events->GetPointerData(0)->pointerPress, nullptr);
    }
}

TEST_F(EventSystemTest, PointersAreTrackedIndependently) {
    Piece("A", {0, 0, 0});
    Piece("B", {6, 0, 0});
    Input::Events().PushDown(0, Screen({0, 0, 0}));
    Input::Events().PushDown(1, Screen({6, 0, 0}));
    Step();
    // Pointer 0 moves far enough to drag while pointer 1 is released where it was pressed, so in
    // one frame A begins a drag and B gets a click.
    Input::Events().PushMove(0, Screen({0, 0, 4}));
    Input::Events().PushUp(1, Screen({6, 0, 0}));
    Step();
    Input::Events().PushUp(0, Screen({0, 0, 4}));
    Step();
    EXPECT_THAT(Take(), ElementsAre("down A", "down B #1", "begin A", "drag A", "up B #1", "click B #1",
                                    "up A", "end A"));
}

TEST_F(EventSystemTest, RoutesPointersOnlyWhileEnabled) {
    EXPECT_EQ(EventSystem::Current(), events);
    EXPECT_EQ(Input::PointerRouter(), events);
    auto* second = GameObject::Create("Second")->AddComponent<EventSystem>();
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::WARNING, "more than one EventSystem is enabled"));
    // The system enabled last takes over, with a warning; destroying it gives the role back at
    // once, without a frame in between.
    EXPECT_EQ(EventSystem::Current(), second);
    DestroyImmediate(second->GetGameObject());
    EXPECT_EQ(EventSystem::Current(), events); // handed back
    events->SetEnabled(false);
    EXPECT_EQ(Input::PointerRouter(), nullptr);
    Piece<ClickLog>("A", {0, 0, 0});
    Tap(Screen({0, 0, 0}));
    EXPECT_THAT(Take(), IsEmpty());
    events->SetEnabled(true);
    Tap(Screen({0, 0, 0}));
    // Exactly one click: the tap made while the system was disabled is dropped, not kept for
    // later.
    EXPECT_THAT(Take(), ElementsAre("down A", "up A", "click A"));
}

TEST_F(EventSystemTest, AutomationTapOnAButtonClicksItThroughTheEventSystem) {
    AutomationConsole console(world);
    GameObject* canvas = Canvas_("Canvas");
    GameObject* panel = Panel("Buy", canvas, {540, 300});
    int clicks = 0;
    panel->AddComponent<Button>()->onClick.Subscribe([&] { ++clicks; });
    // The cover is a later sibling and lies on top of the button's centre, but it ignores rays, so
    // it must not stop the tap.
    Panel("Cover", canvas, {540, 300}, {50, 50})->GetComponent<Image>()->raycastTarget = false;
    const auto answer =
        console.Execute(R"({"cmd":"tap","id":)" + std::to_string(panel->GetInstanceId()) + "}");
    EXPECT_TRUE(answer["ok"].get<bool>()) << answer.dump();
    // No step is needed here: the click has arrived by the time Execute returns.
    EXPECT_EQ(clicks, 1);
}

} // namespace
