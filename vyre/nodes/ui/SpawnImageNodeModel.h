/*
 * Holds what the image node creates, where it puts it and how the result is handed on.
 */
#pragma once

#include "vyre/expressions/ParameterTypes.h"
#include "vyre/model/NodeModelBase.h"

#include <string>

namespace Vyre {

class SpawnImageNodeModel : public NodeModelBase {
public:
    std::string spawnedName = "image";
    StringParameter sprite; // the sprite's resource path, as images name it
    Vector2Parameter position{glm::vec2(0.0f)};
    bool setTargetAsParent = true;
    // Takes precedence: when this is set, `createSpawnedAttribute` has no effect.
    bool retargetToSpawned = false;
    bool createSpawnedAttribute = false;
    // Read only when the attribute is really created, and must not be empty then.
    std::string spawnedAttributeName = "image";
    RTTR_ENABLE(NodeModelBase)
};

} // namespace Vyre
