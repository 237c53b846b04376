#pragma once
// The result of an operation on outside data (content, save files, downloads, commands): a value,
// or an error that says what was wrong and where. Expected failures never throw.
//
// An error keeps its parts apart (file, object, component, field, message) so that callers and
// tools read where the fault is without picking a text apart; ErrorText() renders them the way a
// person reads them:
//   levels/Level1.json: object "Map/Slot3", component TurretNode: orderId: expected an integer

#include <cassert>
#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace platform {

struct Error {
    std::string file;       // content path of the file being read ("levels/Level1.json"), or empty
    std::string objectPath; // object inside a template or scene ("Map/Slots/Slot3"), or empty
    std::string component;  // component class on that object, or empty
    std::string field;      // field path inside the object or asset ("stages1_5[2].enemiesInStage")
    std::string message;    // what is wrong, and what is allowed

    std::string Text() const {
        std::string out = file;
        auto separate = [&out](const char* between) {
            if (!out.empty()) out += between;
        };
        if (!objectPath.empty()) {
            separate(": ");
            out += "object \"" + objectPath + "\"";
        }
        if (!component.empty()) {
            separate(objectPath.empty() ? ": " : ", ");
            out += "component " + component;
        }
        if (!field.empty()) {
            separate(": ");
            out += field;
        }
        separate(": ");
        out += message;
        return out;
    }

    // The fault as seen from a file that reads this one: an error that already names its own file
    // keeps it (the fault is there), otherwise it is placed in `file_`.
    Error InFile(const std::string& file_) && {
        if (file.empty()) file = file_;
        return std::move(*this);
    }
};

template <typename T> class Result {
public:
    Result(T value) : data(std::in_place_index<0>, std::move(value)) {}
    Result(Error error) : data(std::in_place_index<1>, Failure{std::move(error)}) {}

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
    const Error& GetError() const {
        assert(!Ok());
        return std::get<1>(data).error;
    }
    const std::string& ErrorText() const {
        assert(!Ok());
        return std::get<1>(data).text;
    }

private:
    struct Failure {
        explicit Failure(Error e) : error(std::move(e)), text(error.Text()) {}
        Error error;
        std::string text;
    };
    std::variant<T, Failure> data;
};

template <> class Result<void> {
public:
    Result() = default;
    Result(Error e) : failure(std::in_place, std::move(e)) {}
    bool Ok() const { return !failure.has_value(); }
    explicit operator bool() const { return Ok(); }
    const Error& GetError() const {
        assert(!Ok());
        return failure->error;
    }
    const std::string& ErrorText() const {
        assert(!Ok());
        return failure->text;
    }

private:
    struct Failure {
        explicit Failure(Error e) : error(std::move(e)), text(error.Text()) {}
        Error error;
        std::string text;
    };
    std::optional<Failure> failure;
};

using Status = Result<void>;

inline Error MakeError(std::string message) {
    Error error;
    error.message = std::move(message);
    return error;
}

// An error about one field, for readers of outside data that know the field's path.
inline Error FieldError(std::string field, std::string message) {
    Error error;
    error.field = std::move(field);
    error.message = std::move(message);
    return error;
}

} // namespace platform
