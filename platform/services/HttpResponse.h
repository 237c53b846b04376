#pragma once
// The answer to one HTTP request: the body of a successful one, or the error text of a failed one
// (network failure, timeout, refused address, or an error status).

#include <string>

namespace platform {

struct HttpResponse {
    long status = 0;   // the HTTP status, 0 when no answer came
    std::string body;  // the downloaded text (successful requests only)
    std::string error; // empty on success
    bool Ok() const { return error.empty(); }
};

} // namespace platform
