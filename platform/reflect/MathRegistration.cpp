// Registers the maths value types with reflection, so that fields of these types show the names content
// authors know ("Vector3", not the library's template spelling) and their components can be reached
// by path. How they read from JSON is up to JsonValue, not to these properties.

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <rttr/registration>

RTTR_REGISTRATION {
    using namespace rttr;

    registration::class_<glm::vec2>("Vector2")
        .constructor<>()(policy::ctor::as_object)
        .property("x", &glm::vec2::x)
        .property("y", &glm::vec2::y);
    registration::class_<glm::vec3>("Vector3")
        .constructor<>()(policy::ctor::as_object)
        .property("x", &glm::vec3::x)
        .property("y", &glm::vec3::y)
        .property("z", &glm::vec3::z);
    registration::class_<glm::vec4>("Vector4")
        .constructor<>()(policy::ctor::as_object)
        .property("x", &glm::vec4::x)
        .property("y", &glm::vec4::y)
        .property("z", &glm::vec4::z)
        .property("w", &glm::vec4::w);
    registration::class_<glm::ivec2>("Vector2Int")
        .constructor<>()(policy::ctor::as_object)
        .property("x", &glm::ivec2::x)
        .property("y", &glm::ivec2::y);
    // No constructor: a value-initialised quaternion is all zeros, which is no rotation at all.
    registration::class_<glm::quat>("Quaternion")
        .property("x", &glm::quat::x)
        .property("y", &glm::quat::y)
        .property("z", &glm::quat::z)
        .property("w", &glm::quat::w);
}
