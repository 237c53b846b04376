/*
 * Checks that an identifier of 32 lowercase hex digits belongs to the data directory set at the
 * time: another directory gives another id, switching back gives the first again, and a damaged
 * file leads to a new one.
 */
#include "platform/store/DeviceIdentity.h"
#include "platform/core/Application.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace platform;

namespace {

std::filesystem::path Folder(const std::string& name) {
    // The process id keeps test runs going on at once out of each other's folders.
    auto dir =
        std::filesystem::temp_directory_path() / ("lootguard-device-" + std::to_string(::getpid()) + name);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

TEST(DeviceIdentity, IsKeptPerDataDirectoryAndMadeAgainWhenItsFileIsDamaged) {
    const auto first = Folder("a");
    const auto second = Folder("b");
    Application::SetDataDirectory(first);
    const std::string id = DeviceIdentity::Identifier();
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);

    Application::SetDataDirectory(second);
    const std::string other = DeviceIdentity::Identifier();
    EXPECT_NE(other, id) << "another installation, another id";

    Application::SetDataDirectory(first);
    EXPECT_EQ(DeviceIdentity::Identifier(), id) << "read back from its file";

    // The temporary stream closes when this statement ends, so the text has replaced the old id on
    // disk before the next lookup.
    std::ofstream(first / DeviceIdentity::FILE_NAME) << "not an id";
    Application::SetDataDirectory(first);
    const std::string remade = DeviceIdentity::Identifier();
    EXPECT_EQ(remade.size(), 32u);
    EXPECT_NE(remade, id);
    std::filesystem::remove_all(first);
    std::filesystem::remove_all(second);
}

} // namespace
