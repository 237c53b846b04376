/*
 * Implements the renderer on SDL's 2D geometry call, either for a window or into a memory surface
 * that can be read back. A frame runs BeginFrame, then any number of DrawTriangles, then EndFrame.
 * DrawTriangles passes ordinary batches on as they are and sends the others through Prepare, which
 * clips each triangle and lets Emit split it into buffers reused between calls. Textures are owned
 * here and known outside by handle, where 0 means untextured.
 */
#include "platform/render/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace platform {

namespace {
// Clamps to 0..1 and rounds to the nearest byte: 0.5 gives 128, and 1.7 gives 255.
Uint8 Channel(float v) {
    v = v < 0 ? 0 : (v > 1 ? 1 : v);
    return static_cast<Uint8>(v * 255.0f + 0.5f);
}
// SDL's software rasteriser works in 32-bit integers: positions in fixed point (a vertex far
// outside the surface overflows them), and texture coordinates times twice the triangle's area
// in half pixels, which overflows for a large textured triangle deep into its texture and sends
// the reads outside it. A screenshot at 4 pixels per unit of the ground seen up close makes such
// triangles. Triangles are clipped to a band around the picture and textured ones split until
// that product keeps clear of the limit; ordinary frames need neither.
constexpr float GUARD_PIXELS = 1024.0f;
// For example, 200,000 square pixels reaching texel 1024 give 205 million, above this limit of
// about 134 million; one split brings each quarter to about 51 million.
constexpr double MAX_AREA_TIMES_TEXELS = double(1 << 27); // 2^31 over SDL's factor 8, halved
// Each split quarters the area, so ten levels divide it by about a million; the cap also bounds
// the recursion in Emit.
constexpr int MAX_SPLITS = 10;

bool IsFinite(const RenderVertex& v) {
    return std::isfinite(v.position.x) && std::isfinite(v.position.y) && std::isfinite(v.uv.x) &&
           std::isfinite(v.uv.y);
}

bool Inside(const RenderVertex& v, glm::vec2 lo, glm::vec2 hi) {
    return v.position.x >= lo.x && v.position.x <= hi.x && v.position.y >= lo.y && v.position.y <= hi.y;
}

// The triangle's area in pixels times its largest texel coordinate: what SDL multiplies.
double Strain(const RenderVertex& a, const RenderVertex& b, const RenderVertex& c, glm::vec2 texels) {
    // Half the cross product of two edges, in double so that far-out positions do not lose the
    // result to rounding. The absolute value makes it independent of winding.
    const double area =
        0.5 * std::abs(double(b.position.x - a.position.x) * double(c.position.y - a.position.y) -
                       double(b.position.y - a.position.y) * double(c.position.x - a.position.x));
    double texel = 0;
    for (const RenderVertex* v : {&a, &b, &c})
        texel = std::max({texel, std::abs(double(v->uv.x) * texels.x), std::abs(double(v->uv.y) * texels.y)});
    // The added 1 keeps the area counting even where all texture coordinates are zero.
    return area * (texel + 1);
}

// In double: a vertex a billion pixels out must still cut the edge where it crosses the band.
RenderVertex Between(const RenderVertex& a, const RenderVertex& b, double t) {
    auto mix = [t](float x, float y) { return static_cast<float>(double(x) + (double(y) - double(x)) * t); };
    const auto f = static_cast<float>(t);
    return {{mix(a.position.x, b.position.x), mix(a.position.y, b.position.y)},
            Color::Lerp(a.color, b.color, f),
            {mix(a.uv.x, b.uv.x), mix(a.uv.y, b.uv.y)}};
}

// The triangle clipped to the box [lo, hi]; exact, since positions, colours and texture
// coordinates all interpolate linearly along its edges. Returns the vertex count of the convex
// result (0 when nothing is left); out has room for the 7 vertices four planes can make.
int ClipTriangle(const RenderVertex& a, const RenderVertex& b, const RenderVertex& c, glm::vec2 lo,
                 glm::vec2 hi, RenderVertex* out) {
    // Two buffers take turns as input and output, one swap per plane. Cutting a convex polygon by
    // a plane adds at most one vertex, so 3 grows to at most 7.
    RenderVertex buffer[2][8] = {{a, b, c}, {}};
    int n = 3;
    int from = 0;
    for (int plane = 0; plane < 4 && n >= 3; ++plane) {
        // Signed distance to the current side of the box, zero or positive inside; points exactly
        // on the side are kept.
        auto distance = [&](const RenderVertex& v) {
            switch (plane) {
            case 0:
                return double(v.position.x) - lo.x;
            case 1:
                return double(hi.x) - v.position.x;
            case 2:
                return double(v.position.y) - lo.y;
            default:
                return double(hi.y) - v.position.y;
            }
        };
        const RenderVertex* in = buffer[from];
        RenderVertex* kept = buffer[1 - from];
        int count = 0;
        for (int i = 0; i < n; ++i) {
            const RenderVertex& p = in[i];
            const RenderVertex& q = in[(i + 1) % n];
            const double dp = distance(p), dq = distance(q);
            if (dp >= 0) kept[count++] = p;
            // The edge crosses the plane, so add the crossing point. With dp = 3 and dq = -1 it
            // lies at 3 / 4 of the way from p to q. The signs differ here, so the divisor cannot
            // be zero.
            if ((dp >= 0) != (dq >= 0)) kept[count++] = Between(p, q, dp / (dp - dq));
        }
        n = count;
        from = 1 - from;
    }
    if (n < 3) return 0;
    for (int i = 0; i < n; ++i)
        out[i] = buffer[from][i];
    return n;
}

// Call it straight after the failing SDL call, because a later one may replace the error text.
std::string SdlError(const char* what) {
    std::string text = what;
    text += ": ";
    text += SDL_GetError();
    return text;
}
} // namespace

// Tries a hardware renderer with vsync first and falls back to software. The window stays the
// caller's: the destructor releases the renderer but not the window. On failure the half-built
// object is destroyed on return, which works because the destructor checks for null.
Result<std::unique_ptr<SdlRenderer>> SdlRenderer::ForWindow(SDL_Window* window) {
    std::unique_ptr<SdlRenderer> out(new SdlRenderer());
    out->renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (out->renderer == nullptr) out->renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (out->renderer == nullptr) return MakeError(SdlError("cannot create a renderer for the window"));
    // Vsync was a request, so the flag is read back from the renderer that was really made.
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(out->renderer, &info) == 0)
        out->vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    // Makes EndFrame present; offscreen renderers leave this unset.
    out->presents = true;
    return out;
}

Result<std::unique_ptr<SdlRenderer>> SdlRenderer::Offscreen(int width, int height) {
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384)
        return MakeError("offscreen picture size must be 1..16384 pixels each way, got " +
                         std::to_string(width) + " x " + std::to_string(height));
    std::unique_ptr<SdlRenderer> out(new SdlRenderer());
    // The software renderer draws straight into this surface, so the surface has to outlive it.
    // RGBA32 means bytes in the order R, G, B, A on any machine, the same layout as textures and
    // ReadPixels use.
    out->surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (out->surface == nullptr) return MakeError(SdlError("cannot create the offscreen surface"));
    out->renderer = SDL_CreateSoftwareRenderer(out->surface);
    if (out->renderer == nullptr) return MakeError(SdlError("cannot create the software renderer"));
    return out;
}

// Order matters: SDL textures belong to their renderer, and the offscreen renderer draws into the
// surface, so each is released before what it depends on.
SdlRenderer::~SdlRenderer() {
    for (auto& [handle, texture] : textures)
        SDL_DestroyTexture(texture);
    if (renderer != nullptr) SDL_DestroyRenderer(renderer);
    if (surface != nullptr) SDL_FreeSurface(surface);
}

glm::ivec2 SdlRenderer::OutputSize() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    return {w, h};
}

Result<TextureHandle> SdlRenderer::CreateTexture(const Bitmap& bitmap) {
    if (bitmap.Empty()) return MakeError("cannot make a texture of an empty bitmap");
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                             bitmap.width, bitmap.height);
    if (texture == nullptr) return MakeError(SdlError("cannot create a texture"));
    // The last argument is the row length in bytes: four per pixel, with no padding between rows.
    SDL_UpdateTexture(texture, nullptr, bitmap.pixels.data(), bitmap.width * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    // Sprites are drawn smaller and larger than rasterised; linear sampling keeps their edges soft.
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    // Numbers count up and are not handed out again after DestroyTexture, so a stale handle finds
    // nothing instead of another picture.
    const TextureHandle handle = nextTexture++;
    textures.emplace(handle, texture);
    return handle;
}

void SdlRenderer::DestroyTexture(TextureHandle handle) {
    if (auto it = textures.find(handle); it != textures.end()) {
        SDL_DestroyTexture(it->second);
        textures.erase(it);
    }
}

void SdlRenderer::BeginFrame(const Color& clear) {
    // Untextured triangles blend by this renderer setting, while textured ones use the mode set on
    // their texture.
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, Channel(clear.r), Channel(clear.g), Channel(clear.b), Channel(clear.a));
    SDL_RenderClear(renderer);
    frameDrawCalls = 0;
}

// Draws one indexed triangle list. A first pass checks the batch, and a single triangle that fails
// sends the whole batch through Prepare. Indices left over after the last full three are ignored
// by both passes.
void SdlRenderer::DrawTriangles(TextureHandle handle, const RenderVertex* vertices, int vertexCount,
                                const int* indices, int indexCount) {
    if (vertexCount <= 0 || indexCount <= 0) return;
    SDL_Texture* texture = nullptr;
    glm::vec2 texels{0.0f};
    if (handle != 0) {
        auto it = textures.find(handle);
        if (it == textures.end()) return; // a texture destroyed under a stale draw: draw nothing
        texture = it->second;
        int w = 0, h = 0;
        SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
        texels = {static_cast<float>(w), static_cast<float>(h)};
    }
    // The picture grown by the guard on each side: for 1080 x 1920 pixels, x runs from -1024 to
    // 2104 and y from -1024 to 2944.
    const glm::vec2 lo(-GUARD_PIXELS), hi = glm::vec2(OutputSize()) + GUARD_PIXELS;
    bool safe = true;
    for (int i = 0; i + 2 < indexCount && safe; i += 3) {
        const int a = indices[i], b = indices[i + 1], c = indices[i + 2];
        // The index checks come first, so no vertex is read out of range. A NaN position fails
        // Inside as well, and Prepare then drops that triangle.
        safe = a >= 0 && b >= 0 && c >= 0 && a < vertexCount && b < vertexCount && c < vertexCount &&
               Inside(vertices[a], lo, hi) && Inside(vertices[b], lo, hi) && Inside(vertices[c], lo, hi) &&
               (texture == nullptr ||
                Strain(vertices[a], vertices[b], vertices[c], texels) <= MAX_AREA_TIMES_TEXELS);
    }
    if (!safe) {
        // Zero texels tell Emit that there is no texture and so nothing to split for.
        Prepare(vertices, vertexCount, indices, indexCount, lo, hi,
                texture != nullptr ? texels : glm::vec2(0.0f));
        // From here on the arguments point into the prepared buffers, which keep their contents
        // until the next Prepare.
        vertices = prepared.data();
        vertexCount = static_cast<int>(prepared.size());
        indices = preparedIndices.data();
        indexCount = static_cast<int>(preparedIndices.size());
        if (vertexCount == 0 || indexCount == 0) return;
    }
    scratch.resize(static_cast<std::size_t>(vertexCount));
    for (int i = 0; i < vertexCount; ++i) {
        const RenderVertex& v = vertices[i];
        SDL_Vertex& s = scratch[static_cast<std::size_t>(i)];
        s.position = {v.position.x, v.position.y};
        s.color = {Channel(v.color.r), Channel(v.color.g), Channel(v.color.b), Channel(v.color.a)};
        s.tex_coord = {v.uv.x, v.uv.y};
    }
    SDL_RenderGeometry(renderer, texture, scratch.data(), vertexCount, indices, indexCount);
    ++frameDrawCalls;
}

// Rebuilds the batch as separate triangles in the prepared buffers. Triangles with a bad index or
// a non-finite vertex are skipped one by one, so the rest of the batch still shows.
void SdlRenderer::Prepare(const RenderVertex* vertices, int vertexCount, const int* indices, int indexCount,
                          glm::vec2 lo, glm::vec2 hi, glm::vec2 texels) {
    prepared.clear();
    preparedIndices.clear();
    RenderVertex polygon[8];
    for (int i = 0; i + 2 < indexCount; i += 3) {
        const int a = indices[i], b = indices[i + 1], c = indices[i + 2];
        if (a < 0 || b < 0 || c < 0 || a >= vertexCount || b >= vertexCount || c >= vertexCount) continue;
        if (!IsFinite(vertices[a]) || !IsFinite(vertices[b]) || !IsFinite(vertices[c])) continue;
        const int n = ClipTriangle(vertices[a], vertices[b], vertices[c], lo, hi, polygon);
        // The clipped polygon is convex, so a fan from its first vertex covers it exactly: four
        // vertices give the triangles 0 1 2 and 0 2 3.
        for (int k = 2; k < n; ++k)
            Emit(polygon[0], polygon[k - 1], polygon[k], texels, 0);
    }
}

void SdlRenderer::Emit(const RenderVertex& a, const RenderVertex& b, const RenderVertex& c, glm::vec2 texels,
                       int splits) {
    if (texels.x > 0 && Strain(a, b, c, texels) > MAX_AREA_TIMES_TEXELS) {
        // Still too large after the last split: drawn wrong at best, so not drawn.
        if (splits == MAX_SPLITS) return;
        // Cuts at the edge midpoints into four triangles of a quarter of the area each. No
        // midpoint has a larger texel coordinate than its edge's ends, so the strain falls at
        // least fourfold per level. Position, colour and texture coordinates are halved together,
        // so the pieces show the same picture.
        const RenderVertex ab = Between(a, b, 0.5f), bc = Between(b, c, 0.5f), ca = Between(c, a, 0.5f);
        Emit(a, ab, ca, texels, splits + 1);
        Emit(ab, b, bc, texels, splits + 1);
        Emit(ca, bc, c, texels, splits + 1);
        Emit(ab, bc, ca, texels, splits + 1);
        return;
    }
    // Taken before the pushes, so it is the index of this triangle's first corner. Corners are not
    // shared between triangles here.
    const int first = static_cast<int>(prepared.size());
    prepared.push_back(a);
    prepared.push_back(b);
    prepared.push_back(c);
    preparedIndices.push_back(first);
    preparedIndices.push_back(first + 1);
    preparedIndices.push_back(first + 2);
}

void SdlRenderer::EndFrame() {
    // Publishes the finished frame's count, which stays readable while the next frame counts from
    // zero.
    drawCalls = frameDrawCalls;
    if (!presents) return;
    // The measured time includes any wait for vsync inside the present call.
    const Uint64 start = SDL_GetPerformanceCounter();
    SDL_RenderPresent(renderer);
    presentSeconds = static_cast<double>(SDL_GetPerformanceCounter() - start) /
                     static_cast<double>(SDL_GetPerformanceFrequency());
}

// Copies what has been drawn so far into a new bitmap with tightly packed rows. SDL leaves a
// window's back buffer undefined after presenting, so a window's picture has to be read before
// EndFrame; an offscreen one stays in its surface and can be read afterwards.
Result<Bitmap> SdlRenderer::ReadPixels() {
    const glm::ivec2 size = OutputSize();
    Bitmap out(size.x, size.y);
    if (out.Empty()) return MakeError("the picture is empty");
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, out.pixels.data(), size.x * 4) != 0)
        return MakeError(SdlError("cannot read the picture back"));
    return out;
}

} // namespace platform
