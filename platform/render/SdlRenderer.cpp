#include "platform/render/SdlRenderer.h"

#include <SDL.h>

#include <string>

namespace platform {

namespace {
Uint8 Channel(float v) {
    v = v < 0 ? 0 : (v > 1 ? 1 : v);
    return static_cast<Uint8>(v * 255.0f + 0.5f);
}
std::string SdlError(const char* what) {
    std::string text = what;
    text += ": ";
    text += SDL_GetError();
    return text;
}
} // namespace

Result<std::unique_ptr<SdlRenderer>> SdlRenderer::ForWindow(SDL_Window* window) {
    std::unique_ptr<SdlRenderer> out(new SdlRenderer());
    out->renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (out->renderer == nullptr) out->renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (out->renderer == nullptr) return MakeError(SdlError("cannot create a renderer for the window"));
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(out->renderer, &info) == 0)
        out->vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    out->presents = true;
    return out;
}

Result<std::unique_ptr<SdlRenderer>> SdlRenderer::Offscreen(int width, int height) {
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384)
        return MakeError("offscreen picture size must be 1..16384 pixels each way, got " +
                         std::to_string(width) + " x " + std::to_string(height));
    std::unique_ptr<SdlRenderer> out(new SdlRenderer());
    out->surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (out->surface == nullptr) return MakeError(SdlError("cannot create the offscreen surface"));
    out->renderer = SDL_CreateSoftwareRenderer(out->surface);
    if (out->renderer == nullptr) return MakeError(SdlError("cannot create the software renderer"));
    return out;
}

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
    SDL_UpdateTexture(texture, nullptr, bitmap.pixels.data(), bitmap.width * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    // Sprites are drawn smaller and larger than rasterised; linear sampling keeps their edges soft.
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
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
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, Channel(clear.r), Channel(clear.g), Channel(clear.b), Channel(clear.a));
    SDL_RenderClear(renderer);
    frameDrawCalls = 0;
}

void SdlRenderer::DrawTriangles(TextureHandle handle, const RenderVertex* vertices, int vertexCount,
                                const int* indices, int indexCount) {
    if (vertexCount <= 0 || indexCount <= 0) return;
    SDL_Texture* texture = nullptr;
    if (handle != 0) {
        auto it = textures.find(handle);
        if (it == textures.end()) return; // a texture destroyed under a stale draw: draw nothing
        texture = it->second;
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

void SdlRenderer::EndFrame() {
    drawCalls = frameDrawCalls;
    if (!presents) return;
    const Uint64 start = SDL_GetPerformanceCounter();
    SDL_RenderPresent(renderer);
    presentSeconds = static_cast<double>(SDL_GetPerformanceCounter() - start) /
                     static_cast<double>(SDL_GetPerformanceFrequency());
}

Result<Bitmap> SdlRenderer::ReadPixels() {
    const glm::ivec2 size = OutputSize();
    Bitmap out(size.x, size.y);
    if (out.Empty()) return MakeError("the picture is empty");
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, out.pixels.data(), size.x * 4) != 0)
        return MakeError(SdlError("cannot read the picture back"));
    return out;
}

} // namespace platform
