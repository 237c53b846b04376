/*
 * Keeps scheduled notifications in a vector and, on each Update, takes those that have come due
 * and hands each to one outlet: the received event, the desktop or the log. Times are whole
 * seconds of the UTC clock, compared directly with fireTime. Channels are only recorded here;
 * sending on an unregistered one logs a warning and schedules the notification all the same.
 */
#include "platform/services/DesktopNotificationService.h"

#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

#include <algorithm>
#include <chrono>

namespace platform {

namespace {

// The cast drops the fraction, so a notification for second 100 is not yet due at 99.9.
std::int64_t NowSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(Clock::UtcNow().time_since_epoch()).count();
}

} // namespace

void DesktopNotificationService::Awake() {
    if (instance != nullptr && instance != this)
        Log::Warning("a second DesktopNotificationService on {0} replaces the one on {1}",
                     GetGameObject()->Path(), instance->GetGameObject()->Path());
    instance = this;
    LocalNotificationService::Install(this);
}

void DesktopNotificationService::OnDestroy() {
    // A later service may have replaced this one in Awake; its pointer must survive the
    // destruction of the older object.
    if (instance == this) instance = nullptr;
    LocalNotificationService::Uninstall(this);
}

// The id is the key: registering it again overwrites the channel in its place, so each id has one
// entry.
void DesktopNotificationService::RegisterChannel(const NotificationChannel& channel) {
    auto same = std::find_if(channels.begin(), channels.end(),
                             [&](const NotificationChannel& c) { return c.id == channel.id; });
    if (same != channels.end())
        *same = channel;
    else
        channels.push_back(channel);
    Log::Info("notification channel \"{0}\" registered", channel.id);
}

bool DesktopNotificationService::HasChannel(const std::string& id) const {
    return std::any_of(channels.begin(), channels.end(),
                       [&](const NotificationChannel& c) { return c.id == id; });
}

int DesktopNotificationService::SendNotification(const LocalNotification& notification) {
    if (!HasChannel(notification.channelId))
        Log::Warning("notification \"{0}\" is sent on the channel \"{1}\", which is not registered",
                     notification.title, notification.channelId);
    LocalNotification scheduled = notification;
    // Any id the caller filled in is replaced. Ids count up from 1 and are not reused after a
    // cancel.
    scheduled.id = ++lastId;
    // A negative interval becomes 0, which means deliver once; DeliverDue divides only by
    // intervals above 0.
    scheduled.repeatSeconds = std::max<std::int64_t>(0, scheduled.repeatSeconds);
    Log::Info("notification {0} \"{1}\" scheduled in {2} s{3}", scheduled.id, scheduled.title,
              scheduled.fireTime - NowSeconds(),
              scheduled.repeatSeconds > 0 ? fmt::format(", every {0} s", scheduled.repeatSeconds) : "");
    schedule.push_back(std::move(scheduled));
    return lastId;
}

void DesktopNotificationService::CancelAllNotifications() {
    if (!schedule.empty()) Log::Info("{0} scheduled notification(s) cancelled", schedule.size());
    schedule.clear();
    desktop.CloseAll();
}

std::vector<LocalNotification> DesktopNotificationService::Scheduled() const {
    std::vector<LocalNotification> sorted = schedule;
    // Stable, so notifications with the same time keep the order they have in the schedule.
    std::stable_sort(
        sorted.begin(), sorted.end(),
        [](const LocalNotification& a, const LocalNotification& b) { return a.fireTime < b.fireTime; });
    return sorted;
}

void DesktopNotificationService::Update() {
    // Runs even with an empty schedule, since answers to notifications already shown may still be
    // on their way.
    desktop.Poll();
    if (!schedule.empty()) DeliverDue();
}

void DesktopNotificationService::DeliverDue() {
    const std::int64_t now = NowSeconds();
    // Delivering may schedule or cancel (a listener of the received event): work on what is due
    // now, taken out of the schedule first.
    std::vector<LocalNotification> due;
    for (std::size_t i = 0; i < schedule.size();) {
        LocalNotification& entry = schedule[i];
        if (entry.fireTime > now) {
            ++i;
            continue;
        }
        // Copied before the time moves on, so the delivered notification carries the time it was
        // due.
        due.push_back(entry);
        if (entry.repeatSeconds > 0) {
            // Skips all missed intervals at once and lands strictly after now. Due at 100, every
            // 60 s, now 250: 150 / 60 + 1 = 3, so the next time is 280. Exactly on time at 100 it
            // gives 1, so 160.
            const std::int64_t missed = (now - entry.fireTime) / entry.repeatSeconds + 1;
            entry.fireTime += missed * entry.repeatSeconds;
            ++i;
        } else {
            // The next entry slides into position i, so the index stays.
            schedule.erase(schedule.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    for (const LocalNotification& notification : due)
        Deliver(notification);
}

void DesktopNotificationService::Deliver(const LocalNotification& notification) {
    // Recorded before the outlet is chosen, so a listener of the event already finds it in
    // Delivered().
    delivered.push_back(notification);
    World* world = World::Current();
    // Without a world there is no focus to ask about, and the game counts as being in front.
    const bool inFront = world == nullptr || world->IsApplicationFocused();
    if (inFront) {
        Log::Info("notification {0} received: {1} | {2}", notification.id, notification.title,
                  notification.text);
        onNotificationReceived.Invoke(notification);
        return;
    }
    // True from Show means the request was sent, not that the daemon has displayed it. False falls
    // through to the log below.
    if (useDesktopNotifications &&
        desktop.Show(applicationName, notification.title, notification.text, notification.largeIcon)) {
        Log::Info("notification {0} shown on the desktop: {1} | {2}", notification.id, notification.title,
                  notification.text);
        return;
    }
    // The reason is logged once per service; later notifications that fall back only get their own
    // log line.
    if (useDesktopNotifications && !reportedUnavailable) {
        reportedUnavailable = true;
        Log::Info("desktop notifications are unavailable ({0}); notifications go to the log",
                  desktop.Unavailable());
    }
    Log::Info("NOTIFICATION {0}: {1} | {2}", notification.id, notification.title, notification.text);
}

} // namespace platform
