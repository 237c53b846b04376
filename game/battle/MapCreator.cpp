/*
 * Fills the scene with a grid of slot nodes when the component wakes and numbers them by their
 * place in the grid. A creator that fails to claim the singleton builds no grid there.
 */
#include "game/battle/MapCreator.h"

#include "game/board/TurretNode.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/core/Log.h"
#include "platform/core/SceneSingleton.h"

#include <fmt/format.h>

namespace game {

void MapCreator::Awake() {
    if (!platform::ClaimSceneSingleton(instance, this)) return;
    CreateNodes();
}

void MapCreator::OnDestroy() {
    platform::ReleaseSceneSingleton(instance, this);
}

void MapCreator::CreateNodes() {
    nodes.clear();
    for (int c = 0; c < columns; ++c) {
        nodes.emplace_back();
        for (int r = 0; r < rows; ++r) {
            glm::vec3 at(xOffset * static_cast<float>(c), 0.0f, yOffset * static_cast<float>(r));
            platform::GameObject* node =
                platform::Instantiate(nodeTemplate, at, glm::quat(1, 0, 0, 0), GetGameObject());
            if (node == nullptr) continue;
            node->SetName(fmt::format("Node ({0}, {1})", c, r));
            // Ids count along a column first: with 16 rows, column 2 and row 3 give 3 + 2 * 16 =
            // 35.
            if (auto* slot = node->GetComponent<TurretNode>()) slot->SetOrderId(r + c * rows);
            nodes.back().emplace_back(node);
        }
    }
}

} // namespace game
