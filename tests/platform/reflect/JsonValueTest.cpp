/*
 * Checks the conversion between JSON and reflected C++ values: reading into existing or new
 * values, patching fields of a record, writing back, and the exact wording of errors. The larger
 * tests loop over tables of cases, with SCOPED_TRACE naming the row that failed. The fixture
 * supplies a new TestLevel and a context of object names, and registers the converter that
 * resolves handles through that context. Expected messages spell out type names, field lists and
 * enumeration members in the order they are registered for the test types, so reordering or
 * renaming a registration breaks them.
 */
#include "platform/reflect/JsonValue.h"
#include "platform/reflect/JsonValueTestTypes.h"

#include "platform/math/Color.h"

#include <cmath>
#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <gtest/gtest.h>
#include <limits>
#include <map>
#include <string>
#include <vector>

using nlohmann::json;
using platform::Color;
using platform::JsonReadContext;
using platform::JsonValue;
using platform::Status;

using namespace platform::jsonvaluetest;

namespace {

// Folds success and failure into one string, so a single comparison covers both and a mismatch
// prints the actual error text.
std::string TextOf(const Status& status) {
    return status.Ok() ? "ok" : status.ErrorText();
}

// Reading turns a name into a TestHandle through the context, and writing gives back the name
// alone, so the id is looked up again on the next read. SetUp calls this before each test, so
// registering the same type repeatedly has to work.
void RegisterHandleConverter() {
    JsonValue::RegisterConverter(
        rttr::type::get<TestHandle>(),
        [](const json& value, const rttr::type&, JsonReadContext* ctx,
           const std::string& fieldPath) -> platform::Result<rttr::variant> {
            // A null context or one of another class both give null here, and both end in the
            // error below.
            auto* context = dynamic_cast<TestContext*>(ctx);
            // The string check must come before get<std::string>(), which throws on any other kind
            // of JSON value.
            if (!value.is_string() || !context)
                return platform::MakeError(fieldPath + ": expected an object name");
            auto found = context->idsByName.find(value.get<std::string>());
            if (found == context->idsByName.end()) {
                // dump() keeps the JSON quotes, giving for example: targets[1]: no object named
                // "nowhere".
                return platform::MakeError(fieldPath + ": no object named " + value.dump());
            }
            return rttr::variant(TestHandle{found->first, found->second});
        },
        [](const rttr::variant& value) { return json(value.get_value<TestHandle>().name); });
}

class JsonValueTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so level and context start fresh, while
    // registered converters outlive the fixture.
    void SetUp() override {
        RegisterHandleConverter();
        context.idsByName = {{"ship", 1}, {"fort", 2}};
    }

    // Works on the shared level, so within one test a second call sees what the first one stored.
    // Tests that need a skip list or a base path call JsonValue::SetFields directly.
    Status SetFields(const json& fields) { return JsonValue::SetFields(level, fields, &context); }

    TestLevel level;
    TestContext context;
};

// Takes each case through read, write, read again and write again. The second read starts from the
// written form, so "[1.5, -2]" is tested as an array first and as an object with x and y
// afterwards.
TEST_F(JsonValueTest, GoodConversionsReadWriteAndRoundTrip) {
    struct Case {
        const char* name;
        // Gives both the target type and the starting value. Starting from glm::vec3(9) shows that
        // {"x": 1} sets y and z to 0 instead of leaving 9, and four sevens show that a vector
        // shrinks to the three elements read.
        rttr::variant prototype;
        const char* input;
        const char* written;
    };
    // Expected texts are parsed before comparing, so spacing and key order do not matter, and
    // nlohmann compares integers with floats by value. Digits do matter: 0.1f widened to double is
    // about 0.10000000149, which would not equal 0.1, so the writer must find the short spelling.
    // In the hex colour, CC is 204, and 204 / 255 = 0.8.
    const std::vector<Case> cases = {
        {"bool", false, "true", "true"},
        {"int8 lowest", std::int8_t{}, "-128", "-128"},
        {"int from a number without fraction", 0, "2.0", "2"},
        {"uint64 highest", std::uint64_t{}, "18446744073709551615", "18446744073709551615"},
        {"int64 lowest", std::int64_t{}, "-9223372036854775808", "-9223372036854775808"},
        {"float keeps its short spelling", 0.0f, "0.1", "0.1"},
        {"float from an integer", 0.0f, "3", "3.0"},
        {"double", 0.0, "1e300", "1e300"},
        {"string", std::string(), R"("h\u00e9llo")", R"("h\u00e9llo")"},
        {"enum by name", TestCardType::CANNON, R"("MORTAR")", R"("MORTAR")"},
        {"enum by value", TestCardType::CANNON, "7", R"("HARPOON")"},
        {"vector2 array", glm::vec2(9), "[1.5, -2]", R"({"x": 1.5, "y": -2})"},
        {"vector3 missing components are 0", glm::vec3(9), R"({"x": 1})", R"({"x": 1, "y": 0, "z": 0})"},
        {"vector4 array", glm::vec4(0), "[1, 2, 3, 4]", R"({"x": 1, "y": 2, "z": 3, "w": 4})"},
        {"vector2 int", glm::ivec2(0), R"({"x": -3, "y": 4})", R"({"x": -3, "y": 4})"},
        {"quaternion with w", glm::quat(1, 0, 0, 0), R"({"x": 0.5, "y": -0.5, "z": 0.5, "w": 0.5})",
         R"({"x": 0.5, "y": -0.5, "z": 0.5, "w": 0.5})"},
        {"color hex with alpha", Color(), R"("#ff0000CC")", R"({"r": 1, "g": 0, "b": 0, "a": 0.8})"},
        {"color object, alpha defaults to 1", Color::Clear(), R"({"r": 0.25, "g": 0.5, "b": 0})",
         R"({"r": 0.25, "g": 0.5, "b": 0, "a": 1})"},
        {"vector of int", std::vector<int>{7, 7, 7, 7}, "[1, 2, 3]", "[1, 2, 3]"},
        {"empty vector", std::vector<int>{1}, "[]", "[]"},
        {"vector of bool", std::vector<bool>{}, "[true, false, true]", "[true, false, true]"},
        {"vector of vectors", std::vector<std::vector<int>>{}, "[[1], [], [2, 3]]", "[[1], [], [2, 3]]"},
        {"vector of enums", std::vector<TestCardType>{}, R"(["HARPOON", 5])", R"(["HARPOON", "MORTAR"])"},
        {"vector of colours", std::vector<Color>{}, R"(["#000000"])",
         R"([{"r": 0, "g": 0, "b": 0, "a": 1}])"},
        {"record, unmentioned fields keep defaults", TestStage{}, R"({"health": 2.5, "waves": [4]})",
         R"({"enemyCount": 3, "health": 2.5, "kind": "CANNON", "waves": [4]})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const rttr::type type = c.prototype.get_type();
        // Works on a copy, because the prototype is needed unchanged for the second read.
        rttr::variant value = c.prototype;
        // No case here holds a handle, so a null context is enough. A failed ASSERT leaves the
        // whole test, and later rows do not run.
        ASSERT_EQ(TextOf(JsonValue::ReadInto(json::parse(c.input), value, nullptr, "v")), "ok");
        // A variant can change the type it holds, so this catches a read that stores, say, a plain
        // int where the prototype was an int8.
        EXPECT_EQ(value.get_type(), type);
        auto written = JsonValue::Write(value);
        ASSERT_TRUE(written.Ok()) << written.ErrorText();
        EXPECT_EQ(written.Value(), json::parse(c.written));

        rttr::variant again = c.prototype;
        ASSERT_EQ(TextOf(JsonValue::ReadInto(written.Value(), again, nullptr, "v")), "ok");
        // Compares the JSON forms, since the records define no equality operator.
        EXPECT_EQ(JsonValue::Write(again).Value(), written.Value());

        // Vectors have no registered constructor, so only the others can be made from nothing.
        if (!type.is_sequential_container()) {
            // Here the starting value comes from the type's constructor and not from the
            // prototype, yet the result must be the same.
            auto made = JsonValue::Read(json::parse(c.input), type, nullptr, "v");
            ASSERT_TRUE(made.Ok()) << made.ErrorText();
            EXPECT_EQ(JsonValue::Write(made.Value()).Value(), written.Value());
        }
    }
}

TEST_F(JsonValueTest, ColoursFromHexAreExact) {
    // Digits of mixed case are accepted, and each pair is divided by 255: 80 is 128, so the
    // channel is 128 / 255, about 0.50196, and not 0.5.
    auto color = JsonValue::Read(json("#Ff800080"), rttr::type::get<Color>(), nullptr, "tint");
    ASSERT_TRUE(color.Ok()) << color.ErrorText();
    EXPECT_EQ(color.Value().get_value<Color>(), Color(1, 128 / 255.0f, 0, 128 / 255.0f));
}

// Checks the quaternion by what it does to a vector, because q and -q are the same rotation and
// comparing components would tell them apart.
TEST_F(JsonValueTest, EulerAnglesRotateRollThenPitchThenYawAboutWorldAxes) {
    struct Case {
        const char* angles;
        glm::vec3 in, out;
    };
    // Angles are in degrees and a missing one counts as 0, so "{}" turns nothing. With all three
    // at 90, (1,0,0) goes to (0,1,0) by Z, to (0,0,1) by X and back to (1,0,0) by Y.
    const Case cases[] = {
        {R"({"y": 90})", {1, 0, 0}, {0, 0, -1}},
        {R"({"x": 90})", {0, 1, 0}, {0, 0, 1}},
        // Z before X: (1,0,0) goes to (0,1,0) and then to (0,0,1); the other order would leave (0,1,0).
        {R"({"x": 90, "z": 90})", {1, 0, 0}, {0, 0, 1}},
        // Z and X before Y: ends on -X; yaw first would end on +Y.
        {R"({"x": 90, "y": 90, "z": 90})", {1, 0, 0}, {1, 0, 0}},
        {"{}", {1, 2, 3}, {1, 2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angles);
        // Without a "w" key the object is read as Euler angles; with one, as in the round-trip
        // table, it is read as a quaternion.
        auto q = JsonValue::Read(json::parse(c.angles), rttr::type::get<glm::quat>(), nullptr, "turn");
        ASSERT_TRUE(q.Ok()) << q.ErrorText();
        const glm::vec3 rotated = q.Value().get_value<glm::quat>() * c.in;
        // The tolerance is needed because the sine and cosine of a right angle in float leave tiny
        // remainders instead of exact zeros.
        EXPECT_NEAR(rotated.x, c.out.x, 1e-5);
        EXPECT_NEAR(rotated.y, c.out.y, 1e-5);
        EXPECT_NEAR(rotated.z, c.out.z, 1e-5);
    }
}

// Pins whole messages, path included: a dot joins a field name and brackets hold an element index,
// as in stages[1].waves[1].
TEST_F(JsonValueTest, BadInputsNameTheFieldPath) {
    struct Case {
        const char* input;
        const char* error;
    };
    const std::string longText(80, 'a');
    const std::string longInput = R"({"scalars": {"flag": ")" + longText + R"("}})";
    // Quoted values are cut to 60 characters: the opening quote, 56 letters and the three dots.
    const std::string longError =
        "scalars.flag: expected true or false, got \"" + longText.substr(0, 56) + "...";
    // The long row only borrows its text through c_str(), so both strings must outlive this table.
    // Among the integer rows, 1.5 fails for its fraction, while -129.0 is whole and fails only on
    // range. 9223372036854775808 is one above the int64 maximum. Enumeration names are
    // case-sensitive, and the number 3 is refused because the members are 0, 5 and 7.
    const Case cases[] = {
        {R"({"stages": [{}, {}, {}, {"enemyCount": "abc"}]})",
         R"(stages[3].enemyCount: expected an integer, got "abc")"},
        {R"({"stages": [{"enemyCount": 1.5}]})", "stages[0].enemyCount: expected an integer, got 1.5"},
        {R"({"boss": {"enemyCount": null}})", "boss.enemyCount: expected an integer, got null"},
        {R"({"scalars": {"small": 300}})", "scalars.small: 300 is out of range for int8 (-128 to 127)"},
        {R"({"scalars": {"small": -129.0}})", "scalars.small: -129.0 is out of range for int8 (-128 to 127)"},
        {R"({"scalars": {"count": -1}})", "scalars.count: -1 is out of range for uint32 (0 to 4294967295)"},
        {R"({"scalars": {"big": 9223372036854775808}})",
         "scalars.big: 9223372036854775808 is out of range for int64 (-9223372036854775808 to "
         "9223372036854775807)"},
        {R"({"scalars": {"big": 1e19}})",
         "scalars.big: 1e19 is out of range for int64 (-9223372036854775808 to 9223372036854775807)"},
        {R"({"scalars": {"flag": 1}})", "scalars.flag: expected true or false, got 1"},
        {longInput.c_str(), longError.c_str()},
        {R"({"boss": {"health": 1e40}})", "boss.health: 1e40 is out of range for float (-3.4e38 to 3.4e38)"},
        {R"({"boss": {"health": "1.5"}})", R"(boss.health: expected a number, got "1.5")"},
        {R"({"name": 5})", "name: expected a text, got 5"},
        {R"({"boss": {"kind": "FOO"}})",
         R"(boss.kind: unknown member "FOO" of enumeration TestCardType (members: CANNON, MORTAR, HARPOON))"},
        {R"({"boss": {"kind": "mortar"}})",
         R"(boss.kind: unknown member "mortar" of enumeration TestCardType (members: CANNON, MORTAR, HARPOON))"},
        {R"({"boss": {"kind": 3}})",
         "boss.kind: 3 is not a value of enumeration TestCardType (members: CANNON=0, MORTAR=5, HARPOON=7)"},
        {R"({"boss": {"kind": true}})", "boss.kind: expected a member of enumeration TestCardType (members: "
                                        "CANNON, MORTAR, HARPOON), got true"},
        {R"({"spawn": {"x": 1, "q": 2}})",
         R"(spawn: unknown component "q" of Vector3 (components: x, y, z))"},
        {R"({"spawn": [1, 2]})",
         R"(spawn: expected Vector3 as {"x", "y", "z"} or an array of 3 numbers, got [1,2])"},
        {R"({"spawn": [1, "a", 3]})", R"(spawn[1]: expected a number, got "a")"},
        {R"({"spawn": {"y": null}})", "spawn.y: expected a number, got null"},
        {R"({"scalars": {"cell": {"x": 1.5}}})", "scalars.cell.x: expected an integer, got 1.5"},
        {R"({"scalars": {"turn": [0, 0, 0, 1]}})",
         R"(scalars.turn: expected a quaternion {"x", "y", "z", "w"} or Euler angles in degrees {"x", "y", "z"}, got [0,0,0,1])"},
        {R"({"tint": "#12345"})", R"(tint: "#12345" is not a colour: expected "#RRGGBB" or "#RRGGBBAA")"},
        {R"({"tint": "#GG0000"})", R"(tint: "#GG0000" is not a colour: expected "#RRGGBB" or "#RRGGBBAA")"},
        {R"({"tint": {"r": 1, "g": 1}})", R"(tint: colour is missing "b")"},
        {R"({"tint": {"r": 1, "g": 1, "b": 1, "alpha": 1}})",
         R"(tint: unknown component "alpha" of Color (components: r, g, b, a))"},
        {R"({"tint": null})",
         R"(tint: expected a colour "#RRGGBB", "#RRGGBBAA" or {"r", "g", "b", "a"}, got null)"},
        {R"({"stages": {}})", "stages: expected an array, got {}"},
        {R"({"stages": null})", "stages: expected an array, got null"},
        {R"({"boss": 3})", "boss: expected an object of fields of TestStage, got 3"},
        {R"({"stages": [{"helth": 1}]})",
         R"(stages[0]: unknown field "helth" of TestStage (fields: enemyCount, health, kind, waves))"},
        {R"({"stages": [{}, {"waves": [1, "x"]}]})", R"(stages[1].waves[1]: expected an integer, got "x")"},
        {R"({"grid": [[1], [2, []]]})", "grid[1][1]: expected an integer, got []"},
        {R"({"targets": ["ship", "nowhere"]})", R"(targets[1]: no object named "nowhere")"},
        {R"({"stageCount": 3})", "stageCount: the field is read-only"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        // Gives each input its own level, so nothing stored by one case can reach the next.
        TestLevel fresh;
        // The context lets "ship" resolve, so the targets case fails at index 1 and not at index
        // 0.
        EXPECT_EQ(TextOf(JsonValue::SetFields(fresh, json::parse(c.input), &context)), c.error);
    }
}

// Bounds the cost of bad content: quoted values are cut short however deep they go, and lists have
// a maximum length.
TEST_F(JsonValueTest, HugeAndDeepValuesAreShortErrors) {
    // Far deeper than the stack would take if the error text were written by walking all of it.
    // Built by parsing, never copied: copying a json value recurses too.
    constexpr std::size_t DEPTH = 300000;
    const std::string deep = std::string(DEPTH, '[') + std::string(DEPTH, ']');
    // 57 brackets and three dots make 60 characters, the same limit as for the long text in
    // BadInputsNameTheFieldPath.
    const std::string quoted = std::string(57, '[') + "...";
    EXPECT_EQ(TextOf(SetFields(json::parse(R"({"name": )" + deep + "}"))),
              "name: expected a text, got " + quoted);
    // The same value two levels down shows that the path survives beside the shortened quote.
    EXPECT_EQ(TextOf(SetFields(json::parse(R"({"stages": [{"enemyCount": )" + deep + "}]}"))),
              "stages[0].enemyCount: expected an integer, got " + quoted);

    // The braces build {"stages": [{"waves": [0, 0, ...]}]}: a list of pairs that start with a
    // string becomes an object, and the extra braces make the array around it.
    const json tooLong = {
        {"stages", {{{"waves", json(std::vector<int>(JsonValue::MAX_LIST_LENGTH + 1, 0))}}}}};
    EXPECT_EQ(TextOf(SetFields(tooLong)),
              "stages[0].waves: a list may hold at most 100000 elements, got 100001");
    // The limit is inclusive: 100000 elements are read and 100001 are refused.
    const json longest = {{"stages", {{{"waves", json(std::vector<int>(JsonValue::MAX_LIST_LENGTH, 0))}}}}};
    EXPECT_EQ(TextOf(SetFields(longest)), "ok");
}

TEST_F(JsonValueTest, NestedRecordsInVectorsReadAndWrite) {
    // Each stage leaves out some fields, so the checks below can tell values that were read from
    // defaults: the first keeps health 10 and the second keeps enemyCount 3.
    const json content = json::parse(R"({
        "name": "Reef",
        "stages": [
            {"enemyCount": 5, "kind": "MORTAR", "waves": [1, 2]},
            {"health": 0.5}
        ],
        "boss": {"enemyCount": 1, "waves": [9]},
        "grid": [[1, 2], [3]],
        "targets": ["fort", "ship"]
    })");
    ASSERT_EQ(TextOf(SetFields(content)), "ok");

    // Must stop the test on a mismatch, as the lines below index into the vector.
    ASSERT_EQ(level.stages.size(), 2u);
    EXPECT_EQ(level.stages[0].enemyCount, 5);
    EXPECT_EQ(level.stages[0].kind, TestCardType::MORTAR);
    EXPECT_EQ(level.stages[0].waves, (std::vector<int>{1, 2}));
    EXPECT_EQ(level.stages[0].health, 10.0f);
    EXPECT_EQ(level.stages[1].enemyCount, 3);
    EXPECT_EQ(level.stages[1].health, 0.5f);
    EXPECT_EQ(level.boss.waves, (std::vector<int>{9}));
    EXPECT_EQ(level.grid, (std::vector<std::vector<int>>{{1, 2}, {3}}));
    ASSERT_EQ(level.targets.size(), 2u);
    // "fort" comes first in the content but has id 2, so the ids prove a lookup by name and not a
    // numbering by position.
    EXPECT_EQ(level.targets[0].id, 2);
    EXPECT_EQ(level.targets[1].id, 1);

    auto written = JsonValue::Write(level);
    ASSERT_TRUE(written.Ok()) << written.ErrorText();
    // Defaults are written out too: the second stage was given only its health, yet all four
    // fields appear, with the enumeration as a name.
    EXPECT_EQ(written.Value()["stages"][1],
              json::parse(R"({"enemyCount": 3, "health": 0.5, "kind": "CANNON", "waves": []})"));
    EXPECT_EQ(written.Value()["targets"], json::parse(R"(["fort", "ship"])"));
    EXPECT_FALSE(written.Value().contains("stageCount")) << "read-only fields would not read back";

    // What was written reads back into a fresh level as the same content.
    auto made = JsonValue::Read(written.Value(), rttr::type::get<TestLevel>(), &context, "");
    ASSERT_TRUE(made.Ok()) << made.ErrorText();
    // The second read needed the context again, because the written targets hold names without
    // ids.
    EXPECT_EQ(JsonValue::Write(made.Value()).Value(), written.Value());
}

TEST_F(JsonValueTest, SetFieldPatchesRecordsAndReplacesVectors) {
    // 8 and 42 both differ from the default of 3, so a kept value can be told from a reset one.
    level.boss.enemyCount = 8;
    level.stages.resize(3);
    level.stages[0].enemyCount = 42;

    ASSERT_EQ(TextOf(JsonValue::SetField(level, "boss", json::parse(R"({"health": 5})"), &context)), "ok");
    // A record field is patched in place, so what the JSON does not mention stays.
    EXPECT_EQ(level.boss.enemyCount, 8);
    EXPECT_EQ(level.boss.health, 5.0f);

    // Elements are described whole, so nothing of the old first stage survives.
    ASSERT_EQ(TextOf(JsonValue::SetField(level, "stages", json::parse(R"([{"health": 1}])"), &context)),
              "ok");
    ASSERT_EQ(level.stages.size(), 1u);
    // 3 is the default; 42 here would mean that the old element had been reused.
    EXPECT_EQ(level.stages[0].enemyCount, 3);

    // An unknown field is reported at the path of the record itself, while a bad value in a known
    // field, as in the next check, adds the field name to that path.
    EXPECT_EQ(
        TextOf(JsonValue::SetField(level, "health", json(1), &context, "objects[2].Level")),
        "objects[2].Level: unknown field \"health\" of TestLevel (fields: name, stages, boss, spawn, tint, "
        "scalars, grid, targets, stageCount)");
    EXPECT_EQ(TextOf(JsonValue::SetField(level, "name", json(1), &context, "objects[2].Level")),
              "objects[2].Level.name: expected a text, got 1");
}

TEST_F(JsonValueTest, SetFieldsSkipsListedKeysAndStopsAtUnknownField) {
    const json fields = json::parse(R"({"type": "TestLevel", "name": "Cove", "spawn": [1, 2, 3]})");
    // "type" is no field of TestLevel, so this succeeds only because the key is listed to be
    // skipped; the same content without the list fails below.
    ASSERT_EQ(TextOf(JsonValue::SetFields(level, fields, &context, {"type"})), "ok");
    EXPECT_EQ(level.name, "Cove");
    EXPECT_EQ(level.spawn, glm::vec3(1, 2, 3));

    // With no base path the message starts directly, without a leading colon.
    EXPECT_EQ(TextOf(JsonValue::SetFields(level, fields, &context)),
              "unknown field \"type\" of TestLevel (fields: name, stages, boss, spawn, tint, scalars, grid, "
              "targets, stageCount)");
    EXPECT_EQ(TextOf(JsonValue::SetFields(level, json::array(), &context, {}, "objects[0]")),
              "objects[0]: expected an object of fields of TestLevel, got []");
}

TEST_F(JsonValueTest, GetFieldWritesOneFieldIncludingReadOnlyOnes) {
    level.stages.resize(2);
    level.tint = Color(0.5f, 0.25f, 1, 1);
    // The count is computed from stages, so it follows the resize above. SetFields refuses this
    // field and Write leaves it out, but GetField returns it.
    EXPECT_EQ(JsonValue::GetField(level, "stageCount").Value(), json(2));
    EXPECT_EQ(JsonValue::GetField(level, "tint").Value(),
              json::parse(R"({"r": 0.5, "g": 0.25, "b": 1, "a": 1})"));
    EXPECT_EQ(JsonValue::GetField(level, "boss").Value()["kind"], json("CANNON"));
    auto missing = JsonValue::GetField(level, "bogus");
    ASSERT_FALSE(missing.Ok());
    // rfind with position 0 can match only at the start, so this is a prefix test and the field
    // list after it is not pinned.
    EXPECT_EQ(missing.ErrorText().rfind("unknown field \"bogus\" of TestLevel", 0), 0u)
        << missing.ErrorText();
}

TEST_F(JsonValueTest, ConverterHandlesItsTypeAsTargetAndVectorElement) {
    auto handle = JsonValue::Read(json("ship"), rttr::type::get<TestHandle>(), &context, "target");
    ASSERT_TRUE(handle.Ok()) << handle.ErrorText();
    EXPECT_EQ(handle.Value().get_value<TestHandle>().id, 1);
    EXPECT_EQ(JsonValue::Write(handle.Value()).Value(), json("ship"));

    // The variant must already hold a vector, because Read cannot make one from nothing.
    rttr::variant handles = std::vector<TestHandle>{};
    ASSERT_EQ(TextOf(JsonValue::ReadInto(json::parse(R"(["fort", "fort"])"), handles, &context, "targets")),
              "ok");
    // Refers into the variant, so it must not be used after the later ReadInto on handles.
    const auto& read = handles.get_value<std::vector<TestHandle>>();
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[1].id, 2);
    EXPECT_EQ(JsonValue::Write(handles).Value(), json::parse(R"(["fort", "fort"])"));

    // The converter, not a record reading, decides: fields of the handle are not accepted.
    EXPECT_EQ(TextOf(JsonValue::ReadInto(json::parse(R"([{"id": 1}])"), handles, &context, "targets")),
              "targets[0]: expected an object name");
}

// TestMisconverted is registered without a constructor, yet the error is about the converter, so
// the converter is consulted before any attempt to make a value. The registration stays after the
// test, which is why the type is used nowhere else.
TEST_F(JsonValueTest, ConverterReturningTheWrongTypeIsAnError) {
    JsonValue::RegisterConverter(
        rttr::type::get<TestMisconverted>(),
        [](const json&, const rttr::type&, JsonReadContext*,
           const std::string&) -> platform::Result<rttr::variant> { return rttr::variant(5); },
        [](const rttr::variant&) { return json(); });
    auto read = JsonValue::Read(json(1), rttr::type::get<TestMisconverted>(), nullptr, "odd");
    ASSERT_FALSE(read.Ok());
    EXPECT_EQ(read.ErrorText(), "odd: the converter for TestMisconverted returned a value of type int32");
}

TEST_F(JsonValueTest, UnsupportedTypesAndUnwritableValuesAreErrors) {
    TestUnsupported odd;
    // JSON null is not taken as a null pointer: the field's type is refused whatever the value.
    EXPECT_EQ(TextOf(JsonValue::SetField(odd, "link", json(nullptr), nullptr)),
              "link: cannot read JSON into a value of type TestStage*");
    EXPECT_EQ(JsonValue::Write(odd).ErrorText(), "link: cannot write a value of type TestStage* as JSON");

    // Reading JSON cannot produce this value, so it is forced with a cast. GetField touches only
    // kind, so the error for link does not get in the way.
    odd.kind = static_cast<TestCardType>(3);
    EXPECT_EQ(JsonValue::GetField(odd, "kind").ErrorText(),
              "kind: 3 is not a member of enumeration TestCardType");

    // JSON has no NaN, and nlohmann would print it as null, so the writer has to report it or the
    // value would be lost silently.
    level.boss.health = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(JsonValue::Write(level).ErrorText(), "boss.health: nan cannot be written as JSON");

    // Vectors have no constructor to make one from nothing; records need one that makes a value.
    EXPECT_EQ(JsonValue::Read(json::array(), rttr::type::get<std::vector<TestStage>>(), nullptr, "stages")
                  .ErrorText(),
              "stages: cannot make a new std::vector<TestStage>: it has no registered default constructor "
              "(read it into an existing value instead)");
    // Registered without as_object, the constructor yields a shared pointer and not a TestShared
    // to fill in.
    EXPECT_EQ(
        JsonValue::Read(json::object(), rttr::type::get<TestShared>(), nullptr, "shared").ErrorText(),
        "shared: cannot make a new TestShared by value: its constructor makes std::shared_ptr<TestShared> "
        "(register it with policy::ctor::as_object)");
    using Table = std::map<int, int>;
    // A map is neither a list nor a registered record. Its name is asked of rttr because the
    // spelling of an unregistered template type depends on the compiler.
    EXPECT_EQ(JsonValue::Read(json::object(), rttr::type::get<Table>(), nullptr, "table").ErrorText(),
              "table: cannot read JSON into a value of type " +
                  rttr::type::get<Table>().get_name().to_string());
}

} // namespace
