#pragma once
// The ways a file of the game can be damaged, applied to a good copy of it: the rows of the
// bad-file tests. A damage either rewrites the text or, for Folder, puts a folder in its place.
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

struct FileDamage {
    const char* name;
    std::string (*apply)(const std::string& good); // unused for a folder
    bool folder = false;
    bool unreadable = true; // the game cannot use the damaged text as it is
};

namespace file_damage {

// Inserts a member right after the first '{' (the text of every game file is an object).
inline std::string WithMember(const std::string& good, const std::string& member) {
    const size_t open = good.find('{');
    if (open == std::string::npos) return member;
    return good.substr(0, open + 1) + member + "," + good.substr(open + 1);
}

// Replaces the first number that is a member's value.
inline std::string WithFirstNumber(const std::string& good, const std::string& replacement) {
    bool inString = false;
    for (size_t i = 0; i < good.size(); ++i) {
        const char c = good[i];
        if (inString) {
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') inString = true;
        if (c != ':') continue;
        size_t start = i + 1;
        while (start < good.size() && (good[start] == ' ' || good[start] == '\t' || good[start] == '\n')) ++start;
        size_t end = start;
        while (end < good.size() && std::string_view("-+.eE0123456789").find(good[end]) != std::string_view::npos) ++end;
        if (end > start) return good.substr(0, start) + replacement + good.substr(end);
    }
    return good;
}

inline const std::vector<FileDamage>& All() {
    static const std::vector<FileDamage> damages = {
        {"truncated", [](const std::string& good) { return good.substr(0, good.size() / 2); }},
        {"wrong types", [](const std::string& good) { return WithFirstNumber(good, "\"370\""); }},
        {"1e400", [](const std::string& good) { return WithFirstNumber(good, "1e400"); }},
        {"NaN", [](const std::string& good) { return WithFirstNumber(good, "NaN"); }},
        {"deep nesting",
         [](const std::string& good) {
             return WithMember(good, "\"deep\":" + std::string(100000, '[') + std::string(100000, ']'));
         }},
        {"50 MB", [](const std::string& good) { return WithMember(good, "\"big\":\"" + std::string(50 << 20, 'x') + "\""); },
         false, false},
        {"many members",
         [](const std::string& good) {
             std::string members;
             for (int i = 0; i < 200000; ++i) members += (i ? ",\"m" : "\"m") + std::to_string(i) + "\":0";
             return WithMember(good, members);
         }},
        {"not UTF-8", [](const std::string& good) { return WithMember(good, "\"caf\xC3\x28\":1"); }},
        {"empty", [](const std::string&) { return std::string(); }},
        {"a folder", nullptr, true},
    };
    return damages;
}

// Puts the damaged file in place of file (whose good text is good) for one row of a table. When
// the row ends, passed or failed, the damaged file and the copy the game kept aside are removed:
// a 50 MB row does not stay on the disk while the next rows run.
class DamagedFile {
public:
    DamagedFile(const FileDamage& damage, std::filesystem::path file, const std::string& good) : file_(std::move(file)) {
        std::filesystem::remove_all(file_);
        if (damage.folder) {
            std::filesystem::create_directories(file_);
            return;
        }
        bad_ = damage.apply(good);
        std::ofstream(file_, std::ios::binary) << bad_;
    }
    ~DamagedFile() {
        std::error_code ignored;
        std::filesystem::remove_all(file_, ignored);
        std::filesystem::remove_all(file_.string() + ".bad", ignored);
    }
    DamagedFile(const DamagedFile&) = delete;
    DamagedFile& operator=(const DamagedFile&) = delete;

    // The damaged bytes; empty for a folder.
    const std::string& Bad() const { return bad_; }

private:
    std::filesystem::path file_;
    std::string bad_;
};

} // namespace file_damage
