#pragma once
// A content root of a test's own files: a fresh temporary folder, made the content root for the
// test and removed after it, with the shipped content as the root again.

#include "platform/assets/AssetDatabase.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace platform::test {

class ScratchContent {
public:
    explicit ScratchContent(const std::string& tag) {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        root =
            std::filesystem::temp_directory_path() / ("lootguard-" + tag + "-" + std::to_string(::getpid()) +
                                                      "-" + (test != nullptr ? test->name() : ""));
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
        AssetDatabase::SetContentRoot(root);
        AssetDatabase::Clear();
    }
    ~ScratchContent() {
        AssetDatabase::Clear();
        AssetDatabase::SetContentRoot(LOOTGUARD_CONTENT_DIR);
        std::filesystem::remove_all(root);
    }
    ScratchContent(const ScratchContent&) = delete;
    ScratchContent& operator=(const ScratchContent&) = delete;

    // Writes a file at a path relative to the root, making its folders.
    void Write(const std::string& rel, const std::string& text) const {
        std::filesystem::create_directories((root / rel).parent_path());
        std::ofstream(root / rel) << text;
    }
    const std::filesystem::path& Root() const { return root; }

private:
    std::filesystem::path root;
};

} // namespace platform::test
