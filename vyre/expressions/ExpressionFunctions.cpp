/*
 * Implements the functions an expression text can call. Find turns a name into a function pointer;
 * the function then checks its argument count, has the call evaluate its arguments, reads them
 * through the helpers above it and stores its value with SetResult. A return of true means a
 * result was set. Fail puts the reason for a failure in one static message shared by the whole
 * catalogue. Arguments are read only after EvaluateArguments has succeeded, and that order must be
 * kept. Only Add and Random look at the target type; the others work from their arguments alone.
 */
#include "vyre/expressions/ExpressionFunctions.h"

#include "vyre/utils/TransformExtensions.h"
#include "vyre/utils/TransformUtils.h"

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/RectTransform.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/expr/ExpressionCall.h"
#include "platform/expr/ExpressionObjects.h"

#include <cmath>
#include <cstdint>
#include <glm/geometric.hpp>
#include <limits>
#include <unordered_map>

namespace Vyre {
namespace {

using platform::ExpressionCall;
using platform::ExpressionType;
using platform::ExpressionValue;

// Returns false so that a function can record its reason and leave in one statement. Each message
// replaces the one before and no success clears it here, so the text means something only after a
// call that failed.
bool Fail(std::string message) {
    ExpressionFunctions::errorMessage = std::move(message);
    return false;
}

std::string TypeName(const rttr::type& type) {
    return platform::ExpressionValue::NameOf(type);
}

// A number as the catalogue takes it: anything that converts to a 32-bit float.
bool ToFloat(const ExpressionValue& value, const char* function, float& out) {
    double d = 0;
    if (!value.ToDouble(d))
        return Fail("Cannot convert " + value.TypeName() + " to a number in " + function + " function.");
    // Whole numbers above 2^24 can lose their last digits in this narrowing: 16777217 becomes
    // 16777216. When the conversion above fails, `out` keeps the caller's value.
    out = static_cast<float>(d);
    return true;
}

// The transform (of any kind) a value refers to; null when it refers to none.
platform::Transform* ToTransform(const ExpressionValue& value) {
    // The kind is tested before Object() is asked for. The cast then gives null both for a null
    // object and for one that is not a transform, so callers have a single case to check.
    if (value.Type() != ExpressionType::OBJECT) return nullptr;
    return dynamic_cast<platform::Transform*>(platform::ExpressionObjects::ToObject(value.Object()));
}

// dynamic_cast passes null through, so a value without a transform and a transform of another kind
// both end as null.
platform::RectTransform* ToRectTransform(const ExpressionValue& value) {
    return dynamic_cast<platform::RectTransform*>(ToTransform(value));
}

// The handle is made for the base Transform whatever the object's real class; ToRectTransform
// finds the derived class again with its cast. Null becomes an empty value, which lets a lookup
// succeed with nothing found.
ExpressionValue TransformValue(platform::Transform* transform) {
    if (transform == nullptr) return {};
    return ExpressionValue::FromVariant(platform::Ref<platform::Transform>(transform));
}

} // namespace

// Names match exactly, case included, and an unknown one gives null for the caller to handle. The
// table is built once, on the first call; a new function can be called from expressions only after
// it is entered here.
ExpressionFunctions::Function ExpressionFunctions::Find(const std::string& name) {
    static const std::unordered_map<std::string, Function> catalogue = {
        {"Vector2", &Vector2},
        {"Vector3", &Vector3},
        {"Add", &Add},
        {"Random", &Random},
        {"RandomF", &RandomF},
        {"RandomV2", &RandomV2},
        {"RandomV3", &RandomV3},
        {"Magnitude", &Magnitude},
        {"Normalize", &Normalize},
        {"Ceil", &Ceil},
        {"Scale", &Scale},
        {"String", &String},
        {"FromToRect", &FromToRect},
        {"GetChildIndex", &GetChildIndex},
        {"GetChild", &GetChild},
        {"GetParent", &GetParent},
        {"GetChildAt", &GetChildAt},
        {"ScreenToLocal", &ScreenToLocal},
    };
    const auto found = catalogue.find(name);
    return found == catalogue.end() ? nullptr : found->second;
}

bool ExpressionFunctions::Vector2(ExpressionCall& args, const rttr::type&) {
    if (args.Count() != 2) return Fail("Invalid parameters in Vector2 function.");
    if (!args.EvaluateArguments()) return false;
    glm::vec2 v;
    // The first component that is not a number stops the chain, so the message names that
    // argument's type and no half-filled vector is stored.
    if (!ToFloat(args[0], "Vector2", v.x) || !ToFloat(args[1], "Vector2", v.y)) return false;
    args.SetResult(v);
    return true;
}

bool ExpressionFunctions::Vector3(ExpressionCall& args, const rttr::type&) {
    if (args.Count() != 3) return Fail("Invalid parameters in Vector3 function.");
    if (!args.EvaluateArguments()) return false;
    glm::vec3 v;
    if (!ToFloat(args[0], "Vector3", v.x) || !ToFloat(args[1], "Vector3", v.y) ||
        !ToFloat(args[2], "Vector3", v.z))
        return false;
    args.SetResult(v);
    return true;
}

// The target is what the evaluation asks for, and both arguments must already be of that same
// vector type. With a vec2 target, (1, 2) and (3, 4) give (4, 6); with a float target the same
// arguments fail.
bool ExpressionFunctions::Add(ExpressionCall& args, const rttr::type& target) {
    if (args.Count() != 2) return Fail("Invalid parameters in Add function.");
    if (!args.EvaluateArguments()) return false;
    if (target == rttr::type::get<glm::vec2>() && args[0].Is<glm::vec2>() && args[1].Is<glm::vec2>()) {
        args.SetResult(args[0].Get<glm::vec2>() + args[1].Get<glm::vec2>());
        return true;
    }
    if (target == rttr::type::get<glm::vec3>() && args[0].Is<glm::vec3>() && args[1].Is<glm::vec3>()) {
        args.SetResult(args[0].Get<glm::vec3>() + args[1].Get<glm::vec3>());
        return true;
    }
    return Fail("Add function for type " + TypeName(target) + " is not implemented.");
}

// The target picks the form of the result: Random(1, 5) gives a real number for float or double, a
// whole one for the 32-bit integers, and separate draws per component for a vector.
bool ExpressionFunctions::Random(ExpressionCall& args, const rttr::type& target) {
    // Evaluated ahead of the type and count checks, so a failing argument ends the call before
    // either of them can report.
    if (!args.EvaluateArguments()) return false;
    using rttr::type;
    const bool vector2 = target == type::get<glm::vec2>(), vector3 = target == type::get<glm::vec3>();
    const bool real = target == type::get<float>() || target == type::get<double>();
    const bool whole = target == type::get<std::int32_t>() || target == type::get<std::uint32_t>();
    if (!vector2 && !vector3 && !real && !whole)
        return Fail("Random function for type " + TypeName(target) + " is not implemented.");
    if (args.Count() != 2) return Fail("Invalid parameters in Random function of type " + TypeName(target));
    float min = 0, max = 0;
    if (!ToFloat(args[0], "Random", min) || !ToFloat(args[1], "Random", max)) return false;
    if (whole) {
        // Both ends as integers; an empty range gives its one end, a reversed one is a mistake.
        const auto fits = [](float v) {
            // The upper bound is exclusive because 2147483647 has no exact float; the nearest is
            // 2147483648, which would overflow the cast below.
            return std::isfinite(v) && v >= -2147483648.0f && v < 2147483648.0f;
        };
        if (!fits(min) || !fits(max))
            return Fail("Random function range is outside the 32-bit integer range.");
        // The casts drop the fraction toward zero, so 1.9 and 4.2 become 1 and 4. The order is
        // compared afterwards: 2.9 and 2.1 both become 2 and pass.
        const auto low = static_cast<std::int32_t>(min), high = static_cast<std::int32_t>(max);
        if (low > high)
            return Fail("Random function min " + std::to_string(low) + " is above max " +
                        std::to_string(high) + ".");
        args.SetResult(platform::Random::Range(low, high));
        return true;
    }
    if (vector2) {
        // Drawn in its own statement because C++ leaves the order of constructor arguments open;
        // this way x always takes the earlier number of the random sequence.
        const float x = platform::Random::Range(min, max);
        args.SetResult(glm::vec2(x, platform::Random::Range(min, max)));
    } else if (vector3) {
        const float x = platform::Random::Range(min, max);
        const float y = platform::Random::Range(min, max);
        args.SetResult(glm::vec3(x, y, platform::Random::Range(min, max)));
    } else {
        args.SetResult(platform::Random::Range(min, max));
    }
    return true;
}

// Gives a float whatever the target is, so unlike Random it also works where the evaluation as a
// whole wants another type.
bool ExpressionFunctions::RandomF(ExpressionCall& args, const rttr::type&) {
    if (args.Count() != 2) return Fail("Invalid parameters in RandomF function");
    if (!args.EvaluateArguments()) return false;
    float min = 0, max = 0;
    if (!ToFloat(args[0], "RandomF", min) || !ToFloat(args[1], "RandomF", max)) return false;
    args.SetResult(platform::Random::Range(min, max));
    return true;
}

bool ExpressionFunctions::RandomV2(ExpressionCall&, const rttr::type&) {
    return Fail("Invalid parameters in RandomV2 function");
}

bool ExpressionFunctions::RandomV3(ExpressionCall&, const rttr::type&) {
    return Fail("Invalid parameters in RandomV3 function");
}

bool ExpressionFunctions::Magnitude(ExpressionCall& args, const rttr::type&) {
    if (args.Count() != 1) return Fail("Invalid parameters in Magnitude function.");
    if (!args.EvaluateArguments()) return false;
    // The comma stores the length first and then makes the return value true. For (3, 4) the
    // result is 5.
    if (args[0].Is<glm::vec2>()) return args.SetResult(glm::length(args[0].Get<glm::vec2>())), true;
    if (args[0].Is<glm::vec3>()) return args.SetResult(glm::length(args[0].Get<glm::vec3>())), true;
    return Fail("Magnitude function for type " + args[0].TypeName() + " is not implemented.");
}

bool ExpressionFunctions::Normalize(ExpressionCall& args, const rttr::type&) {
    if (args.Count() != 1) return Fail("Invalid parameters in Normalize function.");
    if (!args.EvaluateArguments()) return false;
    // A vector without a direction (zero, or too small to divide by) normalises to zero.
    const auto unit = [](const auto& v) {
        using V = std::decay_t<decltype(v)>;
        const float length = glm::length(v);
        // For (3, 4) the length is 5 and the result (0.6, 0.8). A length that is NaN, or that
        // overflows to infinity with very large components, also gives zero, so no NaN comes out
        // of the division.
        return (std::isfinite(length) && length > 1e-5f) ? V(v / length) : V(0.0f);
    };
    if (args[0].Is<glm::vec2>()) return args.SetResult(unit(args[0].Get<glm::vec2>())), true;
    if (args[0].Is<glm::vec3>()) return args.SetResult(unit(args[0].Get<glm::vec3>())), true;
    return Fail("Normalize function for type " + args[0].TypeName() + " is not implemented");
}

bool ExpressionFunctions::Ceil(ExpressionCall& args, const rttr::type&) {
    if (!args.EvaluateArguments()) return false;
    if (args.Count() != 1) return Fail("Invalid parameters in Ceil function.");
    float value = 0;
    // Only the two real types are accepted; an int32 argument ends in the error below.
    if (args[0].Is<float>())
        value = args[0].Get<float>();
    else if (args[0].Is<double>())
        value = static_cast<float>(args[0].Get<double>());
    else
        return Fail("Ceil function for type " + args[0].TypeName() + " is not implemented.");
    // A double has been narrowed to float by now, so 2.00000001 has become 2 and stays 2.
    // Otherwise 2.1 gives 3 and -2.7 gives -2.
    const float up = std::ceil(value);
    // Casting a float outside the int32 range is undefined behaviour in C++, so NaN, infinities
    // and values from 2^31 up are turned away first.
    if (!std::isfinite(up) || up < -2147483648.0f || up >= 2147483648.0f)
        return Fail("Ceil function cannot make a 32-bit integer of " + args[0].ToText() + ".");
    args.SetResult(static_cast<std::int32_t>(up));
    return true;
}

bool ExpressionFunctions::Scale(ExpressionCall& args, const rttr::type&) {
    if (args.Count() != 2) return Fail("Invalid parameters in Scale function.");
    if (!args.EvaluateArguments()) return false;
    const ExpressionValue& first = args[0];
    const ExpressionValue& second = args[1];
    const ExpressionType kind = second.Type();
    const bool number =
        kind == ExpressionType::INT32 || kind == ExpressionType::FLOAT || kind == ExpressionType::DOUBLE;
    double factor = 0;
    second.ToDouble(factor);
    if (first.Is<glm::vec2>()) {
        const glm::vec2 v = first.Get<glm::vec2>();
        // A number scales every component, so (2, 3) by 2 gives (4, 6); a vector of the same size
        // multiplies component by component, so (2, 3) by (4, 5) gives (8, 15).
        if (number) return args.SetResult(v * static_cast<float>(factor)), true;
        if (second.Is<glm::vec2>()) return args.SetResult(v * second.Get<glm::vec2>()), true;
        return Fail("Invalid second parameter in Scale function.");
    }
    if (first.Is<glm::vec3>()) {
        const glm::vec3 v = first.Get<glm::vec3>();
        if (number) return args.SetResult(v * static_cast<float>(factor)), true;
        if (second.Is<glm::vec3>()) return args.SetResult(v * second.Get<glm::vec3>()), true;
        return Fail("Invalid second parameter of type " + second.TypeName() + " for Scale function.");
    }
    return Fail("Scale function for types " + first.TypeName() + ", " + second.TypeName() +
                " is not implemented.");
}

bool ExpressionFunctions::String(ExpressionCall& args, const rttr::type&) {
    if (args.Count() != 1)
        return Fail("Invalid number of parameters in String function " + std::to_string(args.Count()));
    if (!args.EvaluateArguments()) return false;
    // An empty value, such as GetParent gives when there is no parent, is an error here and not an
    // empty text.
    if (args[0].IsNone()) return Fail("String function cannot write a text of null.");
    args.SetResult(args[0].ToText());
    return true;
}

bool ExpressionFunctions::FromToRect(ExpressionCall& args, const rttr::type&) {
    if (args.Count() != 2) return Fail("Invalid parameters in FromToRect function.");
    if (!args.EvaluateArguments()) return false;
    platform::RectTransform* from = ToRectTransform(args[0]);
    platform::RectTransform* to = ToRectTransform(args[1]);
    // Both arguments must be RectTransforms; a plain Transform is refused with the same message as
    // a wrong count.
    if (from == nullptr || to == nullptr) return Fail("Invalid parameters in FromToRect function.");
    args.SetResult(TransformExtensions::FromToUiRect(*from, *to));
    return true;
}

bool ExpressionFunctions::GetChildIndex(ExpressionCall& args, const rttr::type&) {
    if (args.Count() != 1) return Fail("Invalid parameters in GetChildIndex function.");
    if (!args.EvaluateArguments()) return false;
    platform::Transform* transform = ToTransform(args[0]);
    if (transform == nullptr) return Fail("Invalid parameters in GetChildIndex function.");
    // Stored as an int32, the one type GetChildAt takes for its index, so the result can be passed
    // straight on.
    args.SetResult(static_cast<std::int32_t>(transform->GetGameObject()->GetSiblingIndex()));
    return true;
}

bool ExpressionFunctions::GetChild(ExpressionCall& args, const rttr::type&) {
    if (args.Count() != 2) return Fail("Invalid parameters in GetChild function.");
    if (!args.EvaluateArguments()) return false;
    platform::Transform* transform = ToTransform(args[0]);
    if (transform == nullptr || !args[1].Is<std::string>())
        return Fail("Invalid parameters in GetChild function.");
    // When Find returns null the call still succeeds, with an empty value. Passing that on to
    // GetParent or GetChildIndex fails there, since they need a transform.
    args.SetResult(TransformValue(transform->Find(args[1].Get<std::string>())));
    return true;
}

bool ExpressionFunctions::GetParent(ExpressionCall& args, const rttr::type&) {
    if (args.Count() != 1) return Fail("Invalid parameters in GetParent function.");
    if (!args.EvaluateArguments()) return false;
    platform::Transform* transform = ToTransform(args[0]);
    if (transform == nullptr) return Fail("Invalid parameters in GetParent function.");
    // A transform without a parent gives an empty value and success; only an argument that is no
    // transform is an error.
    args.SetResult(TransformValue(transform->GetParent()));
    return true;
}

bool ExpressionFunctions::GetChildAt(ExpressionCall& args, const rttr::type&) {
    if (args.Count() != 2) return false;
    if (!args.EvaluateArguments()) return false;
    platform::Transform* transform = ToTransform(args[0]);
    // Separates an empty first argument from one of the wrong type: the empty one passes the next
    // check and gets the message about the transform or index instead.
    const bool noTransform = args[0].IsNone();
    if ((transform == nullptr && !noTransform) || !args[1].Is<std::int32_t>())
        return Fail("Invalid parameters in GetChildAt function.");
    const std::int32_t index = args[1].Get<std::int32_t>();
    // With three children, 0 to 2 are valid while -1 and 3 fail. The null test must stay first,
    // because ChildCount is called on the transform.
    if (transform == nullptr || index < 0 || static_cast<std::size_t>(index) >= transform->ChildCount())
        return Fail("Invalid transform or child index in GetChildAt function.");
    args.SetResult(TransformValue(transform->GetChild(static_cast<std::size_t>(index))));
    return true;
}

bool ExpressionFunctions::ScreenToLocal(ExpressionCall& args, const rttr::type&) {
    if (args.Count() != 2) return Fail("Invalid parameters in ScreenToLocal function.");
    if (!args.EvaluateArguments()) return false;
    platform::RectTransform* rect = ToRectTransform(args[0]);
    // The point has to be a vec2 exactly; a vec3 is refused, and the message gives the types of
    // both arguments.
    if (rect == nullptr || !args[1].Is<glm::vec2>())
        return Fail("ScreenToLocal function for types " + args[0].TypeName() + ", " + args[1].TypeName() +
                    " is not implemented.");
    args.SetResult(TransformUtils::ScreenToLocal(*rect, args[1].Get<glm::vec2>()));
    return true;
}

} // namespace Vyre
