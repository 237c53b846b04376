#pragma once
// The value types a variable can hold, and making a variable of one chosen at run time. Each is
// registered with reflection as "Variable<" + short name + ">", the name content and bytes use.

#include "vyre/variables/Variable.h"

#include <memory>
#include <rttr/type>
#include <string>

namespace Vyre {

class VariableTypes {
public:
    // Null when `type` is not a variable type.
    static std::shared_ptr<Variable> Make(const rttr::type& type, const std::string& name);
    static bool IsVariableType(const rttr::type& type);
    // "int", "float", "string", "Vector2", "Transform"...: the name messages and content use; a
    // type that is not a variable type by its reflected name.
    static std::string ShortName(const rttr::type& type);
    // Void for a name that is no variable type.
    static rttr::type ByShortName(const std::string& name);
};

} // namespace Vyre
