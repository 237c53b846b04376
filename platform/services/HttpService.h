#pragma once
// HTTP GET for the game's code without blocking a frame: transfers run on libcurl's multi
// interface, which the world polls once a frame; a finished transfer calls its callback on the
// main thread during that poll. Only http and https are spoken (redirects included), and https
// always verifies the peer's certificate and host name.

#include "platform/services/HttpRequest.h"
#include "platform/services/HttpResponse.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

namespace platform {

class HttpService : public std::enable_shared_from_this<HttpService> {
public:
    struct Options {
        long timeoutMs = 10000;       // the whole transfer
        long connectTimeoutMs = 5000; // reaching the host
    };
    using Callback = std::function<void(const HttpResponse&)>;

    HttpService();
    ~HttpService();
    HttpService(const HttpService&) = delete;
    HttpService& operator=(const HttpService&) = delete;

    // The service of the current world, made and hooked into its frame on first use; null when
    // there is no world. It goes with the world.
    static std::shared_ptr<HttpService> ForCurrentWorld();

    // Starts a GET. A URL that cannot even be tried (another scheme, a malformed address) answers
    // with an error at the next poll like any other failure, never inside this call.
    HttpRequest Get(const std::string& url, const Options& options, Callback done);
    void Cancel(std::uint64_t id);
    bool InFlight(std::uint64_t id) const;
    std::size_t InFlightCount() const { return transfers.size(); }

    // Advances every transfer and calls the callbacks of the finished ones.
    void Poll();

private:
    struct Transfer;

    void* multi = nullptr; // CURLM
    std::uint64_t nextId = 1;
    std::unordered_map<std::uint64_t, std::unique_ptr<Transfer>> transfers;
    // Failures found when a request was made, answered at the next poll.
    std::unordered_map<std::uint64_t, std::pair<std::string, Callback>> refused;
};

} // namespace platform
