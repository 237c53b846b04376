#pragma once
// Questions about reflected types and their members, for tools and the console: the application
// itself does not need them.

#include <rttr/type>
#include <string>
#include <vector>

namespace common {

class ReflectionUtils {
public:
    // A field that cannot be assigned and belongs to the class rather than to an object.
    static bool IsConstant(const rttr::property& field);
    static bool IsReadOnly(const rttr::property& field);
    static bool IsStatic(const rttr::property& property);
    // Every registered class assignable to `type` that objects can be made of (a constructor is
    // registered), the type itself included.
    static std::vector<rttr::type> GetAllTypes(const rttr::type& type);
    // The class of that name; else, for a qualified name ("game::Spawner"), the class named by the
    // text after the last qualifier; else an invalid type.
    static rttr::type GetTypeByName(const std::string& name);
    // The same by class name, as the console asks: names in, names out (empty: no such class).
    static std::vector<std::string> GetAllTypeNames(const std::string& typeName);
    static std::string FindTypeName(const std::string& name);
    // The text after the last "." or "::".
    static std::string GetTypeNameWithoutAssembly(const std::string& name);
};

} // namespace common
