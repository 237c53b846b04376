// The game's content rules: the shipped content keeps them, and each kind of broken value (no
// stages, a one-point path, counts, speeds and rates of zero or below, negative rewards, numbers
// too large for their field) is a load error that says file, object, field and what is allowed.
#include "support/TestWorld.h"

#include "platform/assets/AssetDatabase.h"

#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <unistd.h>

using platform::AssetDatabase;
using ::testing::HasSubstr;

namespace {

namespace fs = std::filesystem;

// Gives each test a temporary content root that looks like the shipped content plus a writable
// folder for broken files.
class ContentRules : public platform::test::TestWorld {
protected:
    ContentRules() {
        // The process id keeps test programs running at the same time out of each other's folder;
        // leftovers under the same id are removed first, since creating a link over an existing
        // one would throw.
        root = fs::temp_directory_path() / ("lootguard-rules-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "bad");
        // Bad files sit beside the shipped content, so their references to real assets resolve.
        for (const auto& entry : fs::directory_iterator(LOOTGUARD_CONTENT_DIR))
            fs::create_directory_symlink(entry.path(), root / entry.path().filename());
        AssetDatabase::SetContentRoot(root);
        // Whatever was loaded under the previous root must not answer for the same relative path
        // under this one.
        AssetDatabase::Clear();
    }
    // The shipped root is put back before the folder goes, so the static database never points at
    // a deleted directory. Removing the tree deletes the symbolic links themselves, not the
    // shipped folders behind them.
    ~ContentRules() override {
        AssetDatabase::Clear();
        AssetDatabase::SetContentRoot(LOOTGUARD_CONTENT_DIR);
        fs::remove_all(root);
    }
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // next load. Opening it also empties the file, which lets the cases reuse one name.
    void Write(const std::string& rel, const std::string& text) { std::ofstream(root / rel) << text; }
    fs::path root;
};

TEST_F(ContentRules, ShippedContentKeepsEveryRule) {
    ASSERT_TRUE(AssetDatabase::InstallScenes(world).Ok()); // the layer names templates use
    for (const char* folder : {"levels", "cards", "chests", "lootareas", "materials"}) {
        for (const auto& entry : fs::directory_iterator(fs::path(LOOTGUARD_CONTENT_DIR) / folder)) {
            const std::string path = std::string(folder) + "/" + entry.path().filename().string();
            auto loaded = AssetDatabase::LoadDataAsset(path);
            // Not fatal, so one run lists every broken file instead of stopping at the first.
            EXPECT_TRUE(loaded.Ok()) << loaded.ErrorText();
        }
    }
    for (const auto& entry :
         fs::recursive_directory_iterator(fs::path(LOOTGUARD_CONTENT_DIR) / "templates")) {
        // The recursive walk also yields directories and other files; these are skipped.
        if (entry.path().extension() != ".json") continue;
        // The database takes paths relative to the content root, so the full path is cut down to
        // the form templates/Loading.json.
        const std::string path = fs::relative(entry.path(), LOOTGUARD_CONTENT_DIR).string();
        auto loaded = AssetDatabase::LoadTemplate(path);
        EXPECT_TRUE(loaded.Ok()) << loaded.ErrorText();
    }
}

TEST_F(ContentRules, BrokenDataAssetsNameTheFieldAndTheRange) {
    struct Case {
        const char* json;
        const char* field;
        const char* message;
    };
    // Each row breaks one rule and gives the field path the error must carry, list index included:
    // the second of two stages is stages1_5[1]. The two integer limits test different checks:
    // -2147483648 fits an int32 and so must fail the minimum of 0, while 2147483648 is one too
    // large for the field and must fail as out of range. The chest row with 9 and 3 breaks a rule
    // between two fields and is reported on the minimum.
    const Case cases[] = {
        {R"({"class": "LevelScriptable", "levelName": "Empty"})", "stages1_5", "at least one stage"},
        {R"({"class": "LevelScriptable", "stages6_10": [{"enemiesInStage": 0}]})",
         "stages6_10[0].enemiesInStage", "must be at least 1, got 0"},
        {R"({"class": "LevelScriptable", "stages1_5": [{"enemiesInStage": 2}, {"enemiesInStage": -4}]})",
         "stages1_5[1].enemiesInStage", "must be at least 1, got -4"},
        {R"({"class": "LevelScriptable", "stages1_5": [{"enemyGoldReward": -2147483648}]})",
         "stages1_5[0].enemyGoldReward", "must be at least 0, got -2147483648"},
        {R"({"class": "TurretCard", "cardRateOfFire": 0})", "cardRateOfFire", "must be at least 1, got 0"},
        {R"({"class": "TurretCard", "cardRange": -350})", "cardRange", "must be at least 1, got -350"},
        {R"({"class": "TurretCard", "cardDotTickRate": 0})", "cardDotTickRate", "must be above 0, got 0"},
        {R"({"class": "TurretCard", "cardCriticalChance": 120})", "cardCriticalChance",
         "must be from 0 to 100, got 120"},
        {R"({"class": "TurretCard", "cardATK": 2147483648})", "cardATK", "out of range for int32"},
        {R"({"class": "ChestScriptable", "softMin": -2147483648})", "softMin",
         "must be at least 0, got -2147483648"},
        {R"({"class": "ChestScriptable", "premiumMin": 9, "premiumMax": 3})", "premiumMin",
         "must not be above premiumMax"},
        {R"({"class": "ChestScriptable", "lootAreas": [{"_cardsCount": 0, "_type": "COMMON"}]})",
         "lootAreas[0]._cardsCount", "must be at least 1, got 0"},
        {R"({"class": "ChestScriptable", "chanceToGetSoftCurrency": 1.5})", "chanceToGetSoftCurrency",
         "must be from 0 to 1, got 1.5"},
        {R"({"class": "LootAreaScriptable", "rare": -1})", "rare", "must be from 0 to 100, got -1"},
    };
    for (const Case& c : cases) {
        // All rows use the same path, so without clearing, a row could be answered from an earlier
        // load.
        AssetDatabase::Clear();
        Write("bad/asset.json", c.json);
        auto loaded = AssetDatabase::LoadDataAsset("bad/asset.json");
        // Fatal, because the error read below exists only after a failed load.
        ASSERT_FALSE(loaded.Ok()) << c.json;
        EXPECT_EQ(loaded.GetError().file, "bad/asset.json") << c.json;
        EXPECT_EQ(loaded.GetError().field, c.field) << loaded.ErrorText();
        EXPECT_THAT(loaded.GetError().message, HasSubstr(c.message)) << loaded.ErrorText();
    }
}

TEST_F(ContentRules, BrokenTemplatesNameTheObjectAndComponent) {
    struct Case {
        const char* json;
        const char* component;
        const char* field;
        const char* message;
    };
    // The two waypoint rows cover one point and none. In the first, W0 is a real child, so the
    // reference resolves and the count is what fails. Field names are spelled as the class
    // registers them, startpeed included; a corrected spelling would test a different error.
    const Case cases[] = {
        {R"({"name": "Map", "components": [{"class": "LevelConfiguration", "waypoints": ["W0"]}],
             "children": [{"name": "W0"}]})",
         "LevelConfiguration", "waypoints", "at least 2 waypoints"},
        {R"({"name": "Map", "components": [{"class": "LevelConfiguration"}]})", "LevelConfiguration",
         "waypoints", "got 0"},
        {R"({"name": "Map", "components": [{"class": "EnemyStats", "startpeed": 0}]})", "EnemyStats",
         "startpeed", "must be above 0, got 0"},
        {R"({"name": "Map", "components": [{"class": "EnemyStats", "enemyHPMultiplier": -1}]})", "EnemyStats",
         "enemyHPMultiplier", "must be above 0, got -1"},
        {R"({"name": "Map", "components": [{"class": "EnemyController", "numberOfCoinsOnDrop": 2000000}]})",
         "EnemyController", "numberOfCoinsOnDrop", "must be from 0 to 100"},
        {R"({"name": "Map", "components": [{"class": "Turret", "speed": 0}]})", "Turret", "speed",
         "must be above 0, got 0"},
        {R"({"name": "Map", "components": [{"class": "TurretNode", "orderId": -1}]})", "TurretNode",
         "orderId", "must be at least 0, got -1"},
        {R"({"name": "Map", "components": [{"class": "TurretRange", "numSegments": 2147483647}]})",
         "TurretRange", "numSegments", "must be from 3 to 1024, got 2147483647"},
    };
    for (const Case& c : cases) {
        AssetDatabase::Clear();
        Write("bad/template.json", c.json);
        auto loaded = AssetDatabase::LoadTemplate("bad/template.json");
        ASSERT_FALSE(loaded.Ok()) << c.json;
        const platform::Error& error = loaded.GetError();
        EXPECT_EQ(error.file, "bad/template.json");
        // The faulty component sits on the root object in every row, so the path is the root's
        // name alone.
        EXPECT_EQ(error.objectPath, "Map");
        EXPECT_EQ(error.component, c.component);
        EXPECT_EQ(error.field, c.field) << loaded.ErrorText();
        EXPECT_THAT(error.message, HasSubstr(c.message)) << loaded.ErrorText();
    }
}

} // namespace
