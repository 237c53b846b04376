#pragma once
// A component that provides the global variable set: while it is the core's global set, every
// graph's expressions and global variable writes reach it.

#include "vyre/variables/VyreVariables.h"

#include "platform/core/Component.h"

namespace Vyre {

class VyreGlobalVariables : public platform::Component {
public:
    VyreVariables& variables() { return _variables; }

    RTTR_ENABLE(platform::Component)

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    friend struct VyreGlobalVariablesAccess;
    VyreVariables _variables;

public:
    // The set as reflection and content read and write it.
    const std::vector<std::shared_ptr<Variable>>& GetVariablesList() const { return _variables.Variables(); }
    void SetVariablesList(const std::vector<std::shared_ptr<Variable>>& list) {
        _variables.SetVariablesList(list);
    }
};

} // namespace Vyre
