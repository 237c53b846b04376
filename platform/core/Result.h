#pragma once
// The result of an operation on outside data (content, save files, downloads, commands): a value,
// or an error text that says what was wrong and where. Expected failures never throw.

#include <cassert>
#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace platform {

struct Error {
    std::string message;
};

template <typename T> class Result {
public:
    Result(T value) : data(std::in_place_index<0>, std::move(value)) {}
    Result(Error error) : data(std::in_place_index<1>, std::move(error)) {}

    bool Ok() const { return data.index() == 0; }
    explicit operator bool() const { return Ok(); }

    T& Value() & {
        assert(Ok());
        return std::get<0>(data);
    }
    const T& Value() const& {
        assert(Ok());
        return std::get<0>(data);
    }
    T&& Value() && {
        assert(Ok());
        return std::get<0>(std::move(data));
    }
    const std::string& ErrorText() const {
        assert(!Ok());
        return std::get<1>(data).message;
    }

private:
    std::variant<T, Error> data;
};

template <> class Result<void> {
public:
    Result() = default;
    Result(Error e) : error(std::move(e.message)) {}
    bool Ok() const { return !error.has_value(); }
    explicit operator bool() const { return Ok(); }
    const std::string& ErrorText() const {
        assert(!Ok());
        return *error;
    }

private:
    std::optional<std::string> error;
};

using Status = Result<void>;

inline Error MakeError(std::string message) {
    return Error{std::move(message)};
}

} // namespace platform
