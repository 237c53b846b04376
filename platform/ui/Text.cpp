#include "platform/ui/Text.h"

namespace platform {

void Text::SetText(const std::string& value) {
    // Assigning an equal string would still touch the buffer; counters updated every frame
    // usually write the same value.
    if (text != value) text = value;
}

} // namespace platform
