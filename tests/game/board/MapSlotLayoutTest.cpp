// The map slots of every shipped map stand apart: a turret dragged onto one slot overlaps that
// slot alone, so it lands where the player aimed (the drop goes to the slot it touched last).
#include "support/BattleWorld.h"

#include "game/board/TurretNode.h"

#include <glm/geometric.hpp>

namespace game::test {
namespace {

class MapSlotLayout : public BattleWorld {};

TEST_F(MapSlotLayout, NoTwoSlotsOfAMapOverlap) {
    for (const char* map :
         {"templates/maps/CoveMap.json", "templates/maps/ReefMap.json", "templates/maps/WreckMap.json"}) {
        auto tmpl = platform::AssetDatabase::LoadTemplate(map);
        ASSERT_TRUE(tmpl.Ok()) << tmpl.ErrorText();
        platform::GameObject* root = platform::Instantiate(tmpl.Value());
        std::vector<const TurretNode*> slots;
        for (platform::GameObject* o : world.FindAllWithTag("Node", true))
            if (const TurretNode* node = o->GetComponent<TurretNode>();
                node != nullptr && node->InGameBoard())
                slots.push_back(node);
        ASSERT_GE(slots.size(), 2u) << map;
        for (std::size_t i = 0; i < slots.size(); ++i)
            for (std::size_t j = i + 1; j < slots.size(); ++j) {
                const glm::vec3 a = slots[i]->GetBuildPosition(), b = slots[j]->GetBuildPosition();
                // The slot's collider and its drawn tile are 1.4 and 1.6 wide: a little more
                // than that between centres keeps a dragged turret (1 wide) on one slot.
                EXPECT_GE(std::max(std::abs(a.x - b.x), std::abs(a.z - b.z)), 2.0f)
                    << map << ": slots " << slots[i]->orderId << " and " << slots[j]->orderId << " overlap";
            }
        platform::DestroyImmediate(root);
    }
}

} // namespace
} // namespace game::test
