#pragma once
// The classes the object-graph serializer may make behind a std::shared_ptr. Reading a shared object
// names its class in the input; only classes registered here (and derived from the field's declared
// class) are ever made, so input cannot make the reader create anything else.
//
// Register each concrete class once, beside its reflection:
//   RTTR_REGISTRATION { rttr::registration::class_<FadeNode>("FadeNode")...; RegisterShared<FadeNode>(); }
// The class needs RTTR_ENABLE(Base) so that its bases are known; its bases are registered with it
// (a field may declare any of them), and an abstract class registers only as a base.

#include <memory>
#include <rttr/type>
#include <shared_mutex>
#include <type_traits>
#include <unordered_map>

namespace platform {

class SharedClasses {
public:
    struct Entry {
        // A new default object, as std::shared_ptr<class>; null for abstract classes.
        rttr::variant (*make)() = nullptr;
    };

    static void Register(const rttr::type& type, Entry entry);
    // Lets a std::shared_ptr<type> field be emptied. Kept apart from Register: a base is not made.
    static void RegisterHolder(const rttr::type& holderType, rttr::variant (*empty)());

    // Null when the class was never registered.
    static const Entry* Find(const rttr::type& type);
    // An empty std::shared_ptr of holderType, or an invalid variant when none is registered.
    static rttr::variant EmptyHolder(const rttr::type& holderType);

private:
    struct Table {
        std::shared_mutex mutex;
        std::unordered_map<rttr::type, Entry> classes;
        std::unordered_map<rttr::type, rttr::variant (*)()> holders;
    };
    static Table& Classes();
};

namespace detail {
template <typename T> void RegisterSharedHolders();

template <typename... Bases> void RegisterSharedBases(rttr::detail::type_list<Bases...>) {
    (RegisterSharedHolders<Bases>(), ...);
}

template <typename T> void RegisterSharedHolders() {
    SharedClasses::RegisterHolder(rttr::type::get<std::shared_ptr<T>>(),
                                  []() { return rttr::variant(std::shared_ptr<T>()); });
    RegisterSharedBases(typename T::base_class_list{});
}
} // namespace detail

template <typename T> void RegisterShared() {
    static_assert(std::is_class_v<T>, "RegisterShared takes a class");
    SharedClasses::Entry entry;
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
        entry.make = []() { return rttr::variant(std::make_shared<T>()); };
    }
    SharedClasses::Register(rttr::type::get<T>(), entry);
    detail::RegisterSharedHolders<T>();
    // A std::shared_ptr<T> read from input is stored in fields that declare one of T's bases.
    rttr::type::register_wrapper_converter_for_base_classes<std::shared_ptr<T>>();
}

} // namespace platform
