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
#include "engine/io/SaveStep.h"

namespace eng {
namespace {

const char* const kTempMark = ".tmp-";
const size_t kTempSuffixLength = 6; // mkstemp's XXXXXX

std::string LastSystemError() { return std::strerror(errno); }

std::function<void(const std::filesystem::path&)>& FolderSyncedHook() {
    static std::function<void(const std::filesystem::path&)> hook;
    return hook;
}

bool WriteAll(int fd, const std::string& text) {
    const char* data = text.data();
    size_t left = text.size();
    while (left > 0) {
        SaveStep();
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

std::filesystem::path FolderOf(const std::filesystem::path& path) {
    return path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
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

// A folder that cannot be synced does not undo the rename.
void SyncFolder(const std::filesystem::path& folder) {
    SaveStep();
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
    if (FolderSyncedHook()) FolderSyncedHook()(folder);
}

void SetFolderSyncedHook(std::function<void(const std::filesystem::path& folder)> hook) {
    FolderSyncedHook() = std::move(hook);
}

std::optional<std::filesystem::path> WriteTempBeside(const std::filesystem::path& path, const std::string& text) {
    const std::filesystem::path folder = FolderOf(path);
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);

    std::string tempName = (folder / ("." + path.filename().string() + kTempMark + "XXXXXX")).string();
    SaveStep();
    int fd = ::mkstemp(tempName.data());
    if (fd < 0) {
        Log::Error("Cannot write " + path.string() + ": " + LastSystemError());
        return std::nullopt;
    }
    // mkstemp makes the file private; saves are ordinary user files.
    bool ok = ::fchmod(fd, 0644) == 0 && WriteAll(fd, text);
    if (ok) SaveStep();
    ok = ok && ::fsync(fd) == 0;
    std::string error = ok ? "" : LastSystemError();
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = LastSystemError();
    }
    if (!ok) {
        ::unlink(tempName.c_str());
        Log::Error("Cannot write " + path.string() + ": " + error);
        return std::nullopt;
    }
    return std::filesystem::path(tempName);
}

bool ReplaceWithTemp(const std::filesystem::path& temp, const std::filesystem::path& path) {
    SaveStep();
    if (std::rename(temp.c_str(), path.c_str()) == 0) return true;
    const std::string error = LastSystemError();
    ::unlink(temp.c_str());
    Log::Error("Cannot write " + path.string() + ": " + error);
    return false;
}

bool WriteWholeFile(const std::filesystem::path& path, const std::string& text) {
    std::optional<std::filesystem::path> temp = WriteTempBeside(path, text);
    if (!temp || !ReplaceWithTemp(*temp, path)) return false;
    SyncFolder(FolderOf(path));
    return true;
}

bool IsTempNameOf(const std::string& tempName, const std::string& targetName) {
    const std::string prefix = "." + targetName + kTempMark;
    return tempName.size() == prefix.size() + kTempSuffixLength && tempName.compare(0, prefix.size(), prefix) == 0;
}

bool IsTempName(const std::string& name) {
    const size_t mark = name.rfind(kTempMark);
    return name.size() > 1 && name[0] == '.' && mark != std::string::npos && mark > 1 &&
           name.size() == mark + std::strlen(kTempMark) + kTempSuffixLength;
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

std::optional<std::filesystem::path> CopyAsideAsBad(const std::filesystem::path& path) {
    std::filesystem::path aside = path;
    aside += ".bad";
    std::optional<std::string> bytes = ReadWholeFile(path);
    if (!bytes || !WriteWholeFile(aside, *bytes)) {
        Log::Error("Cannot keep a copy of " + path.string() + " as " + aside.string());
        return std::nullopt;
    }
    return aside;
}

} // namespace eng
