#pragma once

#include "vyre/model/NodeModelBase.h"

#include <rttr/type>

namespace Vyre {

class SetVariableNodeModel : public NodeModelBase {
public:
    std::string variableName;
    // Written by the name of a variable type ("int", "float", "Vector2", "Transform"...).
    rttr::type variableType = rttr::type::get<int>();
    std::string expression;
    bool enableCreate = false;
    bool isGlobal = false;

    // The type by the name content uses, and back.
    const std::string& GetVariableTypeName() const;
    void SetVariableTypeName(const std::string& name);

    RTTR_ENABLE(NodeModelBase)
};

} // namespace Vyre
