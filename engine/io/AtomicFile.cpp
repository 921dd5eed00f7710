#include "engine/io/AtomicFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <fstream>
#include <sstream>
#include <system_error>
#include <unistd.h>

#include "engine/core/Log.h"

namespace eng {
namespace {

std::string LastSystemError() { return std::strerror(errno); }

bool WriteAll(int fd, const std::string& text) {
    const char* data = text.data();
    size_t left = text.size();
    while (left > 0) {
        ssize_t n = ::write(fd, data, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

// Makes the rename itself durable; a folder that cannot be synced does not undo the write.
void SyncFolder(const std::filesystem::path& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return std::nullopt;
    std::ifstream in;
    if (!std::filesystem::is_directory(path, ec)) in.open(path, std::ios::binary);
    if (!in.is_open()) {
        Log::Error("Cannot read " + path.string());
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) {
        Log::Error("Cannot read " + path.string());
        return std::nullopt;
    }
    return text.str();
}

bool WriteWholeFile(const std::filesystem::path& path, const std::string& text) {
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);

    std::string tempName = (folder / ("." + path.filename().string() + ".tmp-XXXXXX")).string();
    int fd = ::mkstemp(tempName.data());
    if (fd < 0) {
        Log::Error("Cannot write " + path.string() + ": " + LastSystemError());
        return false;
    }
    // mkstemp makes the file private; saves are ordinary user files.
    bool ok = ::fchmod(fd, 0644) == 0 && WriteAll(fd, text) && ::fsync(fd) == 0;
    std::string error = ok ? "" : LastSystemError();
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = LastSystemError();
    }
    if (ok && std::rename(tempName.c_str(), path.c_str()) != 0) {
        ok = false;
        error = LastSystemError();
    }
    if (!ok) {
        ::unlink(tempName.c_str());
        Log::Error("Cannot write " + path.string() + ": " + error);
        return false;
    }
    SyncFolder(folder);
    return true;
}

std::optional<std::filesystem::path> MoveAsideAsBad(const std::filesystem::path& path) {
    std::filesystem::path aside = path;
    aside += ".bad";
    std::error_code ec;
    std::filesystem::rename(path, aside, ec);
    if (ec) {
        Log::Error("Cannot keep " + path.string() + " aside as " + aside.string() + ": " + ec.message());
        return std::nullopt;
    }
    return aside;
}

} // namespace eng
