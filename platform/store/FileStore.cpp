/*
 * Reads whole files into strings, replaces files by way of a temporary one, and renames unusable
 * files out of the way. Failures come back as error results that name the path and the step that
 * failed. The methods share no state, but the replacing write depends on its order: write, flush,
 * close, then rename.
 */
#include "platform/store/FileStore.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace platform {

namespace {

Error SystemError(const std::filesystem::path& file, const std::string& doing) {
    return MakeError(file.string() + ": " + doing + " (" + std::strerror(errno) + ")");
}

} // namespace

Result<std::string> FileStore::ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return MakeError(file.string() + ": cannot be opened for reading");
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (in.bad()) return MakeError(file.string() + ": cannot be read");
    return bytes.str();
}

Status FileStore::WriteAtomically(const std::filesystem::path& file, const std::string& bytes) {
    // Staying in the target's directory keeps both names on one file system, which rename needs.
    const std::filesystem::path temporary = file.string() + ".tmp";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return SystemError(temporary, "cannot be created");
    std::size_t written = 0;
    // A single write may take fewer bytes than asked: if 10 of 32 go out, the next round starts at
    // offset 10 with 22 left.
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0) {
            if (errno == EINTR) continue;
            // The error is built before the cleanup, because close and remove can change errno.
            Error error = SystemError(temporary, "cannot be written");
            ::close(fd);
            std::remove(temporary.c_str());
            return error;
        }
        written += static_cast<std::size_t>(n);
    }
    // Flushing before the rename keeps the target's name from pointing at contents that never
    // reached the disk.
    if (::fsync(fd) != 0) {
        Error error = SystemError(temporary, "cannot be flushed to the disk");
        ::close(fd);
        std::remove(temporary.c_str());
        return error;
    }
    if (::close(fd) != 0) {
        Error error = SystemError(temporary, "cannot be closed");
        std::remove(temporary.c_str());
        return error;
    }
    if (std::rename(temporary.c_str(), file.c_str()) != 0) {
        Error error = SystemError(file, "cannot be replaced");
        std::remove(temporary.c_str());
        return error;
    }
    return {};
}

Result<std::filesystem::path> FileStore::KeepAside(const std::filesystem::path& file,
                                                   const std::string& why) {
    const auto stamp =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    std::filesystem::path aside = file.string() + "." + why + "-" + std::to_string(stamp);
    // The stamp counts whole seconds, so a second file set aside within the same second for the
    // same reason gets "-1" appended, and a third "-2".
    for (int n = 1; std::filesystem::exists(aside); ++n)
        aside = file.string() + "." + why + "-" + std::to_string(stamp) + "-" + std::to_string(n);
    std::error_code ec;
    std::filesystem::rename(file, aside, ec);
    if (ec)
        return MakeError(file.string() + ": cannot be moved to " + aside.string() + " (" + ec.message() +
                         ")");
    return aside;
}

} // namespace platform
