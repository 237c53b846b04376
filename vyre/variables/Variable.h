#pragma once
// A named, typed value of a graph or of the global set. A variable holds its value, or is bound to
// a field or property of a component on the controller's object (reads and writes then go to that
// member, live), or is a lookup variable filled with the object of its own name found in the
// controller's hierarchy. VariableOf<T> holds values of one type; this base is what sets, the
// resolver and nodes see.

#include "vyre/variables/VariableType.h"

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <memory>
#include <rttr/type>
#include <string>

namespace platform {
class GameObject;
}

namespace Vyre {

class Variable {
public:
    virtual ~Variable() = default;

    const std::string& Name() const { return _name; }
    void Rename(std::string newName) { _name = std::move(newName); }
    bool IsBound() const { return Type == VariableType::BOUND; }
    bool IsLookup() const { return Type == VariableType::LOOKUP; }
    void SetAsLookup(bool lookup) { Type = lookup ? VariableType::LOOKUP : VariableType::VALUE; }

    // The value as a reflected variant (through the bound member when there is one).
    virtual rttr::variant GetObjectValue() const = 0;
    // False, changing nothing, when `value` is not of the variable's type (or a handle to a class
    // derived from the one the variable holds); an empty variant stores the default.
    virtual bool SetObjectValue(const rttr::variant& value) = 0;
    virtual rttr::type GetVariableType() const = 0;
    // "int", "float", "Vector2", "Transform"... (see VariableTypes).
    std::string GetVariableTypeShortName() const;
    virtual std::shared_ptr<Variable> Clone() const = 0;

    // Binds to a member of `component` by name and initializes the binding against its object.
    bool BindProperty(const std::string& property, platform::Component* component);
    bool BindField(const std::string& field, platform::Component* component);
    void UnbindProperty();
    void RebindProperty(platform::GameObject* target);
    // Looks up the component and member named in the binding on `target`; warns and returns false
    // when either is missing (or the member's type is not the variable's).
    bool InitializeBinding(platform::GameObject* target);
    void InitializeLookup(platform::GameObject* target);

    VariableType Type = VariableType::VALUE;
    std::string _name;
    VariableBindType _boundType = VariableBindType::PROPERTY;
    std::string _boundName;
    std::string _boundComponentName;

    RTTR_ENABLE()

protected:
    // The live member, when bound and the component still exists.
    bool HasGetter() const { return _boundMember.is_valid() && _boundComponent; }
    bool HasSetter() const { return HasGetter() && !_boundMember.is_readonly(); }
    rttr::variant ReadMember() const { return _boundMember.get_value(rttr::instance(_boundComponent.Get())); }
    bool WriteMember(const rttr::variant& value) const {
        return _boundMember.set_value(rttr::instance(_boundComponent.Get()), value);
    }
    void CopyBindingTo(Variable& other) const;

private:
    bool Bind(VariableBindType kind, const std::string& member, platform::Component* component);

    rttr::property _boundMember = rttr::type::get<void>().get_property("");
    platform::Ref<platform::Component> _boundComponent;
};

} // namespace Vyre
