/*
 * Returns the stored identifier if the file holds a well-formed one; otherwise makes a new one,
 * tries to store it and returns it even if that fails. Nothing is cached in memory, so each call
 * reads the file again.
 */
#include "platform/store/DeviceIdentity.h"

#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/store/FileStore.h"

#include <algorithm>
#include <cctype>
#include <fmt/format.h>
#include <random>

namespace platform {

namespace {

bool LooksLikeAnIdentifier(const std::string& text) {
    return text.size() == 32 && std::all_of(text.begin(), text.end(), [](unsigned char c) {
               return std::isdigit(c) || (c >= 'a' && c <= 'f');
           });
}

} // namespace

std::string DeviceIdentity::Identifier() {
    const std::filesystem::path file = Application::DataDirectory() / FILE_NAME;
    if (auto stored = FileStore::ReadAll(file); stored && LooksLikeAnIdentifier(stored.Value()))
        return stored.Value();
    std::random_device entropy;
    std::string id;
    // Four draws, each padded to eight digits, give the 32 characters the check above demands;
    // unpadded, a draw of 0x2a would add only two.
    for (int i = 0; i < 4; ++i)
        id += fmt::format("{:08x}", static_cast<unsigned>(entropy()));
    std::error_code ec;
    std::filesystem::create_directories(Application::DataDirectory(), ec);
    if (Status kept = FileStore::WriteAtomically(file, id); !kept)
        Log::Warning("the device identifier cannot be kept: {0}", kept.ErrorText());
    return id;
}

} // namespace platform
