/*
 * Tests what surrounds a level: swapping its map, unlocking the level buttons and building a grid
 * of nodes. LevelManager finds the map for a LevelScriptable among its templates and tells
 * listeners through two events, whose order is recorded here. LevelLoader reads the saved progress
 * from PlayerPrefs, and MapCreator builds its grid as soon as it enters the world, so the template
 * has to be set before that.
 */
#include "support/BattleWorld.h"

#include "game/battle/LevelLoader.h"
#include "game/battle/MapCreator.h"
#include "game/board/TurretNode.h"

#include <gmock/gmock.h>

using namespace game;
using game::test::BattleWorld;
using ::testing::ElementsAre;

namespace {

// On the small battle's content: two maps of two and one slots.
class Levels : public BattleWorld {
protected:
    Levels() : BattleWorld(SMALL_BATTLE) {}
    const platform::Template* Map(const char* path) {
        return platform::AssetDatabase::LoadTemplate(path).Value();
    }
    LevelScriptable* Level(const char* path) {
        return platform::AssetDatabase::LoadDataAsset<LevelScriptable>(path).Value();
    }
};

TEST_F(Levels, LoadingALevelReplacesTheMapAndAnnouncesIt) {
    auto* manager = platform::GameObject::Create("LevelManager")->AddComponent<LevelManager>();
    // The manager can load just the maps listed here; a level whose name matches none of them is
    // refused.
    manager->levelTemplates = {Map("templates/maps/SandbarMap.json"), Map("templates/maps/ShoalMap.json")};
    std::vector<std::string> events;
    manager->onStartedLoadingLevel.Subscribe([&] { events.push_back("started"); });
    manager->onLevelLoaded.Subscribe(
        [&](LevelConfiguration* c) { events.push_back("loaded " + c->levelName); });

    manager->LoadLevel(Level("levels/Shoal.json"));
    platform::Ref<platform::GameObject> first(world.Find("ShoalMap"));
    ASSERT_TRUE(first);
    EXPECT_EQ(manager->GetCurrentLevelConfig()->levelObject, first);
    manager->LoadLevel(Level("levels/Shoal.json")); // the same level again: a new instance
    // The first load has no map to replace and announces only the finished load. The second
    // replaces one, so "started" comes before "loaded".
    EXPECT_THAT(events, ElementsAre("loaded Shoal", "started", "loaded Shoal"));
    Step();
    // A Ref turns empty once its object is destroyed, which is how the removal of the old instance
    // is seen even though the new one has the same name.
    EXPECT_FALSE(first);                                      // the old map went at the end of the frame
    EXPECT_EQ(world.FindAllWithTag("Node", true).size(), 2u); // one map's slots, not two

    LevelScriptable missing;
    missing.levelName = "Atlantis";
    manager->LoadLevel(&missing);
    EXPECT_TRUE(log.Contains(platform::LogLevel::WARNING, "Couldn't find LEVEL CONFIG!"));
    // A refused level fires neither event, so listeners never prepare for a map that does not
    // come.
    EXPECT_EQ(events.size(), 3u);
    EXPECT_NE(world.Find("ShoalMap"), nullptr); // the previous map stays
}

TEST_F(Levels, LevelButtonsUnlockUpToTheLevelReached) {
    for (int reached : {0, 2}) {
        // The first pass writes nothing, so that the loader has to fall back on its default for a
        // missing key.
        if (reached > 0) {
            platform::PlayerPrefs::Get().SetInt("levelReached", reached);
        }
        auto* screen = platform::GameObject::Create("LevelSelect");
        auto* loader = screen->AddComponent<LevelLoader>();
        std::vector<platform::Button*> buttons;
        for (int i = 0; i < 3; ++i) {
            buttons.push_back(platform::GameObject::Create("Level" + std::to_string(i + 1), screen, true)
                                  ->AddComponent<platform::Button>());
            loader->levelButtons.emplace_back(buttons.back());
        }
        // The loader sets the buttons during this step, so they have to be in its list before it.
        Step();
        std::vector<bool> interactable;
        for (auto* b : buttons)
            interactable.push_back(b->interactable);
        if (reached == 0)
            EXPECT_THAT(interactable, ElementsAre(true, false, false)); // "levelReached" absent: 1
        else
            EXPECT_THAT(interactable, ElementsAre(true, true, false));
        // Removed at once, so that the second pass does not share the world with the first pass's
        // loader and buttons.
        platform::DestroyImmediate(screen);
    }
}

TEST_F(Levels, GridNodesAreNumberedByColumnAndRow) {
    // Built outside the world, because Awake runs on Adopt and needs nodeTemplate by then.
    auto object = std::make_unique<platform::GameObject>("Grid");
    auto* grid = object->AddComponent<MapCreator>();
    grid->nodeTemplate = Map("templates/board/GridNode.json");
    world.Adopt(std::move(object)); // Awake builds the 16 x 16 grid
    ASSERT_EQ(grid->nodes.size(), 16u);
    std::vector<int> ids;
    for (auto& column : grid->nodes)
        for (auto& node : column)
            ids.push_back(node->GetComponent<TurretNode>()->GetOrderId());
    std::vector<int> expected(256);
    // The id is the row plus 16 for each column, so node (2, 3) gets 3 + 2 * 16 = 35.
    for (int c = 0; c < 16; ++c)
        for (int r = 0; r < 16; ++r)
            expected[static_cast<std::size_t>(c * 16 + r)] = r + c * 16;
    EXPECT_EQ(ids, expected);
    platform::GameObject* node = grid->nodes[2][3].Get();
    EXPECT_EQ(node->GetName(), "Node (2, 3)");
    EXPECT_EQ(node->GetComponent<TurretNode>()->GetOrderId(), 35);
    // Nodes are 5 units apart, columns along x and rows along z: 2 * 5 = 10 and 3 * 5 = 15.
    EXPECT_EQ(node->GetTransform()->GetPosition(), glm::vec3(10, 0, 15));
}

} // namespace
