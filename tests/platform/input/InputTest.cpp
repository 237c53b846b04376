/*
 * Drives the platform's pointer input by queuing events, stepping a world and comparing what two
 * listeners saw. Poller reads the static Input state from inside Update and keeps one FrameView
 * per frame, while RecordingRouter keeps one line per pointer call. Both read the same Input
 * state, so the fixture installs Input into its world before a test pushes anything. Events take
 * effect when the world steps, so a test pushes, steps and then checks.
 */
#include "support/TestWorld.h"

#include "platform/input/Input.h"

#include <cmath>
#include <gmock/gmock.h>
#include <string>
#include <vector>

using namespace platform;
using ::testing::ElementsAre;

namespace {

// What the game sees in one frame, read from inside an Update like game code does.
struct FrameView {
    bool held, down, up;
    int touches;
    std::string phase;
};

const char* PhaseName(TouchPhase phase) {
    switch (phase) {
    case TouchPhase::BEGAN:
        return "BEGAN";
    case TouchPhase::MOVED:
        return "MOVED";
    case TouchPhase::STATIONARY:
        return "STATIONARY";
    case TouchPhase::ENDED:
        return "ENDED";
    }
    return "?";
}

class Poller : public Component {
public:
    std::vector<FrameView> frames;

protected:
    void Update() override {
        // GetTouch(0) is asked only when a touch exists; a frame without touches stores "-" as its
        // phase.
        frames.push_back({Input::GetMouseButton(0), Input::GetMouseButtonDown(0), Input::GetMouseButtonUp(0),
                          Input::TouchCount(),
                          Input::TouchCount() > 0 ? PhaseName(Input::GetTouch(0).phase) : "-"});
    }
};

class RecordingRouter : public IPointerRouter {
public:
    std::vector<std::string> calls;
    void OnPointerDown(glm::vec2 p, int id) override { Record("down", p, id); }
    void OnPointerMove(glm::vec2 p, int id) override { Record("move", p, id); }
    void OnPointerUp(glm::vec2 p, int id) override { Record("up", p, id); }

private:
    // Coordinates are cut to whole numbers. The suffix is read from Input during the call, so a
    // press logs "down 0 100,200 held" and its release logs "up 0 100,200".
    void Record(const char* what, glm::vec2 p, int id) {
        // Proves the state was applied before the router heard of the event.
        calls.push_back(std::string(what) + " " + std::to_string(id) + " " + std::to_string(int(p.x)) + "," +
                        std::to_string(int(p.y)) + (Input::GetMouseButton(0) ? " held" : ""));
    }
};

class InputTest : public test::TestWorld {
protected:
    InputTest() {
        Input::Install(world);
        Input::SetPointerRouter(&router);
        poller = GameObject::Create("Poller")->AddComponent<Poller>();
    }
    PointerEventQueue& Q() { return Input::Events(); }

    RecordingRouter router;
    Poller* poller = nullptr;
};

bool operator==(const FrameView& a, const FrameView& b) {
    return a.held == b.held && a.down == b.down && a.up == b.up && a.touches == b.touches &&
           a.phase == b.phase;
}
// GoogleTest finds this function by name and prints a frame with it when a match fails.
void PrintTo(const FrameView& f, std::ostream* os) {
    *os << "{held " << f.held << " down " << f.down << " up " << f.up << " touches " << f.touches << " "
        << f.phase << "}";
}

TEST_F(InputTest, TapQueuedTogetherIsDownInOneFrameAndUpInTheNext) {
    Q().PushDown(0, {100, 200});
    Q().PushUp(0, {100, 200});
    // Both events are queued, but the up waits because the down already changed pointer 0 in this
    // frame. The touch still counts as 1 in its ENDED frame and is gone in the third.
    Step(3);
    EXPECT_THAT(poller->frames, ElementsAre(FrameView{true, true, false, 1, "BEGAN"},
                                            FrameView{false, false, true, 1, "ENDED"},
                                            FrameView{false, false, false, 0, "-"}));
    EXPECT_THAT(router.calls, ElementsAre("down 0 100,200 held", "up 0 100,200"));
    // The position outlives the touch: two frames after the release was queued it still holds the
    // last point.
    EXPECT_EQ(Input::MousePosition(), glm::vec3(100, 200, 0));
}

TEST_F(InputTest, DragMovesWhileHeldAndReportsDeltas) {
    Q().PushDown(0, {10, 10});
    Step();
    Q().PushMove(0, {20, 10});
    Q().PushMove(0, {30, 15}); // two moves in one frame add up
    Step();
    // The delta is measured from where the last frame left the pointer: (30, 15) minus (10, 10) is
    // (20, 5).
    Touch moved = Input::GetTouch(0);
    EXPECT_EQ(moved.phase, TouchPhase::MOVED);
    EXPECT_EQ(moved.deltaPosition, glm::vec2(20, 5));
    EXPECT_EQ(moved.position, glm::vec2(30, 15));
    Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::STATIONARY);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(0));
    Q().PushUp(0, {30, 15});
    Step();
    EXPECT_THAT(router.calls,
                ElementsAre("down 0 10,10 held", "move 0 20,10 held", "move 0 30,15 held", "up 0 30,15"));
    EXPECT_TRUE(poller->frames.back().up);
}

TEST_F(InputTest, EventsAfterADeferredStateChangeKeepTheirOrder) {
    // A release, then a hover move, then a second press: three frames, each in order.
    Q().PushDown(0, {0, 0});
    Q().PushUp(0, {5, 0});
    Q().PushMove(0, {50, 0});
    Q().PushDown(0, {60, 0});
    Step();
    EXPECT_THAT(router.calls, ElementsAre("down 0 0,0 held"));
    Step();
    // A hover move changes no button state, so it goes out in the same frame as the release. The
    // second press does change it and waits for the next frame.
    EXPECT_THAT(router.calls, ElementsAre("down 0 0,0 held", "up 0 5,0", "move 0 50,0"));
    Step();
    EXPECT_EQ(router.calls.back(), "down 0 60,0 held");
    EXPECT_TRUE(Q().Empty());
}

TEST_F(InputTest, PointersChangeStateIndependentlyAndListInPressOrder) {
    Q().PushDown(3, {300, 0});
    Q().PushDown(0, {0, 0});
    Q().PushUp(3, {300, 0}); // waits a frame; pointer 0 is not held back by it
    Step();
    ASSERT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 0);
    Step();
    // An ended touch keeps its index for the frame that reports it. One step later it is removed
    // and finger 0 shifts down to index 0.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::ENDED);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::STATIONARY);
    Step();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    // An index past the list gives a touch with fingerId -1.
    EXPECT_EQ(Input::GetTouch(5).fingerId, -1);
}

TEST_F(InputTest, DuplicateDownMovesAndStrayUpIsDropped) {
    // No press came before this up, so the router must not hear of it.
    Q().PushUp(0, {1, 1});
    Step();
    Q().PushDown(0, {10, 10});
    Step();
    // A second down without an up between is passed on as a move, so held stays true and no new
    // down is reported.
    Q().PushDown(0, {20, 10});
    Step();
    EXPECT_THAT(router.calls, ElementsAre("down 0 10,10 held", "move 0 20,10 held"));
    EXPECT_FALSE(poller->frames.back().down);
    EXPECT_TRUE(poller->frames.back().held);
}

TEST(InputQueue, RefusesPointersOutOfRangeAndPointsThatAreNotFinite) {
    PointerEventQueue q;
    Status bad = q.Push({PointerEventType::DOWN, PointerEventQueue::MAX_POINTERS, {0, 0}});
    ASSERT_FALSE(bad.Ok());
    EXPECT_EQ(bad.ErrorText(), "pointer id 10 is out of range (0 to 9)");
    EXPECT_FALSE(q.Push({PointerEventType::MOVE, 0, {std::nanf(""), 0}}).Ok());
    EXPECT_TRUE(q.Empty());
}

TEST(InputInstall, WorldTeardownUninstallsAndForgetsState) {
    Log::SetConsoleEnabled(false);
    // Declared outside the block so that it outlives the world, which is torn down while this
    // router is still set.
    RecordingRouter router;
    {
        World world;
        Input::Install(world);
        Input::Install(world); // once is enough; a second system would apply every event twice
        Input::SetPointerRouter(&router);
        Input::Events().PushDown(0, {1, 1});
        world.Step(1.0f / 60);
        EXPECT_TRUE(Input::GetMouseButton(0));
        EXPECT_EQ(router.calls.size(), 1u);
        // Left unprocessed on purpose: after teardown the button must read as released because the
        // state was reset, and the queue must be empty although this event was never applied.
        Input::Events().PushUp(0, {1, 1});
    }
    EXPECT_FALSE(Input::IsInstalled());
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::PointerRouter(), nullptr);
    EXPECT_TRUE(Input::Events().Empty());
    Log::SetConsoleEnabled(true);
}

} // namespace
