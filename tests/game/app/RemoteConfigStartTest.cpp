// The executable with --remote-config: the sheet is read from the given address (a server of
// the test's own on 127.0.0.1) and kept in the data directory; an address that is not http(s)
// is refused before anything starts.
#include "support/AutomationSession.h"
#include "support/ChildProcess.h"
#include "support/SheetServer.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace {

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(RemoteConfigStart, TheCommandLineAddressIsFetchedAndKept) {
    platform::test::SheetServer server;
    server.Serve("balance", {200, "spawnInterval,0.75\r\n", 0});
    const auto dir = lootguard::test::FreshDirectory("remote-config-start");
    const std::string address = server.BaseAddress() + "balance/export?format=csv";
    {
        lootguard::test::Child run({"--headless", "--seconds", "600", "--seed", "3", "--data-dir",
                                    dir.string(), "--remote-config", address},
                                   dir / "stderr.txt");
        while (run.ReadLine()) {
        }
        EXPECT_EQ(run.Wait(), 0);
    }
    EXPECT_EQ(server.Requests(), 1);
    EXPECT_EQ(ReadFile(dir / "remote-config.csv"), address + "\nspawnInterval,0.75\r\n");
    std::filesystem::remove_all(dir);
}

TEST(RemoteConfigStart, AnAddressThatIsNotHttpIsRefused) {
    const auto dir = lootguard::test::FreshDirectory("remote-config-refused");
    lootguard::test::Child run(
        {"--headless", "--data-dir", dir.string(), "--remote-config", "file:///etc/passwd"},
        dir / "stderr.txt");
    while (run.ReadLine()) {
    }
    EXPECT_EQ(run.Wait(), 2);
    EXPECT_NE(ReadFile(dir / "stderr.txt").find("--remote-config needs an http:// or https:// address"),
              std::string::npos);
    std::filesystem::remove_all(dir);
}

} // namespace
