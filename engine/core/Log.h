#pragma once
// The engine log. The latest lines (at least ten thousand) are kept so that tests and the
// headless driver can read them back.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace eng {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string message;
};

class Log {
public:
    static void Info(const std::string& message);
    static void Warning(const std::string& message);
    static void Error(const std::string& message);

    static const std::vector<LogLine>& Lines(); // the kept lines
    static size_t Count();                       // lines ever logged: a cursor for ReadSince
    // Lines logged since the cursor (a Count() taken earlier) that are still kept; advances it.
    static std::vector<LogLine> ReadSince(size_t& cursor);
    static bool Contains(const std::string& message);
    static void Clear();
    // Echo to stderr (on in play, off in tests unless asked for).
    static void SetEcho(bool echo);
    // Also appends every later line to this file, one line per message with the local date and
    // time ("2026-12-24 21:10:03 [info] ..."; line breaks inside a message become " | ", a
    // message is cut at kMaxLineBytes). Before a line would take the file past kMaxFileBytes, at
    // the start or during the run, the file is moved to FILE.1 (replacing an older one), so the
    // two never take more than twice that. False, with a warning in the log, when the file cannot
    // be opened; an empty path stops.
    static bool WriteToFile(const std::filesystem::path& file);
    static constexpr uintmax_t kMaxFileBytes = 1 << 20;
    static constexpr size_t kMaxLineBytes = 4096;

private:
    static void Write(LogLevel level, const std::string& message);
};

} // namespace eng
