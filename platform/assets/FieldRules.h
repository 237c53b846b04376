#pragma once
// What values content may give a field beyond what its type allows: "an enemy count is at least
// 1", "a chance is from 0 to 1". The content reader checks them for every class that has the field,
// wherever it appears (a field of a component, of a data asset, of a record inside a list), and a
// value outside its rule is a content error naming the file, the object, the field and the range.
//
// Rules are declared once per field, in one table per module (the game's is game/ContentRules.cpp),
// so a designer meets the same rule in every file. A rule that no single field can state (a level
// needs a stage in one of its lists) is an object rule, checked once the object's fields are set.
// Rules bind content only: tools that set fields at run time (the automation console) are not held
// to them.

#include "platform/core/Result.h"

#include <cstddef>
#include <functional>
#include <rttr/type>
#include <string>
#include <string_view>

namespace platform {

class FieldRules {
public:
    // Numbers: min <= value (AtLeast), min < value (Above), min <= value <= max (Between).
    static void AtLeast(const rttr::type& owner, std::string_view field, double min);
    static void Above(const rttr::type& owner, std::string_view field, double min);
    static void Between(const rttr::type& owner, std::string_view field, double min, double max);
    template <typename T> static void AtLeast(std::string_view field, double min) {
        AtLeast(rttr::type::get<T>(), field, min);
    }
    template <typename T> static void Above(std::string_view field, double min) {
        Above(rttr::type::get<T>(), field, min);
    }
    template <typename T> static void Between(std::string_view field, double min, double max) {
        Between(rttr::type::get<T>(), field, min, max);
    }

    // Returns an error (field and message; the reader adds file and object) or ok.
    using ObjectRule = std::function<Status(rttr::instance object)>;
    static void Object(const rttr::type& owner, ObjectRule rule);
    template <typename T> static void Object(std::function<Status(const T&)> rule) {
        Object(rttr::type::get<T>(), [rule = std::move(rule)](rttr::instance object) -> Status {
            const T* typed = object.try_convert<T>();
            return typed != nullptr ? rule(*typed) : Status{};
        });
    }

    // What is wrong with `value` just read into `property`, or empty when it keeps the rules.
    static std::string Problem(const rttr::property& property, const rttr::variant& value);
    // The object rules of the object's class and of its bases.
    static Status CheckObject(rttr::instance object);

    // For tests that declare rules of their own types.
    static void Forget(const rttr::type& owner);
};

} // namespace platform
