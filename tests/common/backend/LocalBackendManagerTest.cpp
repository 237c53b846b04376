/*
 * Saves and loads small data objects through the local back end and checks the file it keeps in a
 * temporary data directory. An object's Save or Load finds the back end through the running
 * AppController, and the reference path declared for its class is the key of its entry in the
 * database. Start must therefore run before data can be stored, and calling it again plays a
 * restart that reads the same file. Damaged files, a write that fails and a missing back end are
 * covered as well.
 */
#include "support/TestWorld.h"

#include "common/app/AppController.h"
#include "common/backend/AbstractRemoteData.h"
#include "common/backend/HashUtil.h"
#include "common/backend/LocalBackendManager.h"
#include "common/backend/ReferencePath.h"

#include "platform/core/Application.h"
#include "platform/serialize/SharedClasses.h"
#include "platform/store/FileStore.h"

#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <nlohmann/json.hpp>
#include <rttr/registration>

using namespace platform;
using common::DataFormat;
using common::LocalBackendManager;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

// The fields cover a whole number, text, a fraction and a list. The defaults differ from the
// values the round trip stores, so a load that did nothing would be noticed.
class Settings : public common::AbstractRemoteData {
public:
    int count = 1;
    std::string name = "default";
    float speed = 1.0f;
    std::vector<int> levels{1};
    RTTR_ENABLE(common::AbstractRemoteData)
};
class Progress : public common::AbstractRemoteData {
public:
    int stage = 0;
    RTTR_ENABLE(common::AbstractRemoteData)
};
class Unplaced : public common::AbstractRemoteData { // declares no reference path
public:
    int value = 0;
    RTTR_ENABLE(common::AbstractRemoteData)
};

} // namespace

// The class and property names given here also appear in the stored data: the damaged files below
// are written by hand with the names Settings and count, so renaming one means changing both.
RTTR_REGISTRATION {
    using namespace rttr;
    registration::class_<Settings>("Settings")(common::ReferencePath::Declare("settings"))
        .constructor<>()(policy::ctor::as_raw_ptr)
        .property("count", &Settings::count)
        .property("name", &Settings::name)
        .property("speed", &Settings::speed)
        .property("levels", &Settings::levels);
    registration::class_<Progress>("Progress")(common::ReferencePath::Declare("progress"))
        .constructor<>()(policy::ctor::as_raw_ptr)
        .property("stage", &Progress::stage);
    registration::class_<Unplaced>("Unplaced")
        .constructor<>()(policy::ctor::as_raw_ptr)
        .property("value", &Unplaced::value);
    platform::RegisterShared<Settings>();
    platform::RegisterShared<Progress>();
    platform::RegisterShared<Unplaced>();
}

namespace {

// Turns readable JSON into the binary encoding. The string is built from a range, not from a C
// string, because the bytes may include zeros.
std::string Cbor(const char* json) {
    const std::vector<std::uint8_t> bytes = nlohmann::json::to_cbor(nlohmann::json::parse(json));
    return std::string(bytes.begin(), bytes.end());
}

class Backend : public test::TestWorld {
protected:
    Backend() {
        // The process id keeps test processes running at the same time out of each other's files.
        // Leftovers under the same name are removed first.
        dir = std::filesystem::temp_directory_path() / ("lootguard-backend-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        Application::SetDataDirectory(dir);
    }
    ~Backend() override { std::filesystem::remove_all(dir); }

    // A (re)start of the application: a controller with the back end, run until initialised.
    LocalBackendManager* Start(DataFormat format = DataFormat::BINARY) {
        // The old tree must go before the new controller is added, or two controllers would exist
        // at once and the singleton base would log an error. The file stays on disk, which makes
        // this a restart.
        if (root) DestroyImmediate(root);
        auto app = std::make_unique<GameObject>("App");
        app->AddComponent<common::AppController>();
        auto child = std::make_unique<GameObject>("Backend");
        auto* backend = child->AddComponent<LocalBackendManager>();
        // Set before the tree is adopted and stepped, so the back end already has its format when
        // it is started.
        backend->serializationFormat = format;
        app->AddChildOwned(std::move(child));
        root = world.Adopt(std::move(app));
        // One frame orders the extensions and the next starts the back end; the third is to spare.
        Step(3);
        EXPECT_TRUE(common::AppController::instance()->IsInitialized());
        return backend;
    }
    std::filesystem::path File() const { return dir / "LocalBackendManager.data"; }

    std::filesystem::path dir;
    GameObject* root = nullptr;
};

TEST_F(Backend, FirstStartIsEmptyAndLoadingLeavesTheObjectAsItIs) {
    LocalBackendManager* backend = Start();
    EXPECT_TRUE(backend->localDatabase.empty());
    EXPECT_EQ(backend->identifier().size(), 32u);
    Settings settings;
    settings.count = 9;
    bool completed = false;
    settings.Load([&] { completed = true; });
    EXPECT_TRUE(completed);
    // With nothing stored, Load reports completion but writes no defaults: count keeps the 9 set
    // above and does not return to 1.
    EXPECT_EQ(settings.count, 9);
}

TEST_F(Backend, TwoClassesRoundTripThroughOneFileInEitherEncoding) {
    for (DataFormat format : {DataFormat::BINARY, DataFormat::JSON}) {
        SCOPED_TRACE(format == DataFormat::JSON ? "json" : "binary");
        // Without this the second pass would begin by reading the binary file of the first as
        // JSON.
        std::filesystem::remove(File());
        Start(format);
        {
            // Saved from objects that are gone before the next save: the database keeps its own copy.
            auto settings = std::make_unique<Settings>();
            settings->count = 42;
            settings->name = "Anne Bonny";
            settings->speed = 2.5f;
            settings->levels = {3, 1, 4};
            bool saved = false;
            // FAIL leaves only the lambda, so the saved flag is still checked afterwards.
            settings->Save([&] { saved = true; }, [](const std::string& e) { FAIL() << e; });
            EXPECT_TRUE(saved);
        }
        Progress progress;
        progress.stage = 7;
        // This second save writes the file with both entries, although the Settings object has
        // already been destroyed.
        progress.Save();
        const std::string bytes = FileStore::ReadAll(File()).Value();
        // Tells the encodings apart by content: the file must parse as JSON text in the JSON pass
        // and must not in the binary one.
        EXPECT_EQ(nlohmann::json::accept(bytes), format == DataFormat::JSON);

        LocalBackendManager* restarted = Start(format);
        // The references come back sorted by name, not in the order they were saved.
        EXPECT_EQ(restarted->StoredReferences(), (std::vector<std::string>{"progress", "settings"}));
        Settings settings;
        Progress loaded;
        settings.Load();
        loaded.Load();
        EXPECT_EQ(settings.count, 42);
        EXPECT_EQ(settings.name, "Anne Bonny");
        EXPECT_FLOAT_EQ(settings.speed, 2.5f);
        EXPECT_THAT(settings.levels, ElementsAre(3, 1, 4));
        EXPECT_EQ(loaded.stage, 7);
        EXPECT_EQ(log.Count(LogLevel::WARNING) + log.Count(LogLevel::ERROR), 0u);
    }
}

TEST_F(Backend, ADamagedFileIsKeptAsideReportedAndTheDataStartsEmpty) {
    const struct {
        const char* what;
        // The length of 18 is given for the garbage because its second byte is zero, where a plain
        // C string would end. The last two cases are well-formed binary data and fail only when
        // the objects are built from it.
        std::string bytes;
    } cases[] = {
        {"garbage", std::string("\xff\x00\x13 not a database", 18)},
        {"the other encoding", R"({"settings": {"$id": 0, "class": "Settings", "count": 5}})"},
        {"a class that does not exist", Cbor(R"({"settings": {"$id": 0, "class": "Nope"}})")},
        {"a field of the wrong type",
         Cbor(R"({"settings": {"$id": 0, "class": "Settings", "count": "many"}})")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Emptied for each case, so the search below cannot find the file set aside by the
        // previous one.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        // The stream is a temporary and closes at the end of this statement, so the bytes are on
        // disk before Start reads them.
        std::ofstream(File(), std::ios::binary) << c.bytes;
        LogCapture lines;
        LocalBackendManager* backend = Start(DataFormat::BINARY);
        EXPECT_TRUE(backend->localDatabase.empty());
        EXPECT_TRUE(
            lines.ContainsSubstring(LogLevel::ERROR, "the data file " + File().string() + " cannot be read"));
        EXPECT_FALSE(std::filesystem::exists(File()));
        std::filesystem::path aside;
        // The end of the new name is not fixed, so the file is found by its beginning.
        for (const auto& e : std::filesystem::directory_iterator(dir))
            if (e.path().filename().string().find("LocalBackendManager.data.damaged-") == 0) aside = e.path();
        ASSERT_FALSE(aside.empty());
        // The damaged file is moved, not rewritten: its bytes must be the same as before.
        EXPECT_EQ(FileStore::ReadAll(aside).Value(), c.bytes);
        // The game goes on and saves afresh beside the kept file.
        Settings settings;
        settings.Save();
        EXPECT_TRUE(std::filesystem::exists(File()));
        EXPECT_TRUE(std::filesystem::exists(aside));
    }
}

TEST_F(Backend, AFailedWriteKeepsTheOldFileAndCallsOnFailed) {
    Start();
    Settings settings;
    settings.count = 1;
    settings.Save();
    const std::string before = FileStore::ReadAll(File()).Value();
    // The temporary file's place is taken by a folder: the write cannot happen.
    std::filesystem::create_directories(File().string() + ".tmp");
    settings.count = 2;
    std::string failure;
    bool completed = false;
    settings.Save([&] { completed = true; }, [&](const std::string& e) { failure = e; });
    EXPECT_FALSE(completed);
    // The error names the temporary file, which is written before the real one is touched. That is
    // why the old data survives.
    EXPECT_THAT(failure, HasSubstr("LocalBackendManager.data.tmp"));
    EXPECT_EQ(FileStore::ReadAll(File()).Value(), before);
}

TEST_F(Backend, WithoutAReferencePathOrABackEndNothingHappensButAWarning) {
    Unplaced unplaced;
    int callbacks = 0;
    // Both callbacks raise one counter, so a single check at the end shows that neither was called
    // by any of the three requests.
    auto count = [&] { ++callbacks; };
    auto countFailure = [&](const std::string&) { ++callbacks; };
    Start();
    unplaced.Save(count, countFailure);
    unplaced.Load(count, countFailure);
    // One warning for Save and one for Load.
    EXPECT_EQ(log.Count(LogLevel::WARNING), 2u);
    EXPECT_TRUE(log.Contains(LogLevel::WARNING, "No reference path set for remote data Unplaced"));
    DestroyImmediate(root);
    // Start destroys whatever root points to, so it must not keep the address of an object already
    // gone.
    root = nullptr;
    auto* lone = GameObject::Create("App")->AddComponent<common::AppController>();
    (void)lone;
    Settings settings;
    // Settings does have a reference path, so this request gets past that check and stops at the
    // missing back end.
    settings.Save(count, countFailure);
    EXPECT_TRUE(log.Contains(LogLevel::WARNING,
                             "Settings:AbstractRemoteData needs backend manager extension added."));
    EXPECT_EQ(callbacks, 0);
}

TEST(HashUtil, WritesLowercaseHexadecimal) {
    // The expected text also checks the padding: the second byte has the value 1 and must be
    // written as 01.
    EXPECT_EQ(common::HashUtil::GenerateHashString(common::HashUtil::HashAlgorithm::MD5, "abc"),
              "900150983cd24fb0d6963f7d28e17f72");
    // The digest has 16 bytes whatever the input, so even empty text gives 32 digits.
    EXPECT_EQ(common::HashUtil::GenerateHashString(common::HashUtil::HashAlgorithm::MD5, "").size(), 32u);
}

} // namespace
