#pragma once
// A configuration snapshot: key to value, where a value is a text (std::string), a list of texts
// (std::vector<std::string>), a list of values (std::vector<rttr::variant>) or, from sources other
// than the spreadsheet, a map of the same shape (Snapshot). Keys are case-sensitive.

#include <rttr/variant.h>
#include <string>
#include <unordered_map>

namespace common {

using Snapshot = std::unordered_map<std::string, rttr::variant>;

} // namespace common
