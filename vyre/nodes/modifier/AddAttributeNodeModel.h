#pragma once

#include "vyre/model/NodeModelBase.h"

#include <rttr/type>
#include <string>

namespace Vyre {

class AddAttributeNodeModel : public NodeModelBase {
public:
    std::string attributeName;
    // Written by the name of a variable type ("int", "float", "Vector2", "Transform"...).
    rttr::type attributeType = rttr::type::get<int>();
    std::string expression;

    const std::string& GetAttributeTypeName() const;
    void SetAttributeTypeName(const std::string& name);

    RTTR_ENABLE(NodeModelBase)
};

} // namespace Vyre
