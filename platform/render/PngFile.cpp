/*
 * Turns a Bitmap into a PNG file and back through SDL surfaces in 32-bit RGBA. Saving checks the
 * path and picture first, wraps the pixels in a surface without copying them, encodes into a
 * memory buffer and only then opens the file, so a failed encode leaves an existing file
 * untouched. Loading converts whatever format was read to RGBA and copies it row by row. Failures
 * come back as error results.
 */
#include "platform/render/PngFile.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace platform {

namespace {
std::string Where(const std::filesystem::path& file) {
    std::string text = "\"";
    text += file.string();
    text += "\"";
    return text;
}

// The encoder's output collected in memory, so that writing the file is one step whose every
// failure (a full disk shows only when the last bytes are flushed) is seen.
SDL_RWops* MemorySink(std::vector<unsigned char>& bytes) {
    SDL_RWops* sink = SDL_AllocRW();
    if (sink == nullptr) return nullptr;
    sink->type = SDL_RWOPS_UNKNOWN;
    sink->hidden.unknown.data1 = &bytes;
    // The size is unknown and the sink cannot seek or be read: -1 and 0 are SDL's failure answers,
    // so this stream only appends.
    sink->size = [](SDL_RWops*) -> Sint64 { return -1; };
    sink->seek = [](SDL_RWops*, Sint64, int) -> Sint64 { return -1; };
    sink->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    sink->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
        auto* out = static_cast<std::vector<unsigned char>*>(self->hidden.unknown.data1);
        const auto* from = static_cast<const unsigned char*>(data);
        // The count returned is in objects, not bytes: size 4 and count 10 append 40 bytes and
        // return 10.
        out->insert(out->end(), from, from + size * count);
        return count;
    };
    // Closing frees only the SDL_RWops; the vector belongs to the caller and must outlive the
    // sink.
    sink->close = [](SDL_RWops* self) -> int {
        SDL_FreeRW(self);
        return 0;
    };
    return sink;
}

Status WriteFile(const std::vector<unsigned char>& bytes, const std::filesystem::path& file) {
    std::FILE* out = std::fopen(file.c_str(), "wb");
    if (out == nullptr) return MakeError(Where(file) + ": cannot open the file: " + std::strerror(errno));
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    // The first errno is kept, because the flush and close below run even after a short write and
    // could replace it. A short write that set no errno is reported as EIO.
    int error = written ? 0 : errno;
    if (std::fflush(out) != 0 && error == 0) error = errno;
    if (std::fclose(out) != 0 && error == 0) error = errno;
    if (!written && error == 0) error = EIO;
    if (error == 0) return {};
    // A half-written picture is no picture; a device (/dev/full) is left alone.
    std::error_code ignored;
    if (std::filesystem::is_regular_file(file, ignored)) std::filesystem::remove(file, ignored);
    return MakeError(Where(file) + ": cannot write the PNG: " + std::strerror(error));
}
} // namespace

Status PngFile::Save(const Bitmap& bitmap, const std::filesystem::path& file) {
    // Tested first, because c_str() would end at the NUL and another, shorter name would be
    // opened.
    if (file.native().find('\0') != std::string::npos)
        return MakeError("the file name holds a NUL character, which no file name can");
    if (file.empty()) return MakeError("the file name is empty");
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
    std::vector<unsigned char> bytes;
    SDL_RWops* sink = MemorySink(bytes);
    // The last argument makes SDL_image close the sink, so it is not freed here. A sink that could
    // not be allocated counts as a failed encode.
    const int encoded = sink != nullptr ? IMG_SavePNG_RW(surface, sink, 1) : -1;
    SDL_FreeSurface(surface);
    if (encoded != 0 || bytes.empty())
        return MakeError(Where(file) + ": cannot encode the PNG: " + IMG_GetError());
    return WriteFile(bytes, file);
}

Result<Bitmap> PngFile::Load(const std::filesystem::path& file) {
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (loaded == nullptr) return MakeError(Where(file) + ": cannot read the picture: " + IMG_GetError());
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (rgba == nullptr) return MakeError(Where(file) + ": " + SDL_GetError());
    Bitmap out(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    // Rows are copied one at a time because a surface's pitch may be larger than width * 4 bytes.
    for (int y = 0; y < rgba->h; ++y)
        SDL_memcpy(&out.At(0, y),
                   static_cast<const Uint8*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch,
                   static_cast<std::size_t>(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return out;
}

} // namespace platform
