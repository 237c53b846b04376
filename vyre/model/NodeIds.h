#pragma once
// The text rules behind unique node ids and variable names.

#include <string>
#include <string_view>

namespace Vyre {

class NodeIds {
public:
    // `text` with its trailing decimal digits counted up by one, as text, however many digits
    // there are ("Fade9" gives "Fade10", "Fade99999999999" gives "Fade100000000000"); a text
    // without trailing digits gets `whenNone` appended.
    static std::string Next(std::string_view text, std::string_view whenNone);
};

} // namespace Vyre
