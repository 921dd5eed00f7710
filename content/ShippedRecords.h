#pragma once
// The first-start records of the rooms and of the challenges are part of the game's data: a game
// whose rooms or challenge lists cannot be read would start with none of them, so they are
// checked with the other assets before the scene is built.
#include <string>
#include <vector>

// One problem per shipped record that cannot be read or holds nothing, for the list of broken assets.
std::vector<std::string> ShippedRecordProblems();
