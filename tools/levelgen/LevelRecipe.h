#pragma once
// What each slot of the catalogue asks for: lot, cars, obstacles, specials, budgets and the
// difficulty to aim at. The recipes are pure functions of the slot, so the curve is read here.
#include <string>
#include <vector>

#include "engine/core/Math.h"

enum class CatalogueList { Main, Normal, Hard };
const char* ListName(CatalogueList list);

enum class SpecialCar { None, VIP, Ambulance };

struct LevelRecipe {
    bool teaching = false; // the hand-made first level (TeachingLevel) instead of a built one
    eng::Vec2Int size{4, 5};
    int cars = 3;
    std::vector<std::string> carKinds{"Car1x2"}; // drawn uniformly; repeat a name to weight it
    std::vector<std::string> obstacles;          // placed before the cars, in this order
    int slides = 0;    // backward slides mixed into the build, each a partial slide of the play-through
    int pinwheels = 0; // locked rings of four cars that only a partial slide opens (four cars each)
    double tangle = 0; // 0..1: how often a car takes the spot after which the fewest lanes are clear
    bool grandma = false;
    SpecialCar special = SpecialCar::None;

    // Budgets. A fixed budget is the value the guidance texts quote; the level must then stay
    // solvable with slack below it. Otherwise the budget is the solver's value plus the slack.
    int fixedMoveLimit = 0; // maxMoveNum, or 0
    int moveSlack = -1;     // maxMoveNum = shortest solution + moveSlack; -1 = no limit
    int fixedEscort = 0;    // EscortCarMoveNum, or 0
    int escortSlack = 3;    // EscortCarMoveNum = fastest way out for the ambulance + escortSlack
    int minEscape = 3;      // the ambulance's fastest way out takes this many moves at least
    int minSlack = 4;       // moves a fixed budget leaves above the solver's value at least

    // Of the candidates built, the one whose difficulty is nearest to targetScore is kept.
    int candidates = 3;
    double targetScore = 0;
};

LevelRecipe MainRecipe(int index);   // 0 .. 99
LevelRecipe NormalRecipe(int index); // 0 .. 29
LevelRecipe HardRecipe(int index);   // 0 .. 29
LevelRecipe RecipeFor(CatalogueList list, int index);
