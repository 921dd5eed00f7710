/*
 * Turns the solver's steps for the leading levels into finger swipes and writes them as JSON text.
 * TutorialRecords looks up each step's car in its level and has ScreenDirectionOf combine the
 * car's angle with the drive direction. TutorialJson then prints the records as they stand, with
 * directions as their enumeration numbers.
 */
#include "tools/levelgen/TutorialRecords.h"

#include <algorithm>

#include "level/GridPlacement.h"

SwipeDirection ScreenDirectionOf(const MovableObjectData& car, CarDirection direction) {
    // An angle that QuarterTurn gives no value for counts as 0. The sum may pass 360, which the
    // modulo below takes back: 270 driven backward is 450, so (5 + 1) % 4 = 2, Right.
    const int facing = QuarterTurn(car.angle).value_or(0) + (direction == CarDirection::Backward ? 180 : 0);
    // 0 up, 90 right, 180 down, 270 left: one quarter turn after Left in the enumeration.
    return static_cast<SwipeDirection>((facing / 90 + 1) % 4);
}

std::vector<TutorialRecord> TutorialRecords(const std::vector<GeneratedLevel>& main, int levels) {
    std::vector<TutorialRecord> tutorials;
    // A list shorter than `levels` gives fewer tutorials.
    const int count = std::min(levels, static_cast<int>(main.size()));
    for (int i = 0; i < count; ++i) {
        const GeneratedLevel& generated = main[static_cast<size_t>(i)];
        TutorialRecord tutorial{i, {}};
        for (const SolverStep& step : generated.solution.steps) {
            const MovableObjectData& car = generated.level.movableObjects[static_cast<size_t>(step.car)];
            tutorial.steps.push_back({step.car, ScreenDirectionOf(car, step.direction)});
        }
        tutorials.push_back(std::move(tutorial));
    }
    return tutorials;
}

std::string TutorialJson(const std::vector<TutorialRecord>& tutorials) {
    std::string text = "{\n  \"tutorials\": [\n";
    for (size_t t = 0; t < tutorials.size(); ++t) {
        const TutorialRecord& tutorial = tutorials[t];
        text += "    {\"level\": " + std::to_string(tutorial.level) + ", \"steps\": [";
        for (size_t s = 0; s < tutorial.steps.size(); ++s) {
            const TutorialStepRecord& step = tutorial.steps[s];
            text += std::string(s ? ", " : "") + "{\"carId\": " + std::to_string(step.carId) +
                    ", \"direction\": " + std::to_string(static_cast<int>(step.direction)) + "}";
        }
        // JSON allows no comma after the last element.
        text += std::string("]}") + (t + 1 < tutorials.size() ? ",\n" : "\n");
    }
    return text + "  ]\n}\n";
}
