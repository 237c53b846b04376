#pragma once
// The graph runtime's front end to the platform's expressions: parses each distinct text once for
// the whole process, answers names through a parameter resolver and calls through the function
// catalogue, keeps the error state of the last evaluation, and converts results to the type the
// caller asked for.
//
// Typed conversion: none gives T's default; a T (or, for object handles, a derived object) is
// returned as it is; a number whose type T widens into (an int32 parameter takes int64 and double,
// a float parameter double, see NumericWidening) is converted, floats to integers rounding half to
// even, and one outside T's range fails the evaluation; anything else logs "Invalid expression
// casting <result type> and <T>" and gives T's default without an error.

#include "platform/expr/ExpressionValue.h"
#include "vyre/expressions/IParameterResolver.h"

#include <cstddef>
#include <cstdint>
#include <rttr/type>
#include <rttr/variant.h>
#include <string>
#include <string_view>

namespace platform {
class ExpressionCall;
} // namespace platform

namespace Vyre {

class ExpressionEvaluator {
public:
    // Nested evaluations (a name that reads another node's expression setting) deeper than this
    // fail instead of running the stack out.
    static constexpr int MAX_NESTED_EVALUATIONS = 32;

    // The state of the last evaluation; read it right after the evaluation you started.
    static inline bool hasErrorInEvaluation = false;
    static inline std::string errorMessage;

    template <typename T>
    static T EvaluateExpression(const std::string& text, IParameterResolver* resolver,
                                const NodeFlowData* collection) {
        platform::ExpressionValue value;
        Run(text, rttr::type::get<T>(), resolver, collection, value);
        T out{};
        if constexpr (requires { ConvertDirect(value, out); })
            if (ConvertDirect(value, out)) return out;
        rttr::variant result = ConvertResult(value, rttr::type::get<T>());
        if (result.is_type<T>()) return result.template get_value<T>();
        return out;
    }
    // Typed evaluation for a type chosen at run time; the result holds exactly `type` (or is empty
    // for an object type with no value).
    static rttr::variant EvaluateTypedExpression(const std::string& text, const rttr::type& type,
                                                 IParameterResolver* resolver,
                                                 const NodeFlowData* collection);
    // The result as the expression computed it; empty when the evaluation failed.
    static rttr::variant EvaluateUntypedExpression(const std::string& text, IParameterResolver* resolver,
                                                   const NodeFlowData* collection);

    // The two callbacks behind every evaluation. `target` is the evaluation's target type, invalid
    // for an untyped evaluation (the generic catalogue functions then fail).
    static void EvaluateParameter(const std::string& name, platform::ExpressionValue& result,
                                  IParameterResolver* resolver, const NodeFlowData* collection);
    static void EvaluateFunction(const std::string& name, platform::ExpressionCall& args);
    template <typename T>
    static void EvaluateFunction(const std::string& name, platform::ExpressionCall& args) {
        EvaluateFunctionFor(name, args, rttr::type::get<T>());
    }
    static void EvaluateFunctionFor(const std::string& name, platform::ExpressionCall& args,
                                    const rttr::type& target);

    // Parses `text` into the cache now; the parser's error, or empty when the text is valid. Content
    // loading uses it to report a bad expression at load.
    static std::string Check(const std::string& text);
    static bool IsBlank(std::string_view text);
    // The text form of a value, as Parameter.ToString and the String function write it.
    static std::string ValueText(const rttr::variant& value);
    static std::size_t CachedCount();

private:
    // Steps 1 to 5: the raw result in `out`, none when the evaluation failed.
    static void Run(const std::string& text, const rttr::type& target, IParameterResolver* resolver,
                    const NodeFlowData* collection, platform::ExpressionValue& out);
    // Steps 6 to 9; the result holds exactly `target`, or is empty.
    static rttr::variant ConvertResult(const platform::ExpressionValue& value, const rttr::type& target);
    // The conversions of ConvertResult that need no warning and no range check, without a
    // reflected value in between; false leaves the case to ConvertResult.
    static bool ConvertDirect(const platform::ExpressionValue& value, float& out);
    static bool ConvertDirect(const platform::ExpressionValue& value, std::int32_t& out);
    static bool ConvertDirect(const platform::ExpressionValue& value, bool& out);
    static bool ConvertDirect(const platform::ExpressionValue& value, glm::vec2& out);
    static bool ConvertDirect(const platform::ExpressionValue& value, glm::vec3& out);
};

} // namespace Vyre
