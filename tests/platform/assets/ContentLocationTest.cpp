// Where the game finds its content: the option, the environment, the installed copy beside the
// executable, the build tree; a named place must be complete, guessed ones are tried in turn.

#include "platform/assets/ContentLocation.h"

#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <unistd.h>

using platform::ContentLocation;
using ::testing::HasSubstr;
namespace fs = std::filesystem;

namespace {

// Gives each test an empty folder tree under the system's temporary directory. The process id in
// its name keeps test processes running at the same time apart.
class ContentLocationTest : public ::testing::Test {
protected:
    ContentLocationTest() {
        root = fs::temp_directory_path() / ("lootguard-content-location-" + std::to_string(::getpid()));
        // Clears what an earlier process with the same id may have left behind, since stray
        // content would change which place is found.
        fs::remove_all(root);
        fs::create_directories(root / "prefix" / "bin");
    }
    ~ContentLocationTest() override { fs::remove_all(root); }

    // A content folder with one scene; `withScene` false leaves the scene file out.
    fs::path MakeContent(const fs::path& folder, bool withScene = true) {
        // The scenes folder is made even without the scene, so the listed but absent Battle.json
        // is the one thing wrong.
        fs::create_directories(folder / "scenes");
        std::ofstream(folder / "scenes.json") << R"({"scenes": ["Battle"]})";
        if (withScene) std::ofstream(folder / "scenes" / "Battle.json") << R"({"objects": []})";
        return folder;
    }
    // Sets just the two guessed places and leaves option and environment unset. The executable is
    // a path alone, no such file is created; the installed copy is looked for at ../share beside
    // its bin folder.
    ContentLocation::Places Places() const {
        ContentLocation::Places places;
        places.executable = root / "prefix" / "bin" / "lootguard";
        places.buildTree = root / "build-tree";
        return places;
    }

    fs::path root;
};

TEST_F(ContentLocationTest, TakesTheFirstPlaceInOrder) {
    const fs::path option = MakeContent(root / "option");
    const fs::path environment = MakeContent(root / "environment");
    const fs::path installed = MakeContent(root / "prefix" / "share" / "lootguard");
    const fs::path buildTree = MakeContent(root / "build-tree");

    ContentLocation::Places places = Places();
    places.option = option;
    places.environment = environment;
    EXPECT_EQ(ContentLocation::Find(places).Value(), option);
    // Each step takes away the current winner, so the next place in order has to answer.
    places.option.reset();
    EXPECT_EQ(ContentLocation::Find(places).Value(), environment);
    places.environment.reset();
    EXPECT_EQ(ContentLocation::Find(places).Value(), installed);
    // The installed place follows from the executable's path and cannot be reset like the named
    // ones; it has to vanish from disk.
    fs::remove_all(installed);
    EXPECT_EQ(ContentLocation::Find(places).Value(), buildTree);
}

TEST_F(ContentLocationTest, ANamedPlaceMustBeCompleteAndIsNotSkipped) {
    // A complete build tree is present, so passing over the broken option would succeed. The
    // failure proves that the search stops at a named place.
    MakeContent(root / "build-tree");
    ContentLocation::Places places = Places();
    places.option = MakeContent(root / "broken", false);
    auto found = ContentLocation::Find(places);
    ASSERT_FALSE(found.Ok());
    EXPECT_THAT(found.ErrorText(), HasSubstr((root / "broken").string()));
    EXPECT_THAT(found.ErrorText(), HasSubstr("--content"));
    EXPECT_THAT(found.ErrorText(), HasSubstr("scenes/Battle.json is missing"));

    // The option is cleared first because it would otherwise fail again before the environment is
    // looked at.
    places.option.reset();
    places.environment = root / "nowhere";
    found = ContentLocation::Find(places);
    ASSERT_FALSE(found.Ok());
    EXPECT_THAT(found.ErrorText(), HasSubstr("$LOOTGUARD_CONTENT"));
    EXPECT_THAT(found.ErrorText(), HasSubstr("does not exist"));
}

TEST_F(ContentLocationTest, NothingFoundNamesEveryPlaceLookedAt) {
    // The two guessed places fail differently: the installed copy lacks its scene file, the build
    // tree has no folder at all. The error must list both.
    MakeContent(root / "prefix" / "share" / "lootguard", false);
    auto found = ContentLocation::Find(Places());
    ASSERT_FALSE(found.Ok());
    EXPECT_THAT(found.ErrorText(),
                HasSubstr((root / "prefix" / "share" / "lootguard").string() + " (installed)"));
    EXPECT_THAT(found.ErrorText(),
                HasSubstr((root / "build-tree").string() + " (build tree): does not exist"));
}

} // namespace
