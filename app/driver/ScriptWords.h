#pragma once
// Splitting of script lines into whitespace-separated words.
#include <string_view>
#include <vector>

inline std::string_view TrimSpace(std::string_view s) {
    size_t begin = s.find_first_not_of(" \t\r");
    if (begin == std::string_view::npos) return {};
    size_t end = s.find_last_not_of(" \t\r");
    return s.substr(begin, end - begin + 1);
}

// Takes the first word off rest; rest keeps what follows it.
inline std::string_view NextWord(std::string_view& rest) {
    rest = TrimSpace(rest);
    size_t end = rest.find_first_of(" \t");
    std::string_view word = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end);
    return word;
}

inline std::vector<std::string_view> Words(std::string_view s) {
    std::vector<std::string_view> words;
    for (std::string_view word = NextWord(s); !word.empty(); word = NextWord(s)) words.push_back(word);
    return words;
}
