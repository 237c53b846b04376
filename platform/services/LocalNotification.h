#pragma once
// One local notification: what it says, on which channel, and when it fires.

#include <cstdint>
#include <string>

namespace platform {

struct LocalNotification {
    int id = 0; // given by the service when it is sent
    std::string channelId;
    std::string title;
    std::string text;
    std::string smallIcon;
    std::string largeIcon;
    std::int64_t fireTime = 0;      // UTC, whole seconds since 1970-01-01
    std::int64_t repeatSeconds = 0; // 0: fires once
};

} // namespace platform
