#pragma once
// The two callbacks every asynchronous start-up step answers with: exactly one of them, once.

#include <functional>
#include <string>

namespace common {

using CompleteCallback = std::function<void()>;
using FailedCallback = std::function<void(const std::string&)>;

} // namespace common
