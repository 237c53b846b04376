/*
 * Turns a loss of focus into a set of timed local notifications, and a return of focus into their
 * removal. Start registers the channel that the notifications name. On focus loss
 * SetupNotifications reads the two free-item cooldowns, turns each into an absolute time and
 * passes it to CreateNotification, which fills in the channel and icons and sends it. The
 * notification service is looked up anew at each use, and without one nothing is sent.
 */
#include "game/NotificationsController.h"

#include "game/economy/LoadGameManager.h"
#include "game/economy/SavedTime.h"
#include "game/shop/ShopScreenManager.h"

#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/services/LocalNotificationService.h"

#include <chrono>

using platform::LocalNotificationService;
using platform::Log;

namespace game {

namespace {

// The cast drops the fraction of a second, which gives the unit that CreateNotification takes as
// its fire time.
std::int64_t NowSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(platform::Clock::UtcNow().time_since_epoch())
        .count();
}

// The delay counts from the moment focus is lost: 86400 is one day, 259200 three, 432000 five and
// 604800 seven.
struct Reminder {
    const char* title;
    const char* text;
    int afterSeconds;
};

// The calls back over the week after the player left, whatever the shop's state.
constexpr Reminder WEEK_OF_REMINDERS[] = {
    {"Captain!", "Rewards are ready to be claimed!", 86400},
    {"Captain!", "They are taking our loot, help us!", 259200},
    {"Captain!", "Our towers need to be checked!", 432000},
    {"Our loot!", "Captain help us! They are taking everything!", 604800},
};

constexpr const char* FREE_CHEST_TITLE = "Free chest!";
constexpr const char* FREE_CHEST_TEXT = "Your free chest is ready to be opened!";

// The cooldown left on a free shop item as it stands now: the live one when the shop is in the
// scene, else the saved one after the time since that save. The last save may be seconds old.
int CooldownLeft(const char* item) {
    // The live shop wins, because the saved cooldown is only as recent as the last save.
    if (const ShopScreenManager* shop = ShopScreenManager::instance) return shop->AdCooldownOf(item);
    const std::int64_t left = SavedTime::RemainingAfterOffline(LoadGameManager::GetShopItemAdCooldown(item),
                                                               LoadGameManager::GetSavedTime());
    return static_cast<int>(left);
}

} // namespace

// The id must be in place before Start registers the channel; CreateNotification copies it from
// this same field, so the two stay in step.
NotificationsController::NotificationsController() {
    defaultNotificationChannel.id = "default_channel";
    defaultNotificationChannel.name = "Default_channel";
    defaultNotificationChannel.description = "Generic Notifications";
    defaultNotificationChannel.importance = platform::NotificationImportance::DEFAULT;
}

void NotificationsController::Start() {
    LocalNotificationService* service = LocalNotificationService::Current();
    if (service == nullptr) {
        Log::Info("NotificationsController: no local-notification service; no reminders");
        return;
    }
    service->RegisterChannel(defaultNotificationChannel);
    service->onNotificationReceived.Subscribe(this, [this](platform::LocalNotification n) { Received(n); });
}

void NotificationsController::Received(const platform::LocalNotification& notification) {
    Log::Info("{0} | {1} | {2} | {3}", notification.id, notification.title, notification.text,
              notification.channelId);
    Log::Info("RECIEVED!");
}

void NotificationsController::OnApplicationFocus(bool focused) {
    if (focused) {
        // Cancelling here also keeps sets from piling up, since every loss of focus schedules a
        // full new one.
        if (LocalNotificationService* service = LocalNotificationService::Current())
            service->CancelAllNotifications();
    } else {
        SetupNotifications();
    }
}

void NotificationsController::CreateNotification(const std::string& notificationTitle,
                                                 const std::string& notificationText, std::int64_t fireTime) {
    LocalNotificationService* service = LocalNotificationService::Current();
    if (service == nullptr) return;
    platform::LocalNotification notification;
    notification.channelId = defaultNotificationChannel.id;
    notification.title = notificationTitle;
    notification.text = notificationText;
    notification.smallIcon = "small_icon";
    notification.largeIcon = "large_icon";
    notification.fireTime = fireTime;
    service->SendNotification(notification);
}

// With the chest at 5400 seconds and the gems at 0, this sends the chest reminder for now + 5400
// and the four weekly ones. With both at 0, the chest reminder goes out for now + 14400 instead.
void NotificationsController::SetupNotifications() {
    if (LoadGameManager::instance == nullptr) return;
    const int chestCooldown = CooldownLeft(FREE_CHEST_ITEM);
    const int gemsCooldown = CooldownLeft(FREE_GEMS_ITEM);
    // Read once, so that all the reminders are measured from the same second.
    const std::int64_t now = NowSeconds();
    if (chestCooldown > 0) CreateNotification(FREE_CHEST_TITLE, FREE_CHEST_TEXT, now + chestCooldown);
    if (gemsCooldown > 0)
        CreateNotification("Free gems!", "Your free gems are ready to be claimed!", now + gemsCooldown);
    // One running cooldown is enough to skip this fallback.
    if (chestCooldown == 0 && gemsCooldown == 0)
        CreateNotification(FREE_CHEST_TITLE, FREE_CHEST_TEXT, now + FREE_CHEST_FALLBACK_SECONDS);
    for (const Reminder& reminder : WEEK_OF_REMINDERS)
        CreateNotification(reminder.title, reminder.text, now + reminder.afterSeconds);
}

} // namespace game
