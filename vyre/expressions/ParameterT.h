#pragma once
// Parameter<T>: a node setting of type T. Instantiated and registered with reflection (see
// ParameterRegistration.cpp and ParameterTypes.h) for bool, int32, float, string, Color, Vector2,
// Vector3 and object handles. Easing types join with the tween engine: one line in ParameterTypes.h.
//
// In content a fixed value is written as the value itself (1.5, "Title", {"x":0,"y":10}); an
// expression as {"expression": "a * 2 + b"}, parsed when the content is read so a bad text is a
// load error.

#include "platform/core/Log.h"
#include "vyre/expressions/ExpressionEvaluator.h"
#include "vyre/expressions/IParameterResolver.h"
#include "vyre/expressions/Parameter.h"

#include <rttr/registration_friend.h>
#include <string>
#include <utility>

namespace Vyre {

template <typename T> class Parameter : public Parameter<void> {
public:
    Parameter() = default;
    explicit Parameter(T value) : _value(std::move(value)) {}

    T GetValue(IParameterResolver* resolver, const NodeFlowData* collection) {
        if (!isExpression) return _value;
        if (ExpressionEvaluator::IsBlank(expression)) {
            platform::Log::Warning("Expression cannot be empty returning default value.");
            return T{};
        }
        T result = ExpressionEvaluator::EvaluateExpression<T>(expression, resolver, collection);
        hasErrorInEvaluation = ExpressionEvaluator::hasErrorInEvaluation;
        if (hasErrorInEvaluation) errorMessage = ExpressionEvaluator::errorMessage;
        return result;
    }

    void SetValue(T value) { _value = std::move(value); }

    rttr::property GetValueFieldInfo() const override {
        return rttr::type::get<Parameter<T>>().get_property("_value");
    }
    std::string ToString() const override {
        if (isExpression) return expression;
        return ExpressionEvaluator::ValueText(rttr::variant(_value));
    }

    RTTR_ENABLE(Parameter<void>)
    RTTR_REGISTRATION_FRIEND

private:
    T _value{};
};

} // namespace Vyre
