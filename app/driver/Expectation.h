#pragma once
// `expect PATH OP VALUE` of the headless driver: a check of one value of the dump.
//   PATH   dot-separated keys and array indices into the dump: stage.win, cars.0.pos.2, level.label
//   OP     == != < <= > >=
//   VALUE  a number, true or false, or a string (in double quotes, JSON escapes allowed, or bare:
//          the rest of the line)
// Numbers compare as numbers and strings as strings; booleans allow == and != only.
#include <optional>
#include <string>
#include <string_view>

#include "app/driver/StateDump.h"

enum class CompareOp { Equal, NotEqual, Less, LessEqual, Greater, GreaterEqual };

struct Expectation {
    std::string path;
    CompareOp op = CompareOp::Equal;
    DumpJson value;
};

// None, with the reason in error, when the text is not of the form above.
std::optional<Expectation> ParseExpectation(std::string_view text, std::string& error);
// The value at the path, or null when the path leads nowhere.
const DumpJson* FindDumpPath(const DumpJson& dump, std::string_view path);
// True when the dump meets the expectation; otherwise false with what was found in reason.
bool CheckExpectation(const Expectation& expectation, const DumpJson& dump, std::string& reason);
