/*
 * Runs GET transfers on a curl multi handle and delivers their results from Poll. Get gives each
 * request an id and files it under transfers, or under refused when curl would not take it. Poll
 * first moves the finished entries of both maps into a local list, then runs their callbacks,
 * while Cancel erases an entry still in either map. ForCurrentWorld keeps one service in a static
 * slot and adds a system to the world that polls it in the INPUT phase.
 */
#include "platform/services/HttpService.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"

#include <curl/curl.h>
#include <mutex>
#include <vector>

namespace platform {

namespace {

CURLM* Multi(void* handle) {
    return static_cast<CURLM*>(handle);
}

// curl_global_init has to come before other curl work; the flag keeps later services from running
// it again.
void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct Slot {
    World* world = nullptr;
    std::shared_ptr<HttpService> service;
};
Slot& CurrentSlot() {
    static Slot slot;
    return slot;
}

// Lives as long as the world keeps the poll system: the world's end ends its transfers.
struct Installation {
    explicit Installation(World* w) : world(w) {}
    Installation(const Installation&) = delete;
    Installation& operator=(const Installation&) = delete;
    World* world;
    // Runs when the world drops the system's lambda, which holds the last reference. The
    // comparison keeps an old world's end from emptying a slot that a newer world has taken over.
    ~Installation() {
        Slot& slot = CurrentSlot();
        if (slot.world == world) slot = Slot{};
    }
};

// curl may call this several times for one body, so each piece is appended. Returning fewer bytes
// than were given would make curl abort the transfer.
std::size_t Append(char* data, std::size_t size, std::size_t count, void* target) {
    static_cast<std::string*>(target)->append(data, size * count);
    return size * count;
}

} // namespace

// Held through a unique_ptr, so body and errorText keep their addresses while curl writes to them,
// even when the map rehashes.
struct HttpService::Transfer {
    std::uint64_t id = 0;
    CURL* easy = nullptr;
    std::string body;
    char errorText[CURL_ERROR_SIZE] = {};
    Callback done;
};

HttpService::HttpService() {
    GlobalInit();
    multi = curl_multi_init();
}

HttpService::~HttpService() {
    // Each easy handle leaves the multi handle before it is freed, and the multi handle goes last.
    // Callbacks of unfinished transfers are not called.
    for (auto& [id, transfer] : transfers) {
        curl_multi_remove_handle(Multi(multi), transfer->easy);
        curl_easy_cleanup(transfer->easy);
    }
    curl_multi_cleanup(Multi(multi));
}

std::shared_ptr<HttpService> HttpService::ForCurrentWorld() {
    World* world = World::Current();
    if (world == nullptr) return nullptr;
    Slot& slot = CurrentSlot();
    if (slot.world == world && slot.service) return slot.service;
    slot.world = world;
    slot.service = std::make_shared<HttpService>();
    auto installation = std::make_shared<Installation>(world);
    world->AddSystem(FramePhase::INPUT, [installation] {
        if (Slot& s = CurrentSlot(); s.world == installation->world && s.service) s.service->Poll();
    });
    return slot.service;
}

HttpRequest HttpService::Get(const std::string& url, const Options& options, Callback done) {
    const std::uint64_t id = nextId++;
    auto transfer = std::make_unique<Transfer>();
    transfer->id = id;
    transfer->done = std::move(done);
    CURL* easy = curl_easy_init();
    transfer->easy = easy;
    bool set = easy != nullptr;
    // After the first option that fails, the rest are skipped and the request ends up in refused.
    auto opt = [&](CURLoption option, auto value) {
        if (set && curl_easy_setopt(easy, option, value) != CURLE_OK) set = false;
    };
    opt(CURLOPT_URL, url.c_str());
    opt(CURLOPT_PROTOCOLS_STR, "http,https");
    opt(CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    opt(CURLOPT_FOLLOWLOCATION, 1L);
    opt(CURLOPT_MAXREDIRS, 5L);
    opt(CURLOPT_SSL_VERIFYPEER, 1L);
    opt(CURLOPT_SSL_VERIFYHOST, 2L);
    opt(CURLOPT_TIMEOUT_MS, options.timeoutMs);
    opt(CURLOPT_CONNECTTIMEOUT_MS, options.connectTimeoutMs);
    opt(CURLOPT_NOSIGNAL, 1L);
    // A status of 400 or more becomes a transfer error, so a 404 reaches the callback with error
    // text and an empty body.
    opt(CURLOPT_FAILONERROR, 1L);
    opt(CURLOPT_ACCEPT_ENCODING, "");
    opt(CURLOPT_WRITEFUNCTION, &Append);
    opt(CURLOPT_WRITEDATA, static_cast<void*>(&transfer->body));
    opt(CURLOPT_ERRORBUFFER, transfer->errorText);
    // The id travels in curl's private pointer, from which Poll finds the transfer again.
    opt(CURLOPT_PRIVATE, reinterpret_cast<void*>(static_cast<std::uintptr_t>(id)));
    if (!set || curl_multi_add_handle(Multi(multi), easy) != CURLM_OK) {
        const std::string why =
            transfer->errorText[0] != '\0' ? transfer->errorText : "cannot start a request for " + url;
        if (easy) curl_easy_cleanup(easy);
        // The Transfer is destroyed when this call returns, so the callback and the error text
        // move to refused for the next Poll.
        refused.emplace(id, std::make_pair(why, std::move(transfer->done)));
    } else {
        transfers.emplace(id, std::move(transfer));
    }
    // The handle does not keep the service alive. The service must be owned by a shared_ptr, or
    // this reference is empty and the handle cannot cancel anything.
    return HttpRequest(weak_from_this(), id);
}

void HttpService::Cancel(std::uint64_t id) {
    refused.erase(id);
    auto it = transfers.find(id);
    if (it == transfers.end()) return;
    curl_multi_remove_handle(Multi(multi), it->second->easy);
    curl_easy_cleanup(it->second->easy);
    transfers.erase(it);
}

bool HttpService::InFlight(std::uint64_t id) const {
    return transfers.contains(id) || refused.contains(id);
}

void HttpService::Poll() {
    // Callbacks may start or cancel requests: the finished ones are taken out before any is called.
    std::vector<std::pair<Callback, HttpResponse>> finished;
    for (auto& [id, failure] : refused) {
        HttpResponse response;
        response.error = std::move(failure.first);
        finished.emplace_back(std::move(failure.second), std::move(response));
    }
    refused.clear();
    if (!transfers.empty()) {
        int running = 0;
        // Does the work that is ready now and returns without waiting for the network.
        curl_multi_perform(Multi(multi), &running);
        int queued = 0;
        while (CURLMsg* message = curl_multi_info_read(Multi(multi), &queued)) {
            if (message->msg != CURLMSG_DONE) continue;
            void* privateData = nullptr;
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &privateData);
            const auto id = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(privateData));
            auto it = transfers.find(id);
            if (it == transfers.end()) continue;
            Transfer& transfer = *it->second;
            HttpResponse response;
            curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &response.status);
            if (message->data.result == CURLE_OK) {
                response.body = std::move(transfer.body);
            } else {
                response.error = transfer.errorText[0] != '\0'
                                     ? std::string(transfer.errorText)
                                     : std::string(curl_easy_strerror(message->data.result));
            }
            // Removing the handle invalidates curl's message, so its result is read before this.
            curl_multi_remove_handle(Multi(multi), transfer.easy);
            curl_easy_cleanup(transfer.easy);
            finished.emplace_back(std::move(transfer.done), std::move(response));
            transfers.erase(it);
        }
    }
    for (auto& [done, response] : finished)
        if (done) done(response);
}

} // namespace platform
