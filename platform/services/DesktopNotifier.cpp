/*
 * Shows notifications through the freedesktop daemon over a private D-Bus connection, without
 * waiting for its answers. Show connects on first use, sends the request and keeps the pending
 * reply; Poll must run regularly to collect finished replies, whose ids go into `shown`; CloseAll
 * then asks the daemon to close those ids. Connecting is tried once, and `unavailable` keeps the
 * reason for a failure.
 */
#include "platform/services/DesktopNotifier.h"

#include <cstdlib>
#include <dbus/dbus.h>
#include <filesystem>

namespace platform {

namespace {

// The same text serves as bus name and as interface name, so calls pass it twice.
constexpr const char* SERVICE = "org.freedesktop.Notifications";
constexpr const char* PATH = "/org/freedesktop/Notifications";
constexpr int EXPIRE_DEFAULT = -1;
// Bounds the blocking calls of the first connection; the bus daemon answers in microseconds.
constexpr int CALL_TIMEOUT_MS = 1000;

// Only an address the environment names, or the usual per-user socket: no bus is ever launched.
std::string SessionBusAddress() {
    // A variable that is set but empty counts as unset.
    if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS"); address != nullptr && *address != '\0')
        return address;
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime != nullptr && *runtime != '\0') {
        const std::filesystem::path socket = std::filesystem::path(runtime) / "bus";
        // With an error code, exists returns false instead of throwing, so an unreadable directory
        // simply means no bus.
        std::error_code error;
        if (std::filesystem::exists(socket, error)) return "unix:path=" + socket.string();
    }
    return {};
}

} // namespace

DesktopNotifier::~DesktopNotifier() {
    Disconnect();
}

bool DesktopNotifier::Connect() {
    if (connection != nullptr) return true;
    if (tried) return false;
    // Set before the attempt, so every failure below is final and later notifications do not
    // repeat the blocking calls.
    tried = true;
    const std::string address = SessionBusAddress();
    if (address.empty()) {
        unavailable = "no session bus";
        return false;
    }
    DBusError error;
    dbus_error_init(&error);
    // Private, because libdbus does not let a user close a shared connection, and Disconnect
    // closes this one.
    connection = dbus_connection_open_private(address.c_str(), &error);
    if (connection == nullptr) {
        unavailable =
            std::string("the session bus cannot be reached: ") + (error.message ? error.message : "");
        dbus_error_free(&error);
        return false;
    }
    // With this flag on, libdbus would end the whole process when the bus goes away.
    dbus_connection_set_exit_on_disconnect(connection, FALSE);
    // Must come before any other message: the bus accepts a client's calls only once it has
    // registered.
    if (!dbus_bus_register(connection, &error)) {
        unavailable = std::string("the session bus refused us: ") + (error.message ? error.message : "");
        dbus_error_free(&error);
        Disconnect();
        return false;
    }
    // Asked once: a daemon that is not running now is taken as absent for this run.
    DBusMessage* ask = dbus_message_new_method_call("org.freedesktop.DBus", "/org/freedesktop/DBus",
                                                    "org.freedesktop.DBus", "NameHasOwner");
    const char* name = SERVICE;
    dbus_message_append_args(ask, DBUS_TYPE_STRING, &name, DBUS_TYPE_INVALID);
    DBusMessage* reply = dbus_connection_send_with_reply_and_block(connection, ask, CALL_TIMEOUT_MS, &error);
    dbus_message_unref(ask);
    // Starts false, so a timeout, an error reply and an unreadable reply all end as "no daemon".
    dbus_bool_t owned = FALSE;
    if (reply != nullptr) {
        dbus_message_get_args(reply, &error, DBUS_TYPE_BOOLEAN, &owned, DBUS_TYPE_INVALID);
        dbus_message_unref(reply);
    }
    dbus_error_free(&error);
    if (!owned) {
        unavailable = "no notification daemon on the session bus";
        Disconnect();
        return false;
    }
    unavailable.clear();
    return true;
}

// Pending calls are cancelled and released while the connection still exists. `tried` stays set,
// so Connect will not open a new connection afterwards.
void DesktopNotifier::Disconnect() {
    for (DBusPendingCall* call : pending) {
        dbus_pending_call_cancel(call);
        dbus_pending_call_unref(call);
    }
    pending.clear();
    if (connection != nullptr) {
        dbus_connection_close(connection);
        // libdbus requires a private connection to be closed before its last reference is dropped.
        dbus_connection_unref(connection);
        connection = nullptr;
    }
}

bool DesktopNotifier::Show(const std::string& appName, const std::string& title, const std::string& text,
                           const std::string& icon) {
    if (!Connect()) return false;
    DBusMessage* call = dbus_message_new_method_call(SERVICE, PATH, SERVICE, "Notify");
    if (call == nullptr) return false;
    const char* app = appName.c_str();
    const dbus_uint32_t replaces = 0;
    const char* iconName = icon.c_str();
    const char* summary = title.c_str();
    const char* body = text.c_str();
    const dbus_int32_t expire = EXPIRE_DEFAULT;
    DBusMessageIter args;
    DBusMessageIter actions;
    DBusMessageIter hints;
    dbus_message_iter_init_append(call, &args);
    // The arguments must follow the signature of Notify, susssasa{sv}i. Each step runs only if the
    // previous ones succeeded, so a failed append skips the rest and the send.
    bool built = dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &app) &&
                 dbus_message_iter_append_basic(&args, DBUS_TYPE_UINT32, &replaces) &&
                 dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &iconName) &&
                 dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &summary) &&
                 dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &body);
    // No actions and no hints are offered, but both empty arrays must be written, or the signature
    // would not match.
    built = built && dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, "s", &actions) &&
            dbus_message_iter_close_container(&args, &actions);
    built = built && dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, "{sv}", &hints) &&
            dbus_message_iter_close_container(&args, &hints);
    built = built && dbus_message_iter_append_basic(&args, DBUS_TYPE_INT32, &expire);
    DBusPendingCall* answer = nullptr;
    // On a connection already lost, libdbus may report success yet give no pending call, so
    // `answer` is tested as well.
    const bool sent = built && dbus_connection_send_with_reply(connection, call, &answer, CALL_TIMEOUT_MS);
    // Drops only our reference; a queued message is kept alive by the connection.
    dbus_message_unref(call);
    if (!sent || answer == nullptr) {
        unavailable = "the notification could not be sent";
        return false;
    }
    // The list now owns this reference, which Poll or Disconnect releases.
    pending.push_back(answer);
    dbus_connection_flush(connection);
    return true;
}

void DesktopNotifier::Poll() {
    if (connection == nullptr || pending.empty()) return;
    // A timeout of 0 moves whatever is ready and returns at once, so a frame never waits for the
    // daemon.
    dbus_connection_read_write(connection, 0);
    // Each call handles one message, so the condition does all the work until the queue is empty.
    while (dbus_connection_dispatch(connection) == DBUS_DISPATCH_DATA_REMAINS) {
    }
    for (std::size_t i = 0; i < pending.size();) {
        DBusPendingCall* call = pending[i];
        if (!dbus_pending_call_get_completed(call)) {
            ++i;
            continue;
        }
        // Stealing passes the reply to us to release. An error or timeout also completes a call,
        // but only a normal return carries an id to remember.
        if (DBusMessage* reply = dbus_pending_call_steal_reply(call)) {
            dbus_uint32_t id = 0;
            if (dbus_message_get_type(reply) == DBUS_MESSAGE_TYPE_METHOD_RETURN &&
                dbus_message_get_args(reply, nullptr, DBUS_TYPE_UINT32, &id, DBUS_TYPE_INVALID))
                shown.push_back(id);
            dbus_message_unref(reply);
        }
        dbus_pending_call_unref(call);
        pending.erase(pending.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void DesktopNotifier::CloseAll() {
    // Collects answers that have already arrived, so the notifications they belong to are closed
    // too.
    Poll();
    if (connection == nullptr) {
        shown.clear();
        return;
    }
    for (std::uint32_t id : shown) {
        DBusMessage* call = dbus_message_new_method_call(SERVICE, PATH, SERVICE, "CloseNotification");
        if (call == nullptr) continue;
        const dbus_uint32_t value = id;
        dbus_message_append_args(call, DBUS_TYPE_UINT32, &value, DBUS_TYPE_INVALID);
        // The daemon need not answer a close, so nothing is added to `pending`.
        dbus_message_set_no_reply(call, TRUE);
        dbus_connection_send(connection, call, nullptr);
        dbus_message_unref(call);
    }
    shown.clear();
    dbus_connection_flush(connection);
}

} // namespace platform
