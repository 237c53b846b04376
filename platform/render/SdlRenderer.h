#pragma once
// The SDL backend of IRenderer, drawing into a window or into an offscreen surface. The offscreen
// kind uses SDL's software renderer and needs no display, so tests, the automation console and
// headless runs take screenshots with it.

#include "platform/render/IRenderer.h"

#include <memory>
#include <unordered_map>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Vertex;
struct SDL_Window;

namespace platform {

class SdlRenderer : public IRenderer {
public:
    // Draws into the window (not owned), accelerated with vsync when the system offers it,
    // else in software.
    static Result<std::unique_ptr<SdlRenderer>> ForWindow(SDL_Window* window);
    static Result<std::unique_ptr<SdlRenderer>> Offscreen(int width, int height);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    glm::ivec2 OutputSize() const override;
    Result<TextureHandle> CreateTexture(const Bitmap& bitmap) override;
    void DestroyTexture(TextureHandle texture) override;
    void BeginFrame(const Color& clear) override;
    void DrawTriangles(TextureHandle texture, const RenderVertex* vertices, int vertexCount,
                       const int* indices, int indexCount) override;
    void EndFrame() override;
    Result<Bitmap> ReadPixels() override;

    bool HasVsync() const { return vsync; }
    // Triangle batches handed to SDL in the last finished frame.
    int DrawCalls() const { return drawCalls; }
    // Real seconds the last present took: with a working vsync, mostly waiting for the display.
    double PresentSeconds() const { return presentSeconds; }

private:
    SdlRenderer() = default;
    // The triangles made safe for SDL's software rasteriser into prepared and preparedIndices:
    // clipped to the box [lo, hi], textured ones (texels: the texture's size, 0 for none) split
    // until small enough, those with a coordinate that is no number dropped.
    void Prepare(const RenderVertex* vertices, int vertexCount, const int* indices, int indexCount,
                 glm::vec2 lo, glm::vec2 hi, glm::vec2 texels);
    void Emit(const RenderVertex& a, const RenderVertex& b, const RenderVertex& c, glm::vec2 texels,
              int splits);

    SDL_Renderer* renderer = nullptr;
    SDL_Surface* surface = nullptr; // offscreen only; owned
    bool presents = false;          // a window shows its frame at the end
    bool vsync = false;
    std::unordered_map<TextureHandle, SDL_Texture*> textures;
    TextureHandle nextTexture = 1;
    int drawCalls = 0, frameDrawCalls = 0;
    double presentSeconds = 0.0;
    std::vector<SDL_Vertex> scratch;    // kept for its capacity
    std::vector<RenderVertex> prepared; // kept for their capacity
    std::vector<int> preparedIndices;
};

} // namespace platform
