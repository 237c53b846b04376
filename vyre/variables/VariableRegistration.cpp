/*
 * Describes variables, their enums and the variable set to RTTR, during static initialization, so
 * that they can be created and read by name. Each value type gets its own class through
 * RegisterVariable, while the binding data is registered once on the Variable base. The registered
 * strings are what name lookups match, so changing one breaks whatever refers to it by the old
 * name.
 */
#include "vyre/variables/VariableOf.h"
#include "vyre/variables/VyreVariables.h"

#include "platform/assets/AssetReferences.h"
#include "platform/core/RectTransform.h"
#include "platform/core/Transform.h"
#include "platform/math/Color.h"

#include "platform/serialize/SharedClasses.h"
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <rttr/registration>

namespace {

// For int and the short name "int" the class is registered as "Variable<int>". The short names
// must agree with the table in VariableTypes.cpp; a type added only there could be made but would
// have no reflected class of this name.
template <typename T> void RegisterVariable(const std::string& shortName) {
    using namespace Vyre;
    // Instances are created as std::shared_ptr because variable sets hold them that way. The
    // _value property points straight at the stored field, so it bypasses a bound member, whereas
    // the base's read-only "value" calls GetObjectValue and does go through it.
    rttr::registration::class_<VariableOf<T>>("Variable<" + shortName + ">")
        .template constructor<>()(rttr::policy::ctor::as_std_shared_ptr)
        .property("_value", &VariableOf<T>::_value);
    platform::RegisterShared<VariableOf<T>>();
}

} // namespace

RTTR_REGISTRATION {
    using namespace Vyre;
    rttr::registration::enumeration<VariableType>("VariableType")(
        rttr::value("VALUE", VariableType::VALUE), rttr::value("BOUND", VariableType::BOUND),
        rttr::value("LOOKUP", VariableType::LOOKUP));
    rttr::registration::enumeration<VariableBindType>("VariableBindType")(
        rttr::value("PROPERTY", VariableBindType::PROPERTY), rttr::value("FIELD", VariableBindType::FIELD));
    rttr::registration::class_<Variable>("Variable")
        .property("Type", &Variable::Type)
        .property("_name", &Variable::_name)
        .property("_boundType", &Variable::_boundType)
        .property("_boundName", &Variable::_boundName)
        .property("_boundComponentName", &Variable::_boundComponentName)
        .property_readonly("Name", &Variable::Name)
        .property_readonly("value", &Variable::GetObjectValue);
    RegisterVariable<bool>("bool");
    RegisterVariable<int>("int");
    RegisterVariable<float>("float");
    RegisterVariable<double>("double");
    RegisterVariable<std::string>("string");
    RegisterVariable<glm::vec2>("Vector2");
    RegisterVariable<glm::vec3>("Vector3");
    RegisterVariable<platform::Color>("Color");
    RegisterVariable<platform::Ref<platform::Transform>>("Transform");
    RegisterVariable<platform::Ref<platform::RectTransform>>("RectTransform");
    rttr::registration::class_<VyreVariables>("VyreVariables")
        .constructor<>()(rttr::policy::ctor::as_object)
        .property("_variables", &VyreVariables::GetVariablesList, &VyreVariables::SetVariablesList)
        .property_readonly("Count", &VyreVariables::Count);
}
