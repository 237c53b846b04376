#include "platform/render/VectorSprite.h"

#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <optional>
#include <string_view>

namespace platform {

namespace {

// What SDL2_image's SVG renderer leaves out: a sprite using one of these would not look as drawn.
constexpr std::array UNSUPPORTED = {"text",   "tspan",    "textPath", "filter",  "image",
                                    "use",    "clipPath", "mask",     "pattern", "foreignObject",
                                    "script", "style",    "symbol"};

bool IsNameEnd(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '>' || c == '/';
}

// The first element of the document (skipping the XML declaration, comments and doctype).
std::optional<std::string_view> RootTag(std::string_view text) {
    std::size_t at = 0;
    while ((at = text.find('<', at)) != std::string_view::npos) {
        std::string_view rest = text.substr(at);
        if (rest.starts_with("<?") || rest.starts_with("<!")) {
            const std::size_t end = rest.starts_with("<!--") ? text.find("-->", at) : text.find('>', at);
            if (end == std::string_view::npos) return std::nullopt;
            at = end + 1;
            continue;
        }
        const std::size_t end = text.find('>', at);
        if (end == std::string_view::npos) return std::nullopt;
        return text.substr(at, end - at + 1);
    }
    return std::nullopt;
}

// The value of attribute `name` in a start tag, or nothing.
std::optional<std::string_view> Attribute(std::string_view tag, std::string_view name) {
    std::size_t at = 0;
    while ((at = tag.find(name, at)) != std::string_view::npos) {
        const bool startsName = at > 0 && (tag[at - 1] == ' ' || tag[at - 1] == '\t' || tag[at - 1] == '\n' ||
                                           tag[at - 1] == '\r');
        std::size_t p = at + name.size();
        while (p < tag.size() && (tag[p] == ' ' || tag[p] == '\t'))
            ++p;
        if (startsName && p < tag.size() && tag[p] == '=') {
            ++p;
            while (p < tag.size() && (tag[p] == ' ' || tag[p] == '\t'))
                ++p;
            if (p < tag.size() && (tag[p] == '"' || tag[p] == '\'')) {
                const std::size_t close = tag.find(tag[p], p + 1);
                if (close == std::string_view::npos) return std::nullopt;
                return tag.substr(p + 1, close - p - 1);
            }
        }
        at += name.size();
    }
    return std::nullopt;
}

// A length in pixels ("64", "64px", "64.5"); nothing for other units or text.
std::optional<float> Pixels(std::string_view text) {
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    float value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{}) return std::nullopt;
    std::string_view unit(end, static_cast<std::size_t>(text.data() + text.size() - end));
    while (!unit.empty() && unit.back() == ' ')
        unit.remove_suffix(1);
    if (!unit.empty() && unit != "px") return std::nullopt;
    return value;
}

std::optional<glm::vec2> ViewBoxSize(std::string_view text) {
    float values[4];
    for (float& v : values) {
        while (!text.empty() && (text.front() == ' ' || text.front() == ','))
            text.remove_prefix(1);
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), v);
        if (error != std::errc{}) return std::nullopt;
        text.remove_prefix(static_cast<std::size_t>(end - text.data()));
    }
    return glm::vec2{values[2], values[3]};
}

std::string UnsupportedElement(std::string_view text) {
    for (std::size_t at = text.find('<'); at != std::string_view::npos; at = text.find('<', at + 1))
        for (const char* name : UNSUPPORTED) {
            const std::size_t length = std::strlen(name);
            if (text.compare(at + 1, length, name) == 0 && at + 1 + length < text.size() &&
                IsNameEnd(text[at + 1 + length]))
                return name;
        }
    return {};
}

SDL_Surface* Render(const std::string& document, int width, int height) {
    SDL_RWops* source = SDL_RWFromConstMem(document.data(), static_cast<int>(document.size()));
    if (source == nullptr) return nullptr;
    SDL_Surface* drawn = IMG_LoadSizedSVG_RW(source, width, height);
    SDL_RWclose(source);
    if (drawn == nullptr) return nullptr;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(drawn);
    return rgba;
}

} // namespace

VectorSprite VectorSprite::FromSvg(std::string text) {
    VectorSprite sprite;
    sprite.document = std::move(text);
    if (sprite.document.find('\0') != std::string::npos) {
        sprite.problem = "is not a text file (it holds a NUL byte)";
        return sprite;
    }
    const auto root = RootTag(sprite.document);
    if (!root || !root->starts_with("<svg") || root->size() < 5 || !IsNameEnd((*root)[4])) {
        sprite.problem = "is not an SVG document (its first element is not <svg>)";
        return sprite;
    }
    if (std::string name = UnsupportedElement(sprite.document); !name.empty()) {
        sprite.problem =
            "uses <" + name +
            ">, which the sprite renderer does not draw (it draws paths, basic shapes, solid fills "
            "and strokes, linear and radial gradients and opacity)";
        return sprite;
    }
    std::optional<float> width, height;
    if (auto w = Attribute(*root, "width")) width = Pixels(*w);
    if (auto h = Attribute(*root, "height")) height = Pixels(*h);
    if (!width || !height)
        if (auto box = Attribute(*root, "viewBox"))
            if (auto size = ViewBoxSize(*box)) {
                if (!width) width = size->x;
                if (!height) height = size->y;
            }
    if (!width || !height || !(*width >= 1 && *height >= 1 && *width <= MAX_SIZE && *height <= MAX_SIZE)) {
        sprite.problem = "has no usable size: give the <svg> element a width and height in pixels (or a "
                         "viewBox) from 1 to 4096";
        return sprite;
    }
    sprite.size = {*width, *height};
    // Reading it once at the smallest size finds what the renderer cannot parse.
    if (SDL_Surface* probe = Render(sprite.document, 1, 1)) {
        SDL_FreeSurface(probe);
    } else {
        sprite.problem = std::string("cannot be read: ") + IMG_GetError();
    }
    return sprite;
}

Bitmap VectorSprite::Rasterise(float scale) const {
    if (!(scale > 0)) scale = 1.0f;
    auto pixels = [&](float edge) {
        return std::clamp(static_cast<int>(std::lround(std::min(edge * scale, 1e6f))), 1,
                          MAX_PIXELS_EACH_WAY);
    };
    const int w = pixels(size.x);
    const int h = pixels(size.y);
    if (!problem.empty()) return Placeholder(w, h);
    SDL_Surface* surface = Render(document, w, h);
    if (surface == nullptr) return Placeholder(w, h);
    Bitmap out(surface->w, surface->h);
    SDL_LockSurface(surface);
    const auto* bytes = static_cast<const std::uint8_t*>(surface->pixels);
    for (int y = 0; y < surface->h; ++y)
        std::memcpy(&out.At(0, y), bytes + static_cast<std::ptrdiff_t>(y) * surface->pitch,
                    static_cast<std::size_t>(surface->w) * sizeof(Rgba8));
    SDL_UnlockSurface(surface);
    SDL_FreeSurface(surface);
    return out;
}

Bitmap VectorSprite::Placeholder(int width, int height) {
    Bitmap out(std::max(width, 1), std::max(height, 1));
    const int square = std::max(2, std::min(out.width, out.height) / 4);
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) {
            const bool edge = x == 0 || y == 0 || x == out.width - 1 || y == out.height - 1;
            const bool magenta = ((x / square) + (y / square)) % 2 == 0;
            out.At(x, y) = edge || !magenta ? Rgba8{0, 0, 0, 255} : Rgba8{255, 0, 255, 255};
        }
    return out;
}

} // namespace platform
