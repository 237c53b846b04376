#pragma once
// The game's reminders for the absent player. When the game loses focus it schedules them from
// the shop's cooldowns (the free chest, the free gems) and a week of calls back; when it
// regains focus it cancels them all, so none fires while the game is in front.

#include "platform/core/Component.h"
#include "platform/services/LocalNotification.h"
#include "platform/services/NotificationChannel.h"

#include <cstdint>
#include <string>

namespace game {

class NotificationsController : public platform::Component {
public:
    NotificationsController();

    platform::NotificationChannel defaultNotificationChannel;

    // fireTime: UTC, whole seconds since 1970-01-01.
    void CreateNotification(const std::string& notificationTitle, const std::string& notificationText,
                            std::int64_t fireTime);
    void SetupNotifications();

    // The shop items whose saved cooldowns the reminders follow.
    static constexpr const char* FREE_CHEST_ITEM = "Uncommon Chest";
    static constexpr const char* FREE_GEMS_ITEM = "premium_0";
    static constexpr int FREE_CHEST_FALLBACK_SECONDS = 4 * 3600;

    RTTR_ENABLE(platform::Component)

protected:
    void Start() override;
    void OnApplicationFocus(bool focused) override;

private:
    void Received(const platform::LocalNotification& notification);
};

} // namespace game
