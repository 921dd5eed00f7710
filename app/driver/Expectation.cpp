/*
 * Parses and checks the `expect` lines of a script. ParseExpectation turns the text into a path,
 * an operator and a typed value; CheckExpectation walks the dump with FindDumpPath and compares
 * what it finds, provided both sides have the same kind of type. Failures come back as text in the
 * caller's string: a line that cannot be parsed gives no Expectation, an unmet one gives false.
 */
#include "app/driver/Expectation.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "app/driver/ScriptWords.h"
#include "engine/io/JsonText.h"

namespace {

struct OpName {
    std::string_view text;
    CompareOp op;
};
// The rows must stay in the order of CompareOp, since CheckExpectation uses the enum value as an
// index to spell the operator back: LessEqual is 3, and kOps[3] is "<=".
constexpr std::array<OpName, 6> kOps{{{"==", CompareOp::Equal},
                                      {"!=", CompareOp::NotEqual},
                                      {"<", CompareOp::Less},
                                      {"<=", CompareOp::LessEqual},
                                      {">", CompareOp::Greater},
                                      {">=", CompareOp::GreaterEqual}}};

// The whole text must be consumed: "12" is a number, "12a" is not. A leading plus is not accepted
// either, so "+5" ends up as a bare string.
std::optional<double> ParseNumber(std::string_view s) {
    double value = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return value;
}

template <class T>
bool Compare(const T& a, CompareOp op, const T& b) {
    switch (op) {
    case CompareOp::Equal: return a == b;
    case CompareOp::NotEqual: return a != b;
    case CompareOp::Less: return a < b;
    case CompareOp::LessEqual: return a <= b;
    case CompareOp::Greater: return a > b;
    case CompareOp::GreaterEqual: return a >= b;
    }
    return false;
}

} // namespace

std::optional<Expectation> ParseExpectation(std::string_view text, std::string& error) {
    std::string_view rest = text;
    std::string_view path = NextWord(rest);
    std::string_view opText = NextWord(rest);
    std::string_view valueText = TrimSpace(rest);
    if (path.empty() || opText.empty() || valueText.empty()) {
        error = "expect needs PATH OP VALUE";
        return std::nullopt;
    }
    Expectation e;
    e.path = std::string(path);
    auto op = std::find_if(kOps.begin(), kOps.end(), [&](const OpName& o) { return o.text == opText; });
    if (op == kOps.end()) {
        error = "unknown comparison \"" + std::string(opText) + "\" (use == != < <= > >=)";
        return std::nullopt;
    }
    e.op = op->op;

    // The order of these tests fixes the value's type: quotes first, then true and false, then
    // numbers, then bare text. So 5 is a number and "5" in quotes a string, and quotes are the way
    // to expect the text "true".
    if (valueText.front() == '"') {
        std::string parseError;
        // A failed parse becomes a null value, so the one is_string test catches both broken JSON
        // and text that is not a string.
        DumpJson parsed = eng::ParseJsonText<DumpJson>(std::string(valueText), parseError).value_or(DumpJson());
        if (!parsed.is_string()) {
            error = "unreadable quoted string " + std::string(valueText);
            return std::nullopt;
        }
        e.value = parsed;
    } else if (valueText == "true" || valueText == "false") {
        e.value = valueText == "true";
    } else if (auto number = ParseNumber(valueText)) {
        e.value = *number;
    } else if (eng::IsValidUtf8(std::string(valueText))) {
        e.value = std::string(valueText);
    } else {
        error = "VALUE is not UTF-8 text";
        return std::nullopt;
    }
    if (e.value.is_boolean() && e.op != CompareOp::Equal && e.op != CompareOp::NotEqual) {
        error = "true and false compare with == and != only";
        return std::nullopt;
    }
    return e;
}

// Follows one key per turn: `cars.0.pos.2` goes through the object key cars, array index 0, key
// pos and index 2. An empty path returns the whole dump. The result points into the dump and is
// valid only as long as it lives.
const DumpJson* FindDumpPath(const DumpJson& dump, std::string_view path) {
    const DumpJson* at = &dump;
    while (!path.empty()) {
        size_t dot = path.find('.');
        std::string_view key = path.substr(0, dot);
        path = dot == std::string_view::npos ? std::string_view{} : path.substr(dot + 1);
        if (at->is_object()) {
            auto it = at->find(std::string(key));
            if (it == at->end()) return nullptr;
            at = &*it;
        } else if (at->is_array()) {
            size_t index = 0;
            auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), index);
            // The key must be digits to its end and within the array, so "1x", "-1" and an index
            // equal to the size all lead nowhere.
            if (ec != std::errc() || end != key.data() + key.size() || index >= at->size()) return nullptr;
            at = &(*at)[index];
        } else {
            return nullptr;
        }
    }
    return at;
}

bool CheckExpectation(const Expectation& e, const DumpJson& dump, std::string& reason) {
    const DumpJson* found = FindDumpPath(dump, e.path);
    if (!found) {
        reason = e.path + " is not in the dump";
        return false;
    }
    // Stays false when the two types differ, so a number against a string fails with every
    // operator, != included.
    bool met = false;
    if (e.value.is_number() && found->is_number()) {
        // The dump rounds its numbers; compare at that precision.
        double a = DumpNumber(found->get<double>()), b = DumpNumber(e.value.get<double>());
        met = Compare(a, e.op, b);
    } else if (e.value.is_boolean() && found->is_boolean()) {
        met = Compare(found->get<bool>(), e.op, e.value.get<bool>());
    } else if (e.value.is_string() && found->is_string()) {
        met = Compare(found->get<std::string>(), e.op, e.value.get<std::string>());
    }
    if (!met)
        reason = e.path + " is " + eng::DumpJsonText(*found) + ", expected " +
                 std::string(kOps[static_cast<size_t>(e.op)].text) + " " + eng::DumpJsonText(e.value);
    return met;
}
