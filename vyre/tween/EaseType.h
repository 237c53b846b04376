#pragma once
// The easing curves a graph can name, numbered as stored graphs number them. The values are those
// of the platform's curves (platform/math/Easing.h), which compute them.

#include "platform/math/Easing.h"

#include <cstdint>

namespace Vyre {

enum class EaseType : std::int32_t {
    LINEAR = 0,
    CUBIC_IN = 1,
    CUBIC_OUT = 2,
    CUBIC_INOUT = 3,
    QUAD_IN = 4,
    QUAD_OUT = 5,
    QUAD_INOUT = 6,
    QUART_IN = 7,
    QUART_OUT = 8,
    QUART_INOUT = 9,
    QUINT_IN = 10,
    QUINT_OUT = 11,
    QUINT_INOUT = 12,
    EXPO_IN = 13,
    EXPO_OUT = 14,
    EXPO_INOUT = 15,
    SINE_IN = 16,
    SINE_OUT = 17,
    SINE_INOUT = 18,
    BACK_IN = 19,
    BACK_OUT = 20,
    BACK_INOUT = 21,
    BOUNCE_IN = 22,
    BOUNCE_OUT = 23,
    BOUNCE_INOUT = 24,
};

inline platform::Ease ToPlatformEase(EaseType type) {
    return static_cast<platform::Ease>(type);
}

} // namespace Vyre
