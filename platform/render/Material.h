#pragma once
// How a mesh looks: a colour and an optional sprite, shared by every renderer that uses it.

#include "platform/assets/DataAsset.h"
#include "platform/math/Color.h"

#include <string>

namespace platform {

class Material : public DataAsset {
public:
    Color color = Color::White();
    std::string sprite; // resource path, "" for a plain colour

    RTTR_ENABLE(DataAsset)
};

} // namespace platform
