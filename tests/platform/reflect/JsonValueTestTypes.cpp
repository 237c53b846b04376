/*
 * Registers the test types with rttr under the names that JSON keys and error messages use. The
 * block runs during static initialisation, before main, so the types are known when the first test
 * starts.
 */
#include "platform/reflect/JsonValueTestTypes.h"

#include <rttr/registration>

// Error texts list fields and members in the order given here, so the tests depend on it. The
// as_object policy makes constructors return plain values, which JsonValue::Read needs to build a
// new record; TestShared goes without it and TestMisconverted has no constructor, both on purpose
// for the error tests. A property_readonly such as stageCount can be fetched by GetField but not
// set.
RTTR_REGISTRATION {
    using namespace rttr;
    using namespace platform::jsonvaluetest;
    registration::enumeration<TestCardType>("TestCardType")(value("CANNON", TestCardType::CANNON),
                                                            value("MORTAR", TestCardType::MORTAR),
                                                            value("HARPOON", TestCardType::HARPOON));
    registration::class_<TestStage>("TestStage")
        .constructor<>()(policy::ctor::as_object)
        .property("enemyCount", &TestStage::enemyCount)
        .property("health", &TestStage::health)
        .property("kind", &TestStage::kind)
        .property("waves", &TestStage::waves);
    registration::class_<TestScalars>("TestScalars")
        .constructor<>()(policy::ctor::as_object)
        .property("flag", &TestScalars::flag)
        .property("small", &TestScalars::small)
        .property("count", &TestScalars::count)
        .property("big", &TestScalars::big)
        .property("cell", &TestScalars::cell)
        .property("turn", &TestScalars::turn);
    registration::class_<TestLevel>("TestLevel")
        .constructor<>()(policy::ctor::as_object)
        .property("name", &TestLevel::name)
        .property("stages", &TestLevel::stages)
        .property("boss", &TestLevel::boss)
        .property("spawn", &TestLevel::spawn)
        .property("tint", &TestLevel::tint)
        .property("scalars", &TestLevel::scalars)
        .property("grid", &TestLevel::grid)
        .property("targets", &TestLevel::targets)
        .property_readonly("stageCount", &TestLevel::StageCount);
    registration::class_<TestUnsupported>("TestUnsupported")
        .constructor<>()(policy::ctor::as_object)
        .property("link", &TestUnsupported::link)
        .property("kind", &TestUnsupported::kind);
    registration::class_<TestShared>("TestShared").constructor<>().property("value", &TestShared::value);
    registration::class_<TestMisconverted>("TestMisconverted");
}
