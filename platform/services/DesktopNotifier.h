#pragma once
// Puts notifications on the desktop through the freedesktop notification service on the session
// bus. The bus, or a notification daemon on it, is often missing (CI, a bare terminal, a
// container): then Show answers false and the caller says it some other way. Nothing here waits
// for the daemon's answer within a frame: the id of a shown notification arrives on a later Poll.

#include <cstdint>
#include <string>
#include <vector>

struct DBusConnection;
struct DBusPendingCall;

namespace platform {

class DesktopNotifier {
public:
    DesktopNotifier() = default;
    ~DesktopNotifier();
    DesktopNotifier(const DesktopNotifier&) = delete;
    DesktopNotifier& operator=(const DesktopNotifier&) = delete;

    // The bus is looked up at the first Show; false (and why) when there is none or no daemon.
    bool Show(const std::string& appName, const std::string& title, const std::string& text,
              const std::string& icon);
    // Closes every notification shown so far.
    void CloseAll();
    // Reads the daemon's answers; once a frame.
    void Poll();
    // Why notifications do not reach the desktop; empty when they do (or nothing was tried yet).
    const std::string& Unavailable() const { return unavailable; }

private:
    bool Connect();
    void Disconnect();

    DBusConnection* connection = nullptr;
    bool tried = false;
    std::string unavailable;
    std::vector<DBusPendingCall*> pending; // Notify calls whose id has not come back yet
    std::vector<std::uint32_t> shown;      // ids the daemon gave, for CloseAll
};

} // namespace platform
