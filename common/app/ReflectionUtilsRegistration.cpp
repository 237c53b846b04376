/*
 * Makes the reflection helpers callable by name.
 */
#include "common/app/ReflectionUtils.h"

#include <rttr/registration>

// GetAllTypes and GetTypeByName are bound to GetAllTypeNames and FindTypeName, so callers pass and
// receive strings instead of rttr::type values.
RTTR_REGISTRATION {
    using common::ReflectionUtils;
    rttr::registration::class_<ReflectionUtils>("ReflectionUtils")
        .method("IsConstant", &ReflectionUtils::IsConstant)
        .method("IsReadOnly", &ReflectionUtils::IsReadOnly)
        .method("IsStatic", &ReflectionUtils::IsStatic)
        .method("GetAllTypes", &ReflectionUtils::GetAllTypeNames)
        .method("GetTypeByName", &ReflectionUtils::FindTypeName)
        .method("GetTypeNameWithoutAssembly", &ReflectionUtils::GetTypeNameWithoutAssembly);
}
