// The evaluator's error state and the catalogue's message, for the console.

#include "vyre/expressions/ExpressionEvaluator.h"
#include "vyre/expressions/ExpressionFunctions.h"

#include <rttr/registration>

// Makes the static error state and two static helpers reachable by name through rttr, whose
// registration block runs at program start-up. The properties are bound to the fields' addresses,
// so a lookup reads the current text, not a copy.
RTTR_REGISTRATION {
    using namespace rttr;
    using Vyre::ExpressionEvaluator;
    registration::class_<ExpressionEvaluator>("ExpressionEvaluator")
        .property("hasErrorInEvaluation", &ExpressionEvaluator::hasErrorInEvaluation)
        .property("errorMessage", &ExpressionEvaluator::errorMessage)
        .method("CachedCount", &ExpressionEvaluator::CachedCount)
        .method("Check", &ExpressionEvaluator::Check);
    registration::class_<Vyre::ExpressionFunctions>("ExpressionFunctions")
        .property("errorMessage", &Vyre::ExpressionFunctions::errorMessage);
}
