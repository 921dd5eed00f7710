/*
 * Turns a picture of a lot into a Level in one pass over its cells. Obstacles enter the level as
 * they are met, while car cells and noses are gathered by letter until the whole picture has been
 * read. Place then searches for the anchor and angle that give a car's cells, with SameCells as
 * the comparison. Mistakes in the picture become test failures, and a level is returned all the
 * same.
 */
#include "TinyLevels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>

namespace {

// Takes copies so that both lists can be sorted by row, then column: {1,0},{0,0} equals
// {0,0},{1,0}. A repeated or missing cell makes them differ.
bool SameCells(std::vector<eng::Vec2Int> a, std::vector<eng::Vec2Int> b) {
    auto less = [](eng::Vec2Int p, eng::Vec2Int q) { return p.y != q.y ? p.y < q.y : p.x < q.x; };
    std::sort(a.begin(), a.end(), less);
    std::sort(b.begin(), b.end(), less);
    return a == b;
}

// The anchor and angle whose footprint is exactly these cells with the nose where it is drawn,
// found by trying them all, so that the picture relies on nothing but GetGridCells.
bool Place(const FieldElement& element, const std::vector<eng::Vec2Int>& cells, eng::Vec2Int nose, eng::Vec2Int size,
           eng::Vec2Int& position, int& angle) {
    for (int a : {0, 90, 180, 270})
        for (int y = 0; y < size.y; ++y)
            for (int x = 0; x < size.x; ++x) {
                // The anchor is the front-left cell, so for a one-cell-wide car the nose.
                if (eng::Vec2Int{x, y} != nose && element.size.x == 1) continue;
                // The first match wins; without one, position and angle stay as the caller set
                // them.
                if (SameCells(element.GetGridCells({x, y}, a), cells)) {
                    position = {x, y};
                    angle = a;
                    return true;
                }
            }
    return false;
}

} // namespace

Level LevelFromPicture(const std::vector<std::string>& rows, const CatalogueKinds& kinds) {
    Level level;
    // The first row sets the width, so the picture needs at least one row.
    level.size = {static_cast<int>(rows.front().size()), static_cast<int>(rows.size())};
    std::map<char, std::vector<eng::Vec2Int>> cars;
    std::map<char, eng::Vec2Int> noses;
    for (int y = 0; y < level.size.y; ++y) {
        EXPECT_EQ(static_cast<int>(rows[static_cast<size_t>(y)].size()), level.size.x) << "ragged picture";
        for (int x = 0; x < level.size.x; ++x) {
            const char c = rows[static_cast<size_t>(y)][static_cast<size_t>(x)];
            const char* obstacle = c == '#' ? "Cone" : c == 'o' ? "SpecialBollard" : c == 'g' ? "Grandma" : nullptr;
            if (obstacle)
                level.obstacles.push_back(ObstacleData{&kinds.ObstacleKind(obstacle), {x, y}, c == 'g' ? 90 : 0});
            // Only the left end of a run of '=' makes a gate, so "==" gives one, not two. The x ==
            // 0 test keeps the look to the left inside the row.
            if (c == '=' && (x == 0 || rows[static_cast<size_t>(y)][static_cast<size_t>(x - 1)] != '='))
                level.obstacles.push_back(ObstacleData{&kinds.ObstacleKind("BoomGate"), {x, y}, 0});
            if (std::isalpha(static_cast<unsigned char>(c)) && c != 'o' && c != 'g') {
                const char letter = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
                cars[letter].push_back({x, y});
                if (std::isupper(static_cast<unsigned char>(c))) noses[letter] = {x, y};
            }
        }
    }
    for (const auto& [letter, cells] : cars) {
        // 'v' and 'z' fix the kind whatever the length. Other lengths than 2 and 3 fall to Bus1x4,
        // and Place then decides whether the cells fit.
        const std::string kind = letter == 'v'       ? "VIPCar"
                                 : letter == 'z'     ? "Ambulance"
                                 : cells.size() == 2 ? "Car1x2"
                                 : cells.size() == 3 ? "Car1x3"
                                                     : "Bus1x4";
        MovableObjectData data;
        data.element = &kinds.Car(kind);
        EXPECT_TRUE(noses.count(letter)) << "car " << letter << " has no nose";
        EXPECT_TRUE(Place(data.element->fieldElement, cells, noses[letter], level.size, data.position, data.angle))
            << "car " << letter << " is not a straight " << kind;
        level.hasVIPCar = level.hasVIPCar || data.isVIPCar();
        level.hasEscortCar = level.hasEscortCar || data.isAmburlanceCar();
        level.movableObjects.push_back(data);
    }
    return level;
}
