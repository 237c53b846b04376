// A content file from outside, read the three ways content is: as a data asset, as a template and
// as a scene. The file sits in a scratch content root beside links to the shipped content, so the
// references it makes to real cards, chests and templates resolve as in the game.
#include "platform/assets/AssetDatabase.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using platform::AssetDatabase;

fs::path MakeRoot() {
    const fs::path root =
        fs::temp_directory_path() / ("lootguard-fuzz-content-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "fuzz");
    fs::create_directories(root / "scenes");
    for (const auto& entry : fs::directory_iterator(LOOTGUARD_CONTENT_DIR)) {
        const std::string name = entry.path().filename().string();
        if (name != "scenes" && name != "fuzz") fs::create_directory_symlink(entry.path(), root / name);
    }
    return root;
}

struct Scratch {
    Scratch() : root(MakeRoot()) {
        platform::Log::SetConsoleEnabled(false);
        AssetDatabase::SetContentRoot(root);
    }
    ~Scratch() { fs::remove_all(root); }
    fs::path root;
    platform::World world; // components are made while a world is current, as in the game
};

void Write(const fs::path& path, const std::uint8_t* data, std::size_t size) {
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Scratch scratch;
    Write(scratch.root / "fuzz/input.json", data, size);
    Write(scratch.root / "scenes/FuzzInput.json", data, size);
    AssetDatabase::Clear();
    (void)AssetDatabase::LoadDataAsset("fuzz/input.json");
    AssetDatabase::Clear();
    (void)AssetDatabase::LoadTemplate("fuzz/input.json");
    (void)AssetDatabase::BuildScene("FuzzInput");
    AssetDatabase::Clear();
    return 0;
}
