// The bytes are the data back end's file: the first byte picks the encoding the back end reads it
// in, the rest is the file. Reading either gives a database or an error, never a crash; a database
// read is bound onto a live settings object and written out again, and what was written reads back.
#include "common/backend/DatabaseCodec.h"
#include "game/app/PlayerSettings.h"

#include "platform/core/Log.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        platform::Log::SetConsoleEnabled(false);
        platform::Log::SetCaptureLimit(64);
        return true;
    }();
    (void)quiet;
    if (size == 0) return 0;
    const common::DataFormat format =
        data[0] % 2 == 0 ? common::DataFormat::BINARY : common::DataFormat::JSON;
    const std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    auto database = common::DatabaseCodec::Decode(bytes, format);
    if (!database) return 0;
    game::PlayerSettings live;
    for (const auto& [reference, object] : database.Value())
        if (object) live.BindFromSnapshot(object->GetSnapshot());
    auto written = common::DatabaseCodec::Encode(database.Value(), format);
    if (!written) __builtin_trap();
    if (!common::DatabaseCodec::Decode(written.Value(), format)) __builtin_trap();
    return 0;
}
