#pragma once
// A set of uniquely named variables: a graph's own, or the global set. The list is the truth
// (order, serialization); the name map is rebuilt from it.

#include "vyre/variables/Variable.h"
#include "vyre/variables/VariableOf.h"

#include <memory>
#include <rttr/type>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace platform {
class GameObject;
}

namespace Vyre {

class VyreVariables {
public:
    VyreVariables() = default;
    // A copy holds clones of the variables, of the same kinds but not bound until initialized; a
    // move keeps them as they are.
    VyreVariables(const VyreVariables& other);
    VyreVariables& operator=(const VyreVariables& other);
    VyreVariables(VyreVariables&& other) noexcept : _variables(std::move(other._variables)) {
        other.InvalidateLookup();
    }
    VyreVariables& operator=(VyreVariables&& other) noexcept {
        _variables = std::move(other._variables);
        InvalidateLookup();
        other.InvalidateLookup();
        return *this;
    }

    std::size_t Count() const { return _variables.size(); }
    // Bindings first (every variable in order), then lookups.
    void Initialize(platform::GameObject* target);

    bool HasVariable(std::string_view name) const { return GetVariable(name) != nullptr; }
    Variable* GetVariable(std::string_view name) const;
    // Null when absent or of another type.
    template <typename T> VariableOf<T>* GetVariable(std::string_view name) const {
        return dynamic_cast<VariableOf<T>*>(GetVariable(name));
    }
    template <typename T> VariableOf<T>* AddVariable(const std::string& name, T value) {
        if (HasVariable(name)) return nullptr;
        auto made = std::make_shared<VariableOf<T>>(name, std::move(value));
        auto* raw = made.get();
        _variables.push_back(std::move(made));
        InvalidateLookup();
        return raw;
    }
    // `type` is one of the registered variable types (VariableTypes.h); `value` of that type or
    // empty for its default. Null when the name is taken or the type is not a variable type.
    Variable* AddVariableByType(const rttr::type& type, const std::string& name, const rttr::variant& value);
    // Appends a variable made elsewhere under a unique form of its name.
    Variable* PasteVariable(std::shared_ptr<Variable> variable, platform::GameObject* target);
    void RemoveVariable(std::string_view name);
    // The variable named oldName gets the unique form of newName; false (nothing changed) when no
    // variable has oldName.
    bool RenameVariable(std::string_view oldName, const std::string& newName);
    std::string GetUniqueName(const std::string& name) const;
    void ClearVariables();
    void InvalidateLookup();

    const std::vector<std::shared_ptr<Variable>>& Variables() const { return _variables; }
    std::vector<std::shared_ptr<Variable>>& MutableVariables() { return _variables; }
    std::vector<std::shared_ptr<Variable>>::const_iterator begin() const { return _variables.begin(); }
    std::vector<std::shared_ptr<Variable>>::const_iterator end() const { return _variables.end(); }

    RTTR_ENABLE()

private:
    void SetVariables(const std::vector<std::shared_ptr<Variable>>& list);
    friend struct VyreVariablesAccess;

    mutable std::unordered_map<std::string, Variable*> _lookupDictionary;
    mutable bool _lookupValid = false;
    std::vector<std::shared_ptr<Variable>> _variables;

public:
    // The serialized list (reflection reads and writes it by this name).
    const std::vector<std::shared_ptr<Variable>>& GetVariablesList() const { return _variables; }
    void SetVariablesList(const std::vector<std::shared_ptr<Variable>>& list) { SetVariables(list); }
};

} // namespace Vyre
