#pragma once
// Base of configuration data objects: a class derives from it, registers its public fields with
// reflection (read-only properties are not fields and are left alone), and receives every snapshot value
// whose key equals a field's name. The field names are the contract between the spreadsheet (or the data back
// end) and the game.
//
// Binding converts text to the field's type: integers and floating-point numbers in the invariant
// format ("2.5", never "2,5"), booleans as true/false/1/0 in any case, enumerations by member name.
// A list value fills a list field element by element; a single value fills a list field with one
// element; a map value fills a dictionary field (text keys). Elements that are records are made
// from maps holding every one of their fields.

#include "common/app/Injectable.h"
#include "common/remoteconfig/Snapshot.h"
#include "platform/core/Result.h"

#include <map>
#include <rttr/type>
#include <string>
#include <vector>

namespace common {

class AppController;

class AbstractData : public Injectable<AppController> {
public:
    // Writes the snapshot values into the fields of the same name. A value that does not fit its
    // field logs an error naming both types; that field keeps its value and the others are bound.
    void BindFromSnapshot(const Snapshot& snapshot);
    // Every registered field by name, with its current value.
    Snapshot GetSnapshot() const;
    // How the object names itself in bind errors: its class name.
    std::string ToString() const;

    // The conversions binding is made of, for a target type given at run time. `prototype` is the
    // value a record starts from (its defaults), when the caller has one.
    static platform::Result<rttr::variant> CastObject(const rttr::variant& value, const rttr::type& target,
                                                      const rttr::variant* prototype = nullptr);
    // `container` (a list or dictionary value, e.g. the field's current one) refilled from items.
    static platform::Result<rttr::variant> CastSequence(const std::vector<rttr::variant>& items,
                                                        rttr::variant container);
    static platform::Result<rttr::variant> CastAssociative(const Snapshot& map, rttr::variant container);

    template <typename T> static platform::Result<T> CastObject(const rttr::variant& value) {
        platform::Result<rttr::variant> cast = CastObject(value, rttr::type::get<T>());
        if (!cast) return cast.GetError();
        return cast.Value().template get_value<T>();
    }
    template <typename T>
    static platform::Result<std::vector<T>> CastList(const std::vector<rttr::variant>& items) {
        platform::Result<rttr::variant> cast = CastSequence(items, rttr::variant(std::vector<T>{}));
        if (!cast) return cast.GetError();
        return cast.Value().template get_value<std::vector<T>>();
    }
    // Arrays and lists are both std::vector here; the two names keep the callers' intent readable.
    template <typename T>
    static platform::Result<std::vector<T>> CastArray(const std::vector<rttr::variant>& items) {
        return CastList<T>(items);
    }
    template <typename T>
    static platform::Result<std::map<std::string, T>> CastDictionary(const Snapshot& map) {
        platform::Result<rttr::variant> cast =
            CastAssociative(map, rttr::variant(std::map<std::string, T>{}));
        if (!cast) return cast.GetError();
        return cast.Value().template get_value<std::map<std::string, T>>();
    }

    // The items of a list value (a list of texts, of values, or any list field's value); false
    // when `value` is no list.
    static bool ListItems(const rttr::variant& value, std::vector<rttr::variant>& items);
    // The entries of a map value (a Snapshot, or any dictionary with text keys); false when
    // `value` is no map.
    static bool MapItems(const rttr::variant& value, Snapshot& map);

    RTTR_ENABLE(Injectable<AppController>)
};

} // namespace common
