/*
 * Keeps an ordered list of variables and finds them by name through a dictionary built on demand.
 * The dictionary holds raw pointers into the list, so each method that changes the list or a name
 * drops it, and the next GetVariable rebuilds it. Copying a set clones its variables, and
 * Initialize must then resolve their bindings and lookups against an object.
 */
#include "vyre/variables/VyreVariables.h"

#include "vyre/model/NodeIds.h"
#include "vyre/variables/VariableTypes.h"

#include <algorithm>

namespace Vyre {

VyreVariables::VyreVariables(const VyreVariables& other) {
    // Reflection copies the set whenever it reads or writes it as a field: the copy must still
    // say which variables are bound or lookups, so it binds again when initialized.
    for (const auto& v : other._variables)
        if (v != nullptr) {
            _variables.push_back(v->Clone());
            // Clone returns a VALUE variable, so the original kind is put back here. Until
            // Initialize runs, the copy has no live member and reads the value it was cloned with.
            _variables.back()->Type = v->Type;
        }
}

VyreVariables& VyreVariables::operator=(const VyreVariables& other) {
    if (this == &other) return *this;
    VyreVariables copy(other);
    _variables = std::move(copy._variables);
    InvalidateLookup();
    return *this;
}

// Both passes visit every variable, and each call returns at once for the wrong kind. A binding
// that fails does not stop the others.
void VyreVariables::Initialize(platform::GameObject* target) {
    for (const auto& v : _variables)
        if (v != nullptr) v->InitializeBinding(target);
    for (const auto& v : _variables)
        if (v != nullptr) v->InitializeLookup(target);
}

Variable* VyreVariables::GetVariable(std::string_view name) const {
    if (!_lookupValid) {
        _lookupDictionary.clear();
        // With duplicate names emplace keeps the first, so the earlier variable in the list is the
        // one found. A direct Variable::Rename does not drop this dictionary; names in a set
        // should change through RenameVariable.
        for (const auto& v : _variables)
            if (v != nullptr) _lookupDictionary.emplace(v->Name(), v.get());
        _lookupValid = true;
    }
    auto it = _lookupDictionary.find(std::string(name));
    return it != _lookupDictionary.end() ? it->second : nullptr;
}

Variable* VyreVariables::AddVariableByType(const rttr::type& type, const std::string& name,
                                           const rttr::variant& value) {
    if (HasVariable(name)) return nullptr;
    std::shared_ptr<Variable> made = VariableTypes::Make(type, name);
    if (made == nullptr) return nullptr;
    // The value is tried before the variable joins the list, so a refused value leaves the set as
    // it was.
    if (value.is_valid() && !made->SetObjectValue(value)) return nullptr;
    Variable* raw = made.get();
    _variables.push_back(std::move(made));
    InvalidateLookup();
    return raw;
}

// Takes in the given variable itself, not a clone. It is renamed while still outside the set, so
// its own name does not count as taken. It stays in the set even if its binding fails.
Variable* VyreVariables::PasteVariable(std::shared_ptr<Variable> variable, platform::GameObject* target) {
    if (variable == nullptr) return nullptr;
    variable->Rename(GetUniqueName(variable->Name()));
    Variable* raw = variable.get();
    _variables.push_back(std::move(variable));
    if (target != nullptr) raw->InitializeBinding(target);
    InvalidateLookup();
    return raw;
}

void VyreVariables::RemoveVariable(std::string_view name) {
    std::erase_if(_variables, [&](const auto& v) { return v != nullptr && v->Name() == name; });
    InvalidateLookup();
}

bool VyreVariables::RenameVariable(std::string_view oldName, const std::string& newName) {
    Variable* variable = GetVariable(oldName);
    if (variable == nullptr) return false;
    // Without this, GetUniqueName would find the variable's own name taken and give it a different
    // one.
    if (variable->Name() == newName) return true;
    // A taken name still returns true but ends up altered, so callers that need the final name
    // must read it back from the variable.
    variable->Rename(GetUniqueName(newName));
    InvalidateLookup();
    return true;
}

// A free name comes back unchanged; otherwise it is stepped on from the last attempt until nothing
// in the set uses it.
std::string VyreVariables::GetUniqueName(const std::string& name) const {
    std::string unique = name;
    while (HasVariable(unique))
        unique = NodeIds::Next(unique, "1");
    return unique;
}

void VyreVariables::ClearVariables() {
    _variables.clear();
    InvalidateLookup();
}

void VyreVariables::InvalidateLookup() {
    _lookupValid = false;
    _lookupDictionary.clear();
}

// Shares the variables with the caller's list, unlike copying a set: a change made through either
// is seen by both.
void VyreVariables::SetVariables(const std::vector<std::shared_ptr<Variable>>& list) {
    _variables = list;
    InvalidateLookup();
}

} // namespace Vyre
