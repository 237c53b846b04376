#pragma once
// The handle of a request in flight. Letting it go (or destroying the routine that holds it)
// cancels the request, so an answer never reaches an owner that is gone.

#include <cstdint>
#include <memory>

namespace platform {

class HttpService;

class HttpRequest {
public:
    HttpRequest() = default;
    HttpRequest(std::weak_ptr<HttpService> service, std::uint64_t id) : service(std::move(service)), id(id) {}
    HttpRequest(HttpRequest&& other) noexcept;
    HttpRequest& operator=(HttpRequest&& other) noexcept;
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;
    ~HttpRequest() { Cancel(); }

    void Cancel();
    bool InFlight() const;
    std::uint64_t Id() const { return id; }

private:
    std::weak_ptr<HttpService> service;
    std::uint64_t id = 0;
};

} // namespace platform
