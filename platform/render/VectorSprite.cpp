/*
 * Checks vector sprites and draws them into bitmaps without a graphics library. Rasterise takes
 * the layers in order, asks Distance how far each pixel centre lies from the layer's shape, turns
 * that into coverage and blends fill and then outline onto a float canvas, which becomes bytes at
 * the end. Problem tests the limits that the distance and gradient functions rely on, such as
 * enough points and finite coordinates, and so belongs before drawing. Drawing changes nothing in
 * the sprite.
 */
#include "platform/render/VectorSprite.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace platform {

namespace {

// Straight alpha in floats, so stacking many layers adds no 8-bit rounding at each step.
struct Pixel {
    float r = 0, g = 0, b = 0, a = 0;
};

float Clamp01(float v) {
    return v < 0 ? 0 : (v > 1 ? 1 : v);
}

// Signed distances in sprite pixels: negative inside. Coverage of a pixel is read off them with
// a one-pixel ramp, which anti-aliases every edge without supersampling.
float CircleDistance(glm::vec2 p, glm::vec2 c, float r) {
    return glm::length(p - c) - r;
}

float EllipseDistance(glm::vec2 p, glm::vec2 c, glm::vec2 radii) {
    const glm::vec2 r = glm::max(radii, glm::vec2(1e-3f));
    const glm::vec2 q = p - c;
    const float k0 = glm::length(q / r);
    const float k1 = glm::length(q / (r * r));
    // At the centre both lengths are 0, so the division is avoided and the depth is the shorter
    // radius.
    if (k1 <= 1e-6f) return -std::min(r.x, r.y);
    return k0 * (k0 - 1.0f) / k1;
}

// The rect is x, y, width, height. It is shrunk by the corner radius and the result grown back by
// it. With half sizes 10 and 5, corner 2 and a point 13 right of the centre, q is (5, -3) and the
// distance 5 - 2 = 3.
float RoundRectDistance(glm::vec2 p, const glm::vec4& rect, float corner) {
    const glm::vec2 half{rect.z * 0.5f, rect.w * 0.5f};
    const glm::vec2 centre{rect.x + half.x, rect.y + half.y};
    // A larger corner would turn the shrunken box inside out; at the limit the short sides become
    // half circles.
    const float r = std::clamp(corner, 0.0f, std::min(half.x, half.y));
    const glm::vec2 q = glm::abs(p - centre) - half + glm::vec2(r);
    return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - r;
}

float SegmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    const glm::vec2 pa = p - a, ba = b - a;
    const float len = glm::dot(ba, ba);
    // The nearest point as a fraction of the segment, held to its ends. A segment of length 0
    // counts as the point a.
    const float h = len > 0 ? Clamp01(glm::dot(pa, ba) / len) : 0.0f;
    return glm::length(pa - ba * h);
}

// Needs at least one point, as v[0] is read and size() - 1 would wrap; Problem asks for three. d
// stays squared until the end, so one square root serves all edges. Where the outline overlaps
// itself, the even-odd rule can leave holes.
float PolygonDistance(glm::vec2 p, const std::vector<glm::vec2>& v) {
    float d = glm::dot(p - v[0], p - v[0]);
    bool inside = false;
    for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        const glm::vec2 e = v[j] - v[i];
        const glm::vec2 w = p - v[i];
        const glm::vec2 b = w - e * Clamp01(glm::dot(w, e) / std::max(glm::dot(e, e), 1e-9f));
        d = std::min(d, glm::dot(b, b));
        // Even-odd crossing test along +x.
        if ((v[i].y > p.y) != (v[j].y > p.y) &&
            p.x < (v[j].x - v[i].x) * (p.y - v[i].y) / (v[j].y - v[i].y) + v[i].x)
            inside = !inside;
    }
    return inside ? -std::sqrt(d) : std::sqrt(d);
}

// Taking half the width off the distance to the nearest segment gives round ends and joints. With
// fewer than two points d stays huge and nothing is drawn.
float LineDistance(glm::vec2 p, const SpriteLayer& layer) {
    float d = 1e9f;
    const std::size_t n = layer.points.size();
    for (std::size_t i = 0; i + 1 < n; ++i)
        d = std::min(d, SegmentDistance(p, layer.points[i], layer.points[i + 1]));
    if (layer.closed && n > 2) d = std::min(d, SegmentDistance(p, layer.points[n - 1], layer.points[0]));
    return d - layer.width * 0.5f;
}

float Distance(glm::vec2 p, const SpriteLayer& layer) {
    switch (layer.shape) {
    case SpriteShape::CIRCLE:
        return CircleDistance(p, layer.center, layer.radius);
    case SpriteShape::ELLIPSE:
        return EllipseDistance(p, layer.center, layer.radii);
    case SpriteShape::RECT:
        return RoundRectDistance(p, layer.rect, layer.corner);
    case SpriteShape::POLYGON:
        return PolygonDistance(p, layer.points);
    case SpriteShape::LINE:
        return LineDistance(p, layer);
    }
    return 1e9f;
}

// The colours are spaced evenly along the axis and held beyond its ends. With three colours, t =
// 0.75 gives scaled = 1.5, halfway between the second and third. The list must not be empty.
Color GradientAt(const SpriteGradient& g, glm::vec2 p) {
    if (g.colors.size() == 1) return g.colors[0];
    const glm::vec2 axis = g.to - g.from;
    const float len = glm::dot(axis, axis);
    const float t = len > 0 ? Clamp01(glm::dot(p - g.from, axis) / len) : 0.0f;
    const float scaled = t * static_cast<float>(g.colors.size() - 1);
    // At t = 1 the index would be the last colour, with none after it; the limit picks the last
    // pair with a blend of 1.
    const std::size_t i = std::min(static_cast<std::size_t>(scaled), g.colors.size() - 2);
    return Color::Lerp(g.colors[i], g.colors[i + 1], scaled - static_cast<float>(i));
}

void PaintOver(Pixel& dst, const Color& c, float coverage) {
    const float sa = Clamp01(c.a * coverage);
    // Leaves only positive alpha, so the division by outA is never by 0.
    if (sa <= 0) return;
    const float outA = sa + dst.a * (1 - sa);
    auto mix = [&](float s, float d) { return (s * sa + d * dst.a * (1 - sa)) / outA; };
    dst = {mix(c.r, dst.r), mix(c.g, dst.g), mix(c.b, dst.b), outA};
}

} // namespace

namespace {

// Far beyond any sprite (4096 pixels at most each way), and small enough that distances and
// gradients computed from such numbers stay finite floats.
constexpr float MAX_COORDINATE = 65536.0f;

bool Sane(float v) {
    return std::isfinite(v) && std::fabs(v) <= MAX_COORDINATE;
}
bool Sane(glm::vec2 v) {
    return Sane(v.x) && Sane(v.y);
}

// The first number of the layer that is out of bounds, by field name; null when all are fine.
const char* InsaneField(const SpriteLayer& l) {
    if (!Sane(l.center)) return "center";
    if (!Sane(l.radius)) return "radius";
    if (!Sane(l.radii)) return "radii";
    if (!Sane(glm::vec2(l.rect.x, l.rect.y)) || !Sane(glm::vec2(l.rect.z, l.rect.w))) return "rect";
    if (!Sane(l.corner)) return "corner";
    if (!Sane(l.width)) return "width";
    if (!Sane(l.outlineWidth)) return "outlineWidth";
    if (!Sane(l.opacity)) return "opacity";
    if (!Sane(l.gradient.from)) return "gradient.from";
    if (!Sane(l.gradient.to)) return "gradient.to";
    for (glm::vec2 p : l.points)
        if (!Sane(p)) return "points";
    return nullptr;
}

} // namespace

// Returns the first problem found, or an empty string when there is none. The limits on layers and
// points also bound the drawing time, since Rasterise visits them for every pixel.
std::string VectorSprite::Problem() const {
    // Written as a negated "in range" so that a size that is no number fails too; size.x < 1 would
    // let it pass.
    if (!(size.x >= 1 && size.y >= 1 && size.x <= 4096 && size.y <= 4096))
        return "size must be 1..4096 pixels each way";
    if (layers.size() > MAX_LAYERS) return "a sprite has at most " + std::to_string(MAX_LAYERS) + " layers";
    for (std::size_t i = 0; i < layers.size(); ++i) {
        const SpriteLayer& l = layers[i];
        std::string where = "layers[" + std::to_string(i) + "]: ";
        if (const char* field = InsaneField(l)) return where + field + " must be within -65536..65536";
        if (l.points.size() > MAX_POINTS)
            return where + "a shape has at most " + std::to_string(MAX_POINTS) + " points";
        if (l.gradient.colors.size() > MAX_POINTS)
            return where + "a gradient has at most " + std::to_string(MAX_POINTS) + " colors";
        if (l.shape == SpriteShape::POLYGON && l.points.size() < 3)
            return where + "a POLYGON needs 3 points or more";
        if (l.shape == SpriteShape::LINE && l.points.size() < 2)
            return where + "a LINE needs 2 points or more";
        if (l.shape == SpriteShape::CIRCLE && !(l.radius > 0))
            return where + "a CIRCLE needs a radius above 0";
        if (l.shape == SpriteShape::ELLIPSE && !(l.radii.x > 0 && l.radii.y > 0))
            return where + "an ELLIPSE needs radii above 0";
        if (l.shape == SpriteShape::RECT && !(l.rect.z > 0 && l.rect.w > 0))
            return where + "a RECT needs a width and height above 0";
    }
    return {};
}

Bitmap VectorSprite::Rasterise(float scale) const {
    // At least one pixel each way, however small the scale.
    const int w = std::max(1, static_cast<int>(std::lround(size.x * scale)));
    const int h = std::max(1, static_cast<int>(std::lround(size.y * scale)));
    std::vector<Pixel> canvas(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    const float toSprite = 1.0f / std::max(scale, 1e-6f);
    // Later layers cover earlier ones.
    for (const SpriteLayer& layer : layers) {
        const bool gradient = !layer.gradient.colors.empty();
        const bool fills = gradient || layer.fill.a > 0;
        const bool outlines = layer.outline.a > 0 && layer.outlineWidth > 0;
        if (!fills && !outlines) continue;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                // Samples at pixel centres: at scale 0.5, the first pixel covers two sprite units
                // and is taken at 1.0.
                const glm::vec2 p{(static_cast<float>(x) + 0.5f) * toSprite,
                                  (static_cast<float>(y) + 0.5f) * toSprite};
                // Distances in output pixels, so edges stay one pixel soft at any scale.
                const float d = Distance(p, layer) * scale;
                Pixel& dst = canvas[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) +
                                    static_cast<std::size_t>(x)];
                if (fills) {
                    // Full coverage from half a pixel inside, none from half a pixel outside, and
                    // 0.5 on the edge itself. A gradient replaces the fill colour.
                    const float coverage = Clamp01(0.5f - d) * Clamp01(layer.opacity);
                    if (coverage > 0)
                        PaintOver(dst, gradient ? GradientAt(layer.gradient, p) : layer.fill, coverage);
                }
                if (outlines) {
                    // The outline lies inside the edge, from d = 0 down to minus its width. At
                    // width 4 and scale 1, d = -2 gives band -2 and full coverage, 0 and -4 give
                    // half, and -5 gives none. It is painted after the fill to stay on top of it.
                    const float half = layer.outlineWidth * scale * 0.5f;
                    const float band = std::fabs(d + half) - half;
                    const float coverage = Clamp01(0.5f - band) * Clamp01(layer.opacity);
                    if (coverage > 0) PaintOver(dst, layer.outline, coverage);
                }
            }
        }
    }
    Bitmap out(w, h);
    for (std::size_t i = 0; i < canvas.size(); ++i)
        out.pixels[i] = Bitmap::ToRgba8({canvas[i].r, canvas[i].g, canvas[i].b, canvas[i].a});
    return out;
}

} // namespace platform
