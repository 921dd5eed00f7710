/*
 * Sends each message to as many as three places: a bounded list in memory, stderr while echo is
 * on, and a file while one is open. Info, Warning and Error all go through Write, which has
 * OpenLogFile rotate the file before a line would overfill it. The state is shared by the whole
 * program and has no lock, so calls must not overlap between threads.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/History.h"

namespace eng {
namespace {
// Enough for any test or dump interval; a soak of hours keeps the last of it only.
constexpr size_t kKeptLines = 10000;
History<LogLine> g_lines(kKeptLines);
bool g_echo = false;
std::ofstream g_file;
std::filesystem::path g_filePath;
uintmax_t g_fileBytes = 0; // the size of the file being appended to

// Moves a file grown past the bound to FILE.1 (replacing an older one) and opens a new FILE;
// when it cannot be moved, it is emptied instead.
bool OpenLogFile(bool rotate) {
    g_file.close();
    std::error_code ec;
    std::ios::openmode mode = std::ios::app;
    if (rotate) {
        std::filesystem::path older = g_filePath;
        older += ".1";
        std::filesystem::rename(g_filePath, older, ec);
        if (ec) mode = std::ios::trunc;
    }
    g_file.open(g_filePath, mode);
    // The size is read from disk once per opening; after that Write adds up the bytes itself.
    g_fileBytes = std::filesystem::file_size(g_filePath, ec);
    if (ec) g_fileBytes = 0;
    return static_cast<bool>(g_file);
}
const char* LevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    }
    return "?";
}
} // namespace

void Log::Write(LogLevel level, const std::string& message) {
    g_lines.Add({level, message});
    if (g_echo) std::fprintf(stderr, "[%s] %s\n", LevelName(level), message.c_str());
    if (g_file.is_open()) {
        const DateTime now = Clock::Now();
        char stamp[32];
        std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02d %02d:%02d:%02d", now.year, now.month, now.day, now.hour,
                      now.minute, now.second);
        // Only the copy for the file is flattened and cut; the kept line and the echo have the
        // message whole.
        std::string oneLine = message;
        // The replacement is three characters long, so the search resumes just past it.
        for (size_t at = oneLine.find('\n'); at != std::string::npos; at = oneLine.find('\n', at + 3))
            oneLine.replace(at, 1, " | ");
        // One line never outgrows the file's bound.
        if (oneLine.size() > Log::kMaxLineBytes) oneLine.resize(Log::kMaxLineBytes);
        const std::string line = std::string(stamp) + " [" + LevelName(level) + "] " + oneLine + "\n";
        // With 1048500 bytes in the file, a line of 100 would pass 1048576, so the file is rotated
        // first. An empty file is never rotated.
        if (g_fileBytes + line.size() > Log::kMaxFileBytes && g_fileBytes > 0) OpenLogFile(true);
        g_file << line << std::flush;
        g_fileBytes += line.size();
    }
}

bool Log::WriteToFile(const std::filesystem::path& file) {
    g_file.close();
    g_filePath = file;
    if (file.empty()) return true;
    std::error_code ec;
    // On an error, such as a file that does not exist yet, file_size returns the largest value,
    // which would look full without the test of ec.
    const bool full = std::filesystem::file_size(file, ec) > kMaxFileBytes && !ec;
    if (!OpenLogFile(full)) {
        g_file.close();
        // Warning comes back through Write, so the file is closed first and this line goes to
        // memory and the echo alone.
        Warning("the log cannot be written to " + file.string());
        return false;
    }
    return true;
}

void Log::Info(const std::string& message) { Write(LogLevel::Info, message); }
void Log::Warning(const std::string& message) { Write(LogLevel::Warning, message); }
void Log::Error(const std::string& message) { Write(LogLevel::Error, message); }

const std::vector<LogLine>& Log::Lines() { return g_lines.Kept(); }

size_t Log::Count() { return g_lines.Total(); }

std::vector<LogLine> Log::ReadSince(size_t& cursor) {
    std::vector<LogLine> out = g_lines.Since(cursor);
    cursor = g_lines.Total();
    return out;
}

bool Log::Contains(const std::string& message) {
    return std::any_of(Lines().begin(), Lines().end(), [&](const LogLine& l) { return l.message == message; });
}

void Log::Clear() { g_lines.Clear(); }
void Log::SetEcho(bool echo) { g_echo = echo; }

} // namespace eng
