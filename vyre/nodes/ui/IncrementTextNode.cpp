/*
 * Reads a label's text as a whole number, adds the increment and writes the result back, grouped
 * with dots if the model says so. The flow continues only after a successful write.
 */
#include "vyre/nodes/ui/IncrementTextNode.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Text.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <string>

namespace Vyre {
namespace {

// The whole text must be consumed: "12a" stops at 'a' and fails, as do an empty text and a number
// beyond 32 bits.
bool ParseInt32(const std::string& text, std::int32_t& value) {
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && at == end && !text.empty();
}

// Groups are cut from the right on the digits alone: -1234567 becomes "1234.567", then
// "1.234.567", and gets its minus last. The 64-bit argument lets the lowest 32-bit value be
// negated without overflow.
std::string Format(std::int64_t value, bool dots) {
    std::string digits = std::to_string(value < 0 ? -value : value);
    if (dots)
        for (std::size_t p = digits.size(); p > 3;) {
            p -= 3;
            digits.insert(p, ".");
        }
    return value < 0 ? "-" + digits : digits;
}

} // namespace

void IncrementTextNode::ExecuteOnTarget(platform::Transform* target, NodeFlowData& flowData) {
    IncrementTextNodeModel& model = Model();
    auto* label = target->GetGameObject()->GetComponent<platform::Text>();
    if (CheckException(label, "Target doesn't contain UiLabel component")) return;
    std::string text = label->GetText();
    if (model.useDotFormating) std::erase(text, '.');
    std::int32_t value = 0;
    const bool parsed = ParseInt32(text, value);
    // Widening comes before the addition, so 2147483647 + 1 gives 2147483648 and is rejected below
    // instead of overflowing.
    const std::int64_t sum = static_cast<std::int64_t>(value) + model.increment;
    if (!parsed || sum < std::numeric_limits<std::int32_t>::min() ||
        sum > std::numeric_limits<std::int32_t>::max()) {
        platform::Log::Warning("Not a valid Int value in target text");
        return;
    }
    label->SetText(Format(sum, model.useDotFormating));
    OnExecuteOutput(0, flowData);
    OnExecuteEnd();
}

} // namespace Vyre
