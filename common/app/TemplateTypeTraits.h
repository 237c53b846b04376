#pragma once
// Reflection describes a class template's arguments by reflecting them too. The framework's
// bases take the application controller as argument while the controller derives from one of
// them, so that description would recurse into the type being registered. These bases are
// therefore reflected as plain classes, without their arguments.

#include <rttr/type>
#include <vector>

namespace common {
template <typename T> class SingletonComponent;
template <typename T> class Injectable;
template <typename T> class InjectableBehaviour;
template <typename T> class SequenceRunner;
} // namespace common

namespace rttr::detail {

template <typename T> struct template_type_trait<common::SingletonComponent<T>> : std::false_type {
    static std::vector<::rttr::type> get_template_arguments() { return {}; }
};
template <typename T> struct template_type_trait<common::Injectable<T>> : std::false_type {
    static std::vector<::rttr::type> get_template_arguments() { return {}; }
};
template <typename T> struct template_type_trait<common::InjectableBehaviour<T>> : std::false_type {
    static std::vector<::rttr::type> get_template_arguments() { return {}; }
};
template <typename T> struct template_type_trait<common::SequenceRunner<T>> : std::false_type {
    static std::vector<::rttr::type> get_template_arguments() { return {}; }
};

} // namespace rttr::detail
