#pragma once
// The engine log. Every line is kept so that tests and the headless driver can read it back.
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

    static const std::vector<LogLine>& Lines();
    // Lines logged since the cursor; advances it.
    static std::vector<LogLine> ReadSince(size_t& cursor);
    static bool Contains(const std::string& message);
    static void Clear();
    // Echo to stderr (on in play, off in tests unless asked for).
    static void SetEcho(bool echo);

private:
    static void Write(LogLevel level, const std::string& message);
};

} // namespace eng
