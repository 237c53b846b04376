#pragma once
// The value types node settings come in. Each is instantiated once, registered with reflection
// under "Parameter<name>" and read from content as a fixed value or {"expression": "..."}.
// The easing type joins this list with the tween engine.

#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/math/Color.h"
#include "vyre/expressions/ParameterT.h"
#include "vyre/tween/EaseType.h"

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <string>

namespace Vyre {

using BoolParameter = Parameter<bool>;
using IntParameter = Parameter<std::int32_t>;
using FloatParameter = Parameter<float>;
using StringParameter = Parameter<std::string>;
using ColorParameter = Parameter<platform::Color>;
using Vector2Parameter = Parameter<glm::vec2>;
using Vector3Parameter = Parameter<glm::vec3>;
using TransformParameter = Parameter<platform::Ref<platform::Transform>>;
using RectTransformParameter = Parameter<platform::Ref<platform::RectTransform>>;
using GameObjectParameter = Parameter<platform::Ref<platform::GameObject>>;
using EaseTypeParameter = Parameter<EaseType>;

extern template class Parameter<bool>;
extern template class Parameter<std::int32_t>;
extern template class Parameter<float>;
extern template class Parameter<std::string>;
extern template class Parameter<platform::Color>;
extern template class Parameter<glm::vec2>;
extern template class Parameter<glm::vec3>;
extern template class Parameter<platform::Ref<platform::Transform>>;
extern template class Parameter<platform::Ref<platform::RectTransform>>;
extern template class Parameter<platform::Ref<platform::GameObject>>;
extern template class Parameter<EaseType>;

} // namespace Vyre
