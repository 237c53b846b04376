#pragma once
// Base of the framework's plain data objects: `app` reaches the scene singleton T (the
// application controller) without each object looking it up.

#include "common/app/SingletonComponent.h"
#include "common/app/TemplateTypeTraits.h"

#include <rttr/type>

namespace common {

template <typename T> class Injectable {
public:
    virtual ~Injectable() = default;

    T* app() const { return SingletonComponent<T>::instance(); }

    RTTR_ENABLE()
};

} // namespace common
