#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

#include "engine/core/Clock.h"
#include "engine/core/History.h"

namespace eng {
namespace {
// Enough for any test or dump interval; a soak of hours keeps the last of it only.
constexpr size_t kKeptLines = 10000;
History<LogLine> g_lines(kKeptLines);
bool g_echo = false;
std::ofstream g_file;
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
        std::string oneLine = message;
        for (size_t at = oneLine.find('\n'); at != std::string::npos; at = oneLine.find('\n', at + 3))
            oneLine.replace(at, 1, " | ");
        g_file << stamp << " [" << LevelName(level) << "] " << oneLine << std::endl;
    }
}

bool Log::WriteToFile(const std::filesystem::path& file) {
    g_file.close();
    if (file.empty()) return true;
    std::error_code ec;
    if (std::filesystem::file_size(file, ec) > kMaxFileBytes && !ec) {
        std::filesystem::path older = file;
        older += ".1";
        std::filesystem::rename(file, older, ec);
    }
    g_file.open(file, std::ios::app);
    if (!g_file) {
        g_file.close();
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
