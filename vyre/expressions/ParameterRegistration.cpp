// Node settings in content and on the console: a fixed value is the value itself, an expression is
// {"expression": "<text>"}, checked by parsing it while the content is read.

#include "platform/reflect/JsonValue.h"
#include "vyre/expressions/ParameterTypes.h"

#include <rttr/registration>

namespace {

using namespace Vyre;

// The "expression" key alone decides the form: {"expression": "a * 2"} becomes an expression,
// while {"x":0,"y":10} lacks the key and goes to T's own reader.
template <typename T>
platform::Result<rttr::variant> ReadParameter(const nlohmann::json& json, const rttr::type&,
                                              platform::JsonReadContext* ctx, const std::string& fieldPath) {
    Parameter<T> parameter;
    if (json.is_object() && json.contains("expression")) {
        // A second key, as in {"expression": "a", "x": 1}, is a load error instead of being
        // silently dropped.
        if (json.size() != 1)
            return platform::FieldError(fieldPath, "an expression setting holds \"expression\" alone");
        const nlohmann::json& text = json["expression"];
        if (!text.is_string())
            return platform::FieldError(fieldPath + ".expression", "expected the expression's text");
        parameter.isExpression = true;
        parameter.expression = text.get<std::string>();
        // A blank text is allowed: it reads as the default value, with a warning, at run time.
        if (!ExpressionEvaluator::IsBlank(parameter.expression)) {
            // Check receives only the text, with no graph or flow, so unknown variable names can
            // surface only when the expression is evaluated. An empty result means no problem was
            // found.
            const std::string problem = ExpressionEvaluator::Check(parameter.expression);
            if (!problem.empty())
                return platform::FieldError(fieldPath + ".expression", "invalid expression \"" +
                                                                           parameter.expression +
                                                                           "\": " + problem);
        }
        return rttr::variant(parameter);
    }
    // The error of a bad fixed value is passed on unchanged, and the field path handed down lets
    // it name the place in the content.
    auto value = platform::JsonValue::Read(json, rttr::type::get<T>(), ctx, fieldPath);
    if (!value.Ok()) return value.GetError();
    parameter.SetValue(value.Value().template get_value<T>());
    return rttr::variant(parameter);
}

template <typename T> nlohmann::json WriteParameter(const rttr::variant& value) {
    const auto& parameter = value.get_value<Parameter<T>>();
    // In expression mode the fixed value is not written, so after a write and a read _value is
    // back at its default.
    if (parameter.isExpression) return nlohmann::json{{"expression", parameter.expression}};
    // The value field is private to this function, so it is reached through its reflected
    // property.
    const rttr::property field = parameter.GetValueFieldInfo();
    auto written = platform::JsonValue::Write(field.get_value(parameter));
    // The return type has no room for an error, so a value that cannot be written becomes JSON
    // null.
    return written.Ok() ? written.Value() : nlohmann::json();
}

// Carries a type as an ordinary argument, so the add lambda below can deduce T; naming T
// explicitly would need the clumsy add.template operator()<T>() form.
template <typename T> struct Tag { using type = T; };

} // namespace

// Runs during static initialization. The base is registered without a constructor because its pure
// virtual methods make it abstract.
RTTR_REGISTRATION {
    using namespace rttr;
    registration::class_<Parameter<>>("Parameter")
        .property("isExpression", &Parameter<>::isExpression)
        .property("expression", &Parameter<>::expression)
        .property("hasErrorInEvaluation", &Parameter<>::hasErrorInEvaluation)
        .property("errorMessage", &Parameter<>::errorMessage)
        .method("GetValueFieldInfo", &Parameter<>::GetValueFieldInfo)
        .method("ToString", &Parameter<>::ToString);
    // A lambda here shares the registration's access to the private value field.
    const auto add = []<typename T>(Tag<T>, const char* name) {
        using P = Parameter<T>;
        // as_object makes create() return the setting by value instead of in rttr's default shared
        // pointer. The name "_value" must stay as it is: GetValueFieldInfo and
        // GraphParameterResolver look the field up by that string.
        registration::class_<P>(name)
            .template constructor<>()(policy::ctor::as_object)
            .property("_value", &P::_value)
            .method("SetValue", &P::SetValue)
            .method("ToString", &P::ToString);
        platform::JsonValue::RegisterConverter(type::get<P>(), &ReadParameter<T>, &WriteParameter<T>);
    };
    add(Tag<bool>{}, "Parameter<bool>");
    add(Tag<std::int32_t>{}, "Parameter<int32>");
    add(Tag<float>{}, "Parameter<float>");
    add(Tag<std::string>{}, "Parameter<string>");
    add(Tag<platform::Color>{}, "Parameter<Color>");
    add(Tag<glm::vec2>{}, "Parameter<Vector2>");
    add(Tag<glm::vec3>{}, "Parameter<Vector3>");
    add(Tag<platform::Ref<platform::Transform>>{}, "Parameter<Transform>");
    add(Tag<platform::Ref<platform::RectTransform>>{}, "Parameter<RectTransform>");
    add(Tag<platform::Ref<platform::GameObject>>{}, "Parameter<GameObject>");
    add(Tag<EaseType>{}, "Parameter<EaseType>");
}
