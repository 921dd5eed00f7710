#pragma once
// What the autoplay bot plays (see Autoplay.h).
#include <string>

// The entries of a challenge list that the challenge screen shows.
inline constexpr int kChallengeEntries = 30;

// The main levels, or one of the two challenge lists.
enum class AutoplayList { Main, Normal, Hard };

struct AutoplayOptions {
    AutoplayList list = AutoplayList::Main;
    int firstLevel = 0; // main level ids or entries of the challenge list, both played
    int lastLevel = 99;
};

// "A-B" or "A", ids from 0 with A <= B; false for anything else.
bool ParseLevelRange(const std::string& text, AutoplayOptions& options);
// "normal" or "hard", with the entries 0-29 unless a range follows; false for anything else.
bool ParseChallengeList(const std::string& list, AutoplayOptions& options);
