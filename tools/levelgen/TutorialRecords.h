#pragma once
// The scripted tutorials of the first main levels: each step is the next swipe of the solver's
// shortest solution, named by the car's index in the level and the way the finger moves on the
// screen. Written to tutorial.json for the tutorial database.
#include <string>
#include <vector>

#include "level/Level.h"
#include "tools/levelgen/CatalogueGenerator.h"

// The screen directions of a swipe, numbered as the tutorial database stores them.
enum class SwipeDirection { Left = 0, Top = 1, Right = 2, Down = 3 };

// Where a car drives on the screen. The play camera looks along +Z with only a small yaw, so a
// car facing +Z (angle 0) drives up the screen and one facing +X (angle 90) to the right.
SwipeDirection ScreenDirectionOf(const MovableObjectData& car, CarDirection direction);

struct TutorialStepRecord {
    int carId = 0; // index in the level's car list
    SwipeDirection direction = SwipeDirection::Left;
};

struct TutorialRecord {
    int level = 0; // index in the main list
    std::vector<TutorialStepRecord> steps;
};

// Main levels 0, 1 and 2 teach the swipe.
inline constexpr int kTutorialLevels = 3;

// One tutorial for each of the first `levels` main levels, walking through its whole solution.
std::vector<TutorialRecord> TutorialRecords(const std::vector<GeneratedLevel>& main, int levels);
// One tutorial per line: {"tutorials": [{"level": 0, "steps": [{"carId": 0, "direction": 1}, ...]}, ...]}
std::string TutorialJson(const std::vector<TutorialRecord>& tutorials);
