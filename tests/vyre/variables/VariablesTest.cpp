/*
 * Checks sets of named, typed variables: how names stay unique, which values and types are
 * accepted, and how a variable takes its value from a component member or from a scene object. The
 * binding tests share an object called Ship with a Gauge on it and a variable set, and read the
 * captured log, because a failed binding or lookup shows itself as a warning while the variable
 * stays usable. The last test follows the global set held by the core as its components come and
 * go.
 */
#include "vyre/controller/VyreCore.h"
#include "vyre/support/Gauge.h"
#include "vyre/variables/ConversionUtils.h"
#include "vyre/variables/VyreGlobalVariables.h"
#include "vyre/variables/VyreVariables.h"

#include "platform/core/RectTransform.h"

#include "support/TestWorld.h"

#include <cstdint>

namespace Vyre::test {
namespace {

using platform::LogLevel;
using platform::test::TestWorld;

TEST(VyreVariables, UniqueNamesRenameAndRemove) {
    VyreVariables set;
    set.AddVariable<float>("speed", 1);
    set.AddVariable<float>("speed1", 2);
    // Both speed and speed1 are taken, so the counter goes on to 2.
    EXPECT_EQ(set.GetUniqueName("speed"), "speed2");
    EXPECT_EQ(set.AddVariable<int>("speed", 5), nullptr); // taken: nothing added
    // Renaming to a taken name succeeds under the next unique one. The variable still holds speed1
    // while the name is chosen, so it becomes speed2.
    EXPECT_TRUE(set.RenameVariable("speed1", "speed"));
    EXPECT_TRUE(set.HasVariable("speed2"));
    EXPECT_FALSE(set.HasVariable("speed1"));
    EXPECT_FALSE(set.RenameVariable("nope", "x"));
    // Neither the refused add nor the failed rename left an entry behind.
    EXPECT_EQ(set.Count(), 2u);
    set.RemoveVariable("speed");
    EXPECT_FALSE(set.HasVariable("speed"));
    EXPECT_EQ(set.GetVariable<int>("speed2"), nullptr); // another type reads as absent
    ASSERT_NE(set.GetVariable<float>("speed2"), nullptr);
    // The value 2 shows that the rename kept the variable and its content.
    EXPECT_EQ(set.GetVariable<float>("speed2")->GetValue(), 2.0f);
}

TEST(VyreVariables, ObjectValueRefusesOtherTypesAndAcceptsDerivedHandles) {
    VyreVariables set;
    auto* count = set.AddVariable<int>("count", 1);
    // A float is refused outright rather than cut down to 2, and the old value stays.
    EXPECT_FALSE(count->SetObjectValue(rttr::variant(2.5f)));
    EXPECT_EQ(count->GetValue(), 1);
    platform::GameObject ui("Panel", true);
    auto* target = set.AddVariable<platform::Ref<platform::Transform>>("target", {});
    EXPECT_TRUE(
        target->SetObjectValue(rttr::variant(platform::Ref<platform::RectTransform>(ui.GetRectTransform()))));
    EXPECT_EQ(target->GetValue().Get(), ui.GetTransform());
}

// A pair passes only when the second type holds each value of the first without losing its range
// or sign. An int8 may be -1, which uint16 cannot hold, while uint8 fits into uint64. Neither bool
// nor string counts as a number here.
TEST(ConversionUtils, TheWideningTableReadsFirstIntoSecond) {
    struct Case {
        rttr::type first, second;
        bool widens;
    } cases[] = {
        {rttr::type::get<std::int32_t>(), rttr::type::get<double>(), true},
        {rttr::type::get<std::int32_t>(), rttr::type::get<std::int64_t>(), true},
        {rttr::type::get<float>(), rttr::type::get<double>(), true},
        {rttr::type::get<double>(), rttr::type::get<float>(), false},
        {rttr::type::get<float>(), rttr::type::get<std::int32_t>(), false},
        {rttr::type::get<std::uint8_t>(), rttr::type::get<std::uint64_t>(), true},
        {rttr::type::get<std::int8_t>(), rttr::type::get<std::uint16_t>(), false},
        {rttr::type::get<bool>(), rttr::type::get<std::int32_t>(), false},
        {rttr::type::get<std::string>(), rttr::type::get<double>(), false},
    };
    // The message names both types, since a failure inside the loop would not otherwise tell which
    // row it was.
    for (const Case& c : cases)
        EXPECT_EQ(ConversionUtils::IsImplicitlyAssignableFrom(c.first, c.second), c.widens)
            << c.first.get_name() << " -> " << c.second.get_name();
}

class VariableBinding : public TestWorld {
protected:
    VariableBinding() {
        object = platform::GameObject::Create("Ship");
        gauge = object->AddComponent<Gauge>();
    }
    // Adds a variable holding T{} and binds it to the gauge's member, as a field or as a property.
    // The pointer is returned whether or not the binding worked, so tests can look at failures.
    // The name must be new to the set, because AddVariable returns null for a taken one.
    template <typename T>
    VariableOf<T>* Bound(const std::string& name, const std::string& member, bool field) {
        auto* v = set.AddVariable<T>(name, T{});
        if (field)
            v->BindField(member, gauge);
        else
            v->BindProperty(member, gauge);
        return v;
    }

    platform::GameObject* object = nullptr;
    Gauge* gauge = nullptr;
    VyreVariables set;
};

TEST_F(VariableBinding, BoundVariablesReadAndWriteTheComponentLive) {
    auto* level = Bound<int>("level", "level", true);
    auto* speed = Bound<float>("speed", "speed", false);
    // Written after the binding was made, so the 7 can only be found by reading the component at
    // the time of the call.
    gauge->level = 7;
    EXPECT_EQ(level->GetValue(), 7);
    speed->SetValue(4.0f);
    EXPECT_EQ(gauge->GetSpeed(), 4.0f);
    EXPECT_EQ(log.Count(LogLevel::WARNING), 0u);
    // A clone keeps the binding's names but holds a plain value until bound again.
    auto clone = level->Clone();
    // The clone took the value 7 when it was made. Changing the gauge now tells a copied value
    // from a live one.
    gauge->level = 9;
    EXPECT_EQ(clone->GetObjectValue().get_value<int>(), 7);
    EXPECT_FALSE(clone->IsBound());
    EXPECT_EQ(clone->_boundName, "level");
}

TEST_F(VariableBinding, APropertyWithoutSetterStoresWritesButReadsTheProperty) {
    auto* reading = Bound<int>("reading", "reading", false);
    // With no setter to call, the 99 stays in the variable's own storage, and GetValue still goes
    // to the property, which gives 30.
    reading->SetValue(99);
    EXPECT_EQ(reading->_value, 99);
    EXPECT_EQ(reading->GetValue(), 30);
}

TEST_F(VariableBinding, EachBindingFailureWarnsAndLeavesAPlainValue) {
    auto* missingProperty = Bound<float>("a", "nope", false);
    EXPECT_TRUE(log.Contains(LogLevel::WARNING, "Cannot find property nope on component Ship"));
    auto* missingField = Bound<float>("b", "nope", true);
    EXPECT_TRUE(log.Contains(LogLevel::WARNING, "Cannot find field nope on component Ship"));
    // The binding is described by hand instead of through BindField, so InitializeBinding has to
    // find the component by name on the object, and fails there.
    auto* c = set.AddVariable<float>("c", 2.0f);
    c->Type = VariableType::BOUND;
    c->_boundComponentName = "NoSuchComponent";
    c->_boundName = "speed";
    EXPECT_FALSE(c->InitializeBinding(object));
    EXPECT_TRUE(log.Contains(LogLevel::WARNING, "Cannot find component NoSuchComponent for variable c"));
    // A member of another type than the variable's does not bind either.
    auto* wrongType = Bound<std::string>("d", "level", true);
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::WARNING, "Cannot bind variable d"));
    missingProperty->SetValue(5.0f);
    missingField->SetValue(6.0f);
    wrongType->SetValue("x");
    EXPECT_EQ(missingProperty->GetValue(), 5.0f);
    EXPECT_EQ(c->GetValue(), 2.0f);
    // Still the speed the gauge was created with: the writes above stayed in the variables.
    EXPECT_EQ(gauge->GetSpeed(), 1.5f);
}

TEST_F(VariableBinding, LookupFindsTheNearestObjectOfItsNameOrWarns) {
    // The deeper Flag is created first, under A, so taking the first one by creation or
    // depth-first order would give the wrong object.
    auto* deep = platform::GameObject::Create("A", object);
    platform::GameObject::Create("Flag", deep);
    auto* shallow = platform::GameObject::Create("Flag", object);
    auto* flag = set.AddVariable<platform::Ref<platform::Transform>>("Flag", {});
    // A lookup variable is resolved by its own name, and only when Initialize runs, so it has to
    // be marked before that.
    flag->SetAsLookup(true);
    auto* missing = set.AddVariable<platform::Ref<platform::Transform>>("Mast", {});
    missing->SetAsLookup(true);
    set.Initialize(object);
    EXPECT_EQ(flag->GetValue().Get(), shallow->GetTransform());
    EXPECT_FALSE(missing->GetValue());
    EXPECT_TRUE(
        log.Contains(LogLevel::WARNING, "Lookup variable Mast wasn't able to find object of same name!"));
}

TEST_F(VariableBinding, OnlyTheCurrentGlobalSetIsClearedWhenItsComponentGoes) {
    auto* first = platform::GameObject::Create("Globals1")->AddComponent<VyreGlobalVariables>();
    auto* second = platform::GameObject::Create("Globals2")->AddComponent<VyreGlobalVariables>();
    EXPECT_EQ(VyreCore::Instance().globalVariables(), &second->variables());
    // The second set has replaced the first as the current one, so the first component's removal
    // must not clear a pointer that is no longer its own.
    world.DestroyImmediate(first->GetGameObject());
    EXPECT_EQ(VyreCore::Instance().globalVariables(), &second->variables());
    world.DestroyImmediate(second->GetGameObject());
    // The core is a single shared instance that outlives the test, so ending on null also leaves
    // no pointer to a destroyed set for later tests.
    EXPECT_EQ(VyreCore::Instance().globalVariables(), nullptr);
}

} // namespace
} // namespace Vyre::test
