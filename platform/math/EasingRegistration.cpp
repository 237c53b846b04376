/*
 * Gives RTTR the text name of each Ease value, so that names and enumerators can be converted into
 * each other at run time.
 */
#include "platform/math/Easing.h"

#include <rttr/registration>

// Runs during static initialisation; nothing calls it. A curve added to Ease needs an entry here
// too, or its name will not convert, as well as a case in EvaluateEase and a higher upper bound in
// IsKnownEase.
RTTR_REGISTRATION {
    using namespace rttr;
    using platform::Ease;
    // Registered under the name graphs and content use for it.
    registration::enumeration<Ease>("EaseType")(
        value("LINEAR", Ease::LINEAR), value("CUBIC_IN", Ease::CUBIC_IN), value("CUBIC_OUT", Ease::CUBIC_OUT),
        value("CUBIC_INOUT", Ease::CUBIC_INOUT), value("QUAD_IN", Ease::QUAD_IN),
        value("QUAD_OUT", Ease::QUAD_OUT), value("QUAD_INOUT", Ease::QUAD_INOUT),
        value("QUART_IN", Ease::QUART_IN), value("QUART_OUT", Ease::QUART_OUT),
        value("QUART_INOUT", Ease::QUART_INOUT), value("QUINT_IN", Ease::QUINT_IN),
        value("QUINT_OUT", Ease::QUINT_OUT), value("QUINT_INOUT", Ease::QUINT_INOUT),
        value("EXPO_IN", Ease::EXPO_IN), value("EXPO_OUT", Ease::EXPO_OUT),
        value("EXPO_INOUT", Ease::EXPO_INOUT), value("SINE_IN", Ease::SINE_IN),
        value("SINE_OUT", Ease::SINE_OUT), value("SINE_INOUT", Ease::SINE_INOUT),
        value("BACK_IN", Ease::BACK_IN), value("BACK_OUT", Ease::BACK_OUT),
        value("BACK_INOUT", Ease::BACK_INOUT), value("BOUNCE_IN", Ease::BOUNCE_IN),
        value("BOUNCE_OUT", Ease::BOUNCE_OUT), value("BOUNCE_INOUT", Ease::BOUNCE_INOUT));
}
