#include "platform/render/PngFile.h"

#include <SDL.h>
#include <SDL_image.h>

#include <string>

namespace platform {

namespace {
std::string Where(const std::filesystem::path& file) {
    std::string text = "\"";
    text += file.string();
    text += "\"";
    return text;
}
} // namespace

Status PngFile::Save(const Bitmap& bitmap, const std::filesystem::path& file) {
    if (bitmap.Empty()) return MakeError("cannot save an empty picture to " + Where(file));
    std::error_code error;
    const std::filesystem::path folder = file.parent_path();
    if (!folder.empty() && !std::filesystem::is_directory(folder, error))
        return MakeError(Where(file) + ": the folder \"" + folder.string() + "\" does not exist");
    // SDL only reads the pixels here; the cast drops a const it never uses.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Rgba8*>(bitmap.pixels.data()), bitmap.width,
                                           bitmap.height, 32, bitmap.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) return MakeError(Where(file) + ": " + SDL_GetError());
    const int saved = IMG_SavePNG(surface, file.c_str());
    SDL_FreeSurface(surface);
    if (saved != 0) return MakeError(Where(file) + ": cannot write the PNG: " + IMG_GetError());
    return {};
}

Result<Bitmap> PngFile::Load(const std::filesystem::path& file) {
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (loaded == nullptr) return MakeError(Where(file) + ": cannot read the picture: " + IMG_GetError());
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (rgba == nullptr) return MakeError(Where(file) + ": " + SDL_GetError());
    Bitmap out(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y)
        SDL_memcpy(&out.At(0, y),
                   static_cast<const Uint8*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch,
                   static_cast<std::size_t>(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return out;
}

} // namespace platform
