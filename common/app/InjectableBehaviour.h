#pragma once
// The component form of Injectable<T>: `app` is the scene singleton T.

#include "common/app/SingletonComponent.h"
#include "common/app/TemplateTypeTraits.h"

#include "platform/core/Component.h"

namespace common {

template <typename T> class InjectableBehaviour : public platform::Component {
public:
    T* app() const { return SingletonComponent<T>::instance(); }

    RTTR_ENABLE(platform::Component)
};

} // namespace common
