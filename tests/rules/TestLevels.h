#pragma once
// Small lots of the rules tests, written over the first main levels of a copy of the assets.
// Cars facing +Z (yaw 0) leave at the top; a car anchored on the last row facing -Z (yaw 180)
// leaves at the bottom.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

#include <nlohmann/json.hpp>

namespace rules_levels {

inline nlohmann::json Car(const char* kind, int x, int y, int angle) {
    return {{"kind", kind}, {"position", {x, y}}, {"angle", angle}};
}

// Five cars: four along the top row and one at the bottom left, with a cone bottom right; every
// car can drive out at once, so each swipe is one move that empties one place.
inline nlohmann::json FiveCarsWithMoves(int maxMoveNum) {
    return {{"size", {4, 5}},
            {"maxMoveNum", maxMoveNum},
            {"movableObjects",
             {Car("Car1x2", 0, 0, 0), Car("Car1x2", 1, 0, 0), Car("Car1x2", 2, 0, 0), Car("Car1x2", 3, 0, 0),
              Car("Car1x2", 0, 4, 180)}},
            {"obstacles", {Car("Cone", 3, 4, 0)}}};
}

// The ambulance (first in the list, a row below the top edge) and three cars, all free to leave at
// the top.
inline nlohmann::json AmbulanceWithMoves(int escortCarMoveNum) {
    return {{"size", {4, 5}},
            {"hasEscortCar", true},
            {"EscortCarMoveNum", escortCarMoveNum},
            {"movableObjects",
             {Car("Ambulance", 0, 1, 0), Car("Car1x2", 1, 0, 0), Car("Car1x2", 2, 0, 0), Car("Car1x2", 3, 0, 0)}}};
}

// Two cars that leave at the top: two swipes win.
inline nlohmann::json TwoCars() {
    return {{"size", {4, 5}}, {"movableObjects", {Car("Car1x2", 0, 0, 0), Car("Car1x2", 1, 0, 0)}}};
}

// Takes the tutorials of the main levels below `firstKept` out of the assets folder.
inline void DropTutorials(const std::filesystem::path& assets, size_t firstKept = SIZE_MAX) {
    const std::filesystem::path file = assets / "tutorial.json";
    nlohmann::json tutorials = nlohmann::json::parse(std::ifstream(file));
    nlohmann::json kept = nlohmann::json::array();
    for (const nlohmann::json& tutorial : tutorials["tutorials"])
        if (tutorial["level"].get<size_t>() >= firstKept) kept.push_back(tutorial);
    tutorials["tutorials"] = kept;
    std::ofstream(file) << tutorials.dump(1);
}

// Replaces the first main levels of the assets folder with these. The shipped tutorials of the
// replaced levels go with them: they walk through other cars.
inline void WriteMainLevels(const std::filesystem::path& assets, const std::vector<nlohmann::json>& levels) {
    const std::filesystem::path file = assets / "levels" / "main.json";
    nlohmann::json catalogue = nlohmann::json::parse(std::ifstream(file));
    for (size_t i = 0; i < levels.size(); ++i) catalogue["levels"][i] = levels[i];
    std::ofstream(file) << catalogue.dump(1);
    DropTutorials(assets, levels.size());
}

} // namespace rules_levels
