#include "platform/store/DeviceIdentity.h"

#include "platform/core/Application.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <fstream>
#include <random>

namespace platform {

namespace {

bool IsIdentifier(const std::string& text) {
    return text.size() == 32 && std::all_of(text.begin(), text.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

std::string MakeIdentifier() {
    // Not the game's seeded random source: a replayed seed must not give two players one id.
    std::random_device entropy;
    static constexpr char DIGITS[] = "0123456789abcdef";
    std::string id;
    for (int i = 0; i < 32; ++i)
        id += DIGITS[entropy() % 16];
    return id;
}

} // namespace

std::string DeviceIdentity::UniqueIdentifier() {
    if (cachedForDirectory == Application::DataDirectoryVersion() && !cached.empty()) return cached;
    const std::filesystem::path file = Application::DataDirectory() / FILE_NAME;
    std::string id;
    {
        std::ifstream in(file);
        std::getline(in, id);
    }
    if (!IsIdentifier(id)) {
        id = MakeIdentifier();
        const std::filesystem::path temporary = file.string() + ".tmp";
        std::error_code error;
        {
            std::ofstream out(temporary, std::ios::trunc);
            out << id << '\n';
            out.flush();
            if (!out) error = std::make_error_code(std::errc::io_error);
        }
        if (!error) std::filesystem::rename(temporary, file, error);
        if (error)
            Log::Warning("the device id cannot be kept in {0} ({1}); it changes with every run",
                         file.string(), error.message());
    }
    cached = id;
    cachedForDirectory = Application::DataDirectoryVersion();
    return cached;
}

} // namespace platform
