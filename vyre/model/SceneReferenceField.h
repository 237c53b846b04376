#pragma once
// A node setting that names a scene object by reference id (an entry of the controller's
// reference table) is a text field registered with SceneReferenceField::Tag(). Expressions that
// read such a setting of another node ("$Node.targetReference") get the object it names, looked
// up through the graph's controller, not the id.

#include <rttr/registration>
#include <rttr/type>
#include <string>

namespace Vyre {

class SceneReferenceField {
public:
    static constexpr const char* KEY = "SceneReference";
    static auto Tag() { return rttr::metadata(std::string(KEY), true); }
    static bool Is(const rttr::property& property) {
        return property.is_valid() && property.get_metadata(std::string(KEY)).is_valid();
    }
};

} // namespace Vyre
