/*
 * Plays a clip by reflection: for each curve it finds the target object and component, reads the
 * bound property into a variant, replaces the value or one channel with the curve's value, and
 * writes it back. A binding that fails at any step is reported through WarnOnce, and the remaining
 * curves still run.
 */
#include "platform/anim/AnimationClip.h"

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/math/Color.h"

#include <fmt/format.h>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace platform {

namespace {

// Both spellings share one index: "z" and "b" give 2. Anything but a single known letter gives -1.
int FieldIndex(const std::string& field) {
    static constexpr const char* XYZW = "xyzw";
    static constexpr const char* RGBA = "rgba";
    if (field.size() != 1) return -1;
    for (int i = 0; i < 4; ++i)
        if (field[0] == XYZW[i] || field[0] == RGBA[i]) return i;
    return -1;
}

// Writes v into `value` (or its component `index`); false for a kind of value a curve cannot drive.
template <typename V> bool SetComponent(rttr::variant& value, int index, float v, int size) {
    // Rejects a channel the vector lacks, such as "z" (2) on a vec2 of size 2.
    if (index < 0 || index >= size) return false;
    // get_value yields a copy, so the changed vector has to be stored back in the variant.
    V vector = value.get_value<V>();
    vector[index] = v;
    value = vector;
    return true;
}

// A negative index means the whole value, which only float and double accept; integers and other
// types return false.
bool Drive(rttr::variant& value, int index, float v) {
    const rttr::type type = value.get_type();
    if (index < 0) {
        if (type == rttr::type::get<float>()) return value = v, true;
        // The cast keeps the variant a double, the type the property expects back.
        if (type == rttr::type::get<double>()) return value = static_cast<double>(v), true;
        return false;
    }
    if (type == rttr::type::get<glm::vec2>()) return SetComponent<glm::vec2>(value, index, v, 2);
    if (type == rttr::type::get<glm::vec3>()) return SetComponent<glm::vec3>(value, index, v, 3);
    if (type == rttr::type::get<glm::vec4>()) return SetComponent<glm::vec4>(value, index, v, 4);
    if (type == rttr::type::get<Color>()) {
        Color c = value.get_value<Color>();
        // The index is 0 to 3 here, since FieldIndex gives nothing higher and negatives returned
        // above.
        float* channels[] = {&c.r, &c.g, &c.b, &c.a};
        *channels[index] = v;
        value = c;
        return true;
    }
    return false;
}

} // namespace

void AnimationClip::SampleAnimation(GameObject* root, float time) const {
    if (root == nullptr) return;
    for (std::size_t i = 0; i < curves.size(); ++i) {
        const AnimationClipCurve& binding = curves[i];
        GameObject* target = binding.path.empty() ? root : root->FindChild(binding.path);
        Component* component = target != nullptr ? target->GetComponent(binding.component) : nullptr;
        if (component == nullptr) {
            WarnOnce(i, root,
                     fmt::format("{0}: {1} has no {2}{3}{4} to animate", AssetPath(), root->Path(),
                                 binding.path, binding.path.empty() ? "" : "/", binding.component));
            continue;
        }
        // Looks up the type of the actual object, not the Component base, so properties of the
        // derived class are found.
        const rttr::property property = rttr::type::get(*component).get_property(binding.property);
        // The current value is read first so that untouched channels survive: driving "y" to 40 on
        // (10, 5) writes (10, 40).
        rttr::variant value =
            property.is_valid() ? property.get_value(rttr::instance(component)) : rttr::variant();
        // The order matters: Drive must not see an invalid variant, and nothing is written unless
        // Drive succeeded.
        if (!value.is_valid() ||
            !Drive(value, binding.field.empty() ? -1 : FieldIndex(binding.field),
                   binding.curve.Evaluate(time)) ||
            !property.set_value(rttr::instance(component), value))
            WarnOnce(i, root,
                     fmt::format("{0}: {1}.{2}{3}{4} cannot be driven by a curve", AssetPath(),
                                 binding.component, binding.property, binding.field.empty() ? "" : ".",
                                 binding.field));
    }
}

void AnimationClip::WarnOnce(std::size_t binding, const GameObject* root, const std::string& text) const {
    const auto key = std::make_pair(binding, root->GetInstanceId());
    for (const auto& seen : warned)
        if (seen == key) return;
    warned.push_back(key);
    // The text is passed as an argument, so braces in a path or name are not taken for format
    // fields.
    Log::Warning("{0}", text);
}

} // namespace platform
