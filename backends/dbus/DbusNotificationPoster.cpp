/*
 * Posts desktop notifications over the session bus through GLib and reports which ones the user
 * opened. Connect must succeed first: it subscribes to the service's answer signals and checks
 * that the service replies. Post sends a notification and files our id under the server's number
 * in Bus::waiting. WaitForOpened then runs the default main context, where OnSignal hands each
 * answer to Finish, which removes the entry and, for an opening, passes the id to the caller's
 * function.
 */
#include "backends/dbus/DbusNotificationPoster.hpp"

#include <gio/gio.h>

#include <vector>

#include "platform/AppIdentity.hpp"

namespace pobbin {

namespace {
constexpr const char* SERVICE = "org.freedesktop.Notifications";
constexpr const char* OBJECT = "/org/freedesktop/Notifications";
constexpr const char* INTERFACE = "org.freedesktop.Notifications";
constexpr int CALL_TIMEOUT_MS = 5000;

// Takes ownership of error: the text is copied before the error is freed.
std::string TakeMessage(GError* error) {
    std::string text = error ? error->message : "unknown error";
    if (error) g_error_free(error);
    return text;
}
}  // namespace

// GLib holds this object's address as callback data, so it must not move while subscribed; bus_
// keeps it on the heap.
struct DbusNotificationPoster::Bus {
    GDBusConnection* connection = nullptr;
    std::vector<guint> subscriptions;
    std::map<guint32, std::string> waiting;  // server id -> our id, until opened or closed
    std::vector<std::string> opened;
    GMainLoop* loop = nullptr;
    const std::function<void(const std::string&)>* onOpened = nullptr;  // while waiting

    ~Bus() {
        for (guint s : subscriptions) g_dbus_connection_signal_unsubscribe(connection, s);
        if (connection) g_object_unref(connection);
    }

    void Finish(guint32 serverId, bool byOpening) {
        auto it = waiting.find(serverId);
        // Numbers we did not post are ignored, and so is the close that follows an opening, whose
        // entry is already gone.
        if (it == waiting.end()) return;
        if (byOpening) opened.push_back(it->second);
        waiting.erase(it);
        // The game starts the moment it is asked for, not when the others are gone.
        if (onOpened) TellOpened();
        if (waiting.empty() && loop) g_main_loop_quit(loop);
    }

    void TellOpened() {
        std::vector<std::string> ids;
        // Emptied before the calls, so an id is told once even if a callback leads back here.
        ids.swap(opened);
        for (const std::string& id : ids) (*onOpened)(id);
    }

    static void OnSignal(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* signal,
                         GVariant* parameters, gpointer self) {
        auto* bus = static_cast<Bus*>(self);
        guint32 serverId = 0;
        if (g_strcmp0(signal, "ActionInvoked") == 0 && g_variant_is_of_type(parameters, G_VARIANT_TYPE("(us)"))) {
            const gchar* action = nullptr;
            // The &s lends a pointer into parameters, so action must not be freed or kept.
            g_variant_get(parameters, "(u&s)", &serverId, &action);
            bus->Finish(serverId, g_strcmp0(action, "default") == 0);
        } else if (g_strcmp0(signal, "NotificationClosed") == 0 &&
                   g_variant_is_of_type(parameters, G_VARIANT_TYPE("(uu)"))) {
            guint32 reason = 0;
            g_variant_get(parameters, "(uu)", &serverId, &reason);
            bus->Finish(serverId, false);
        }
    }

    static gboolean OnTimeout(gpointer self) {
        g_main_loop_quit(static_cast<Bus*>(self)->loop);
        return G_SOURCE_REMOVE;
    }
};

DbusNotificationPoster::DbusNotificationPoster() = default;
DbusNotificationPoster::~DbusNotificationPoster() = default;

bool DbusNotificationPoster::Connect(std::string& error) {
    GError* failure = nullptr;
    GDBusConnection* connection = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &failure);
    if (!connection) return error = "no session bus (" + TakeMessage(failure) + ")", false;
    bus_ = std::make_unique<Bus>();
    bus_->connection = connection;
    // Subscribed before anything is posted, so an answer can never come before we listen.
    for (const char* signal : {"ActionInvoked", "NotificationClosed"})
        bus_->subscriptions.push_back(g_dbus_connection_signal_subscribe(
            connection, SERVICE, INTERFACE, signal, OBJECT, nullptr, G_DBUS_SIGNAL_FLAGS_NONE, Bus::OnSignal, bus_.get(),
            nullptr));
    // Only whether an answer comes matters; its contents are dropped.
    GVariant* info = g_dbus_connection_call_sync(connection, SERVICE, OBJECT, INTERFACE, "GetServerInformation", nullptr,
                                                 nullptr, G_DBUS_CALL_FLAGS_NONE, CALL_TIMEOUT_MS, nullptr, &failure);
    if (!info) {
        // Undoes the subscriptions and drops the connection, so a later Post reports that it is
        // not connected.
        bus_.reset();
        return error = "no notification service on the session bus (" + TakeMessage(failure) + ")", false;
    }
    g_variant_unref(info);
    return true;
}

bool DbusNotificationPoster::Post(const std::string& id, const std::string& title, const std::string& text,
                                  std::string& error) {
    if (!bus_) return error = "not connected", false;
    GVariantBuilder actions;
    g_variant_builder_init(&actions, G_VARIANT_TYPE("as"));
    // Actions are pairs of key and label; OnSignal looks for this key.
    g_variant_builder_add(&actions, "s", "default");
    g_variant_builder_add(&actions, "s", "Open Pobbin");
    GVariantBuilder hints;
    g_variant_builder_init(&hints, G_VARIANT_TYPE("a{sv}"));
    g_variant_builder_add(&hints, "{sv}", "desktop-entry", g_variant_new_string(APP_ID));
    // Consumes both builders. The 0 asks for a new notification instead of replacing one, and -1
    // leaves the expiry to the server.
    GVariant* parameters = g_variant_new("(susssasa{sv}i)", "Pobbin", 0u, "", title.c_str(), text.c_str(), &actions,
                                         &hints, -1);
    GError* failure = nullptr;
    GVariant* reply = g_dbus_connection_call_sync(bus_->connection, SERVICE, OBJECT, INTERFACE, "Notify", parameters,
                                                  G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE, CALL_TIMEOUT_MS,
                                                  nullptr, &failure);
    if (!reply) return error = TakeMessage(failure), false;
    guint32 serverId = 0;
    g_variant_get(reply, "(u)", &serverId);
    g_variant_unref(reply);
    // Signals are delivered only when the main context runs, so an answer that arrives before this
    // line still finds its entry.
    bus_->waiting[serverId] = id;
    return true;
}

void DbusNotificationPoster::WaitForOpened(double seconds, const std::function<void(const std::string& id)>& onOpened) {
    if (!bus_) return;
    GMainContext* context = g_main_context_default();
    bus_->onOpened = &onOpened;
    bus_->TellOpened();
    // Answers that came while posting are already queued; hear them first.
    while (g_main_context_iteration(context, FALSE)) {
    }
    // With nothing waiting, no answer could end the loop and it would run out the whole time.
    if (!bus_->waiting.empty() && seconds > 0) {
        bus_->loop = g_main_loop_new(context, FALSE);
        guint timer = g_timeout_add(static_cast<guint>(seconds * 1000), Bus::OnTimeout, bus_.get());
        g_main_loop_run(bus_->loop);
        if (bus_->waiting.empty()) g_source_remove(timer);  // a timer that fired is gone already
        g_main_loop_unref(bus_->loop);
        // Finish tests this pointer, so it must not outlive the loop.
        bus_->loop = nullptr;
    }
    // Borrowed from the caller for this call only; later openings stay in opened until the next
    // wait.
    bus_->onOpened = nullptr;
}

}  // namespace pobbin
