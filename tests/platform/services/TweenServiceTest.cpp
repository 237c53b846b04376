/*
 * Tests tweens that move, scale or sweep a value over time, started from a table of named options.
 * A test starts one or more tweens, steps the world in tenths of a second and compares the result
 * with the value worked out for that moment. Starting returns an id, and 0 means that nothing was
 * started. Callbacks are given either as functions or as operation names, which are looked up
 * through reflection on the object's components. Running tweens belong to the current world, and
 * the last test checks that they end with it.
 */
#include "support/TestWorld.h"

#include "platform/automation/AutomationConsole.h"
#include "platform/core/RectTransform.h"
#include "platform/reflect/JsonValue.h"
#include "platform/services/TweenService.h"

#include <gmock/gmock.h>
#include <rttr/registration>

using namespace platform;

namespace {

// Collects the calls the service makes by operation name.
class TweenListener : public Component {
public:
    int completions = 0;
    std::vector<float> values;
    void Done() { ++completions; }
    // Keeps each value in the order received, so a test can check how many updates came as well as
    // the first and the last.
    void Take(float value) { values.push_back(value); }
    RTTR_ENABLE(Component)
};

} // namespace

// Only methods registered here can be found by name, so "Done" and "Take" in the option tables
// refer to these strings and not to the C++ identifiers.
RTTR_REGISTRATION {
    rttr::registration::class_<TweenListener>("TweenServiceTestListener")
        .method("Done", &TweenListener::Done)
        .method("Take", &TweenListener::Take);
}

namespace {

// A tenth has no exact binary form, so values part-way through a tween are compared with a
// tolerance. Several tests also step one frame past the end before they expect the final value.
constexpr float DT = 0.1f;

class TweenServiceTest : public test::TestWorld {
protected:
    // The base class is constructed before this initialiser runs, so the world that receives the
    // object already exists.
    GameObject* object = GameObject::Create("Moved");
    glm::vec3 Position() const { return object->GetTransform()->GetPosition(); }
};

TEST_F(TweenServiceTest, AMoveEasesTheNamedAxesToTheirEndAndCompletesOnce) {
    object->GetTransform()->SetPosition({1, 2, 3});
    auto* listener = object->AddComponent<TweenListener>();
    const TweenId id = TweenService::MoveTo(object, {{"x", 11.0f},
                                                     {"y", -8.0f},
                                                     {"time", 1.0f},
                                                     {"easetype", Ease::QUAD_IN},
                                                     {"oncomplete", std::string("Done")}});
    ASSERT_NE(id, 0u);
    Step(5, DT); // 0.5 s: a quarter of the way on the quadratic curve
    // At half the time the quadratic ease gives 0.5 * 0.5 = 0.25, so x is 1 + 2.5 = 3.5 and y is 2
    // - 2.5 = -0.5. The table does not name z, which must keep its 3 exactly.
    EXPECT_NEAR(Position().x, 1 + 10 * 0.25f, 1e-4f);
    EXPECT_NEAR(Position().y, 2 - 10 * 0.25f, 1e-4f);
    EXPECT_EQ(Position().z, 3.0f);
    EXPECT_TRUE(TweenService::IsRunning(id));
    // 1.1 s in all. The last frame overshoots the duration, but the position must land on the end
    // value and not beyond it.
    Step(6, DT);
    EXPECT_EQ(Position(), glm::vec3(11, -8, 3));
    EXPECT_EQ(listener->completions, 1);
    EXPECT_FALSE(TweenService::IsRunning(id));
    Step(3, DT);
    EXPECT_EQ(listener->completions, 1);
}

TEST_F(TweenServiceTest, TheStartIsReadWhenTheDelayIsOver) {
    TweenService::MoveTo(object, {{"position", glm::vec3(10, 0, 0)}, {"time", 1.0f}, {"delay", 0.5f}});
    Step(3, DT);
    EXPECT_EQ(Position(), glm::vec3(0, 0, 0));
    object->GetTransform()->SetPosition({4, 0, 0}); // moved by someone else while waiting
    Step(7, DT);                                    // 1 s in all: 0.5 s of movement from x = 4
    // Halfway from 4 to 10 is 7. Had the start been read when MoveTo was called, x would be
    // halfway from 0 to 10, which is 5.
    EXPECT_NEAR(Position().x, 4 + 6 * 0.5f, 1e-3f);
}

TEST_F(TweenServiceTest, LoopsRestartOrSwingBackAndRunUntilStopped) {
    GameObject* swinging = GameObject::Create("Swinging");
    bool completed = false;
    TweenService::MoveTo(object, {{"x", 10.0f},
                                  {"time", 1.0f},
                                  {"looptype", LoopType::LOOP},
                                  {"oncomplete", std::function<void()>([&] { completed = true; })}});
    TweenService::ScaleTo(
        swinging, {{"scale", glm::vec3(3, 3, 3)}, {"time", 1.0f}, {"looptype", std::string("PING_PONG")}});
    // The restarting loop is halfway through its second pass, so x is 5 again. The loop type is
    // accepted as an enumerator for one tween and as its name for the other.
    Step(15, DT); // 1.5 s
    EXPECT_NEAR(Position().x, 5.0f, 1e-3f);
    EXPECT_NEAR(swinging->GetTransform()->GetLocalScale().x, 2.0f, 1e-3f); // on its way back: 3 - 2 * 0.5
    // Another 100 s go by and the completion callback must still not run, since a loop has no end.
    Step(1000, DT);
    EXPECT_FALSE(completed);
    EXPECT_EQ(TweenService::Count(), 2u);
    const glm::vec3 where = Position();
    // Without an argument Stop ends the tweens of all objects. They stay where they are, neither
    // jumping to the end nor reporting completion.
    TweenService::Stop();
    Step(3, DT);
    EXPECT_EQ(Position(), where);
    EXPECT_FALSE(completed);
    EXPECT_EQ(TweenService::Count(), 0u);
}

TEST_F(TweenServiceTest, AValueSweepFeedsEveryFrameAndEndsOnItsEndValue) {
    auto* listener = object->AddComponent<TweenListener>();
    TweenService::ValueTo(object,
                          {{"from", 0.0f}, {"to", 1.0f}, {"time", 0.5f}, {"onupdate", std::string("Take")}});
    Step(10, DT);
    // A duration of 0.5 s takes five frames, and the other five steps must add nothing. Without an
    // ease type the sweep is linear, so the first frame gives 0.1 / 0.5 = 0.2. The size is
    // asserted because the lines below index into the vector.
    ASSERT_EQ(listener->values.size(), 5u);
    EXPECT_NEAR(listener->values[0], 0.2f, 1e-4f);
    EXPECT_EQ(listener->values.back(), 1.0f);
}

TEST_F(TweenServiceTest, CallbacksMayStartAndStopTweens) {
    GameObject* other = GameObject::Create("Other");
    TweenId second = 0;
    TweenService::MoveTo(object, {{"x", 1.0f},
                                  {"time", 0.2f},
                                  {"oncomplete", std::function<void()>([&] {
                                       // Runs while the service is in the middle of its update, so
                                       // the set of tweens changes under it. Stopping this
                                       // object's tweens must leave the one just started on the
                                       // other object alone.
                                       second = TweenService::MoveTo(other, {{"x", 5.0f}, {"time", 0.2f}});
                                       TweenService::Stop(object);
                                   })}});
    Step(2, DT);
    ASSERT_NE(second, 0u);
    EXPECT_EQ(other->GetTransform()->GetPosition().x, 0.0f); // starts moving on the next frame
    Step(2, DT);
    EXPECT_EQ(other->GetTransform()->GetPosition().x, 5.0f);
}

TEST_F(TweenServiceTest, ADestroyedObjectEndsItsTweensQuietly) {
    GameObject* doomed = GameObject::Create("Doomed");
    int calls = 0;
    TweenService::ValueTo(doomed, {{"from", 0.0f},
                                   {"to", 1.0f},
                                   {"time", 1.0f},
                                   {"onupdate", std::function<void(float)>([&](float) { ++calls; })}});
    Step(2, DT);
    world.Destroy(doomed);
    Step(1, DT); // destroyed at the end of this frame
    // Sampled after the frame in which the object goes, because world.Destroy waits for the
    // frame's end and the tween may still be called once before that.
    const int before = calls;
    Step(5, DT);
    EXPECT_EQ(calls, before);
    EXPECT_EQ(TweenService::Count(), 0u);
}

TEST_F(TweenServiceTest, AUiElementMovesItsPivotToTheCanvasPoint) {
    world.SetScreenSize({400, 800});
    GameObject* hand = GameObject::Create("Hand", nullptr, true);
    RectTransform* rect = hand->GetRectTransform();
    rect->sizeDelta = {50, 50};
    TweenService::MoveTo(hand, {{"x", 100.0f}, {"y", 700.0f}, {"time", 0.5f}});
    Step(6, DT);
    const Rect r = rect->GetWorldRect();
    // The check uses the centre of the rectangle, which is the pivot only while the pivot sits in
    // the middle. A width of 50 centred on x = 100, for example, means a left edge at 75.
    EXPECT_NEAR(r.x + r.width * 0.5f, 100.0f, 1e-3f);
    EXPECT_NEAR(r.y + r.height * 0.5f, 700.0f, 1e-3f);
}

TEST_F(TweenServiceTest, ABadTableStartsNothingAndNamesTheKey) {
    struct Case {
        const char* what;
        OptionTable options;
        const char* warning;
    };
    // Each table has a single mistake and is otherwise usable, so the warning can only come from
    // the key it names. In the last one both options are valid by themselves, but a loop of zero
    // length would never advance.
    const Case cases[] = {
        {"unknown key", {{"x", 1.0f}, {"speed", 2.0f}}, "tween MoveTo: unknown option \"speed\""},
        {"wrong kind",
         {{"x", 1.0f}, {"time", std::string("soon")}},
         "tween MoveTo: option \"time\" must be a finite number"},
        {"negative time",
         {{"x", 1.0f}, {"time", -1.0f}},
         "tween MoveTo: option \"time\" must be a number of seconds of at least 0"},
        {"no axis",
         {{"time", 1.0f}},
         "tween MoveTo: the options name no axis (\"x\", \"y\", \"z\" or \"position\")"},
        {"bad ease",
         {{"x", 1.0f}, {"easetype", std::string("WOBBLY")}},
         "tween MoveTo: option \"easetype\" must be an ease type (LINEAR, CUBIC_OUT, ...)"},
        {"endless loop",
         {{"x", 1.0f}, {"time", 0.0f}, {"looptype", LoopType::LOOP}},
         "tween MoveTo: a looping tween needs a \"time\" above 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // EXPECT lets the remaining cases run after a failure, and the trace above says which case
        // it was.
        EXPECT_EQ(TweenService::MoveTo(object, c.options), 0u);
        EXPECT_TRUE(log.Contains(LogLevel::WARNING, c.warning));
    }
    // A sweep without its "to" value and a move without an object are refused in the same way, by
    // returning 0.
    EXPECT_EQ(TweenService::ValueTo(object, {{"from", 0.0f}}), 0u);
    EXPECT_EQ(TweenService::MoveTo(nullptr, {{"x", 1.0f}}), 0u);
    EXPECT_EQ(TweenService::Count(), 0u);
}

TEST_F(TweenServiceTest, AMissingOperationIsReportedOnce) {
    TweenService::ValueTo(
        object, {{"from", 0.0f}, {"to", 1.0f}, {"time", 1.0f}, {"onupdate", std::string("Nowhere")}});
    // Five frames each want to call the operation, yet one warning is expected. Count covers
    // warnings of any text, so an unrelated one would fail the test too.
    Step(5, DT);
    EXPECT_EQ(log.Count(LogLevel::WARNING), 1u);
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::WARNING, "has an operation \"Nowhere\" taking 1 argument"));
}

TEST_F(TweenServiceTest, OptionTablesReadFromJson) {
    auto read = JsonValue::Read(nlohmann::json::parse(R"({"x": 2, "islocal": true, "easetype": "SINE_INOUT",
                                                          "position": {"x": 1, "y": 2}})"),
                                rttr::type::get<OptionTable>(), nullptr, "args[1]");
    ASSERT_TRUE(read.Ok()) << read.ErrorText();
    const OptionTable table = read.Value().get_value<OptionTable>();
    // std::get throws when the variant holds another type, so these lines also check the stored
    // kind: the JSON integer 2 has become a float, and the position without a z has been filled up
    // with 0.
    EXPECT_EQ(std::get<float>(*table.Find("x")), 2.0f);
    EXPECT_EQ(std::get<bool>(*table.Find("islocal")), true);
    EXPECT_EQ(std::get<glm::vec3>(*table.Find("position")), glm::vec3(1, 2, 0));
    auto bad = JsonValue::Read(nlohmann::json::parse(R"({"x": [1]})"), rttr::type::get<OptionTable>(),
                               nullptr, "args[1]");
    ASSERT_FALSE(bad.Ok());
    // The reader extends the path it was given with the failing key, so an error in a console call
    // points to the argument and the option inside it.
    EXPECT_THAT(bad.ErrorText(), ::testing::HasSubstr("args[1].x"));
}

TEST_F(TweenServiceTest, TheConsoleStartsAndStopsTweens) {
    AutomationConsole console{world};
    const std::string id = std::to_string(object->GetInstanceId());
    // The object is passed as its instance id, spliced between two raw strings to form the JSON
    // argument list.
    const nlohmann::json started =
        console.Execute(R"({"cmd":"call","path":"TweenService.MoveTo","args":[)" + id +
                        R"(, {"x": 3, "time": 0.5, "easetype": "CUBIC_OUT"}]})");
    // A reply without an "ok" field counts as false, and the dump shows the whole reply on
    // failure.
    ASSERT_EQ(started.value("ok", false), true) << started.dump();
    console.Execute(R"({"cmd":"step","seconds":1})");
    EXPECT_EQ(Position().x, 3.0f);
    console.Execute(R"({"cmd":"call","path":"TweenService.ValueTo","args":[)" + id +
                    R"(, {"from": 0, "to": 1, "time": 9, "onupdate": "Take"}]})");
    // Read before any further step, so the nine-second sweep has not yet tried to call "Take",
    // which no component on this object offers.
    EXPECT_EQ(console.Execute(R"({"cmd":"call","path":"TweenService.Count"})")["result"], 1);
    console.Execute(R"({"cmd":"call","path":"TweenService.Stop"})");
    console.Execute(R"({"cmd":"step","seconds":0.1})");
    EXPECT_EQ(console.Execute(R"({"cmd":"call","path":"TweenService.Count"})")["result"], 0);
}

TEST_F(TweenServiceTest, TheDriverGoesWithItsWorld) {
    TweenService::MoveTo(object, {{"x", 1.0f}, {"time", 5.0f}});
    EXPECT_EQ(TweenService::Count(), 1u);
    // The first tween creates a world object with this name to drive the updates. It has to
    // survive scene loads, or running tweens would be cut off when the scene changes.
    ASSERT_NE(world.Find("TweenService"), nullptr);
    EXPECT_TRUE(world.Find("TweenService")->SurvivesSceneLoad());
}

// Uses no fixture because it needs two worlds one after the other, and the fixture would keep one
// of its own alive.
TEST(TweenServiceWorlds, ANewWorldStartsWithoutTheOldWorldsTweens) {
    {
        World first;
        GameObject* object = GameObject::Create("A");
        TweenService::MoveTo(object, {{"x", 1.0f}, {"time", 5.0f}});
        EXPECT_EQ(TweenService::Count(), 1u);
    }
    // The first world ended with its block while its tween had more than four seconds to run.
    // Count must work with no world in place and report nothing left over.
    EXPECT_EQ(TweenService::Count(), 0u);
    World second;
    GameObject* object = GameObject::Create("B");
    TweenService::MoveTo(object, {{"x", 2.0f}, {"time", 0.5f}});
    for (int i = 0; i < 6; ++i)
        second.Step(0.1f);
    // The new world must get a working driver of its own. Six steps make 0.6 s, past the duration
    // of 0.5 s, so the object is exactly at its end.
    EXPECT_EQ(object->GetTransform()->GetPosition().x, 2.0f);
}

} // namespace
