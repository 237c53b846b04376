/*
 * Feeds AutomationConsole lines of JSON and checks both its answers and what they did to a small
 * live scene. The classes at the top give the console a member of each kind it has to read, write
 * or call, and the registration block publishes them under the names used in paths. The fixture
 * builds the scene, and its helpers turn a path into a command line and unwrap the answer. Most
 * tests call Execute with single lines, while a few pass whole streams to Run, where skipped
 * lines, answer order and quitting matter. Long tables of bad lines check that an error names its
 * cause and leaves the scene as it was.
 */
#include "support/TestWorld.h"

#include "platform/assets/AssetDatabase.h"
#include "platform/assets/AssetReferences.h"
#include "platform/automation/AutomationConsole.h"
#include "platform/core/Application.h"
#include "platform/core/RectTransform.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"

#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <rttr/registration>
#include <sstream>

using namespace platform;
using nlohmann::json;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

// A plain record with no id of its own. Reflection handles it by value, so a change to one of its
// fields has to be stored back into whatever holds it.
struct AutoStage {
    int enemies = 0;
    std::vector<int> waves;
    glm::vec3 spawn{0};
};

class AutoProbe;

// An asset, so the console names it by content path where it names scene objects by id.
class AutoLevel : public DataAsset {
public:
    int stageCount = 0;
    int Stages(int extra) const { return stageCount + extra; }
    RTTR_ENABLE(DataAsset)
};

// Has a member for each kind of value a path can meet: numbers, text, lists, records, references
// and raw pointers. The defaults double as the expected values of many tests, so changing one
// breaks those. The lists squad and heard are not registered as properties; squad is reached
// through its method and heard is read directly.
class AutoProbe : public Component {
public:
    int count = 3;
    // 1.5 is exact in binary, and so is the 2.25 written later, so float fields can be compared
    // with JSON numbers without a tolerance.
    float speed = 1.5f;
    std::string label = "probe";
    std::vector<int> values{10, 20, 30};
    AutoStage stage;
    // Two default stages, not one holding a 2: an int does not convert to AutoStage, so the braces
    // pick the vector's size constructor.
    std::vector<AutoStage> stages{2};
    Ref<GameObject> target;
    // Set on the first probe and null on the second, so "buddy.count" can be followed while
    // "buddy.buddy.count" runs into a null.
    AutoProbe* buddy = nullptr;
    std::vector<std::string> heard; // application events

    int Add(int a, int b) { return a + b; }
    void Hit(int amount) { count -= amount; }
    // The float parameter is called with a JSON integer: 2 arrives as 2.0 and is printed as "x2".
    std::string Greet(const std::string& who, float times) { return who + " x" + std::to_string(int(times)); }
    GameObject* Target() const { return target.Get(); }
    AutoProbe* Nobody() { return nullptr; }
    const AutoProbe* Buddy() const { return buddy; }
    // Points into the probe at something that is neither an object nor an asset, so it has to read
    // as its fields. The flag selects the null case.
    AutoStage* StagePointer(bool some) { return some ? &stage : nullptr; }
    // Mixes a live pointer, a null and a pointer that may be either, so nulls have to keep their
    // place in the resulting list.
    std::vector<AutoProbe*> Team() { return {this, nullptr, buddy}; }
    // A manager's own list handed out by pointer (MergePlane.GetTurretsOfType does so).
    std::vector<Ref<AutoProbe>> squad;
    std::vector<Ref<AutoProbe>>* Squad(bool some) { return some ? &squad : nullptr; }
    // The -1 for null shows that a JSON null arrives as a null pointer and not as an error or some
    // other probe.
    int CountOf(const AutoProbe* probe) const { return probe != nullptr ? probe->count : -1; }
    AutoLevel* level = nullptr;
    const AutoLevel* Level() const { return level; }
    int StagesOf(const AutoLevel* of) const { return of != nullptr ? of->stageCount : -1; }
    // The null entry is fixed, so the result has two elements whether or not a level is set.
    std::vector<const AutoLevel*> Levels() const { return {level, nullptr}; }
    static int Version() { return 7; }

protected:
    void OnApplicationPause(bool paused) override { heard.push_back(paused ? "pause" : "resume"); }
    void OnApplicationFocus(bool focused) override { heard.push_back(focused ? "focus" : "blur"); }
    RTTR_ENABLE(Component)
};

// A component class that no object of the test carries.
class AutoIdle : public Component {
public:
    int level = 1;
    // Static, so a value written by one test would be seen by the next; the test that sets it puts
    // 4 back.
    static inline int made = 4;
    static int Made() { return made; }
    RTTR_ENABLE(Component)
};

// Not a component and registered without a constructor: the console can reach it by class name
// alone, through its static members.
class AutoOps {
public:
    static inline int volume = 5;
    static int Twice(int value) { return value * 2; }
    // Takes an object that the caller sends as an id, and tells null apart from a found object by
    // answering "none".
    static std::string NameOf(GameObject* object) { return object != nullptr ? object->GetName() : "none"; }
    // Raises the quit request from inside a call, the way a game would, rather than with the
    // console's own quit command.
    static void QuitGame() { Application::Quit(); }
};

} // namespace

// Paths use the names given here, not the C++ ones. The parameter names are needed too, because
// error texts quote them, as in "AutoProbe.Add takes 2 arguments (int32 a, int32 b)". AutoStage is
// built as_object, hence by value, while components and assets come as raw pointers.
RTTR_REGISTRATION {
    using namespace rttr;
    platform::RegisterObjectReferences<AutoProbe>();
    registration::class_<AutoStage>("AutoStage")
        .constructor<>()(policy::ctor::as_object)
        .property("enemies", &AutoStage::enemies)
        .property("waves", &AutoStage::waves)
        .property("spawn", &AutoStage::spawn);
    registration::class_<AutoProbe>("AutoProbe")
        .constructor<>()(policy::ctor::as_raw_ptr)
        .property("count", &AutoProbe::count)
        .property("speed", &AutoProbe::speed)
        .property("label", &AutoProbe::label)
        .property("values", &AutoProbe::values)
        .property("stage", &AutoProbe::stage)
        .property("stages", &AutoProbe::stages)
        .property("target", &AutoProbe::target)
        .property("buddy", &AutoProbe::buddy)
        .method("Add", &AutoProbe::Add)(parameter_names("a", "b"))
        .method("Hit", &AutoProbe::Hit)(parameter_names("amount"))
        .method("Greet", &AutoProbe::Greet)(parameter_names("who", "times"))
        .property("level", &AutoProbe::level)
        .method("Target", &AutoProbe::Target)
        .method("Nobody", &AutoProbe::Nobody)
        .method("Buddy", &AutoProbe::Buddy)
        .method("StagePointer", &AutoProbe::StagePointer)(parameter_names("some"))
        .method("Team", &AutoProbe::Team)
        .method("Squad", &AutoProbe::Squad)
        .method("CountOf", &AutoProbe::CountOf)(parameter_names("probe"))
        .method("Level", &AutoProbe::Level)
        .method("StagesOf", &AutoProbe::StagesOf)(parameter_names("of"))
        .method("Levels", &AutoProbe::Levels)
        .method("Version", &AutoProbe::Version);
    RegisterAssetReferences<AutoLevel>();
    registration::class_<AutoLevel>("AutoLevel")
        .constructor<>()(policy::ctor::as_raw_ptr)
        .property("stageCount", &AutoLevel::stageCount)
        .method("Stages", &AutoLevel::Stages)(parameter_names("extra"));
    registration::class_<AutoIdle>("AutoIdle")
        .constructor<>()(policy::ctor::as_raw_ptr)
        .property("level", &AutoIdle::level)
        .property("made", &AutoIdle::made)
        .method("Made", &AutoIdle::Made);
    registration::class_<AutoOps>("AutoOps")
        .property("volume", &AutoOps::volume)
        .method("Twice", &AutoOps::Twice)(parameter_names("value"))
        .method("NameOf", &AutoOps::NameOf)(parameter_names("object"))
        .method("QuitGame", &AutoOps::QuitGame);
}

namespace {

// Takes the place of the game's pointer handling and writes down what arrives. The frame number in
// each entry lets a test check when an event was delivered as well as where.
class RecordingRouter : public IPointerRouter {
public:
    std::vector<std::string> calls; // "frame kind x,y"
    void OnPointerDown(glm::vec2 p, int) override { Record("down", p); }
    void OnPointerMove(glm::vec2 p, int) override { Record("move", p); }
    void OnPointerUp(glm::vec2 p, int) override { Record("up", p); }

private:
    // Coordinates are cut to whole pixels, so tests that work out a position themselves have to
    // apply the same int conversion before comparing.
    void Record(const char* kind, glm::vec2 p) {
        calls.push_back(std::to_string(Time::FrameCount()) + " " + kind + " " + std::to_string(int(p.x)) +
                        "," + std::to_string(int(p.y)));
    }
};

class AutomationConsoleTest : public test::TestWorld {
protected:
    AutomationConsoleTest() {
        // The quit request is global to the application, so it is cleared before and after each
        // test; otherwise the test that quits could end a later one early.
        Application::ResetQuit();
        ship = GameObject::Create("Ship");
        ship->SetTag("Player");
        ship->GetTransform()->SetLocalPosition({1, 2, 3});
        // Three different coordinates, so a mixed-up axis would show.
        probeObject = GameObject::Create("Probe");
        // Has to be created before the second probe: a path that starts with the class name
        // resolves to the first AutoProbe in creation order, and the tests rely on that being this
        // one.
        probe = probeObject->AddComponent<AutoProbe>();
        other = GameObject::Create("Other")->AddComponent<AutoProbe>();
        // A count unlike the first probe's default of 3 tells which of the two a path has reached.
        other->count = 99;
        probe->buddy = other;
        Input::SetPointerRouter(&router);
    }
    ~AutomationConsoleTest() override {
        // Unhooks the router while it still exists; the members of the fixture are destroyed after
        // this body has run.
        Input::SetPointerRouter(nullptr);
        Application::ResetQuit();
    }

    json Run(const std::string& line) { return console.Execute(line); }
    // For lines that must succeed. A missing "ok" counts as false, and a failure prints both the
    // line and the whole answer. Lines expected to fail go through Run.
    json Ok(const std::string& line) {
        json answer = Run(line);
        EXPECT_EQ(answer.value("ok", false), true) << line << " -> " << answer.dump();
        return answer;
    }
    // The path is pasted into the JSON text as it is, so it must not hold quotes or backslashes.
    json Value(const std::string& path) { return Ok(R"({"cmd":"get","path":")" + path + R"("})")["value"]; }
    // Builds the line with the JSON library, so text values are quoted and escaped properly.
    void SetValue(const std::string& path, const json& value) {
        Ok(json{{"cmd", "set"}, {"path", path}, {"value", value}}.dump());
    }
    // Decimal text that fits both after "@" in a path and as a bare number in an argument list.
    std::string Id(const Object* o) { return std::to_string(o->GetInstanceId()); }

    GameObject* ship = nullptr;
    GameObject* probeObject = nullptr;
    AutoProbe* probe = nullptr;
    AutoProbe* other = nullptr;
    RecordingRouter router;
    AutomationConsole console{world};
};

// Frame and time in the answer are totals, not the share of this step. One second at the default
// frame length gives 60 frames, then 0.5 seconds at 0.1 add 5, making 65 frames and 1.5 seconds.
TEST_F(AutomationConsoleTest, StepAdvancesGameTimeAndFrames) {
    json answer = Ok(R"({"cmd":"step","seconds":1})");
    EXPECT_EQ(answer["frame"], 60);
    EXPECT_NEAR(answer["time"].get<double>(), 1.0, 1e-5);
    answer = Ok(R"({"cmd":"step","seconds":0.5,"dt":0.1})");
    EXPECT_EQ(answer["frame"], 65);
    EXPECT_NEAR(answer["time"].get<double>(), 1.5, 1e-5);
}

TEST_F(AutomationConsoleTest, GetAndSetReachFieldsOfEveryKind) {
    EXPECT_EQ(Value("AutoProbe.count"), 3); // the first AutoProbe in creation order
    EXPECT_EQ(Value("AutoProbe.speed"), 1.5);
    EXPECT_EQ(Value("AutoProbe.label"), "probe");
    EXPECT_EQ(Value("AutoProbe.values"), json({10, 20, 30}));
    EXPECT_EQ(Value("AutoProbe.values[1]"), 20);
    EXPECT_EQ(Value("AutoProbe.values.Count"), 3);
    EXPECT_EQ(Value("AutoProbe.stages[1].spawn"), json({{"x", 0.0}, {"y", 0.0}, {"z", 0.0}}));
    // After "@id" a name can be a component, whose fields follow, or a field of the object itself,
    // such as the tag on the next line.
    EXPECT_EQ(Value("@" + Id(ship) + ".Transform.position.z"), 3.0);
    EXPECT_EQ(Value("@" + Id(ship) + ".tag"), "Player");
    EXPECT_EQ(Value("@" + Id(probeObject) + ".AutoProbe.label"), "probe");

    SetValue("AutoProbe.count", 7);
    SetValue("AutoProbe.speed", 2.25);
    SetValue("AutoProbe.label", "renamed");
    SetValue("AutoProbe.values[1]", 25);
    EXPECT_EQ(probe->count, 7);
    EXPECT_EQ(probe->speed, 2.25f);
    EXPECT_EQ(probe->label, "renamed");
    EXPECT_THAT(probe->values, ElementsAre(10, 25, 30));
    // Writing a whole list replaces it, length included: three values become two.
    SetValue("AutoProbe.values", json({4, 5}));
    EXPECT_EQ(Value("AutoProbe.values.Count"), 2);
    SetValue("AutoOps.volume", 8); // a static field of a class that is no component
    EXPECT_EQ(Value("AutoOps.volume"), 8);
    // Static state outlives the test, and another test expects to read 5 here.
    AutoOps::volume = 5;
    // Writes by class name must have gone to the first probe alone.
    EXPECT_EQ(other->count, 99);
}

// Records and list elements are reached as copies, so a write has to change the innermost copy and
// then store each enclosing value back in turn. If one level were left out, the command would
// answer ok while the probe kept its old value.
TEST_F(AutomationConsoleTest, SetInsideCopiedValuesWritesBackThroughEveryLevel) {
    SetValue("AutoProbe.stage.enemies", 4);
    EXPECT_EQ(probe->stage.enemies, 4);
    SetValue("AutoProbe.stages[1].waves", json({5, 6}));
    SetValue("AutoProbe.stages[1].waves[0]", 9); // list element inside a record inside a list
    EXPECT_THAT(probe->stages[1].waves, ElementsAre(9, 6));
    SetValue("AutoProbe.stages[0].spawn.y", 2.5);
    EXPECT_EQ(probe->stages[0].spawn.y, 2.5f);
    // Setting x must keep the other two coordinates, so (1, 2, 3) becomes (4, 2, 3).
    SetValue("@" + Id(ship) + ".Transform.position.x", 4);
    EXPECT_EQ(ship->GetTransform()->GetPosition(), glm::vec3(4, 2, 3));
}

TEST_F(AutomationConsoleTest, ObjectsReadAsIdsAndAreFollowedThroughPointers) {
    EXPECT_EQ(Value("AutoProbe.target"), nullptr);
    // A reference is set by object id and cleared by null, the same two forms in which it is read.
    SetValue("AutoProbe.target", ship->GetInstanceId());
    EXPECT_EQ(probe->target.Get(), ship);
    EXPECT_EQ(Value("AutoProbe.target"), ship->GetInstanceId());
    SetValue("AutoProbe.target", nullptr);
    EXPECT_FALSE(probe->target);
    // A component pointer reads as its object's id, and a path walks through it.
    EXPECT_EQ(Value("AutoProbe.buddy"), other->GetGameObject()->GetInstanceId());
    EXPECT_EQ(Value("AutoProbe.buddy.count"), 99);
    SetValue("AutoProbe.buddy.count", 98);
    EXPECT_EQ(other->count, 98);

    // A path that ends at the object itself gives a description of it: name, place in the tree,
    // position.
    json described = Value("@" + Id(ship));
    EXPECT_EQ(described["name"], "Ship");
    EXPECT_EQ(described["path"], "/Ship");
    EXPECT_EQ(described["position"], json({{"x", 1.0}, {"y", 2.0}, {"z", 3.0}}));

    SetValue("@" + Id(probeObject) + ".active", false);
    EXPECT_FALSE(probeObject->ActiveSelf());
    EXPECT_EQ(Value("AutoProbe.count"), 3) << "an inactive singleton is still reachable";
}

// JSON arguments are converted to the parameter types, and the result is converted back. Two cases
// are easy to miss: a method returning void answers null, and an object parameter accepts an id or
// null.
TEST_F(AutomationConsoleTest, CallConvertsArgumentsAndResults) {
    EXPECT_EQ(Ok(R"({"cmd":"call","path":"AutoProbe.Add","args":[2,3]})")["result"], 5);
    EXPECT_EQ(Ok(R"({"cmd":"call","path":"AutoProbe.Greet","args":["Ann",2]})")["result"], "Ann x2");
    EXPECT_EQ(Ok(R"({"cmd":"call","path":"AutoProbe.Hit","args":[1]})")["result"], nullptr);
    // Hit took 1 from the default 3, so the call ran on the live probe and not on a copy.
    EXPECT_EQ(probe->count, 2);
    EXPECT_EQ(
        Ok(R"({"cmd":"call","path":"@)" + Id(probeObject) + R"(.AutoProbe.Add","args":[1,1]})")["result"], 2);
    EXPECT_EQ(Ok(R"({"cmd":"call","path":"AutoOps.Twice","args":[21]})")["result"], 42);
    EXPECT_EQ(Ok(R"({"cmd":"call","path":"AutoOps.NameOf","args":[)" + Id(ship) + "]}")["result"], "Ship");
    EXPECT_EQ(Ok(R"({"cmd":"call","path":"AutoOps.NameOf","args":[null]})")["result"], "none");
    probe->target = ship;
    EXPECT_EQ(Ok(R"({"cmd":"call","path":"AutoProbe.Target"})")["result"], ship->GetInstanceId());
}

TEST_F(AutomationConsoleTest, FindByTagIncludesInactiveAndByNameSearchesTheWholeTree) {
    // Shares its name and tag with the ship but sits below another object, so a search limited to
    // root objects would miss it.
    GameObject* second = GameObject::Create("Ship", probeObject);
    second->SetTag("Player");
    GameObject* hidden = GameObject::Create("Hidden");
    hidden->SetTag("Player");
    // An inactive object still has to appear among the tagged ones, reported with "active" false.
    hidden->SetActive(false);

    json byTag = Ok(R"({"cmd":"find","tag":"Player"})")["objects"];
    ASSERT_EQ(byTag.size(), 3u);
    EXPECT_EQ(byTag[0]["id"], ship->GetInstanceId());
    EXPECT_EQ(byTag[0]["position"], json({{"x", 1.0}, {"y", 2.0}, {"z", 3.0}}));
    EXPECT_EQ(byTag[1]["path"], "/Probe/Ship");
    EXPECT_EQ(byTag[2]["active"], false);

    json byName = Ok(R"({"cmd":"find","name":"Ship"})")["objects"];
    ASSERT_EQ(byName.size(), 2u);
    EXPECT_EQ(byName[0]["id"], ship->GetInstanceId());
    EXPECT_EQ(byName[1]["id"], second->GetInstanceId());
    // No match is an empty list with ok true, not an error.
    EXPECT_EQ(Ok(R"({"cmd":"find","name":"Nobody"})")["objects"], json::array());
}

TEST_F(AutomationConsoleTest, TapAndDragGoThroughTheInputQueueFrameByFrame) {
    json tap = Ok(R"({"cmd":"tap","x":100,"y":200})");
    // Down and up fall in two successive frames, so the game sees the pointer held for one frame
    // before it is released.
    EXPECT_THAT(router.calls, ElementsAre("1 down 100,200", "2 up 100,200"));
    EXPECT_EQ(tap["frame"], 2);

    router.calls.clear();
    // 0.05 seconds is three frames, so the way to (30, 60) is split into moves of (10, 20). With
    // the press before and the release after, the drag takes frames 3 to 7.
    Ok(R"({"cmd":"drag","from":{"x":0,"y":0},"to":{"x":30,"y":60},"seconds":0.05})");
    EXPECT_THAT(router.calls,
                ElementsAre("3 down 0,0", "4 move 10,20", "5 move 20,40", "6 move 30,60", "7 up 30,60"));

    GameObject* button = GameObject::Create("Button", nullptr, true);
    button->GetRectTransform()->anchoredPosition = {100, -200};
    // The expected point is taken from the rectangle itself, so the test holds for whatever canvas
    // size is in use.
    const glm::vec2 centre = button->GetRectTransform()->GetWorldRect().Center();
    router.calls.clear();
    Ok(R"({"cmd":"tap","id":)" + Id(button) + "}");
    const std::string at = std::to_string(int(centre.x)) + "," + std::to_string(int(centre.y));
    EXPECT_THAT(router.calls, ElementsAre("8 down " + at, "9 up " + at));
}

// An object without a rectangle is tapped at its projected position, which needs a camera and a
// point in front of it. The expected pixel is computed with the same camera call, so this checks
// the routing of the tap, not the projection.
TEST_F(AutomationConsoleTest, SceneObjectsAreTappedWhereTheMainCameraShowsThem) {
    GameObject* eye = GameObject::Create("Main Camera");
    eye->SetTag(Camera::MAIN_CAMERA_TAG);
    eye->GetTransform()->SetLocalPosition({1, 2, -7}); // looking along +z at the ship
    auto* camera = eye->AddComponent<Camera>();
    const glm::vec3 expected = camera->WorldToScreenPoint(ship->GetTransform()->GetPosition());
    // A positive depth means the ship, ten units ahead, is in front of the camera; otherwise the
    // comparison below would mean nothing.
    ASSERT_GT(expected.z, 0);
    Ok(R"({"cmd":"tap","id":)" + Id(ship) + "}");
    const std::string at = std::to_string(int(expected.x)) + "," + std::to_string(int(expected.y));
    EXPECT_THAT(router.calls, ElementsAre("1 down " + at, "2 up " + at));

    // From z 9 looking along +z, the ship at z 3 lies behind. A projection could still give a
    // pixel there, so the console has to refuse.
    eye->GetTransform()->SetLocalPosition({1, 2, 9});
    json behind = Run(R"({"cmd":"tap","id":)" + Id(ship) + "}");
    EXPECT_EQ(behind["error"], "tap: object " + Id(ship) + " is behind the main camera");
}

TEST_F(AutomationConsoleTest, PauseFocusAndLogReachTheGame) {
    Ok(R"({"cmd":"pause","value":true})");
    Ok(R"({"cmd":"focus","value":false})");
    EXPECT_TRUE(world.IsApplicationPaused());
    // One event for each command, in the order sent. The value is passed on as it stands: focus
    // with false arrives as "blur".
    EXPECT_THAT(probe->heard, ElementsAre("pause", "blur"));

    // Read before logging, so the query starts at the first of the two lines whatever has been
    // logged earlier.
    const std::uint64_t from = Log::NextIndex();
    Log::Warning("low on {0}", "gold");
    Log::Error("sunk");
    json answer = Ok(R"({"cmd":"log","since":)" + std::to_string(from) + "}");
    EXPECT_EQ(answer["lines"], json::parse(R"([{"i":)" + std::to_string(from) +
                                           R"(,"level":"warning","text":"low on gold"},{"i":)" +
                                           std::to_string(from + 1) + R"(,"level":"error","text":"sunk"}])"));
    // One past the last line returned, which makes it the "since" of a following query that would
    // neither repeat nor skip a line.
    EXPECT_EQ(answer["next"], from + 2);
}

// Every bad line answers an error that names what was wrong, and changes nothing.
TEST_F(AutomationConsoleTest, BadLinesAnswerErrorsAndTheConsoleGoesOn) {
    const std::string shipId = Id(ship);
    // Pairs of a line and a piece of the error it must produce. Some pieces stop early, as at
    // "(fields: ", so adding a member does not break them. Character positions count from 1: in
    // "AutoProbe..x" the first dot is character 10. In the case of 86400 seconds at 0.0001 both
    // numbers are within their ranges, but together they ask for 864 million frames, above the
    // limit of 10 million.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"not json", "line is not JSON: parse error at line 1"},
        {R"({"cmd":"step","seconds":1e309})", "line is not JSON: number overflow parsing '1e309'"},
        {"[1,2]", "line is not a JSON object: [1,2]"},
        {R"({"seconds":1})", R"(missing "cmd")"},
        {R"({"cmd":5})", R"("cmd" must be a text, got 5)"},
        {R"({"cmd":"jump"})", R"(unknown command "jump" (commands: step, get)"},
        {R"({"cmd":"step"})", R"(step: missing "seconds")"},
        {R"({"cmd":"step","seconds":"1"})", R"(step: "seconds" must be a number, got "1")"},
        {R"({"cmd":"step","seconds":-1})", R"(step: "seconds" must be from 0 to 86400, got -1)"},
        {R"({"cmd":"step","seconds":1e30,"dt":1e25})",
         R"(step: "seconds" must be from 0 to 86400, got 1e30)"},
        {R"({"cmd":"step","seconds":1,"dt":0})", R"(step: "dt" must be from 0.0001 to 1, got 0)"},
        {R"({"cmd":"step","seconds":1,"dt":1e-30})", R"(step: "dt" must be from 0.0001 to 1)"},
        {R"({"cmd":"step","seconds":100,"dt":3e38})", R"(step: "dt" must be from 0.0001 to 1)"},
        {R"({"cmd":"step","seconds":1,"dtt":0.1})",
         R"(step: unknown argument "dtt" (arguments: seconds, dt))"},
        {R"({"cmd":"step","seconds":86400,"dt":0.0001})", "frames; one step takes at most 10000000"},
        {R"({"cmd":"get"})", R"(get: missing "path")"},
        {R"({"cmd":"get","path":"AutoProbe.nope"})",
         R"(get: path "AutoProbe.nope": AutoProbe has no field "nope" (fields: )"},
        {R"({"cmd":"get","path":"Nobody.x"})", R"(get: path "Nobody.x": unknown class "Nobody")"},
        {R"({"cmd":"get","path":"@99999.name"})",
         R"(get: path "@99999.name": @99999: no object with id 99999)"},
        {R"({"cmd":"get","path":"@)" + shipId + R"(.AutoProbe.count"})",
         R"(("Ship") has no AutoProbe component)"},
        {R"({"cmd":"get","path":"@)" + shipId + R"(.nose"})",
         R"("nose" is neither a GameObject field (instanceId, name, )"},
        {R"({"cmd":"get","path":"AutoProbe..x"})", R"(expected a name after "." at character 10)"},
        {R"({"cmd":"get","path":"AutoProbe.values[x]"})", "expected a list index like [0] at character 17"},
        {R"({"cmd":"get","path":"AutoProbe.values[7]"})",
         "AutoProbe.values[7]: index 7 is out of range (3 elements)"},
        {R"({"cmd":"get","path":"AutoProbe.values.x"})", "AutoProbe.values is a list: use [index] or .Count"},
        {R"({"cmd":"get","path":"AutoProbe.count.x"})", "AutoProbe.count (int32) has no fields"},
        {R"({"cmd":"set","path":"AutoProbe","value":1})", "AutoProbe: name a field (fields: "},
        {R"({"cmd":"get","path":"AutoProbe.Add"})", "AutoProbe.Add is a method: use call"},
        {R"({"cmd":"get","path":"AutoProbe.target.name"})",
         "AutoProbe.target is a reference: get it for the object id, then follow it with @ID"},
        {R"({"cmd":"set","path":"AutoProbe.count"})", R"(set: missing "value")"},
        {R"({"cmd":"set","path":"AutoProbe.count","value":"x"})",
         R"(set: path "AutoProbe.count": AutoProbe.count: expected an integer, got "x")"},
        {R"({"cmd":"set","path":"AutoProbe.values[1]","value":1.5})",
         "AutoProbe.values[1]: expected an integer"},
        {R"({"cmd":"set","path":"AutoProbe.values.Count","value":1})", "AutoProbe.values.Count is read-only"},
        {R"({"cmd":"set","path":"AutoProbe.stages[0].nope","value":1})",
         R"(AutoProbe.stages[0] has no field "nope")"},
        {R"({"cmd":"set","path":"AutoProbe.target","value":99999})", "no object with id 99999"},
        {R"({"cmd":"set","path":"@)" + shipId + R"(.path","value":"/x"})", "the field is read-only"},
        {R"({"cmd":"call","path":"AutoProbe.Add","args":[1]})",
         R"(call: path "AutoProbe.Add": AutoProbe.Add takes 2 arguments (int32 a, int32 b), got 1)"},
        {R"({"cmd":"call","path":"AutoProbe.Add","args":[1,"b"]})",
         R"(AutoProbe.Add: args[1] (b): expected an integer, got "b")"},
        {R"({"cmd":"call","path":"AutoProbe.Add","args":5})", R"(call: "args" must be a list, got 5)"},
        {R"({"cmd":"call","path":"AutoProbe.Fly"})", R"(AutoProbe has no method "Fly" (methods: )"},
        {R"({"cmd":"call","path":"AutoOps.NameOf","args":["Ship"]})",
         R"(args[0] (object): expected an object id or null, got "Ship")"},
        {R"({"cmd":"call","path":"AutoOps.NameOf","args":[99999]})",
         "args[0] (object): no object with id 99999"},
        {R"({"cmd":"call","path":"AutoProbe.values.Add","args":[]})",
         "AutoProbe.values is a std::vector<int32> value"},
        {R"({"cmd":"find"})", R"(find: give either "tag" or "name")"},
        {R"({"cmd":"find","tag":1})", R"(find: "tag" must be a text, got 1)"},
        {R"({"cmd":"tap","x":1})", R"(tap: a tap must be {"x": .., "y": ..} or {"id": ..}, got {"x":1})"},
        {R"({"cmd":"tap","id":"a"})", R"(tap: "id" must be an object id, got "a")"},
        {R"({"cmd":"tap","id":99999})", "tap: no object with id 99999"},
        {R"({"cmd":"tap","id":)" + shipId + "}",
         "tap: object " + shipId + " is not a UI element and there is no camera to project it"},
        {R"({"cmd":"drag","from":{"x":0,"y":0}})", R"(drag: missing "to")"},
        {R"({"cmd":"drag","from":{"x":0},"to":{"x":0,"y":0}})", R"(drag: "from" must be {"x": .., "y": ..})"},
        {R"({"cmd":"pause","value":1})", R"(pause: "value" must be true or false, got 1)"},
        {R"({"cmd":"focus"})", R"(focus: missing "value")"},
        {R"({"cmd":"log","since":-1})", R"(log: "since" must be a line index (0 or more), got -1)"},
        {R"({"cmd":"screenshot","file":"/no-such-folder/a.png"})",
         "the folder \"/no-such-folder\" does not exist"},
        {R"({"cmd":"screenshot","file":"a.png","scale":0})",
         R"(screenshot: "scale" must be a number above 0)"},
        {R"({"cmd":"quit","now":true})", R"(quit: unknown argument "now" (arguments: none))"},
    };
    // The default for "ok" is true here, so an answer that lacks the field fails the check as
    // well.
    for (const auto& [line, expected] : cases) {
        json answer = Run(line);
        EXPECT_EQ(answer.value("ok", true), false) << line;
        EXPECT_THAT(answer.value("error", ""), HasSubstr(expected)) << line;
    }
    // State is checked once after the whole table: values as at the start, no frame run by a
    // refused step, no quit from the malformed quit line, and a console that still answers.
    EXPECT_EQ(probe->count, 3);
    EXPECT_THAT(probe->values, ElementsAre(10, 20, 30));
    EXPECT_EQ(world.GetTime().frameCount, 0u);
    EXPECT_FALSE(console.QuitRequested());
    EXPECT_EQ(Value("AutoProbe.count"), 3);
}

// Lines of nothing but whitespace get no answer, and a carriage return before the line end is
// tolerated. A bad line is answered and reading goes on, while quit is answered and ends it. Six
// lines therefore give three answers, and the last step does not run.
TEST_F(AutomationConsoleTest, RunAnswersEachLineInOrderAndStopsAtQuit) {
    std::istringstream in("{\"cmd\":\"step\",\"seconds\":0.1}\n"
                          "\n"
                          "  \r\n"
                          "oops\r\n"
                          "{\"cmd\":\"quit\"}\n"
                          "{\"cmd\":\"step\",\"seconds\":1}\n");
    std::ostringstream out;
    console.Run(in, out);
    std::vector<std::string> lines;
    std::istringstream answers(out.str());
    for (std::string line; std::getline(answers, line);)
        lines.push_back(line);
    ASSERT_EQ(lines.size(), 3u) << out.str();
    // Compares text, so the order of the fields counts too, with "ok" first. The time goes through
    // the same JSON formatting as in the answer, which avoids writing out a rounded number by
    // hand.
    EXPECT_EQ(lines[0], "{\"ok\":true,\"frame\":6,\"time\":" + json(world.GetTime().time).dump() + "}");
    EXPECT_THAT(lines[1],
                ::testing::StartsWith("{\"ok\":false,\"error\":\"line is not JSON: parse error at line 1"));
    EXPECT_EQ(lines[2], "{\"ok\":true}");
    EXPECT_TRUE(console.QuitRequested());
}

// A quit raised by the game ends the loop just as the quit command does. The call that caused it
// still gets its answer, and the step after it is not executed, as the frame count of zero shows.
TEST_F(AutomationConsoleTest, RunEndsWhenTheGameQuits) {
    std::istringstream in(
        "{\"cmd\":\"call\",\"path\":\"AutoOps.QuitGame\"}\n{\"cmd\":\"step\",\"seconds\":1}\n");
    std::ostringstream out;
    console.Run(in, out);
    EXPECT_EQ(out.str(), "{\"ok\":true,\"result\":null}\n");
    EXPECT_EQ(world.GetTime().frameCount, 0u);
}

// Lines built to break the parser, the stack or the memory: each gets an error and changes nothing.
TEST_F(AutomationConsoleTest, HostileLinesAnswerBoundedErrors) {
    // Deep enough that a parser using one stack frame per level could run out of stack. The
    // variants cover lists left open, lists closed and nested objects.
    const std::string deep(100000, '[');
    const std::string deepClosed = deep + std::string(100000, ']');
    const std::string deepObject = [] {
        std::string text;
        for (int i = 0; i < 50000; ++i)
            text += R"({"a":)";
        text += "1";
        for (int i = 0; i < 50000; ++i)
            text += "}";
        return text;
    }();
    // Sits exactly on the limit: 63 lists plus the command object around them make 64 levels. It
    // has to get past the depth check and fail later, on the type of the value.
    const std::string nestedJustEnough = std::string(AutomationConsole::MAX_DEPTH - 1, '[') + "1" +
                                         std::string(AutomationConsole::MAX_DEPTH - 1, ']');
    // The order of the checks shows in these cases. An overflowing number is refused even inside
    // an argument the command does not know, and depth is judged before the value is looked at.
    // The line limit comes before the path limit: a path of 5000 characters passes the first and
    // fails the second.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {R"({"cmd":"step","seconds":1e400})", "line is not JSON: number overflow"},
        {R"({"cmd":"set","path":"AutoProbe.count","value":-1e999})", "line is not JSON: number overflow"},
        {R"({"cmd":"get","path":"AutoProbe.count","x":[1,2,1e309]})", "line is not JSON: number overflow"},
        {deepClosed, "line nests lists and objects deeper than 64 levels"},
        {deep, "line nests lists and objects deeper than 64 levels"},
        {R"({"cmd":"set","path":"AutoProbe.count","value":)" + deepClosed + "}", "deeper than 64 levels"},
        {R"({"cmd":"set","path":"AutoProbe.count","value":)" + deepObject + "}", "deeper than 64 levels"},
        {R"({"cmd":"set","path":"AutoProbe.count","value":)" + nestedJustEnough + "}",
         "AutoProbe.count: expected an integer, got [[[[[[[["},
        {R"({"cmd":"get","path":")" + std::string(AutomationConsole::MAX_LINE_BYTES, 'x') + R"("})",
         "line is longer than 1048576 bytes"},
        {R"({"cmd":"get","path":")" + std::string(5000, 'x') + R"("})",
         "the path is longer than 1000 characters"},
        // Brackets inside a text do not nest.
        {R"({"cmd":"get","path":"\"[)" + std::string(100, '[') + R"("})",
         "expected a list index like [0] at character 2"},
        {R"({"cmd":")" + std::string(100000, 'q') + R"("})", "unknown command \"qqqq"},
        {R"({"cmd":"step",")" + std::string(100000, 'q') + R"(":1})", "step: unknown argument \"qqqq"},
        {R"({"cmd":"set","path":"AutoProbe.count","value":")" + std::string(100000, 'v') + R"("})",
         "AutoProbe.count: expected an integer, got \"vvvv"},
        {R"({"cmd":"tap","x":1e300,"y":0})", R"(tap: "x" must be from -1000000 to 1000000, got 1e300)"},
        {R"({"cmd":"drag","from":{"x":0,"y":0},"to":{"x":0,"y":-2e6}})",
         R"("y" must be from -1000000 to 1000000)"},
        {R"({"cmd":"drag","from":{"x":0,"y":0},"to":{"x":1,"y":1},"seconds":1e300})",
         R"(drag: "seconds" must be from 0 to 60, got 1e300)"},
    };
    for (const auto& [line, expected] : cases) {
        json answer = Run(line);
        const std::string error = answer.value("error", "");
        EXPECT_EQ(answer.value("ok", true), false) << line.substr(0, 80);
        EXPECT_THAT(error, HasSubstr(expected)) << line.substr(0, 80);
        // Inputs here run to 100000 characters and more, so an error that quoted its input in full
        // would break this bound.
        EXPECT_LE(error.size(), 1200u) << "an error echoes at most a short start of what it was sent";
    }
    EXPECT_EQ(probe->count, 3);
    EXPECT_EQ(world.GetTime().frameCount, 0u);
}

// The line is three times the limit and still gets a single error: the rest of it is skipped up to
// the line break and not taken for further lines. The command after it is answered normally.
TEST_F(AutomationConsoleTest, RunSkipsAnOverlongLineAndGoesOn) {
    std::istringstream in(std::string(3 * AutomationConsole::MAX_LINE_BYTES, 'x') +
                          "\n{\"cmd\":\"get\",\"path\":\"AutoProbe.count\"}\n");
    std::ostringstream out;
    console.Run(in, out);
    EXPECT_EQ(out.str(), "{\"ok\":false,\"error\":\"line is longer than 1048576 bytes\"}\n"
                         "{\"ok\":true,\"value\":3}\n");
}

// The frames of a step are counted up front; waiting on a clock that large numbers no longer
// move would never end.
TEST_F(AutomationConsoleTest, StepEndsOnItsFrameCountWhateverTheClockReads) {
    // At 1e18 neighbouring double values are 128 apart, so adding 0.5 leaves the clock where it
    // is. A loop that waited for the time to advance by 1000 would hang.
    world.Step(1e18f);
    const auto before = world.GetTime().frameCount;
    json answer = Ok(R"({"cmd":"step","seconds":1000,"dt":0.5})");
    // 1000 seconds at 0.5 each are 2000 frames, counted from the number already run.
    EXPECT_EQ(answer["frame"], before + 2000);
    answer = Ok(R"({"cmd":"step","seconds":0.001})");
    EXPECT_EQ(answer["frame"], before + 2001) << "at least one frame";
}

// Every shape a path can take answers a value or an error; none may reach past the reflection
// layer's checks.
TEST_F(AutomationConsoleTest, EveryPathShapeAnswers) {
    const std::string shipAt = "@" + Id(ship), probeAt = "@" + Id(probeObject);
    // A path that stops at a component reads all its registered fields as one object, with
    // pointers inside it shown as ids or null.
    json fields = Value(probeAt + ".AutoProbe");
    EXPECT_EQ(fields["count"], 3);
    EXPECT_EQ(fields["values"], json({10, 20, 30}));
    EXPECT_EQ(fields["buddy"], other->GetGameObject()->GetInstanceId());
    EXPECT_EQ(fields["target"], nullptr);
    EXPECT_EQ(Value("AutoProbe"), fields) << "a component class alone reads as the same object";
    EXPECT_EQ(Value(shipAt + ".Transform")["position"], json({{"x", 1.0}, {"y", 2.0}, {"z", 3.0}}));
    EXPECT_EQ(Value("AutoOps"), json({{"volume", 5}})) << "a class of static fields reads as its fields";

    // Some neighbouring cases differ in their error for a reason. 18446744073709551615 is the
    // largest 64-bit number, so it parses as an index and is then out of range, while the longer
    // number and -1 are not accepted as indexes. "Count" exists on lists alone. A null on the way
    // is reported with the part of the path that was null, and a component class with no object in
    // the scene gets an error of its own.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {R"({"cmd":"set","path":")" + probeAt + R"(.AutoProbe","value":{"count":1}})", "name a field"},
        {R"({"cmd":"call","path":")" + probeAt + R"(.AutoProbe"})", "name a method (methods: "},
        {R"({"cmd":"call","path":")" + probeAt + R"("})", "name a method"},
        {R"({"cmd":"call","path":")" + shipAt + R"(.name"})", "has no method \"name\""},
        {R"({"cmd":"get","path":")" + shipAt + R"([0]"})", "is not a list"},
        {R"({"cmd":"get","path":"AutoProbe."})", R"(expected a name after ".")"},
        {R"({"cmd":"get","path":"AutoProbe.values["})", "expected a list index like [0]"},
        {R"({"cmd":"get","path":"AutoProbe.values[99999999999999999999999]"})", "expected a list index"},
        {R"({"cmd":"get","path":"AutoProbe.values[18446744073709551615]"})", "is out of range (3 elements)"},
        {R"({"cmd":"get","path":"AutoProbe.values[-1]"})", "expected a list index like [0]"},
        {R"({"cmd":"get","path":"AutoProbe.Count"})", R"(AutoProbe has no field "Count")"},
        {R"({"cmd":"get","path":"AutoProbe.count.Count"})", "AutoProbe.count (int32) has no fields"},
        {R"({"cmd":"get","path":"AutoProbe.values.Count.x"})", "has no fields"},
        {R"({"cmd":"get","path":"AutoProbe.values.Count[0]"})", "AutoProbe.values.Count is not a list"},
        {R"({"cmd":"call","path":"AutoProbe.values.Count"})", "is a std::vector<int32> value"},
        {R"({"cmd":"call","path":"AutoProbe.values[0]"})", "name a method"},
        {R"({"cmd":"get","path":"@-1.name"})", R"(expected an object id after "@")"},
        {R"({"cmd":"get","path":"@0"})", "no object with id 0"},
        {R"({"cmd":"get","path":"AutoProbe.buddy.buddy.count"})", "AutoProbe.buddy.buddy is null"},
        {R"({"cmd":"call","path":"AutoProbe.buddy.buddy.Add","args":[1,2]})",
         "AutoProbe.buddy.buddy is null"},
        {R"({"cmd":"set","path":"AutoProbe.buddy.buddy.count","value":1})", "AutoProbe.buddy.buddy is null"},
        {R"({"cmd":"get","path":"AutoIdle"})", "no live AutoIdle in the scene"},
        {R"({"cmd":"get","path":"AutoIdle.level"})", "no live AutoIdle in the scene"},
        {R"({"cmd":"get","path":"asset:"})", R"(expected a content path ending in .json after "asset:")"},
        {R"({"cmd":"get","path":"asset:levels/x.jsonx"})", "expected a content path ending in .json"},
    };
    for (const auto& [line, expected] : cases) {
        json answer = Run(line);
        EXPECT_EQ(answer.value("ok", true), false) << line;
        EXPECT_THAT(answer.value("error", ""), HasSubstr(expected)) << line;
    }
    EXPECT_EQ(probe->count, 3);
}

// The class name alone is enough for static members: no object carries AutoIdle, yet its method
// and field work. Reading its ordinary field "level" fails for that same lack of an object.
TEST_F(AutomationConsoleTest, StaticMembersOfAComponentClassNeedNoLiveInstance) {
    EXPECT_EQ(Ok(R"({"cmd":"call","path":"AutoIdle.Made"})")["result"], 4);
    SetValue("AutoIdle.made", 6);
    EXPECT_EQ(Value("AutoIdle.made"), 6);
    // Puts the starting value back for tests that run later in the same process.
    AutoIdle::made = 4;
    EXPECT_EQ(Ok(R"({"cmd":"call","path":"AutoProbe.Version"})")["result"], 7) << "and with one";
}

// Pointers that come back from a call, null or not, read as references do.
TEST_F(AutomationConsoleTest, PointersReturnedByCallsReadAsIdsPathsOrNull) {
    // The arguments are passed as JSON text, so a test can write null, a flag or an id exactly as
    // the console would receive it.
    auto call = [&](const std::string& path, const std::string& args = "[]") {
        return Ok(R"({"cmd":"call","path":")" + path + R"(","args":)" + args + "}")["result"];
    };
    const json probeId = probeObject->GetInstanceId(), otherId = other->GetGameObject()->GetInstanceId();
    EXPECT_EQ(call("AutoProbe.Nobody"), nullptr);
    EXPECT_EQ(call("AutoProbe.Buddy"), otherId);
    EXPECT_EQ(call("AutoProbe.StagePointer", "[false]"), nullptr);
    // The record has no id to stand for it, so its fields are returned.
    EXPECT_EQ(call("AutoProbe.StagePointer", "[true]")["enemies"], 0);
    EXPECT_EQ(call("AutoProbe.Team"), json({probeId, nullptr, otherId}));
    EXPECT_EQ(call("AutoProbe.Level"), nullptr);
    EXPECT_EQ(call("AutoProbe.Levels"), json({nullptr, nullptr}));
    // The same two methods are asked again with the pointer cleared, so null is seen both as a
    // whole result and as a list element.
    probe->buddy = nullptr;
    EXPECT_EQ(call("AutoProbe.Buddy"), nullptr);
    EXPECT_EQ(call("AutoProbe.Team"), json({probeId, nullptr, nullptr}));
    EXPECT_EQ(call("AutoProbe.CountOf", "[" + otherId.dump() + "]"), 99) << "const pointer argument";
    EXPECT_EQ(call("AutoProbe.CountOf", "[null]"), -1);
    // The null entry has to survive as null in the list, as distinct from the null pointer to the
    // list tested last.
    probe->squad = {probe, nullptr};
    EXPECT_EQ(call("AutoProbe.Squad", "[true]"), json({probeId, nullptr}))
        << "a pointer to a list reads as the list";
    EXPECT_EQ(call("AutoProbe.Squad", "[false]"), nullptr);
}

// Adds a content root with one asset to the scene of the base fixture, whose constructor has
// already run by then. The database is cleared after the root is set, so assets loaded by earlier
// tests are not found in place of this one.
class AutomationAssetTest : public AutomationConsoleTest {
protected:
    AutomationAssetTest() {
        root = std::filesystem::temp_directory_path() /
               ("lootguard-automation-assets-" + std::to_string(::getpid()));
        std::filesystem::create_directories(root / "levels");
        // The "type" names the registered class to create, and the other key is one of its
        // properties.
        std::ofstream(root / "levels" / "auto.json") << R"({"type": "AutoLevel", "stageCount": 5})";
        AssetDatabase::SetContentRoot(root);
        AssetDatabase::Clear();
    }
    ~AutomationAssetTest() override {
        // Clears the database before the folder goes. The base fixture and its scene are taken
        // down after this.
        AssetDatabase::Clear();
        std::filesystem::remove_all(root);
    }
    std::filesystem::path root;
};

// The path of an asset contains dots and slashes itself, so the console takes everything up to
// ".json" as the file and what follows as fields or methods. Where a component holds the asset,
// its fields can be followed from there as well.
TEST_F(AutomationAssetTest, DataAssetsAreReachedByPathOrThroughTheirFields) {
    EXPECT_EQ(Value("asset:levels/auto.json.stageCount"), 5);
    EXPECT_EQ(Value("asset:levels/auto.json"), json({{"assetPath", "levels/auto.json"}, {"stageCount", 5}}));
    EXPECT_EQ(Ok(R"({"cmd":"call","path":"asset:levels/auto.json.Stages","args":[1]})")["result"], 6);
    // Changes the loaded asset. The probe's field set next has to see the 8, which shows that both
    // paths lead to the same object and not to a second load.
    SetValue("asset:levels/auto.json.stageCount", 8);

    SetValue("AutoProbe.level", "levels/auto.json");
    ASSERT_NE(probe->level, nullptr);
    EXPECT_EQ(probe->level->stageCount, 8);
    EXPECT_EQ(Value("AutoProbe.level"), "levels/auto.json");
    EXPECT_EQ(Value("AutoProbe.level.stageCount"), 8);
    SetValue("AutoProbe.level.stageCount", 9);
    EXPECT_EQ(probe->level->stageCount, 9);
    EXPECT_EQ(Ok(R"({"cmd":"call","path":"AutoProbe.level.Stages","args":[0]})")["result"], 9);
    // An asset pointer is returned as its content path, the form in which it can be sent back as
    // an argument.
    EXPECT_EQ(Ok(R"({"cmd":"call","path":"AutoProbe.Level"})")["result"], "levels/auto.json");
    EXPECT_EQ(Ok(R"({"cmd":"call","path":"AutoProbe.Levels"})")["result"],
              json({"levels/auto.json", nullptr}));
    EXPECT_EQ(Ok(R"({"cmd":"call","path":"AutoProbe.StagesOf","args":["levels/auto.json"]})")["result"], 9);
    EXPECT_EQ(Ok(R"({"cmd":"call","path":"AutoProbe.StagesOf","args":[null]})")["result"], -1);

    json missing = Run(R"({"cmd":"get","path":"asset:levels/none.json.stageCount"})");
    EXPECT_THAT(missing.value("error", ""),
                HasSubstr("get: path \"asset:levels/none.json.stageCount\": asset:levels/none.json: "));
    // A path that climbs out of the content root is refused with a reason of its own, not reported
    // as a missing file.
    json escape = Run(R"({"cmd":"get","path":"asset:../secret.json"})");
    EXPECT_THAT(escape.value("error", ""), HasSubstr("may not leave the content root"));
    // Asset parameters take a path or null; a number, which would do for a scene object, is
    // refused.
    json wrongArgument = Run(R"({"cmd":"call","path":"AutoProbe.StagesOf","args":[5]})");
    EXPECT_THAT(wrongArgument.value("error", ""),
                HasSubstr("args[0] (of): expected a content path or null, got 5"));
}

TEST_F(AutomationConsoleTest, ScreenshotsReportFilesThatCannotBeWritten) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("lootguard-shots-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string named = (dir / "a").string();
    // The NUL is added as a one-character string because a literal would end there. Dumping writes
    // it as an escape, so the line is valid JSON and the console receives a name with the NUL
    // inside.
    json nul = Run(json{{"cmd", "screenshot"}, {"file", named + std::string(1, '\0') + "b.png"}}.dump());
    EXPECT_THAT(nul.value("error", ""),
                HasSubstr(R"(screenshot: "file" must be a file name without NUL characters)"));
    // System calls read a file name up to the first NUL, so without the check the picture would be
    // written to "a".
    EXPECT_FALSE(std::filesystem::exists(named)) << "nothing written under the name before the NUL";

    // On Linux this device can be opened but fails every write with "No space left on device", so
    // the error has to come from the writing and not from opening the file.
    json full = Run(R"({"cmd":"screenshot","file":"/dev/full"})");
    EXPECT_EQ(full.value("ok", true), false);
    EXPECT_THAT(full.value("error", ""),
                HasSubstr("\"/dev/full\": cannot write the PNG: No space left on device"));

    json fine =
        Ok(json{{"cmd", "screenshot"}, {"file", (dir / "shot.png").string()}, {"scale", 0.25}}.dump());
    // Shows that the errors above come from the names given and that a screenshot in the same
    // setup does work.
    EXPECT_GT(std::filesystem::file_size(dir / "shot.png"), 0u);
    std::filesystem::remove_all(dir);
}

} // namespace
