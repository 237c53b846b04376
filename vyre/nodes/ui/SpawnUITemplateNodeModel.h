/*
 * Holds the template to instantiate, its placement and how the instance is handed on.
 */
#pragma once

#include "vyre/expressions/ParameterTypes.h"
#include "vyre/model/NodeModelBase.h"

#include "platform/assets/Template.h"

#include <string>

namespace Vyre {

class SpawnUITemplateNodeModel : public NodeModelBase {
public:
    // Null is allowed and means that nothing is spawned.
    const platform::Template* uiTemplate = nullptr; // its root is a UI rectangle
    Vector2Parameter position{glm::vec2(0.0f)};
    bool setTargetAsParent = true;
    // Wins over `createSpawnedAttribute` when both are set.
    bool retargetToSpawned = false;
    bool createSpawnedAttribute = false;
    // Needs a non-empty value only when the attribute is created.
    std::string spawnedAttributeName = "image";
    RTTR_ENABLE(NodeModelBase)
};

} // namespace Vyre
