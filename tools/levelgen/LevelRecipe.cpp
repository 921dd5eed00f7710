#include "tools/levelgen/LevelRecipe.h"

#include <algorithm>
#include <cmath>

const char* ListName(CatalogueList list) {
    switch (list) {
    case CatalogueList::Main: return "main";
    case CatalogueList::Normal: return "normal";
    case CatalogueList::Hard: return "hard";
    }
    return "?";
}

namespace {

int Round(double value) { return static_cast<int>(std::lround(value)); }

bool OneOf(int index, std::initializer_list<int> set) { return std::find(set.begin(), set.end(), index) != set.end(); }

// The guidance texts quote level 11 (grandma), 15 (VIP car), 20 (ambulance, 12 moves) and 25
// (30 moves); the later ones repeat each feature along the way.
constexpr std::initializer_list<int> kGrandmaLevels = {11, 33, 47, 62, 78, 91};
constexpr std::initializer_list<int> kVIPLevels = {15, 38, 55, 72, 88};
constexpr std::initializer_list<int> kAmbulanceLevels = {20, 44, 66, 84, 97};
constexpr std::initializer_list<int> kMoveLimitLevels = {25, 50, 75, 99};

std::vector<std::string> MainCarKinds(int index) {
    std::vector<std::string> kinds(5, "Car1x2");
    if (index >= 3) kinds.insert(kinds.end(), 3, "Car1x3");
    if (index >= 12) kinds.push_back("Truck2x3");
    if (index >= 30) kinds.push_back("Bus1x4");
    return kinds;
}

std::vector<std::string> MainObstacles(int index) {
    static const char* const kSmall[] = {"Cone", "Tree"};
    static const char* const kLarge[] = {"Barrier", "Planter", "Hedge"};
    std::vector<std::string> obstacles;
    if (index >= 5) {
        const int small = (index % 3 == 0 ? 1 : 0) + index / 30;
        for (int i = 0; i < small; ++i) obstacles.emplace_back(kSmall[(index + i) % 2]);
    }
    if (index >= 20 && index % 2 == 0) obstacles.emplace_back(kLarge[(index / 2) % 3]);
    if (index >= 30 && index % 3 == 0) obstacles.emplace_back("SpecialBollard");
    if (index >= 41 && index % 4 == 1) obstacles.emplace_back("BoomGate");
    return obstacles;
}

} // namespace

LevelRecipe MainRecipe(int index) {
    const double t = index / 99.0;
    LevelRecipe recipe;
    recipe.teaching = index == 0;
    recipe.size = {4 + Round(11 * t), 5 + Round(10 * t)};
    // Slow at first, faster later; plain arithmetic, so every platform rounds it alike.
    recipe.cars = index < 3 ? 3 + index : Round(4 + 40 * (0.35 * t + 0.65 * t * t));
    recipe.carKinds = MainCarKinds(index);
    recipe.obstacles = MainObstacles(index);
    recipe.slides = index < 6 ? 0 : 1 + Round(5 * t);
    // A pinwheel needs a lot of six by six at least; from level 16 on every third level has one,
    // and from 61 on those have two.
    if (index >= 16 && index % 3 == 1) recipe.pinwheels = index >= 61 ? 2 : 1;
    recipe.tangle = index < 3 ? 0 : std::min(0.9, 0.2 + index / 80.0);
    recipe.grandma = OneOf(index, kGrandmaLevels);
    if (OneOf(index, kVIPLevels)) recipe.special = SpecialCar::VIP;
    if (OneOf(index, kAmbulanceLevels)) recipe.special = SpecialCar::Ambulance;
    if (index == 20) {
        // The first ambulance, with the budget its tip quotes: a little more room than the
        // neighbours, so that getting it out takes a few moves.
        recipe.fixedEscort = 12;
        recipe.size = {7, 8};
        recipe.cars = 12;
    }
    if (OneOf(index, kMoveLimitLevels)) {
        if (index == 25) {
            // The first move limit: a bigger lot than its neighbours, so that 30 moves matter.
            recipe.fixedMoveLimit = 30;
            recipe.size = {8, 8};
            recipe.cars = 18;
        } else {
            recipe.moveSlack = 6;
        }
    }
    recipe.candidates = index < 3 ? 1 : 3;
    recipe.targetScore = recipe.cars * (1.4 + 0.8 * t);
    return recipe;
}

LevelRecipe NormalRecipe(int index) {
    const double t = index / 29.0;
    LevelRecipe recipe;
    recipe.size = {7 + Round(3 * t), 9 + Round(3 * t)};
    recipe.cars = 12 + Round(14 * t);
    recipe.carKinds = {"Car1x2", "Car1x2", "Car1x2", "Car1x2", "Car1x3", "Car1x3", "Car1x3", "Truck2x3", "Bus1x4"};
    recipe.obstacles = {index % 2 ? "Cone" : "Tree"};
    if (index % 3 == 1) recipe.obstacles.emplace_back("Barrier");
    if (index % 5 == 4) recipe.obstacles.emplace_back("SpecialBollard");
    recipe.slides = 1 + Round(3 * t);
    recipe.pinwheels = index % 3 == 2 ? 1 : 0;
    recipe.tangle = 0.5 + 0.3 * t;
    if (index == 0) {
        recipe.fixedMoveLimit = 40; // the first challenge's tip quotes it
    } else {
        recipe.moveSlack = 8 - Round(4 * t);
    }
    recipe.targetScore = recipe.cars * (1.7 + 0.4 * t);
    return recipe;
}

LevelRecipe HardRecipe(int index) {
    const double t = index / 29.0;
    LevelRecipe recipe;
    recipe.size = {8 + Round(4 * t), 10 + Round(4 * t)};
    recipe.cars = NormalRecipe(index).cars + 4 + Round(4 * t);
    recipe.carKinds = {"Car1x2", "Car1x2", "Car1x2", "Car1x3", "Car1x3", "Car1x3", "Truck2x3", "Bus1x4"};
    recipe.obstacles = {index % 2 ? "Planter" : "Hedge", index % 2 ? "Cone" : "Tree"};
    if (index % 3 == 2) recipe.obstacles.emplace_back("SpecialBollard");
    if (index % 4 == 3) recipe.obstacles.emplace_back("BoomGate");
    recipe.slides = 3 + Round(5 * t);
    recipe.pinwheels = index < 19 ? 1 : 2;
    recipe.tangle = 0.95;
    recipe.moveSlack = index < 15 ? 2 : 1;
    recipe.candidates = 4;
    recipe.targetScore = recipe.cars * 3.0; // above any candidate, so the hardest is kept
    return recipe;
}

LevelRecipe RecipeFor(CatalogueList list, int index) {
    switch (list) {
    case CatalogueList::Main: return MainRecipe(index);
    case CatalogueList::Normal: return NormalRecipe(index);
    case CatalogueList::Hard: return HardRecipe(index);
    }
    return MainRecipe(index);
}
