#pragma once
// Small records, an enumeration and a handle type registered with reflection for the JsonValue tests.
// The registration sits in its own file so that it compiles beside the tests, not before them.

#include "platform/math/Color.h"
#include "platform/reflect/JsonValue.h"

#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <map>
#include <string>
#include <vector>

namespace platform::jsonvaluetest {

enum class TestCardType { CANNON = 0, MORTAR = 5, HARPOON = 7 };

// Stands for an object handle: content names the object, the loading context knows which one it is.
struct TestHandle {
    std::string name;
    int id = 0;
};

struct TestContext : JsonReadContext {
    std::map<std::string, int> idsByName;
};

struct TestStage {
    int enemyCount = 3;
    float health = 10;
    TestCardType kind = TestCardType::CANNON;
    std::vector<int> waves;
};

struct TestScalars {
    bool flag = false;
    std::int8_t small = 0;
    std::uint32_t count = 0;
    std::int64_t big = 0;
    glm::ivec2 cell{0, 0};
    glm::quat turn{1, 0, 0, 0};
};

struct TestLevel {
    std::string name = "unnamed";
    std::vector<TestStage> stages;
    TestStage boss;
    glm::vec3 spawn{0, 0, 0};
    Color tint;
    TestScalars scalars;
    std::vector<std::vector<int>> grid;
    std::vector<TestHandle> targets;
    int StageCount() const { return static_cast<int>(stages.size()); }
};

// A pointer has no JSON form; the enumeration field is there to hold a value that is no member.
struct TestUnsupported {
    TestStage* link = nullptr;
    TestCardType kind = TestCardType::CANNON;
};

// Registered with the default constructor policy, which makes shared pointers: no new value to read into.
struct TestShared {
    int value = 0;
};

// Given a converter that returns the wrong type.
struct TestMisconverted {};

} // namespace platform::jsonvaluetest
