/*
 * Runs the remote configuration component against a local sheet server, from the request through
 * parsing and binding to the snapshot file kept in the data directory. Fetch reports a network or
 * parse error to its failure callback, while Initialize falls back to the kept snapshot or the
 * defaults and still completes. Most tests build a component with MakeConfig, start it with
 * callbacks that write to an Outcome, then step frames until one of them has run. Every test gets
 * a data directory of its own, because the kept file would otherwise carry over.
 */
#include "common/remoteconfig/GoogleSheetRemoteConfig.h"

#include "common/app/AppController.h"

#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/services/HttpService.h"
#include "support/SheetServer.h"
#include "support/TestWorld.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <rttr/registration>
#include <thread>

namespace common::test {

// The default speed of 1.0 differs from the 2.5 of the served sheet, so one comparison tells
// whether a bind took place.
class SheetData : public AbstractData {
public:
    float speed = 1.0f;
    std::vector<int> levels;
    RTTR_ENABLE(AbstractData)
};

} // namespace common::test

// With as_raw_ptr RTTR hands out a plain pointer instead of its default shared_ptr. The component
// creates this class by its registered name when _dataType is set.
RTTR_REGISTRATION {
    using namespace rttr;
    using common::test::SheetData;
    registration::class_<SheetData>("TestSheetData")
        .constructor<>()(policy::ctor::as_raw_ptr)
        .property("speed", &SheetData::speed)
        .property("levels", &SheetData::levels);
}

namespace common::test {
namespace {

using platform::LogLevel;
using platform::test::SheetServer;

// The first cell of a row is the key and the rest are its values, so speed is a single text and
// levels a list of three.
constexpr const char* GOOD_SHEET = "speed,2.5\r\nlevels,1,2,3\r\n";

class GoogleSheetRemoteConfigTest : public platform::test::TestWorld {
protected:
    GoogleSheetRemoteConfigTest() {
        previousDataDir = platform::Application::DataDirectory();
        // The process id and the test name keep test processes that run side by side apart; the
        // remove_all below clears what an earlier run may have left under the same name.
        dataDir = std::filesystem::temp_directory_path() /
                  ("lootguard-remote-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dataDir);
        platform::Application::SetDataDirectory(dataDir);
        // These are the documents a test can ask for by id. "malformed" answers with status 200
        // but has an open quote, so it fails only in the parser, and "slow" answers too late for a
        // short timeout.
        server.Serve("good", {200, GOOD_SHEET, 0});
        server.Serve("broken", {500, "<html>server error</html>", 0});
        server.Serve("malformed", {200, "speed,\"3\nlevels,4", 0});
        server.Serve("slow", {200, GOOD_SHEET, 5000});
    }
    ~GoogleSheetRemoteConfigTest() override {
        // The data directory is global to the application, so the former path is put back before
        // this one is deleted.
        platform::Application::SetDataDirectory(previousDataDir);
        std::filesystem::remove_all(dataDir);
    }

    // Each call creates a new game object and component, so a test can play several runs of the
    // application one after the other. The settings are in place before the caller starts a fetch.
    // Data is optional because some tests bind it later or have the component create it.
    GoogleSheetRemoteConfig* MakeConfig(const std::string& document, AbstractData* data = nullptr) {
        auto* config = platform::GameObject::Create("RemoteConfig")->AddComponent<GoogleSheetRemoteConfig>();
        config->documentBaseAddress = server.BaseAddress();
        config->documentId = document;
        config->sheetId = "7";
        config->timeoutSeconds = 2.0f;
        if (data) config->BindData(data);
        return config;
    }

    // Records which callback has run. The failure is an optional, so even an empty error text
    // counts as a failure.
    struct Outcome {
        bool completed = false;
        std::optional<std::string> failure;
        bool Done() const { return completed || failure.has_value(); }
    };
    // The callback keeps a reference, so the outcome has to outlive the download.
    CompleteCallback Completes(Outcome& outcome) {
        return [&outcome] { outcome.completed = true; };
    }
    FailedCallback Fails(Outcome& outcome) {
        return [&outcome](const std::string& error) { outcome.failure = error; };
    }
    // The download is real: frames are stepped in real time until it has answered.
    void StepUntil(const Outcome& outcome, double seconds = 8.0) {
        // The limit stops a download that never answers from hanging the test: the loop simply
        // ends, and the caller's check of the outcome then fails.
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!outcome.Done() && std::chrono::steady_clock::now() < end) {
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    SheetServer server;
    std::filesystem::path dataDir;
    std::filesystem::path previousDataDir;
};

TEST_F(GoogleSheetRemoteConfigTest, AGoodSheetIsDownloadedParsedBoundAndKept) {
    SheetData data;
    GoogleSheetRemoteConfig* config = MakeConfig("good", &data);
    Outcome outcome;
    config->Fetch(Completes(outcome), Fails(outcome));
    EXPECT_FALSE(outcome.Done()); // never inside the call
    StepUntil(outcome);
    ASSERT_TRUE(outcome.completed) << outcome.failure.value_or("");
    // The sheetId "7" set by MakeConfig travels as the gid of the request, next to the csv format.
    EXPECT_EQ(server.LastGid(), "7");
    EXPECT_EQ(server.LastFormat(), "csv");
    EXPECT_FLOAT_EQ(data.speed, 2.5f);
    EXPECT_EQ(data.levels, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(config->HasSnapshot());
    EXPECT_TRUE(std::filesystem::exists(dataDir / GoogleSheetRemoteConfig::SNAPSHOT_FILE));

    // Data bound after the fetch is bound at once.
    SheetData late;
    config->BindData(&late);
    EXPECT_FLOAT_EQ(late.speed, 2.5f);
}

TEST_F(GoogleSheetRemoteConfigTest, FailedFetchesReportTheirErrorAndLeaveTheSnapshot) {
    struct Case {
        const char* document;
        float timeoutSeconds;
        const char* errorPart;
    };
    // The four cases cover a server error, a document the server does not know, a timeout and a
    // text that cannot be parsed. "slow" gets only 0.3 seconds so that the timeout comes first.
    const Case cases[] = {
        {"broken", 2.0f, "500"},
        {"missing", 2.0f, "404"},
        {"slow", 0.3f, "timed out"},
        {"malformed", 2.0f, "unterminated quote"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.document);
        SheetData data;
        GoogleSheetRemoteConfig* config = MakeConfig(c.document, &data);
        config->timeoutSeconds = c.timeoutSeconds;
        Outcome outcome;
        config->Fetch(Completes(outcome), Fails(outcome));
        StepUntil(outcome);
        ASSERT_TRUE(outcome.failure.has_value());
        EXPECT_FALSE(outcome.completed);
        EXPECT_NE(outcome.failure->find(c.errorPart), std::string::npos) << *outcome.failure;
        EXPECT_FALSE(config->HasSnapshot());
        EXPECT_FLOAT_EQ(data.speed, 1.0f);
    }
    // No failure may write the file, since a later start would take it for a good snapshot.
    EXPECT_FALSE(std::filesystem::exists(dataDir / GoogleSheetRemoteConfig::SNAPSHOT_FILE));
}

TEST_F(GoogleSheetRemoteConfigTest, AnEmptyDocumentIdFailsAtOnceAndNeverCompletes) {
    GoogleSheetRemoteConfig* config = MakeConfig("");
    Outcome outcome;
    config->Fetch(Completes(outcome), Fails(outcome));
    // Nothing has been stepped yet: unlike a network error, an empty id is reported inside the
    // call.
    ASSERT_TRUE(outcome.failure.has_value());
    EXPECT_EQ(*outcome.failure, "GoogleSheetRemoteConfig not initialized document id cannot be empty.");
    // A few frames give a late completion or request the chance to show up.
    Step(5);
    EXPECT_FALSE(outcome.completed);
    EXPECT_EQ(server.Requests(), 0);
    // Without callbacks nothing is called at all.
    config->Fetch(nullptr, nullptr);
}

TEST_F(GoogleSheetRemoteConfigTest, StartUpNeverFailsOnTheNetworkAndUsesTheKeptSnapshot) {
    // No snapshot yet: the defaults stay, start-up goes on, and the log says why.
    {
        SheetData data;
        GoogleSheetRemoteConfig* config = MakeConfig("good", &data);
        config->documentBaseAddress = "http://127.0.0.1:1/spreadsheets/d/"; // nothing listens there
        Outcome outcome;
        config->Initialize(Completes(outcome), Fails(outcome));
        StepUntil(outcome);
        // The same network failure that Fetch would report as an error counts as a completed
        // start-up here.
        EXPECT_TRUE(outcome.completed);
        EXPECT_FALSE(outcome.failure.has_value());
        EXPECT_FLOAT_EQ(data.speed, 1.0f);
        EXPECT_TRUE(log.ContainsSubstring(LogLevel::WARNING, "starting with the content defaults"));
    }
    // A run with network keeps what it fetched...
    {
        SheetData data;
        Outcome outcome;
        MakeConfig("good", &data)->Initialize(Completes(outcome), Fails(outcome));
        StepUntil(outcome);
        ASSERT_TRUE(outcome.completed);
    }
    // ...and the next run without it starts from there.
    server.Serve("good", {500, "", 0});
    // The document now answers 500, so a speed of 2.5 can only come from the file kept by the run
    // before; the default would be 1.0.
    SheetData data;
    GoogleSheetRemoteConfig* config = MakeConfig("good", &data);
    Outcome outcome;
    config->Initialize(Completes(outcome), Fails(outcome));
    StepUntil(outcome);
    EXPECT_TRUE(outcome.completed);
    EXPECT_FALSE(outcome.failure.has_value());
    EXPECT_FLOAT_EQ(data.speed, 2.5f);
    EXPECT_TRUE(
        log.ContainsSubstring(LogLevel::WARNING, "starting with the snapshot kept from an earlier run"));

    // A snapshot of another sheet is not this one's.
    SheetData other;
    GoogleSheetRemoteConfig* elsewhere = MakeConfig("good", &other);
    // The kept snapshot belongs to sheet 7. For sheet 8 it is passed over, and as the server still
    // answers 500, the default of 1.0 remains.
    elsewhere->sheetId = "8";
    Outcome second;
    elsewhere->Initialize(Completes(second), Fails(second));
    StepUntil(second);
    EXPECT_TRUE(second.completed);
    EXPECT_FLOAT_EQ(other.speed, 1.0f);
}

TEST_F(GoogleSheetRemoteConfigTest, ADamagedKeptSnapshotIsNotUsed) {
    // The download has to fail here, otherwise start-up would not turn to the kept file.
    GoogleSheetRemoteConfig* config = MakeConfig("broken");
    std::filesystem::create_directories(dataDir);
    // The first line of the kept file is the address of its document and the sheet text follows.
    // The address matches here, so it is the open quote before the 9 that rules the file out.
    std::ofstream(dataDir / GoogleSheetRemoteConfig::SNAPSHOT_FILE)
        << config->DocumentAddress() << "\nspeed,\"9";
    SheetData data;
    config->BindData(&data);
    Outcome outcome;
    config->Initialize(Completes(outcome), Fails(outcome));
    StepUntil(outcome);
    EXPECT_TRUE(outcome.completed);
    EXPECT_FLOAT_EQ(data.speed, 1.0f);
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::WARNING, "is damaged"));
}

TEST_F(GoogleSheetRemoteConfigTest, NoDocumentMeansConfigurationOffWithoutARequestOrAWarning) {
    SheetData data;
    GoogleSheetRemoteConfig* config = MakeConfig("", &data);
    Outcome outcome;
    config->Initialize(Completes(outcome), Fails(outcome));
    // With the same empty id Fetch fails, but Initialize completes, and does so within the call.
    EXPECT_TRUE(outcome.completed);
    EXPECT_EQ(server.Requests(), 0);
    EXPECT_EQ(log.Count(LogLevel::WARNING), 0u);
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::INFO, "Remote configuration off"));
}

TEST_F(GoogleSheetRemoteConfigTest, DataTypeMakesTheDataObjectOrFailsNamingTheClass) {
    GoogleSheetRemoteConfig* config = MakeConfig("good");
    // MakeConfig got no data object, so the component has to create one from this registered name
    // during Initialize.
    config->_dataType = "TestSheetData";
    Outcome outcome;
    config->Initialize(Completes(outcome), Fails(outcome));
    StepUntil(outcome);
    ASSERT_TRUE(outcome.completed);
    auto* made = dynamic_cast<SheetData*>(config->GetData());
    ASSERT_NE(made, nullptr);
    EXPECT_FLOAT_EQ(made->speed, 2.5f);

    // The first name belongs to no data class and the second to an engine class that is not an
    // AbstractData. Both must fail within Initialize, before any frame, and quote the name.
    for (const char* wrong : {"NoSuchData", "GameObject"}) {
        GoogleSheetRemoteConfig* bad = MakeConfig("good");
        bad->_dataType = wrong;
        Outcome failed;
        bad->Initialize(Completes(failed), Fails(failed));
        ASSERT_TRUE(failed.failure.has_value());
        EXPECT_NE(failed.failure->find(std::string("\"") + wrong + "\""), std::string::npos)
            << *failed.failure;
        EXPECT_FALSE(failed.completed);
    }
}

TEST_F(GoogleSheetRemoteConfigTest, DestroyingTheComponentCancelsTheDownload) {
    SheetData data;
    GoogleSheetRemoteConfig* config = MakeConfig("slow", &data);
    Outcome outcome;
    config->Fetch(Completes(outcome), Fails(outcome));
    Step();
    platform::Destroy(config->GetGameObject());
    Step();
    const auto http = platform::HttpService::ForCurrentWorld();
    EXPECT_EQ(http->InFlightCount(), 0u);
    Step(5);
    // The cancelled download is silent: the failure callback stays unused just like the completion
    // one, so neither reaches an owner that is gone.
    EXPECT_FALSE(outcome.Done());
}

TEST_F(GoogleSheetRemoteConfigTest, AnOfflineSheetDoesNotHoldTheApplicationInLoading) {
    platform::GameObject* app = platform::GameObject::Create("App");
    platform::GameObject* child = platform::GameObject::Create("RemoteConfig", app);
    auto* config = child->AddComponent<GoogleSheetRemoteConfig>();
    config->documentBaseAddress = "http://127.0.0.1:1/spreadsheets/d/";
    config->documentId = "good";
    config->timeoutSeconds = 1.0f;
    auto* controller = app->AddComponent<AppController>();
    std::vector<float> progress;
    // The handlers are subscribed before the first frame is stepped, so they see what the
    // controller reports while loading.
    controller->OnProgress.Subscribe([&progress](float p) { progress.push_back(p); });
    Outcome outcome;
    controller->OnInitialized.Subscribe([&outcome] { outcome.completed = true; });
    controller->OnFailed.Subscribe([&outcome](std::string error) { outcome.failure = error; });
    StepUntil(outcome);
    EXPECT_TRUE(outcome.completed) << outcome.failure.value_or("");
    // There is one component to initialise, so the progress goes straight to 1.0, and the
    // unreachable sheet counts as done.
    EXPECT_EQ(progress, (std::vector<float>{1.0f}));
}

} // namespace
} // namespace common::test
