#pragma once
// One level's scripted tutorial: the swipes the player is walked through, in order. Read-only
// data of the tutorial database.
#include <vector>

struct Level;

class TutorialInfo {
public:
    // The way the finger moves on the screen, as the tutorial database stores it.
    enum class SwipeDirection { Left = 0, Top = 1, Right = 2, Down = 3 };
    static constexpr int kSwipeDirectionCount = 4;

    struct TutorialStep {
        int carId = 0; // index of the car in the level's car list
        SwipeDirection direction = SwipeDirection::Left;

        int CarId() const { return carId; }
        SwipeDirection Direction() const { return direction; }
    };

    const ::Level* level = nullptr; // the level asset this tutorial belongs to
    std::vector<TutorialStep> steps;

    const ::Level* Level() const { return level; }
    int StepsCount() const { return static_cast<int>(steps.size()); }
    const TutorialStep& GetStep(int index) const { return steps[static_cast<size_t>(index)]; }
};
