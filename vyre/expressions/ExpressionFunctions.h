#pragma once
// The functions graph expressions may call, by exact name. Each checks its arguments, then either
// sets the call's result and returns true, or records why not in errorMessage and returns false.
// Add and Random are generic: they compute for the evaluation's target type (`target`), and fail
// in an evaluation without one.

#include <rttr/type>
#include <string>

namespace platform {
class ExpressionCall;
}

namespace Vyre {

class ExpressionFunctions {
public:
    using Function = bool (*)(platform::ExpressionCall& args, const rttr::type& target);

    // The message of the last failing function (empty when it failed without one).
    static inline std::string errorMessage;

    // The function named exactly `name`, or null.
    static Function Find(const std::string& name);

    static bool Vector2(platform::ExpressionCall& args, const rttr::type& target);
    static bool Vector3(platform::ExpressionCall& args, const rttr::type& target);
    static bool Add(platform::ExpressionCall& args, const rttr::type& target);
    static bool Random(platform::ExpressionCall& args, const rttr::type& target);
    static bool RandomF(platform::ExpressionCall& args, const rttr::type& target);
    static bool RandomV2(platform::ExpressionCall& args, const rttr::type& target);
    static bool RandomV3(platform::ExpressionCall& args, const rttr::type& target);
    static bool Magnitude(platform::ExpressionCall& args, const rttr::type& target);
    static bool Normalize(platform::ExpressionCall& args, const rttr::type& target);
    static bool Ceil(platform::ExpressionCall& args, const rttr::type& target);
    static bool Scale(platform::ExpressionCall& args, const rttr::type& target);
    static bool String(platform::ExpressionCall& args, const rttr::type& target);
    static bool FromToRect(platform::ExpressionCall& args, const rttr::type& target);
    static bool GetChildIndex(platform::ExpressionCall& args, const rttr::type& target);
    static bool GetChild(platform::ExpressionCall& args, const rttr::type& target);
    static bool GetParent(platform::ExpressionCall& args, const rttr::type& target);
    static bool GetChildAt(platform::ExpressionCall& args, const rttr::type& target);
    static bool ScreenToLocal(platform::ExpressionCall& args, const rttr::type& target);
};

} // namespace Vyre
