/*
 * Gives reflection the names of the DataFormat values, so each can be looked up by text.
 */
#include "platform/serialize/DataFormat.h"

#include <rttr/registration>

RTTR_REGISTRATION {
    using platform::DataFormat;
    rttr::registration::enumeration<DataFormat>("DataFormat")(rttr::value("BINARY", DataFormat::BINARY),
                                                              rttr::value("JSON", DataFormat::JSON));
}
