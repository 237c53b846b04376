/*
 * Walks the bytes of one CBOR value in a single loop and stops at the first rule they break. Each
 * turn reads one item head; a container with entries or an indefinite string becomes a Frame on
 * the stack, and anything else goes to Finished, which counts it and closes the definite frames it
 * fills. The open frames also supply the path of an error, so their counters must be current when
 * Fail is called. The total size is checked before the walk begins.
 */
#include "platform/serialize/CborPreflight.h"

#include "platform/serialize/SerializeOptions.h"

#include <string>
#include <string_view>
#include <vector>

namespace platform {
namespace {

// As an ordinary head this byte would split into major 7 and info 31, which is why Run tests for
// it before splitting.
constexpr std::uint8_t BREAK = 0xFF;
constexpr std::uint8_t INDEFINITE = 31;

// The order is the encoding: Run casts the top three bits of a head straight to this. The head
// 0x82 gives 4, ARRAY, and leaves 2 in the low five bits as the count.
enum Major : std::uint8_t { UNSIGNED, NEGATIVE, BYTES, TEXT, ARRAY, MAP, TAG, SIMPLE };

struct Frame {
    Major major;
    bool indefinite;
    // Fixed when the frame is pushed and not counted down: the frame closes once `seen` reaches
    // it. A map of 3 entries has 6 here.
    std::uint64_t left;     // items still to come (a map counts keys and values), when definite
    std::uint64_t seen = 0; // items so far
    std::string key;        // a map's last key, for the path
};

class Walk {
public:
    Walk(std::span<const std::uint8_t> bytes_, const SerializeLimits& limits_)
        : bytes(bytes_), limits(limits_) {}

    Status Run() {
        if (bytes.empty()) return Fail("empty input");
        bool rootDone = false;
        while (!rootDone) {
            if (pos >= bytes.size()) return Fail("truncated: the input ends inside a value");
            const std::size_t start = pos;
            const std::uint8_t head = bytes[pos++];
            if (head == BREAK) {
                if (stack.empty() || !stack.back().indefinite)
                    return Fail(start, "a break (0xFF) outside an open list");
                // Keys and values are counted alike, so an odd count means the last key still
                // waits for its value.
                if (stack.back().major == MAP && stack.back().seen % 2 != 0)
                    return Fail(start, "a map ends between a key and its value");
                stack.pop_back();
                // The container just closed is itself one item of its parent and is counted there.
                rootDone = Finished();
                continue;
            }
            // An even count means a key comes next. The old key is dropped so that a key which is
            // not definite text cannot leave the previous name in an error path.
            if (!stack.empty() && stack.back().major == MAP && stack.back().seen % 2 == 0)
                stack.back().key.clear();
            // Containers, map keys and string chunks count as values too; breaks do not.
            if (++values > limits.maxValues)
                return Fail(start, "more than " + std::to_string(limits.maxValues) + " values");
            const auto major = static_cast<Major>(head >> 5);
            const std::uint8_t info = head & 0x1F;
            if (!stack.empty() && (stack.back().major == BYTES || stack.back().major == TEXT) &&
                (major != stack.back().major || info == INDEFINITE))
                return Fail(start, "a chunk of an indefinite string of another kind");
            std::uint64_t argument = 0;
            if (info < 24) {
                argument = info;
            } else if (info <= 27) {
                // Info 24, 25, 26 and 27 mean 1, 2, 4 and 8 argument bytes, highest first. The
                // bytes 0x19 0x01 0x00 have info 25, so width is 2 and the argument becomes (1 <<
                // 8) | 0 = 256.
                const std::size_t width = std::size_t{1} << (info - 24);
                if (bytes.size() - pos < width)
                    return Fail(start, "truncated: the input ends inside a value's head");
                for (std::size_t i = 0; i < width; ++i)
                    argument = (argument << 8) | bytes[pos++];
            } else if (info != INDEFINITE || major == UNSIGNED || major == NEGATIVE || major == TAG) {
                // Info 28 to 30 ends here for every major type, and 31 for those that have no
                // indefinite form.
                return Fail(start, "malformed item head 0x" + Hex(head));
            }
            const bool indefinite = info == INDEFINITE;
            switch (major) {
            // These carry their whole content in the head and argument, floats included, and both
            // have been read past already.
            case UNSIGNED:
            case NEGATIVE:
            case SIMPLE:
                break;
            case TAG:
                return Fail(start, "tagged items are not part of this format");
            case BYTES:
            case TEXT:
                if (indefinite) {
                    if (Status pushed = Push(start, major, true, 0); !pushed) return pushed;
                    continue;
                }
                // Compared with what is left rather than as pos + argument, which could wrap
                // around for a huge declared length.
                if (argument > bytes.size() - pos)
                    return Fail(start, "truncated: a string declares " + std::to_string(argument) +
                                           " bytes, " + std::to_string(bytes.size() - pos) + " are left");
                if (major == TEXT && !stack.empty() && stack.back().major == MAP &&
                    stack.back().seen % 2 == 0)
                    stack.back().key.assign(reinterpret_cast<const char*>(bytes.data() + pos), argument);
                pos += argument;
                break;
            case ARRAY:
            case MAP: {
                // Every item takes at least one byte, so a count beyond the bytes left is a lie.
                const std::uint64_t left = bytes.size() - pos;
                // A map entry takes at least two bytes. With 5 bytes left a list may declare 5
                // entries and a map 2. The bound also keeps argument * 2 below from overflowing.
                const bool tooMany = major == MAP ? argument > left / 2 : argument > left;
                if (!indefinite && tooMany)
                    return Fail(start, "truncated: a " + std::string(major == MAP ? "map" : "list") +
                                           " declares " + std::to_string(argument) + " entries, " +
                                           std::to_string(left) + " bytes are left");
                if (!indefinite && argument > limits.maxListLength)
                    return Fail(start, "a list or map may hold at most " +
                                           std::to_string(limits.maxListLength) +
                                           " entries, this one declares " + std::to_string(argument));
                // An empty definite container gets no frame: frames close only when an item is
                // counted into them, so one that expects none would stay open. It counts as a
                // finished item instead.
                if (indefinite || argument > 0) {
                    if (Status pushed =
                            Push(start, major, indefinite, major == MAP ? argument * 2 : argument);
                        !pushed)
                        return pushed;
                    // Skips Finished, because a container counts for its parent only when it
                    // closes.
                    continue;
                }
                break;
            }
            }
            rootDone = Finished();
        }
        if (pos != bytes.size())
            return Fail(pos, std::to_string(bytes.size() - pos) + " bytes after the end of the value");
        return {};
    }

private:
    Status Push(std::size_t start, Major major, bool indefinite, std::uint64_t left) {
        // Indefinite strings take a level as well, since they also have a frame.
        if (stack.size() >= limits.maxDepth)
            return Fail(start, "nested deeper than " + std::to_string(limits.maxDepth) + " levels");
        stack.push_back(Frame{major, indefinite, left, 0, {}});
        return {};
    }

    // One item of the innermost open container is complete; closes the definite containers that it
    // fills. True once the root value is complete.
    bool Finished() {
        while (!stack.empty()) {
            Frame& top = stack.back();
            // Closing one container completes an item of the next, so one byte can close several.
            // In 0x81 0x81 0x01 the last byte fills the inner list, which in turn fills the outer
            // one and ends the walk.
            ++top.seen;
            if (top.indefinite || top.seen < top.left) return false;
            stack.pop_back();
        }
        return true;
    }

    std::string Path() const {
        std::string out;
        for (const Frame& frame : stack) {
            // An item is counted only when complete, so `seen` is the index of the element being
            // read. A map adds its key only while the value is being read; indefinite strings add
            // nothing.
            if (frame.major == ARRAY) {
                out += '[' + std::to_string(frame.seen) + ']';
            } else if (frame.major == MAP && frame.seen % 2 == 1) {
                if (!out.empty()) out += '.';
                out += frame.key;
            }
        }
        return out;
    }

    static std::string Hex(std::uint8_t byte) {
        constexpr std::string_view DIGITS = "0123456789ABCDEF";
        return {DIGITS[byte >> 4], DIGITS[byte & 0xF]};
    }

    Error Fail(std::size_t at, std::string message) const {
        return FieldError(Path(), "not valid CBOR at byte " + std::to_string(at) + ": " + message);
    }
    Error Fail(std::string message) const { return FieldError(Path(), "not valid CBOR: " + message); }

    std::span<const std::uint8_t> bytes;
    // Held by reference, so the limits must outlive the Walk.
    const SerializeLimits& limits;
    std::size_t pos = 0;
    std::size_t values = 0;
    std::vector<Frame> stack;
};

} // namespace

Status CborPreflight::Check(std::span<const std::uint8_t> bytes, const SerializeLimits& limits) {
    if (bytes.size() > limits.maxBytes)
        return MakeError("not read: " + std::to_string(bytes.size()) + " bytes is more than the " +
                         std::to_string(limits.maxBytes) + " allowed");
    return Walk(bytes, limits).Run();
}

} // namespace platform
