#pragma once
// The options of one tween of the option-table tween service, as key/value pairs:
//
//   TweenService::MoveTo(hand, {{"x", 120.0f}, {"y", 300.0f}, {"time", 2.5f},
//                              {"easetype", Ease::QUAD_INOUT}, {"looptype", LoopType::LOOP}});
//
// A table is read once, when the tween starts; the service says which keys it knows and what
// each must hold (TweenService.h). Callbacks are operation names (called through reflection on
// the components of the tweened object, or of the object given as "...target") or callables.

#include "platform/core/Ref.h"
#include "platform/math/Easing.h"

#include <cstdint>
#include <functional>
#include <glm/vec3.hpp>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace platform {

class GameObject;

// How a tween goes on after reaching its end: it stops (NONE), starts again from its beginning
// (LOOP), or runs back to its beginning and forth again (PING_PONG). Looping tweens run until
// they are stopped.
enum class LoopType : std::int32_t { NONE = 0, LOOP = 1, PING_PONG = 2 };

using OptionValue = std::variant<float, bool, std::string, glm::vec3, Ease, LoopType, GameObject*,
                                 std::function<void()>, std::function<void(float)>>;

class OptionTable {
public:
    OptionTable() = default;
    OptionTable(std::initializer_list<std::pair<std::string, OptionValue>> entries);

    // Replaces the value of a key already present.
    OptionTable& Set(std::string key, OptionValue value);
    const OptionValue* Find(std::string_view key) const;
    bool Has(std::string_view key) const { return Find(key) != nullptr; }
    const std::vector<std::pair<std::string, OptionValue>>& Entries() const { return entries; }

private:
    std::vector<std::pair<std::string, OptionValue>> entries;
};

} // namespace platform
