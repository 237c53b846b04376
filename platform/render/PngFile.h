#pragma once
// Reading and writing bitmaps as PNG files (screenshots, and tests that look at them).

#include "platform/core/Result.h"
#include "platform/render/Bitmap.h"

#include <filesystem>

namespace platform {

class PngFile {
public:
    // The folder must exist; the error names the file and what went wrong.
    static Status Save(const Bitmap& bitmap, const std::filesystem::path& file);
    static Result<Bitmap> Load(const std::filesystem::path& file);
};

} // namespace platform
