#pragma once
// A resolver over a table of names, for tests of the front end. A name that is not in the table
// fails the way the graph's resolver does; "$<id>" names read the expression setting registered
// under that id, through a nested evaluation, like a node reference.

#include "vyre/expressions/IParameterResolver.h"
#include "vyre/expressions/ParameterTypes.h"

#include <map>
#include <string>

namespace Vyre::test {

class FakeResolver final : public IParameterResolver {
public:
    std::map<std::string, rttr::variant> values;
    std::map<std::string, FloatParameter*> settings;
    int resolves = 0;

    rttr::variant Resolve(const std::string& name, const NodeFlowData* collection) override {
        ++resolves;
        hasErrorInResolving = false;
        if (const auto setting = settings.find(name); setting != settings.end())
            return setting->second->GetValue(this, collection);
        if (const auto found = values.find(name); found != values.end()) return found->second;
        hasErrorInResolving = true;
        errorMessage = "Variable " + name + " not found.";
        return {};
    }
};

} // namespace Vyre::test
