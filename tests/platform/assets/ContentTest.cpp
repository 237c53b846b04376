/*
 * Tests the way from JSON files to live objects: data assets, templates, scenes, references
 * between them, field rules and the errors for bad content. A few made-up classes are registered
 * with rttr and given rules before the tests run; the fixture then writes a small set of linked
 * files, and each test adds or replaces files before loading them through AssetDatabase. Loaded
 * assets stay cached, so tests that rewrite the same path clear the database first. Failures come
 * back as values holding file, object path, component, field and message, which the tests compare
 * part by part.
 */
#include "support/ScratchContent.h"
#include "support/TestWorld.h"

#include "platform/assets/AssetDatabase.h"
#include "platform/assets/AssetReferences.h"
#include "platform/assets/FieldRules.h"
#include "platform/core/Transform.h"

#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <rttr/registration>

using namespace platform;

namespace {

// A data asset that can point at another of its own class, which lets two files form a cycle. In
// JSON the pointer is written as a content path.
class ContentLevel : public DataAsset {
public:
    std::vector<int> enemyCounts;
    ContentLevel* next = nullptr;
    RTTR_ENABLE(DataAsset)
};

// A made-up class with a field named "type", as the engine's cards and images have.
struct ContentWave {
    // The default meets the rule of at least 1, so a wave made without data is valid.
    int enemies = 1;
};

class ContentCard : public DataAsset {
public:
    // Shares its name with the older key for the class, so the reader has to tell the two uses
    // apart.
    std::string type;
    int count = 1;
    // Starts with one wave so that a card file that leaves waves out still passes the rule against
    // an empty list.
    std::vector<ContentWave> waves{ContentWave{}};
    RTTR_ENABLE(DataAsset)
};

// Has one field for each kind of reference: an object, a component, a list of objects, a template
// and a data asset.
class ContentStats : public Component {
public:
    int health = 1;
    // The default 0 would break the rule that speed is above 0, yet files that leave speed out are
    // expected to load. The rule applies to a speed that the file gives.
    float speed = 0;
    std::string type;
    Ref<GameObject> bar;
    Ref<ContentStats> buddy;
    std::vector<Ref<GameObject>> muzzles;
    const Template* coinTemplate = nullptr;
    ContentLevel* level = nullptr;
    // What Awake saw: fields and placement are set before it runs.
    int healthAtAwake = -1;
    // Neither this nor healthAtAwake is registered, so content cannot set them; a value other than
    // -1 can come only from Awake.
    glm::vec3 positionAtAwake{-1};

protected:
    // Copies the values at this moment, because a look at the fields after Instantiate could not
    // tell whether they were set before or after Awake.
    void Awake() override {
        healthAtAwake = health;
        positionAtAwake = GetTransform()->GetPosition();
    }
    RTTR_ENABLE(Component)
};

} // namespace

// Runs before main, so the classes are known to every test. The strings are the keys that content
// uses, and the reference registrations let path text become pointers and Refs. Assets and
// components are constructed as raw pointers, whereas ContentWave is made as a plain object
// because the vector holds it by value.
RTTR_REGISTRATION {
    using namespace rttr;
    RegisterAssetReferences<ContentLevel>();
    RegisterObjectReferences<ContentStats>();
    registration::class_<ContentLevel>("ContentLevel")
        .constructor<>()(policy::ctor::as_raw_ptr)
        .property("enemyCounts", &ContentLevel::enemyCounts)
        .property("next", &ContentLevel::next);
    registration::class_<ContentStats>("ContentStats")
        .constructor<>()(policy::ctor::as_raw_ptr)
        .property("health", &ContentStats::health)
        .property("speed", &ContentStats::speed)
        .property("type", &ContentStats::type)
        .property("bar", &ContentStats::bar)
        .property("buddy", &ContentStats::buddy)
        .property("muzzles", &ContentStats::muzzles)
        .property("coinTemplate", &ContentStats::coinTemplate)
        .property("level", &ContentStats::level);
    registration::class_<ContentWave>("ContentWave")
        .constructor<>()(policy::ctor::as_object)
        .property("enemies", &ContentWave::enemies);
    registration::class_<ContentCard>("ContentCard")
        .constructor<>()(policy::ctor::as_raw_ptr)
        .property("type", &ContentCard::type)
        .property("count", &ContentCard::count)
        .property("waves", &ContentCard::waves);
    FieldRules::AtLeast<ContentWave>("enemies", 1);
    FieldRules::Between<ContentCard>("count", 1, 10);
    FieldRules::Object<ContentCard>([](const ContentCard& card) -> Status {
        // An empty Status means the card is accepted. This rule sees the whole object, so it also
        // runs when the file does not mention waves.
        if (!card.waves.empty()) return {};
        // Naming the field here puts "waves" into the error's field part, as a rule on a single
        // field would.
        return FieldError("waves", "a card needs at least one wave");
    });
    FieldRules::Above<ContentStats>("speed", 0);
}

namespace {

// Supplies files that refer to each other: the enemy template uses a coin template and a level,
// and the two levels point at each other.
class Content : public test::TestWorld {
protected:
    Content() {
        Write("templates/coin.json", R"({"name": "Coin", "components": []})");
        // Names levels/two.json before that file is written, which is fine because nothing is read
        // until a test loads it.
        Write("levels/one.json",
              R"({"type": "ContentLevel", "enemyCounts": [3, 4], "next": "levels/two.json"})");
        Write("levels/two.json",
              R"({"type": "ContentLevel", "enemyCounts": [5], "next": "levels/one.json"})");
        // Paths are taken from the object that holds the component: "." is the enemy itself and
        // "Canvas/Bar" a grandchild. The coin template appears twice, once as a reference in a
        // field and once as a nested child renamed to "Loot".
        Write("templates/enemy.json", R"({
            "name": "Enemy", "tag": "Enemy",
            "components": [{"type": "ContentStats", "health": 40, "speed": 2.5, "bar": "Canvas/Bar",
                            "buddy": ".", "muzzles": ["M1", "M2"], "coinTemplate": "templates/coin.json",
                            "level": "levels/one.json"}],
            "children": [{"name": "Canvas", "children": [{"name": "Bar", "rect": true}]},
                         {"name": "M1"}, {"name": "M2"}, {"template": "templates/coin.json", "name": "Loot"}]})");
    }
    void Write(const std::string& rel, const std::string& text) { scratch.Write(rel, text); }
    test::ScratchContent scratch{"content"};
    // Bound to scratch, so it must stay declared after it: members are initialised in order of
    // declaration.
    const std::filesystem::path& root = scratch.Root();
};

TEST_F(Content, InstantiateBuildsTheTreeWithFieldsAndReferences) {
    auto tmpl = AssetDatabase::LoadTemplate("templates/enemy.json");
    ASSERT_TRUE(tmpl.Ok()) << tmpl.ErrorText();
    // glm takes w first, so this quaternion is no rotation.
    GameObject* e = Instantiate(tmpl.Value(), {1, 0, 2}, glm::quat(1, 0, 0, 0));
    ASSERT_NE(e, nullptr);
    auto* stats = e->GetComponent<ContentStats>();
    ASSERT_NE(stats, nullptr);
    // Shows the order: 40 from the file was in place when Awake ran, neither the class default 1
    // nor the marker -1.
    EXPECT_EQ(stats->healthAtAwake, 40);
    EXPECT_EQ(stats->positionAtAwake, glm::vec3(1, 0, 2));
    EXPECT_FLOAT_EQ(stats->speed, 2.5f);
    EXPECT_EQ(stats->bar.Get(), e->FindChild("Canvas/Bar"));
    // "rect": true in the template gave this child a RectTransform.
    EXPECT_NE(stats->bar->GetRectTransform(), nullptr);
    // The path names an object, but the field wants a component, so the loader looks up the
    // ContentStats on that object.
    EXPECT_EQ(stats->buddy.Get(), stats);
    ASSERT_EQ(stats->muzzles.size(), 2u);
    EXPECT_EQ(stats->muzzles[1].Get(), e->FindChild("M2"));
    EXPECT_EQ(stats->coinTemplate->Name(), "Coin");
    ASSERT_NE(stats->level, nullptr);
    EXPECT_THAT(stats->level->enemyCounts, ::testing::ElementsAre(3, 4));
    // One leads to two and two back to one: the same object is reached again, not a second copy.
    EXPECT_EQ(stats->level->next->next, stats->level); // assets referring to each other resolve
    EXPECT_NE(e->FindChild("Loot"), nullptr);
    EXPECT_EQ(world.FindAllWithTag("Enemy").size(), 1u);

    // A second instance gets references into its own tree.
    GameObject* e2 = Instantiate(tmpl.Value());
    // A reference resolved once and kept in the template would still point into the first enemy
    // here.
    EXPECT_EQ(e2->GetComponent<ContentStats>()->bar.Get(), e2->FindChild("Canvas/Bar"));
    EXPECT_EQ(e2->GetComponent<ContentStats>()->level, stats->level); // data assets are shared
}

TEST_F(Content, ErrorsNameTheFileTheObjectAndTheField) {
    // The parts of each error: where the fault is, and a part of what it says.
    struct Case {
        const char* json;
        // Filled in the order file, object path, component, field, message. An empty part means
        // the error must leave that part empty too.
        Error expected;
    };
    const std::string bad = "templates/bad.json";
    // A field that does not exist is named in the message, with the field part left empty; a known
    // field with a bad value fills it. A missing child template is charged to the parent object
    // "A", since the child has no name yet. The last case refers to the very file it is written
    // to, so loading must notice the loop instead of recursing.
    const Case cases[] = {
        {R"({"name": "A", "components": [{"type": "NoSuchThing"}]})",
         {bad, "A", "", "", R"(unknown component type "NoSuchThing")"}},
        {R"({"name": "A", "children": [{"name": "B", "components": [{"type": "ContentStats", "helth": 1}]}]})",
         {bad, "A/B", "ContentStats", "", R"(unknown field "helth")"}},
        {R"({"name": "A", "components": [{"type": "ContentStats", "health": "lots"}]})",
         {bad, "A", "ContentStats", "health", R"(expected an integer, got "lots")"}},
        {R"({"name": "A", "components": [{"type": "ContentStats", "bar": "Nowhere"}]})",
         {bad, "A", "ContentStats", "bar", R"(no object at path "Nowhere")"}},
        {R"({"name": "A", "components": [{"type": "ContentStats", "buddy": "C"}], "children": [{"name": "C"}]})",
         {bad, "A", "ContentStats", "buddy", R"(object "C" has no ContentStats component)"}},
        {R"({"name": "A", "colour": 1})", {bad, "A", "", "", R"(unknown object key "colour")"}},
        {R"({"name": "A", "children": [{"template": "templates/missing.json"}]})",
         {bad, "A", "", "", "templates/missing.json: no such content file"}},
        {R"({"name": "A", "components": [{"type": "ContentStats", "level": "levels/nope.json"}]})",
         {bad, "A", "ContentStats", "level", "levels/nope.json: no such content file"}},
        // A fault inside the file referred to names that file.
        {R"({"name": "A", "components": [{"type": "ContentStats", "level": "levels/broken.json"}]})",
         {"levels/broken.json", "", "", "enemyCounts", "expected an array, got 3"}},
        {R"({"name": "A", "components": [{"type": "ContentStats", "level": "/etc/passwd"}]})",
         {bad, "A", "ContentStats", "level", R"(content path "/etc/passwd" must be relative)"}},
        {R"({"name": "A", "components": [{"type": "Transform"}]})",
         {bad, "A", "", "", R"("Transform" is not a component class)"}},
        {R"({"name": "A", "layer": "Nope"})", {bad, "A", "", "", R"(unknown layer "Nope")"}},
        {R"({"name": "A",)", {bad, "", "", "", "not valid JSON: parse error"}},
        {R"({"name": "Loop", "children": [{"template": "templates/bad.json"}]})",
         {bad, "", "", "", "the template contains itself"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // Each case reuses the same two file names, so nothing cached from the case before may
        // answer for it.
        AssetDatabase::Clear();
        Write("templates/bad.json", c.json);
        // Rewritten for each case, though just one refers to it: a number where the level wants an
        // array.
        Write("levels/broken.json", R"({"type": "ContentLevel", "enemyCounts": 3})");
        auto loaded = AssetDatabase::LoadTemplate("templates/bad.json");
        ASSERT_FALSE(loaded.Ok());
        const Error& error = loaded.GetError();
        EXPECT_EQ(error.file, c.expected.file) << loaded.ErrorText();
        EXPECT_EQ(error.objectPath, c.expected.objectPath) << loaded.ErrorText();
        EXPECT_EQ(error.component, c.expected.component) << loaded.ErrorText();
        EXPECT_EQ(error.field, c.expected.field) << loaded.ErrorText();
        // Compared as a part of the message, because some messages go on, such as the parser's own
        // text after "parse error". The other four parts must match exactly.
        EXPECT_THAT(error.message, ::testing::HasSubstr(c.expected.message)) << loaded.ErrorText();
    }
    EXPECT_TRUE(world.Roots().empty()); // nothing half-built reached the scene
}

TEST_F(Content, AFailedAssetTakesTheAssetsThatPointAtItOutOfTheCache) {
    // two.json loads while one.json is half read and points at it; one.json then fails.
    Write("levels/one.json", R"({"type": "ContentLevel", "next": "levels/two.json", "zzz": 1})");
    // The order of events matters: reading "next" pulls in two.json, whose own "next" is met by
    // the unfinished one.json, and the unknown key then fails one.json.
    ASSERT_FALSE(AssetDatabase::LoadDataAsset("levels/one.json").Ok());
    // A cached two.json would be returned with a pointer to an asset that is gone. Dropped from
    // the cache, it is read again, meets one.json again and passes that file's error on.
    auto two = AssetDatabase::LoadDataAsset<ContentLevel>("levels/two.json");
    ASSERT_FALSE(two.Ok()) << "two.json still points at the failed one.json";
    EXPECT_THAT(two.ErrorText(), ::testing::HasSubstr(R"(levels/one.json: unknown field "zzz")"));
}

TEST_F(Content, ContentPathsStayInsideTheContentRoot) {
    // No such file is written by the test: the path itself is refused, with a different message
    // for climbing out than for an absolute path.
    EXPECT_THAT(AssetDatabase::ReadJson("../outside.json").ErrorText(),
                ::testing::HasSubstr("may not leave"));
    EXPECT_THAT(AssetDatabase::ReadJson("/etc/passwd").ErrorText(), ::testing::HasSubstr("must be relative"));
}

TEST_F(Content, SceneLoadKeepsSurvivorsAndAFailedLoadKeepsTheScene) {
    // The position in this list is the scene's index, so LoadScene(1) below means Second.
    Write("scenes.json", R"({"scenes": ["First", "Second", "Broken"]})");
    Write("scenes/First.json", R"({"objects": [{"name": "Keeper"}, {"name": "Temp"}]})");
    // In a scene, paths start at its top level: the spawner reaches its own child as
    // "Spawner/Enemies" and its sibling as "Other". Other stands later in the file, so references
    // must be resolved after all the objects are made.
    Write("scenes/Second.json", R"({"objects": [{"name": "Spawner", "components": [
        {"type": "ContentStats", "bar": "Spawner/Enemies", "buddy": "Other"}],
        "children": [{"name": "Enemies"}]}, {"name": "Other", "components": [{"type": "ContentStats"}]}]})");
    Write("scenes/Broken.json", R"({"objects": [{"name": "X", "components": [{"type": "Nope"}]}]})");
    // Gives the world its list of scenes; loading by name or index depends on it.
    ASSERT_TRUE(AssetDatabase::InstallScenes(world).Ok());
    ASSERT_TRUE(world.LoadSceneNow("First").Ok());
    // Keeper is marked while First is active, so it outlives the change that removes Temp.
    world.Find("Keeper")->DontDestroyOnLoad();
    // No frame is running, so the scene changes at once and the checks below need no Step.
    ASSERT_TRUE(world.LoadScene(1).Ok());
    EXPECT_NE(world.Find("Keeper"), nullptr);
    EXPECT_EQ(world.Find("Temp"), nullptr);
    GameObject* spawner = world.Find("Spawner");
    ASSERT_NE(spawner, nullptr);
    auto* stats = spawner->GetComponent<ContentStats>();
    EXPECT_EQ(stats->bar.Get(), world.Find("/Spawner/Enemies"));
    EXPECT_EQ(stats->buddy.Get(), world.Find("Other")->GetComponent<ContentStats>());

    // Broken is listed and its JSON is valid, but a component class is unknown. The new scene must
    // be built in full before the old one is let go, or Spawner would be lost.
    Status broken = world.LoadSceneNow("Broken");
    EXPECT_FALSE(broken.Ok());
    EXPECT_THAT(broken.ErrorText(),
                ::testing::HasSubstr("scenes/Broken.json: object \"X\": unknown component type"));
    EXPECT_NE(world.Find("Spawner"), nullptr);
    EXPECT_EQ(world.ActiveSceneName(), "Second");
    // A name that is not in the list is an error too, not a quiet return.
    EXPECT_FALSE(world.LoadScene("Nowhere").Ok());
}

TEST_F(Content, SceneLoadRequestedDuringAFrameHappensAtItsEnd) {
    Write("scenes.json", R"({"scenes": ["First", "Second"]})");
    Write("scenes/First.json", R"({"objects": [{"name": "A"}]})");
    Write("scenes/Second.json", R"({"objects": [{"name": "B"}]})");
    ASSERT_TRUE(AssetDatabase::InstallScenes(world).Ok());
    ASSERT_TRUE(world.LoadSceneNow("First").Ok());
    // The system runs in each frame, so the check of the active scene keeps it from asking again
    // once Second is loaded.
    world.AddSystem(FramePhase::INPUT, [this] {
        if (world.ActiveSceneName() == "First") {
            (void)world.LoadScene("Second");
            EXPECT_NE(world.Find("A"), nullptr); // still there during the frame
        }
    });
    // One frame covers it all: the request in the input phase, the rest of the frame with A still
    // present, and the change at the end.
    Step();
    EXPECT_EQ(world.Find("A"), nullptr);
    EXPECT_NE(world.Find("B"), nullptr);
}

TEST_F(Content, ClassKeyNamesTheClassAndOldFilesStillRead) {
    Write("cards/new.json", R"({"class": "ContentCard", "type": "SPLASH", "count": 2})");
    // Without "class", "type" names the class, so the field of that name keeps its empty default.
    Write("cards/old.json", R"({"type": "ContentCard", "count": 3})");
    auto fresh = AssetDatabase::LoadDataAsset<ContentCard>("cards/new.json");
    ASSERT_TRUE(fresh.Ok()) << fresh.ErrorText();
    EXPECT_EQ(fresh.Value()->type, "SPLASH"); // beside "class", "type" is the field
    EXPECT_EQ(fresh.Value()->count, 2);
    auto old = AssetDatabase::LoadDataAsset<ContentCard>("cards/old.json");
    ASSERT_TRUE(old.Ok()) << old.ErrorText();
    EXPECT_EQ(old.Value()->type, "");
    EXPECT_EQ(old.Value()->count, 3);

    // Both forms stand in one list and give two components of the same class on one object. The
    // choice is made for each entry, not for the file.
    Write("templates/both.json", R"({"name": "A", "components": [
        {"class": "ContentStats", "type": "boss", "health": 7}, {"type": "ContentStats", "health": 8}]})");
    auto tmpl = AssetDatabase::LoadTemplate("templates/both.json");
    ASSERT_TRUE(tmpl.Ok()) << tmpl.ErrorText();
    auto built = AssetDatabase::Build(*tmpl.Value());
    ASSERT_TRUE(built.Ok()) << built.ErrorText();
    // The components are expected in the order of the file, which is how first and second are told
    // apart.
    const auto stats = built.Value()->GetComponents<ContentStats>();
    ASSERT_EQ(stats.size(), 2u);
    ContentStats* first = stats[0];
    ContentStats* second = stats[1];
    EXPECT_EQ(first->type, "boss");
    EXPECT_EQ(first->health, 7);
    EXPECT_EQ(second->type, "");
    EXPECT_EQ(second->health, 8);

    // Once "class" is given, "type" is an ordinary key, and ContentLevel has no such field. Nor
    // may it be taken for a second class name.
    Write("cards/bad.json", R"({"class": "ContentLevel", "type": "X"})");
    auto bad = AssetDatabase::LoadDataAsset("cards/bad.json");
    ASSERT_FALSE(bad.Ok());
    EXPECT_THAT(bad.ErrorText(),
                ::testing::HasSubstr(R"(cards/bad.json: unknown field "type" of ContentLevel)"));
    // With neither key there is no class to make, so the load stops before it looks at count.
    Write("cards/none.json", R"({"count": 1})");
    EXPECT_THAT(AssetDatabase::LoadDataAsset("cards/none.json").ErrorText(),
                ::testing::HasSubstr(R"(cards/none.json: a data asset needs a "class" text)"));
}

TEST_F(Content, FieldRulesHoldInEveryObjectAndRecord) {
    struct Case {
        const char* file;
        const char* json;
        Error expected;
    };
    // Covers a range, a rule inside a list, a rule on the whole object and a rule on a component
    // deep in a template. In the second case the first wave passes with 2 and the second fails
    // with 0, hence waves[1], counted from zero.
    const Case cases[] = {
        {"cards/c.json",
         R"({"class": "ContentCard", "count": 0})",
         {"cards/c.json", "", "", "count", "must be from 1 to 10, got 0"}},
        {"cards/c.json",
         R"({"class": "ContentCard", "waves": [{"enemies": 2}, {"enemies": 0}]})",
         {"cards/c.json", "", "", "waves[1].enemies", "must be at least 1, got 0"}},
        {"cards/c.json",
         R"({"class": "ContentCard", "waves": []})",
         {"cards/c.json", "", "", "waves", "a card needs at least one wave"}},
        {"templates/t.json",
         R"({"name": "A", "children": [{"name": "B", "components": [
             {"class": "ContentStats", "speed": -0.5}]}]})",
         {"templates/t.json", "A/B", "ContentStats", "speed", "must be above 0, got -0.5"}},
    };
    for (const Case& c : cases) {
        // Three cases share cards/c.json, so the cache is emptied before each file is written.
        AssetDatabase::Clear();
        Write(c.file, c.json);
        // The folder decides which loader to use, since assets and templates are read by different
        // calls.
        const bool asset = std::string(c.file).starts_with("cards/");
        const Error error = asset ? AssetDatabase::LoadDataAsset(c.file).GetError()
                                  : AssetDatabase::LoadTemplate(c.file).GetError();
        EXPECT_EQ(error.file, c.expected.file) << c.json;
        EXPECT_EQ(error.objectPath, c.expected.objectPath) << c.json;
        EXPECT_EQ(error.component, c.expected.component) << c.json;
        EXPECT_EQ(error.field, c.expected.field) << c.json;
        // Unlike the earlier error test, the whole message must match, including the value that
        // was refused.
        EXPECT_EQ(error.message, c.expected.message) << c.json;
    }
    // Rendered as one line, in the order a reader looks for them.
    Write("templates/t.json", R"({"name": "A", "components": [{"class": "ContentStats", "speed": 0}]})");
    // Zero itself is refused, because "above" excludes the bound, whereas "at least" would include
    // it.
    EXPECT_EQ(AssetDatabase::LoadTemplate("templates/t.json").ErrorText(),
              R"(templates/t.json: object "A", component ContentStats: speed: must be above 0, got 0)");
}

TEST_F(Content, NumbersBeyondEveryRangeAreErrorsNotCrashes) {
    struct Case {
        const char* json;
        const char* error;
    };
    // 1e309 is beyond a double, whose limit is about 1.8e308, so the parser refuses it. 2147483648
    // is 2^31, one more than an int32 holds, and -2147483649 is one below its lowest value.
    // 18446744073709551616 is 2^64, one more than even an unsigned 64-bit integer holds. The rule
    // of 1 to 10 would refuse these as well, but the range check has to come first: a narrowed
    // number could wrap into the allowed range.
    const Case cases[] = {
        {R"({"class": "ContentCard", "count": 1e309})", "cards/n.json: not valid JSON: number overflow"},
        {R"({"class": "ContentCard", "count": -1e309})", "cards/n.json: not valid JSON: number overflow"},
        {R"({"class": "ContentCard", "count": 2147483648})", "count: 2147483648 is out of range for int32"},
        {R"({"class": "ContentCard", "count": -2147483649})", "count: -2147483649 is out of range for int32"},
        {R"({"class": "ContentCard", "count": 18446744073709551616})", "is out of range for int32"},
    };
    for (const Case& c : cases) {
        AssetDatabase::Clear();
        Write("cards/n.json", c.json);
        auto loaded = AssetDatabase::LoadDataAsset("cards/n.json");
        // A load that succeeds would mean the number had been cut down to fit.
        ASSERT_FALSE(loaded.Ok()) << c.json;
        EXPECT_THAT(loaded.ErrorText(), ::testing::HasSubstr(c.error)) << c.json;
    }
    // A layer index read narrow would wrap 2^32 + 1 round to layer 1.
    Write("templates/l.json", R"({"name": "A", "layer": 4294967297})");
    EXPECT_THAT(AssetDatabase::LoadTemplate("templates/l.json").ErrorText(),
                ::testing::HasSubstr(R"(object "A": unknown layer 4294967297)"));
    // InstallScenes also reads the layer names. The scene list beside it is empty but valid, so
    // the layer is what fails.
    Write("layers.json", R"({"Wide": 4294967297})");
    Write("scenes.json", R"({"scenes": []})");
    EXPECT_THAT(AssetDatabase::InstallScenes(world).ErrorText(),
                ::testing::HasSubstr("layers.json: Wide: a layer index must be an integer from 0 to 31"));
}

TEST_F(Content, DeepNestingIsRefusedBeforeAnythingWalksIt) {
    // Deep enough to overflow the stack of any reader that recursed over it.
    constexpr int DEPTH = 200000;
    // Built with two flat loops, all the openings and then all the closings, so that making the
    // text needs no recursion either. Each object adds two levels, itself and its children array.
    std::string deep;
    for (int i = 0; i < DEPTH; ++i)
        deep += R"({"name": "N", "children": [)";
    for (int i = 0; i < DEPTH; ++i)
        deep += "]}";
    Write("templates/deep.json", deep);
    auto loaded = AssetDatabase::LoadTemplate("templates/deep.json");
    ASSERT_FALSE(loaded.Ok());
    EXPECT_EQ(loaded.GetError().file, "templates/deep.json");
    EXPECT_THAT(loaded.GetError().message, ::testing::HasSubstr("nested deeper than 64 levels"));
    // The path shows the way down to the place where the limit was passed. Its start is enough
    // here, as it repeats the same step.
    EXPECT_THAT(loaded.GetError().field, ::testing::StartsWith("children[0].children[0]."));

    // Within the limit, nesting loads.
    std::string fine;
    // Twenty objects with their arrays make 40 levels of JSON, under the limit of 64. The
    // innermost children array is empty, which is allowed.
    for (int i = 0; i < 20; ++i)
        fine += R"({"name": "N", "children": [)";
    for (int i = 0; i < 20; ++i)
        fine += "]}";
    Write("templates/fine.json", fine);
    EXPECT_TRUE(AssetDatabase::LoadTemplate("templates/fine.json").Ok());
}

} // namespace
