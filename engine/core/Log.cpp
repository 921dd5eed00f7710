#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>

namespace eng {
namespace {
std::vector<LogLine> g_lines;
bool g_echo = false;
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
    g_lines.push_back({level, message});
    if (g_echo) std::fprintf(stderr, "[%s] %s\n", LevelName(level), message.c_str());
}

void Log::Info(const std::string& message) { Write(LogLevel::Info, message); }
void Log::Warning(const std::string& message) { Write(LogLevel::Warning, message); }
void Log::Error(const std::string& message) { Write(LogLevel::Error, message); }

const std::vector<LogLine>& Log::Lines() { return g_lines; }

std::vector<LogLine> Log::ReadSince(size_t& cursor) {
    if (cursor > g_lines.size()) cursor = 0;
    std::vector<LogLine> out(g_lines.begin() + static_cast<std::ptrdiff_t>(cursor), g_lines.end());
    cursor = g_lines.size();
    return out;
}

bool Log::Contains(const std::string& message) {
    return std::any_of(g_lines.begin(), g_lines.end(),
                       [&](const LogLine& l) { return l.message == message; });
}

void Log::Clear() { g_lines.clear(); }
void Log::SetEcho(bool echo) { g_echo = echo; }

} // namespace eng
