/*
 * Connects a variable to the scene, either to a member of a component or to an object found by
 * name. A binding is kept in two layers: the names of component and member, which can be copied
 * and resolved again, and the live member and component, which InitializeBinding finds from those
 * names. Lookup variables instead store what the search finds as their ordinary value. Both kinds
 * need the controller's object, so they are resolved after the variable has its type and names.
 */
#include "vyre/variables/Variable.h"

#include "vyre/variables/ObjectValues.h"
#include "vyre/variables/VariableTypes.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"

#include <deque>

namespace Vyre {

std::string Variable::GetVariableTypeShortName() const {
    return VariableTypes::ShortName(GetVariableType());
}

// The kind and names are recorded before resolving and stay when resolving fails, so the variable
// is still BOUND and InitializeBinding can be tried again with another object. A null component
// changes nothing.
bool Variable::Bind(VariableBindType kind, const std::string& member, platform::Component* component) {
    if (component == nullptr) return false;
    Type = VariableType::BOUND;
    _boundType = kind;
    _boundName = member;
    // RTTR gives the object's actual class here, not Component, so the later search by name asks
    // for the derived class.
    _boundComponentName = rttr::type::get(*component).get_name().to_string();
    return InitializeBinding(component->GetGameObject());
}

bool Variable::BindProperty(const std::string& property, platform::Component* component) {
    return Bind(VariableBindType::PROPERTY, property, component);
}

bool Variable::BindField(const std::string& field, platform::Component* component) {
    return Bind(VariableBindType::FIELD, field, component);
}

void Variable::UnbindProperty() {
    _boundName.clear();
    _boundComponentName.clear();
    // void has no registered members, so this yields an invalid property and HasGetter turns
    // false. The member's last value is not copied over: reads return to the stored value.
    _boundMember = rttr::type::get<void>().get_property("");
    _boundComponent.Reset();
    Type = VariableType::VALUE;
}

void Variable::RebindProperty(platform::GameObject* target) {
    if (IsBound()) InitializeBinding(target);
}

bool Variable::InitializeBinding(platform::GameObject* target) {
    if (!IsBound()) return false;
    const rttr::type componentClass = rttr::type::get_by_name(_boundComponentName);
    platform::Component* component = nullptr;
    // The stored name may no longer match a registered class, or may match one that is no
    // component. Both cases end in the warning below, as does a null target.
    if (componentClass.is_valid() && componentClass.is_derived_from(rttr::type::get<platform::Component>()) &&
        target != nullptr)
        component = target->GetComponent(componentClass);
    if (component == nullptr) {
        platform::Log::Warning("Cannot find component {} for variable {}", _boundComponentName, _name);
        return false;
    }
    // Our reflection does not tell fields from properties: both are registered members, found
    // by name on the component's own class (which includes what its bases register).
    const rttr::property member = rttr::type::get(*component).get_property(_boundName);
    const std::string& objectName = component->GetGameObject()->GetName();
    if (!member.is_valid()) {
        platform::Log::Warning("Cannot find {} {} on component {}",
                               _boundType == VariableBindType::PROPERTY ? "property" : "field", _boundName,
                               objectName);
        return false;
    }
    // The types must be equal, with no widening: a float variable refuses a double member.
    // VariableOf accepts a live value only when it is exactly its own type, so a looser match here
    // would bind to a member that is never read.
    if (member.get_type() != GetVariableType()) {
        platform::Log::Warning("Cannot bind variable {}: {} {} on component {} is a {}, not a {}", _name,
                               _boundType == VariableBindType::PROPERTY ? "property" : "field", _boundName,
                               objectName, member.get_type().get_name().to_string(),
                               GetVariableTypeShortName());
        return false;
    }
    // Set only once every check has passed, and together, since reading needs both the member and
    // the object it belongs to.
    _boundMember = member;
    _boundComponent = component;
    return true;
}

void Variable::InitializeLookup(platform::GameObject* target) {
    if (!IsLookup()) return;
    // Breadth first, so the match nearest the top wins.
    platform::Transform* found = nullptr;
    if (target != nullptr) {
        // The target itself is tested first, then its children, then theirs. On one level the
        // earlier child wins, as children join the queue in order.
        std::deque<platform::GameObject*> queue{target};
        while (!queue.empty() && found == nullptr) {
            platform::GameObject* o = queue.front();
            queue.pop_front();
            if (o->GetName() == _name) {
                found = o->GetTransform();
                break;
            }
            for (const auto& child : o->Children())
                queue.push_back(child.get());
        }
    }
    if (found == nullptr) {
        platform::Log::Warning("Lookup variable {} wasn't able to find object of same name!", _name);
        // The empty variant stores the type's default, so an object found by an earlier call does
        // not linger after a failed search.
        SetObjectValue(rttr::variant());
        return;
    }
    // A found object of another kind than the variable holds leaves the value none.
    if (!SetObjectValue(rttr::variant(platform::Ref<platform::Transform>(found))))
        SetObjectValue(rttr::variant());
}

// Copies the names but not the live member or component. The copy starts as VALUE even when this
// one is bound or a lookup; whoever wants it bound must set Type and then call InitializeBinding.
void Variable::CopyBindingTo(Variable& other) const {
    other._boundType = _boundType;
    other._boundName = _boundName;
    other._boundComponentName = _boundComponentName;
    other.Type = VariableType::VALUE;
}

} // namespace Vyre
