#include "vyre/model/NodeIds.h"

#include <cstddef>

namespace Vyre {

std::string NodeIds::Next(std::string_view text, std::string_view whenNone) {
    std::size_t digits = text.size();
    while (digits > 0 && text[digits - 1] >= '0' && text[digits - 1] <= '9')
        --digits;
    std::string out(text);
    if (digits == text.size()) return out + std::string(whenNone);
    // Add one to the digit run in place, carrying leftwards; a carry out of the first digit
    // becomes a new leading 1.
    std::size_t i = out.size();
    while (i > digits) {
        --i;
        if (out[i] == '9') {
            out[i] = '0';
            continue;
        }
        ++out[i];
        return out;
    }
    out.insert(out.begin() + static_cast<std::ptrdiff_t>(digits), '1');
    return out;
}

} // namespace Vyre
