/*
 * Evaluates expression texts against a resolver and a flow's attributes and converts the result to
 * a wanted reflected type. Run takes the parse from a process-wide cache and evaluates it with a
 * Host, whose callbacks lead back into EvaluateParameter and EvaluateFunctionFor; ConvertResult
 * then shapes the value. Resolving a name may start another evaluation, so Run can be re-entered.
 * Evaluation errors are left in hasErrorInEvaluation and errorMessage, which the next Run resets,
 * so read them straight after a call. None of this shared state is locked: use it from one thread.
 */
#include "vyre/expressions/ExpressionEvaluator.h"

#include "platform/core/Log.h"
#include "platform/core/Ref.h"
#include "platform/expr/ExpressionCall.h"
#include "platform/expr/ExpressionObjects.h"
#include "platform/expr/ExpressionParser.h"
#include "platform/expr/IExpressionHost.h"
#include "platform/expr/NumericWidening.h"
#include "vyre/expressions/ExpressionFunctions.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <unordered_map>

namespace Vyre {
namespace {

using platform::ExpressionType;
using platform::ExpressionValue;

// One distinct text: its parse (or why it has none) and whether an evaluation of it is under way,
// which is how a chain of settings that reads itself back is caught.
struct CachedExpression {
    // Null when parsing failed; parseError then says why.
    std::unique_ptr<platform::Expression> parsed;
    std::string parseError;
    bool inProgress = false;
};

struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

// References to entries survive growth, since unordered_map does not move its nodes. Run relies on
// this: it holds an entry while nested evaluations may add further texts.
std::unordered_map<std::string, CachedExpression, TextHash, std::equal_to<>>& Cache() {
    static std::unordered_map<std::string, CachedExpression, TextHash, std::equal_to<>> cache;
    return cache;
}

// The entry found last: a setting evaluated every frame asks for the same text again and again,
// and comparing it is cheaper than hashing it. Entries are never erased, so the pointer stays good.
std::pair<const std::string, CachedExpression>* lastFound = nullptr;

// Parses a text once and keeps the outcome, good or bad, so a broken setting read every frame is
// not parsed again. Entries stay for the life of the process.
CachedExpression& CachedFor(const std::string& text) {
    if (lastFound != nullptr && lastFound->first == text) return lastFound->second;
    auto& cache = Cache();
    auto found = cache.find(text);
    if (found != cache.end()) {
        lastFound = &*found;
        return found->second;
    }
    CachedExpression entry;
    auto parsed = platform::ExpressionParser::Parse(text);
    if (parsed.Ok())
        entry.parsed = std::move(parsed).Value();
    else
        entry.parseError = parsed.GetError().message;
    return cache.emplace(text, std::move(entry)).first->second;
}

// How many evaluations are running inside one another right now. Run checks it against
// MAX_NESTED_EVALUATIONS, so a long chain of settings ends in an error instead of using up the
// stack.
int nestedEvaluations = 0;

// The callbacks of one evaluation.
class Host final : public platform::IExpressionHost {
public:
    // Both pointers are only borrowed; Run makes a Host on its stack for a single evaluation. A
    // null resolver is allowed, and EvaluateParameter turns it into an error once a name is read.
    Host(IParameterResolver* resolver, const NodeFlowData* collection, const rttr::type& target)
        : resolver(resolver), collection(collection), target(target) {}

    // The wanted result type goes along so that a function can take it into account; it is void
    // when the caller wants no particular type.
    void OnFunction(const std::string& name, platform::ExpressionCall& call) override {
        ExpressionEvaluator::EvaluateFunctionFor(name, call, target);
    }
    void OnParameter(const std::string& name, ExpressionValue& result) override {
        ExpressionEvaluator::EvaluateParameter(name, result, resolver, collection);
    }

private:
    IParameterResolver* resolver;
    const NodeFlowData* collection;
    rttr::type target;
};

// Replaces a message already there, so code that must keep the first error tests
// hasErrorInEvaluation before calling.
void SetError(std::string message) {
    ExpressionEvaluator::hasErrorInEvaluation = true;
    ExpressionEvaluator::errorMessage = std::move(message);
}

std::string TypeNameOf(const rttr::type& type) {
    return platform::ExpressionValue::NameOf(type);
}

bool IsHandleOrPointer(const rttr::type& type) {
    return type.is_pointer() || platform::ExpressionObjects::IsHandleType(type);
}

// A value of `type` that stands for "nothing": zero, false, empty text, the zero vector or colour,
// an empty handle; an empty variant for types without a default.
rttr::variant DefaultOf(const rttr::type& target) {
    using rttr::type;
    if (target == type::get<bool>()) return false;
    if (target == type::get<std::int32_t>()) return std::int32_t{0};
    if (target == type::get<std::int64_t>()) return std::int64_t{0};
    if (target == type::get<float>()) return 0.0f;
    if (target == type::get<double>()) return 0.0;
    if (target == type::get<std::uint32_t>()) return std::uint32_t{0};
    if (target == type::get<std::string>()) return std::string();
    if (target == type::get<glm::vec2>()) return glm::vec2(0.0f);
    if (target == type::get<glm::vec3>()) return glm::vec3(0.0f);
    if (target == type::get<platform::Color>()) return platform::Color(0, 0, 0, 0);
    if (target.is_enumeration()) {
        const auto values = target.get_enumeration().get_values();
        // The first registered value serves as the default, whatever number it has; an enumeration
        // without values gives an empty variant.
        if (!values.empty()) return *values.begin();
        return {};
    }
    // A raw pointer gets no typed null, just an empty variant, while a handle type below gets a
    // real handle that holds no object.
    if (target.is_pointer()) return {};
    if (platform::ExpressionObjects::IsHandleType(target))
        return platform::ExpressionObjects::MakeHandle(target, nullptr);
    return target.create();
}

// A double into an integer type: round half to even, and refuse what does not fit.
template <typename I> bool RoundInto(double value, rttr::variant& out) {
    // nearbyint follows the current rounding mode, which by default is half to even: 2.5 gives 2
    // and 3.5 gives 4.
    const double rounded = std::nearbyint(value);
    // The bounds as exact powers of two: the largest 64-bit value has no double of its own.
    const double above = std::ldexp(1.0, std::numeric_limits<I>::digits);
    const double lowest = std::numeric_limits<I>::is_signed ? -above : 0.0;
    // Written so that NaN is refused too, since both comparisons are false for it. For a uint8 the
    // bounds are 0 and 256: 255.4 becomes 255, while 255.5 rounds to 256 and is refused.
    if (!(rounded >= lowest && rounded < above)) return false;
    out = static_cast<I>(rounded);
    return true;
}

// in_range does not accept char, so the range of signed char is tested in its place. The test
// compares true values whatever the signedness: -1 fits no unsigned type, and 300 does not fit a
// uint8.
template <typename I> bool IntegerInto(std::int64_t value, rttr::variant& out) {
    using Checked = std::conditional_t<std::is_same_v<I, char>, signed char, I>;
    if (!std::in_range<Checked>(value)) return false;
    out = static_cast<I>(value);
    return true;
}

// The numeric conversion of a widening pair; false when the value lies outside the target range.
bool ConvertNumber(const ExpressionValue& value, const rttr::type& target, rttr::variant& out) {
    using rttr::type;
    double d = 0;
    value.ToDouble(d);
    // Integers bound for an integer type must not pass through the double, which is exact only up
    // to 2^53: 9007199254740993 would arrive as 9007199254740992.
    if (value.IsInteger()) {
        const std::int64_t i =
            value.Type() == ExpressionType::INT32 ? value.Get<std::int32_t>() : value.Get<std::int64_t>();
        if (target == type::get<std::int32_t>()) return IntegerInto<std::int32_t>(i, out);
        if (target == type::get<std::uint32_t>()) return IntegerInto<std::uint32_t>(i, out);
        if (target == type::get<std::int64_t>()) return IntegerInto<std::int64_t>(i, out);
        if (target == type::get<std::uint64_t>()) return IntegerInto<std::uint64_t>(i, out);
        if (target == type::get<std::int16_t>()) return IntegerInto<std::int16_t>(i, out);
        if (target == type::get<std::uint16_t>()) return IntegerInto<std::uint16_t>(i, out);
        if (target == type::get<std::int8_t>()) return IntegerInto<std::int8_t>(i, out);
        if (target == type::get<std::uint8_t>()) return IntegerInto<std::uint8_t>(i, out);
        if (target == type::get<char>()) return IntegerInto<char>(i, out);
    } else {
        if (target == type::get<std::int32_t>()) return RoundInto<std::int32_t>(d, out);
        if (target == type::get<std::uint32_t>()) return RoundInto<std::uint32_t>(d, out);
        if (target == type::get<std::int64_t>()) return RoundInto<std::int64_t>(d, out);
        if (target == type::get<std::uint64_t>()) return RoundInto<std::uint64_t>(d, out);
        if (target == type::get<std::int16_t>()) return RoundInto<std::int16_t>(d, out);
        if (target == type::get<std::uint16_t>()) return RoundInto<std::uint16_t>(d, out);
        if (target == type::get<std::int8_t>()) return RoundInto<std::int8_t>(d, out);
        if (target == type::get<std::uint8_t>()) return RoundInto<std::uint8_t>(d, out);
        if (target == type::get<char>()) return RoundInto<char>(d, out);
    }
    if (target == type::get<float>()) {
        // A finite double beyond the range of float is refused, because casting it would be
        // undefined; infinity and NaN pass and stay what they are.
        if (std::isfinite(d) && std::fabs(d) > std::numeric_limits<float>::max()) return false;
        out = static_cast<float>(d);
        return true;
    }
    if (target == type::get<double>()) {
        out = d;
        return true;
    }
    return false;
}

// An object result into a handle or pointer type: it must be (or derive from) what the handle
// holds. False when it is not an object of that kind.
bool ConvertObject(const ExpressionValue& value, const rttr::type& target, rttr::variant& out) {
    if (value.Type() != ExpressionType::OBJECT) return false;
    const rttr::variant& held = value.Object();
    // The same type is handed over as it is, without looking whether it refers to an object.
    if (held.get_type() == target) {
        out = held;
        return true;
    }
    // Differing types meet at the common base: the Object pointer is recovered first, then cast to
    // the wanted pointer type or wrapped in the wanted handle. A reference to nothing has no
    // object to test and counts as no match.
    platform::Object* object = platform::ExpressionObjects::ToObject(held);
    if (object == nullptr) return false;
    rttr::variant pointer(object);
    if (target.is_pointer()) {
        if (!pointer.convert(target)) return false;
        out = std::move(pointer);
        return true;
    }
    out = platform::ExpressionObjects::MakeHandle(target, object);
    return out.is_valid();
}

} // namespace

// Shapes a result into `target`, trying the same type first, then object kinds, then numeric
// widening. The failures differ: a number that does not fit records an error, while types that do
// not go together only log a warning and leave hasErrorInEvaluation as it was. Both give the
// default of `target`.
rttr::variant ExpressionEvaluator::ConvertResult(const ExpressionValue& value, const rttr::type& target) {
    // A failed Evaluate also ends as none, so the caller gets a default here and must look at
    // hasErrorInEvaluation to tell it from a real zero or empty text.
    if (value.IsNone()) return DefaultOf(target);
    rttr::variant converted = value.ToVariant();
    const rttr::type actual = converted.get_type();
    if (actual == target) return converted;
    if (IsHandleOrPointer(target)) {
        rttr::variant out;
        if (ConvertObject(value, target, out)) return out;
    } else if (value.Type() == ExpressionType::OBJECT && actual.is_derived_from(target)) {
        // The variant keeps its own derived type; only its relation to `target` was checked.
        return converted;
    }
    if (platform::NumericWidening::Widens(target, actual)) {
        rttr::variant out;
        if (ConvertNumber(value, target, out)) return out;
        SetError("Expression result " + value.ToText() + " is outside the range of " + TypeNameOf(target));
        return DefaultOf(target);
    }
    platform::Log::Warning("Invalid expression casting {} and {}", value.TypeName(), TypeNameOf(target));
    return DefaultOf(target);
}

// Evaluates a text into `out`. Pass a fresh `out`: the refusals before Evaluate do not touch it.
// Even when Evaluate succeeds, a callback may have recorded an error, such as a missing variable,
// so the flag and not the value tells whether all went well.
void ExpressionEvaluator::Run(const std::string& text, const rttr::type& target, IParameterResolver* resolver,
                              const NodeFlowData* collection, ExpressionValue& out) {
    hasErrorInEvaluation = false;
    CachedExpression& entry = CachedFor(text);
    if (!entry.parsed) return SetError(entry.parseError);
    // If one setting reads a second whose text reads the first again, the third Run finds the
    // first text still marked and stops here. Without the mark the loop would go round until the
    // depth limit.
    if (entry.inProgress) return SetError("Expression \"" + text + "\" reads its own value");
    if (nestedEvaluations >= MAX_NESTED_EVALUATIONS)
        return SetError("Expression \"" + text + "\" is nested more than " +
                        std::to_string(MAX_NESTED_EVALUATIONS) + " evaluations deep");
    // Marked only after the checks, so a refused call does not disturb the mark or the count of
    // the evaluation it sits in.
    entry.inProgress = true;
    ++nestedEvaluations;
    Host host(resolver, collection, target);
    std::string error;
    const bool ok = entry.parsed->Evaluate(host, out, error);
    // Undone before the outcome is looked at, so a text that failed can be evaluated again next
    // time.
    --nestedEvaluations;
    entry.inProgress = false;
    if (!ok) {
        // Drops a partial result, so that ConvertResult gives the default.
        out = ExpressionValue();
        SetError(std::move(error));
    }
}

// The ConvertDirect overloads read a result without building a variant. False leaves `out` as it
// was and means only that this short way does not apply: an int32 result wanted as float, for
// example, is left to ConvertResult.
bool ExpressionEvaluator::ConvertDirect(const ExpressionValue& value, float& out) {
    if (value.Is<float>()) return (out = value.Get<float>()), true;
    // Infinity and NaN fail this test, as does a finite value too large for a float; those are
    // left to ConvertResult.
    if (value.Is<double>() && std::fabs(value.Get<double>()) <= std::numeric_limits<float>::max())
        return (out = static_cast<float>(value.Get<double>())), true;
    return false;
}

// Takes int32 alone: other number types need the rounding or range check that ConvertNumber does.
bool ExpressionEvaluator::ConvertDirect(const ExpressionValue& value, std::int32_t& out) {
    if (value.Is<std::int32_t>()) return (out = value.Get<std::int32_t>()), true;
    return false;
}

bool ExpressionEvaluator::ConvertDirect(const ExpressionValue& value, bool& out) {
    if (value.Is<bool>()) return (out = value.Get<bool>()), true;
    return false;
}

bool ExpressionEvaluator::ConvertDirect(const ExpressionValue& value, glm::vec2& out) {
    if (value.Is<glm::vec2>()) return (out = value.Get<glm::vec2>()), true;
    return false;
}

bool ExpressionEvaluator::ConvertDirect(const ExpressionValue& value, glm::vec3& out) {
    if (value.Is<glm::vec3>()) return (out = value.Get<glm::vec3>()), true;
    return false;
}

// The conversion may add a range error after a Run without one, so the error flag is final only
// when this returns.
rttr::variant ExpressionEvaluator::EvaluateTypedExpression(const std::string& text, const rttr::type& type,
                                                           IParameterResolver* resolver,
                                                           const NodeFlowData* collection) {
    ExpressionValue value;
    Run(text, type, resolver, collection, value);
    return ConvertResult(value, type);
}

// With no type wanted, ConvertResult is skipped and the value keeps the type the expression gave
// it.
rttr::variant ExpressionEvaluator::EvaluateUntypedExpression(const std::string& text,
                                                             IParameterResolver* resolver,
                                                             const NodeFlowData* collection) {
    ExpressionValue value;
    Run(text, rttr::type::get<void>(), resolver, collection, value);
    return value.ToVariant();
}

void ExpressionEvaluator::EvaluateParameter(const std::string& name, ExpressionValue& result,
                                            IParameterResolver* resolver, const NodeFlowData* collection) {
    if (resolver == nullptr) {
        result.SetNone();
        // An earlier error is kept, so the message tells what went wrong first.
        if (!hasErrorInEvaluation) SetError("Variable " + name + " not found.");
        return;
    }
    // A name may start a nested evaluation (another node's expression setting), which clears the
    // shared state; an error this evaluation recorded before it must survive.
    const bool hadError = hasErrorInEvaluation;
    // The text is moved out because a nested Run may overwrite errorMessage; it is put back after
    // the name is resolved.
    std::string earlier;
    if (hadError) earlier = std::move(errorMessage);
    resolver->ResolveInto(name, collection, result);
    // Without an earlier error nothing is restored, so one left by a nested evaluation stays and
    // becomes this evaluation's error.
    if (hadError) {
        hasErrorInEvaluation = true;
        errorMessage = std::move(earlier);
    }
    if (resolver->hasErrorInResolving) {
        // The flag is tested before it is set, so the resolver's message is taken only when there
        // is no other.
        if (!hasErrorInEvaluation) errorMessage = resolver->errorMessage;
        hasErrorInEvaluation = true;
    }
}

void ExpressionEvaluator::EvaluateFunction(const std::string& name, platform::ExpressionCall& args) {
    EvaluateFunctionFor(name, args, rttr::type::get<void>());
}

// Finds the function by name and calls it with the wanted type. A false return counts as failure,
// with the reason expected in ExpressionFunctions::errorMessage.
void ExpressionEvaluator::EvaluateFunctionFor(const std::string& name, platform::ExpressionCall& args,
                                              const rttr::type& target) {
    const ExpressionFunctions::Function function = ExpressionFunctions::Find(name);
    if (function == nullptr) {
        SetError("Function " + name + " not found");
        return;
    }
    // Cleared so that a failure that leaves no message does not report one from an earlier call.
    ExpressionFunctions::errorMessage.clear();
    if (function(args, target)) return;
    // The shared state keeps the first error, while the call itself fails with this function's
    // message either way.
    if (!hasErrorInEvaluation) errorMessage = ExpressionFunctions::errorMessage;
    hasErrorInEvaluation = true;
    // The evaluation fails with the function's own message, so the caller reads why.
    args.Fail(ExpressionFunctions::errorMessage);
}

// Parses without evaluating; an empty answer means the text parses. The outcome stays cached for a
// later Run, and the error state of evaluations is not touched.
std::string ExpressionEvaluator::Check(const std::string& text) {
    const CachedExpression& entry = CachedFor(text);
    return entry.parsed ? std::string() : entry.parseError;
}

// An empty text counts as blank. The characters are listed instead of asking isspace, so the
// locale plays no part.
bool ExpressionEvaluator::IsBlank(std::string_view text) {
    for (const char c : text)
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r' && c != '\f' && c != '\v') return false;
    return true;
}

std::string ExpressionEvaluator::ValueText(const rttr::variant& value) {
    // The is_valid test below is not enough for these: a handle that holds no object is still a
    // valid variant.
    if (platform::ExpressionObjects::IsObjectReference(value) &&
        platform::ExpressionObjects::ToObject(value) == nullptr)
        return "NULL";
    if (!value.is_valid()) return "NULL";
    return ExpressionValue::FromVariant(value).ToText();
}

// Counts the distinct texts seen so far, including those that failed to parse.
std::size_t ExpressionEvaluator::CachedCount() {
    return Cache().size();
}

} // namespace Vyre
