#pragma once
// Whether the log holds an error that mentions the part: the answer of a test to "was the damage
// reported?", whatever the rest of the message says.
#include <string>

#include "engine/core/Log.h"

inline bool LoggedError(const std::string& part) {
    for (const eng::LogLine& line : eng::Log::Lines())
        if (line.level == eng::LogLevel::Error && line.message.find(part) != std::string::npos) return true;
    return false;
}
