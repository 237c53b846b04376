/*
 * Runs the app's start-up against a local sheet server and checks that the served rows end up in a
 * BalanceData object. The fixture redirects the data directory to a temporary one, StartApp builds
 * the object tree, and StepUntilInitialized drives frames until the controller reports ready. A
 * document must be served before StartApp's controller is stepped, and the balance is read only
 * after initialization.
 */
#include "game/app/DataExtension.h"

#include "common/app/AppController.h"
#include "common/remoteconfig/GoogleSheetRemoteConfig.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "support/SheetServer.h"
#include "support/TestWorld.h"

#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <thread>

using namespace game;

namespace {

class DataExtensionTest : public platform::test::TestWorld {
protected:
    DataExtensionTest() {
        previousDataDir = platform::Application::DataDirectory();
        dataDir =
            std::filesystem::temp_directory_path() / ("lootguard-data-ext-" + std::to_string(::getpid()));
        // Clears leftovers from an earlier process that had the same id, so no old file can affect
        // this run.
        std::filesystem::remove_all(dataDir);
        platform::Application::SetDataDirectory(dataDir);
    }
    ~DataExtensionTest() override {
        // The data directory is static state, so it is put back before the temporary one is
        // deleted.
        platform::Application::SetDataDirectory(previousDataDir);
        std::filesystem::remove_all(dataDir);
    }

    // The loading scene's start-up, in code: remote configuration, then the data extension.
    common::AppController* StartApp(const std::string& document, BalanceData* balance) {
        platform::GameObject* app = platform::GameObject::Create("App");
        // The data extension comes first in the hierarchy: its dependency must still start first.
        platform::GameObject::Create("Data", app)->AddComponent<DataExtension>()->balance = balance;
        auto* remote = platform::GameObject::Create("RemoteConfig", app)
                           ->AddComponent<common::GoogleSheetRemoteConfig>();
        remote->documentBaseAddress = server.BaseAddress();
        remote->documentId = document;
        // Added last, once both children exist and their fields are set.
        return app->AddComponent<common::AppController>();
    }
    void StepUntilInitialized(common::AppController* controller) {
        // On timeout the loop just ends without failing, so callers must assert IsInitialized()
        // themselves.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(8);
        while (!controller->IsInitialized() && std::chrono::steady_clock::now() < end) {
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    platform::test::SheetServer server;
    std::filesystem::path dataDir;
    std::filesystem::path previousDataDir;
};

TEST_F(DataExtensionTest, TheSheetIsBoundOntoTheBalance) {
    // No row names waveStartDelay, so the 3.0 expected below shows that a field missing from the
    // sheet keeps its value.
    server.Serve("balance", {200, "spawnInterval,0.75\r\nbaseEnemyHealth,55\r\nunused,1", 0});
    BalanceData balance;
    common::AppController* controller = StartApp("balance", &balance);
    StepUntilInitialized(controller);
    ASSERT_TRUE(controller->IsInitialized());
    EXPECT_FLOAT_EQ(balance.spawnInterval, 0.75f);
    EXPECT_DOUBLE_EQ(balance.baseEnemyHealth, 55.0);
    EXPECT_FLOAT_EQ(balance.waveStartDelay, 3.0f);
}

} // namespace
