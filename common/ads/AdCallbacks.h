#pragma once
// The callbacks of an ad request: success takes nothing, failure takes the error text.

#include <functional>
#include <string>

namespace common {

using AdAction = std::function<void()>;
using AdErrorAction = std::function<void(const std::string&)>;

} // namespace common
