#pragma once
// A predefined notification of the notifications extension, as the designer lists it.

#include <string>
#include <utility>

namespace common {

struct Notification {
    Notification() = default;
    Notification(std::string p_quintavelId, bool p_autoSchedule, int p_triggerIn, int p_interval,
                 std::string p_title, std::string p_message, int p_id)
        : quintavelId(std::move(p_quintavelId)), autoSchedule(p_autoSchedule), id(p_id),
          title(std::move(p_title)), message(std::move(p_message)), triggerIn(p_triggerIn),
          interval(p_interval) {}

    std::string quintavelId; // its name, for SchedulePredefinedNotification
    bool autoSchedule = false;
    int id = 0;
    std::string title;
    std::string message;
    int triggerIn = 0; // seconds from scheduling to the first firing
    int interval = 0;  // seconds between firings; 0 or less fires once
};

} // namespace common
