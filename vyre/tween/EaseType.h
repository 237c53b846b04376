#pragma once
// The easing curves a graph can name, numbered as stored graphs number them: the platform's curves
// (platform/math/Easing.h) under the name graphs use, so both tween services share one table.

#include "platform/math/Easing.h"

namespace Vyre {

using EaseType = platform::Ease;

inline platform::Ease ToPlatformEase(EaseType type) {
    return type;
}

} // namespace Vyre
