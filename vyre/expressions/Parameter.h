#pragma once
// A node setting: a fixed value, or an expression text evaluated every time the node reads it in
// the context of the current flow. Parameter<> (this file) is the typeless base every setting
// shares; Parameter<T> (ParameterT.h) holds the value. One template name for both keeps the
// settings' names what designers read in content: Parameter, Parameter<float>.

#include <rttr/property.h>
#include <rttr/type>
#include <string>

namespace Vyre {

template <typename T = void> class Parameter;

template <> class Parameter<void> {
public:
    virtual ~Parameter() = default;

    bool isExpression = false;
    std::string expression;
    // The outcome of the last evaluation of the expression; a fixed value never changes them.
    bool hasErrorInEvaluation = false;
    std::string errorMessage;

    // The reflected field that holds the fixed value, for editors and tools.
    virtual rttr::property GetValueFieldInfo() const = 0;
    // The expression text in expression mode, otherwise the text of the fixed value ("NULL" for a
    // missing object).
    virtual std::string ToString() const = 0;

    RTTR_ENABLE()
};

} // namespace Vyre
