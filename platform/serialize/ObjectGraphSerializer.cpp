/*
 * Ties the graph walk to its two encodings. Serialize and Deserialize hand each call to a fresh
 * GraphWriter or GraphReader, so object ids never carry over between calls, while a reference list
 * in the options does. ToCbor, FromCbor, ToJson and FromJson convert between the JSON tree and
 * bytes or text. Input is held to options.limits before or during decoding, and the JSON library's
 * exceptions caught there are turned into errors.
 */
#include "platform/serialize/ObjectGraphSerializer.h"

#include "platform/serialize/CborPreflight.h"
#include "platform/serialize/GraphReader.h"
#include "platform/serialize/GraphWriter.h"
#include "platform/serialize/TreeCheck.h"

#include <utility>

namespace platform {
namespace {

using nlohmann::json;

// nlohmann's messages start with "[json.exception.parse_error.101] "; the kind says nothing to a reader.
std::string WithoutPrefix(std::string what) {
    // Searching backwards from position 0 is a starts-with test. Text without the prefix is
    // returned unchanged.
    if (auto close = what.find("] "); what.rfind("[json.exception", 0) == 0 && close != std::string::npos)
        what.erase(0, close + 2);
    return what;
}

// Stops a text parse at the first value past a limit; the parser itself keeps no stack of its own
// beyond the tree it builds.
struct LimitExceeded {
    std::string path;
    std::string message;
};

// Follows the parser's events with one Level per open container, which gives both the depth and
// the path for an error. It throws LimitExceeded to leave the parse midway; returning false would
// only drop the value and read on.
class TextLimits {
public:
    explicit TextLimits(const SerializeLimits& limits_) : limits(limits_) {}

    bool operator()(int, json::parse_event_t event, json& parsed) {
        switch (event) {
        case json::parse_event_t::key:
            if (!stack.empty()) stack.back().key = parsed.get<std::string>();
            return true;
        case json::parse_event_t::object_start:
        case json::parse_event_t::array_start:
            Count();
            // Tested before the push: with maxDepth 2, the third nested container finds two levels
            // open and stops. The path still names the place where it would have gone.
            if (stack.size() >= limits.maxDepth)
                throw LimitExceeded{Path(),
                                    "nested deeper than " + std::to_string(limits.maxDepth) + " levels"};
            stack.push_back({event == json::parse_event_t::array_start, 0, {}});
            return true;
        case json::parse_event_t::object_end:
        case json::parse_event_t::array_end:
            // The entry count is tested once the container is complete; until then its growth is
            // held back by maxValues.
            if (parsed.size() > limits.maxListLength)
                throw LimitExceeded{Path(), "a list or map may hold at most " +
                                                std::to_string(limits.maxListLength) + " entries, got " +
                                                std::to_string(parsed.size())};
            // Pop first, so that Advance moves the parent on past the container just closed.
            stack.pop_back();
            Advance();
            return true;
        case json::parse_event_t::value:
            Count();
            Advance();
            return true;
        }
        return true;
    }

private:
    // `index` is the position of the element being read and moves only in arrays; `key` is the
    // latest key and is set only in objects.
    struct Level {
        bool array;
        std::size_t index = 0;
        std::string key;
    };

    // Containers count once, at their start, and keys do not count. [1,[2]] is 4 values: two
    // arrays and two numbers. With maxValues 3 it stops at the 2, with the path [1][0].
    void Count() {
        if (++values > limits.maxValues)
            throw LimitExceeded{Path(), "more than " + std::to_string(limits.maxValues) + " values"};
    }
    void Advance() {
        if (!stack.empty() && stack.back().array) ++stack.back().index;
    }
    // In {"items":[1,{"a":2}]} the 2 is at items[1].a. An object whose first key has not been read
    // adds nothing.
    std::string Path() const {
        std::string out;
        for (const Level& level : stack) {
            if (level.array) {
                out += '[' + std::to_string(level.index) + ']';
            } else if (!level.key.empty()) {
                if (!out.empty()) out += '.';
                out += level.key;
            }
        }
        return out;
    }

    const SerializeLimits& limits;
    std::vector<Level> stack;
    std::size_t values = 0;
};

Error TooLarge(std::size_t size, std::size_t limit) {
    return MakeError("not read: " + std::to_string(size) + " bytes is more than the " +
                     std::to_string(limit) + " allowed");
}

} // namespace

ObjectGraphSerializer::ObjectGraphSerializer(SerializeOptions options_) : options(std::move(options_)) {}

// The method is const, yet a write may append to the caller's list through options.references.
Result<json> ObjectGraphSerializer::Serialize(rttr::instance root) const {
    return GraphWriter(options).WriteObject(root);
}

Result<json> ObjectGraphSerializer::SerializeValue(const rttr::variant& value) const {
    return GraphWriter(options).WriteValue(value);
}

Status ObjectGraphSerializer::Deserialize(const json& tree, rttr::instance target) const {
    return GraphReader(options).ReadObject(tree, target);
}

Status ObjectGraphSerializer::DeserializeValue(const json& tree, rttr::variant& target) const {
    return GraphReader(options).ReadValue(tree, target);
}

Result<rttr::variant> ObjectGraphSerializer::Deserialize(const json& tree, const rttr::type& type) const {
    return GraphReader(options).ReadNew(tree, type);
}

std::vector<std::uint8_t> ObjectGraphSerializer::ToCbor(const json& tree) {
    return json::to_cbor(tree);
}

Result<json> ObjectGraphSerializer::FromCbor(std::span<const std::uint8_t> bytes) const {
    // from_cbor takes no limits and no callback, so the bytes are checked before it builds
    // anything.
    if (Status checked = CborPreflight::Check(bytes, options.limits); !checked) return checked.GetError();
    try {
        // The first true refuses bytes left over after the value, the second asks for exceptions
        // instead of a discarded value, and the last argument makes tagged items an error.
        return json::from_cbor(bytes.begin(), bytes.end(), true, true, json::cbor_tag_handler_t::error);
    } catch (const json::exception& e) {
        return MakeError("not valid CBOR: " + WithoutPrefix(e.what()));
    }
}

Result<std::string> ObjectGraphSerializer::ToJson(const json& tree, int indent) {
    try {
        // A negative indent gives one compact line. dump throws when a string is not valid UTF-8.
        return tree.dump(indent);
    } catch (const json::exception& e) {
        return MakeError("cannot be written as JSON: " + WithoutPrefix(e.what()));
    }
}

Result<json> ObjectGraphSerializer::FromJson(std::string_view text) const {
    // Measured before parsing, so oversized text costs no parse.
    if (text.size() > options.limits.maxBytes) return TooLarge(text.size(), options.limits.maxBytes);
    try {
        // LimitExceeded is not a json::exception, so it needs its own handler, which can also
        // report the path.
        return json::parse(text, TextLimits(options.limits));
    } catch (const LimitExceeded& limit) {
        return FieldError(limit.path, "not read: " + limit.message);
    } catch (const json::exception& e) {
        // Every kind: a number too large for a double (1e309) is an out_of_range, not a parse_error.
        return MakeError("not valid JSON: " + WithoutPrefix(e.what()));
    }
}

Result<std::vector<std::uint8_t>> ObjectGraphSerializer::SerializeToCbor(rttr::instance root) const {
    Result<json> tree = Serialize(root);
    if (!tree) return tree.GetError();
    return ToCbor(tree.Value());
}

// The bytes are decoded completely before the target is touched, so input that does not decode
// leaves it as it was.
Status ObjectGraphSerializer::DeserializeFromCbor(std::span<const std::uint8_t> bytes,
                                                  rttr::instance target) const {
    Result<json> tree = FromCbor(bytes);
    if (!tree) return tree.GetError();
    return Deserialize(tree.Value(), target);
}

} // namespace platform
