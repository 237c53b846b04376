#pragma once
// A content root made of the shipped content with a test's few files laid over it: the files of
// tests/data/<fixture>/ replace or add to those under content/, everything else is linked from
// the shipped tree. A small level or scene then needs no copies of the templates, cards and
// sprites it uses.

#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

namespace lootguard::test {

// Builds the root at `into` (emptied first) and returns it.
inline std::filesystem::path MakeFixtureContent(const std::filesystem::path& into,
                                                const std::string& fixture) {
    namespace fs = std::filesystem;
    const fs::path shipped = LOOTGUARD_CONTENT_DIR;
    const fs::path overlay = fs::path(LOOTGUARD_TEST_DATA_DIR) / fixture;
    if (!fs::is_directory(overlay)) throw std::runtime_error("no test fixture " + overlay.string());
    fs::remove_all(into);
    auto link = [&](const fs::path& base) {
        for (const auto& entry : fs::recursive_directory_iterator(base)) {
            if (!entry.is_regular_file()) continue;
            const fs::path target = into / fs::relative(entry.path(), base);
            fs::create_directories(target.parent_path());
            std::error_code absent;
            fs::remove(target, absent);
            fs::create_symlink(entry.path(), target);
        }
    };
    link(shipped);
    link(overlay); // last, so its files win
    return into;
}

} // namespace lootguard::test
