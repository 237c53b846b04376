/*
 * Hands JsonValue the pair of functions that read and write an ExternalReference as JSON.
 */
#include "platform/serialize/ExternalReferenceJson.h"

#include <rttr/registration>

RTTR_REGISTRATION {
    using namespace platform;
    JsonValue::RegisterConverter(rttr::type::get<ExternalReference>(), ExternalReferenceJson::Read,
                                 ExternalReferenceJson::Write);
}
