/*
 * A handle made of a weak service reference and an id, where id 0 means it holds no request.
 * Moving zeroes the source's id, so only the destination can still cancel.
 */
#include "platform/services/HttpRequest.h"

#include "platform/services/HttpService.h"

namespace platform {

HttpRequest::HttpRequest(HttpRequest&& other) noexcept : service(std::move(other.service)), id(other.id) {
    other.id = 0;
}

HttpRequest& HttpRequest::operator=(HttpRequest&& other) noexcept {
    if (this != &other) {
        // The request held until now is cancelled before its id is overwritten.
        Cancel();
        service = std::move(other.service);
        id = other.id;
        other.id = 0;
    }
    return *this;
}

void HttpRequest::Cancel() {
    if (id == 0) return;
    if (std::shared_ptr<HttpService> s = service.lock()) s->Cancel(id);
    id = 0;
}

bool HttpRequest::InFlight() const {
    std::shared_ptr<HttpService> s = service.lock();
    return id != 0 && s && s->InFlight(id);
}

} // namespace platform
