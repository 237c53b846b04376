/*
 * Gives a variable its typed storage and chooses between that storage and a bound member. Reads
 * and writes try the live member first and fall back to the stored value. The reflected accessors
 * go through the typed ones, so both follow the same path.
 */
#pragma once
// A variable holding values of type T.

#include "vyre/variables/ObjectValues.h"
#include "vyre/variables/Variable.h"

namespace Vyre {

template <typename T> class VariableOf : public Variable {
public:
    VariableOf() = default;
    VariableOf(std::string name, T value) : _value(std::move(value)) { _name = std::move(name); }

    T GetValue() const {
        if (HasGetter()) {
            rttr::variant live = ReadMember();
            if (live.is_type<T>()) return live.get_value<T>();
        }
        return _value;
    }
    // Through the bound member when it can be written; else into the stored value.
    void SetValue(const T& value) {
        // When the member takes the write, the stored value keeps its older content, which is what
        // reads return once the component is destroyed.
        if (HasSetter() && WriteMember(rttr::variant(value))) return;
        _value = value;
    }

    rttr::variant GetObjectValue() const override { return rttr::variant(GetValue()); }
    bool SetObjectValue(const rttr::variant& value) override {
        if (!value.is_valid()) {
            SetValue(T{});
            return true;
        }
        if (value.is_type<T>()) {
            SetValue(value.get_value<T>());
            return true;
        }
        // Only object handles are converted. An int offered to a float variable gives an invalid
        // variant here, so the call returns false and the value stays.
        rttr::variant converted = ObjectValues::Convert(value, rttr::type::get<T>());
        if (!converted.is_type<T>()) return false;
        SetValue(converted.get_value<T>());
        return true;
    }
    rttr::type GetVariableType() const override { return rttr::type::get<T>(); }
    std::shared_ptr<Variable> Clone() const override {
        // Takes the value as it reads now, so a bound variable's copy starts with the member's
        // current value.
        auto copy = std::make_shared<VariableOf<T>>(_name, GetValue());
        CopyBindingTo(*copy);
        return copy;
    }

    T _value{};

    RTTR_ENABLE(Variable)
};

} // namespace Vyre
