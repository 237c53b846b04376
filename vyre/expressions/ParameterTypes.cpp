/*
 * Holds the single explicit instantiation of Parameter<T> for each setting type; a type declared
 * extern in ParameterTypes.h but absent here can fail to link.
 */
#include "vyre/expressions/ParameterTypes.h"

namespace Vyre {

template class Parameter<bool>;
template class Parameter<std::int32_t>;
template class Parameter<float>;
template class Parameter<std::string>;
template class Parameter<platform::Color>;
template class Parameter<glm::vec2>;
template class Parameter<glm::vec3>;
template class Parameter<platform::Ref<platform::Transform>>;
template class Parameter<platform::Ref<platform::RectTransform>>;
template class Parameter<platform::Ref<platform::GameObject>>;
template class Parameter<EaseType>;

} // namespace Vyre
