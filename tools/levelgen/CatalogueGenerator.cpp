/*
 * Searches for one acceptable level per slot. GenerateAll walks the three lists and calls Generate
 * for each slot, which builds candidates and keeps the one whose difficulty lies nearest the
 * recipe's target. Evaluate is the gate: it solves a candidate, sets its budgets, and returns
 * nothing to reject it. An attempt's random seed depends only on the catalogue seed, list, slot
 * and attempt number, so a slot draws the same numbers whether generated alone or with the rest.
 */
#include "tools/levelgen/CatalogueGenerator.h"

#include <cmath>

#include "engine/core/Log.h"
#include "tools/levelgen/LevelBuilder.h"

const std::vector<GeneratedLevel>& GeneratedCatalogue::List(CatalogueList list) const {
    switch (list) {
    case CatalogueList::Main: return main;
    case CatalogueList::Normal: return normal;
    case CatalogueList::Hard: return hard;
    }
    return main;
}

CatalogueGenerator::CatalogueGenerator(uint32_t seed, SolverOptions solver) : seed_(seed), solver_(solver) {}

// The escort budget is settled before the whole level is solved, so that the stored solution is
// found with that budget in place.
std::optional<GeneratedLevel> CatalogueGenerator::Evaluate(const LevelRecipe& recipe, Level level) const {
    GeneratedLevel generated;
    if (level.hasEscortCar) {
        SolverPuzzle escape = SolverPuzzle::FromLevel(level);
        // If FromLevel set no goal car, the first ambulance becomes the goal, so this solve
        // measures how soon it can leave.
        for (size_t i = 0; i < escape.cars.size() && escape.goalCar < 0; ++i)
            if (escape.cars[i].ambulance) escape.goalCar = static_cast<int>(i);
        // The budget is derived from this result, so none may bind the search yet.
        escape.escortLimit = kUnlimitedMoves;
        const SolveResult fastest = Solve(escape, solver_);
        if (fastest.status != SolveStatus::Solved || fastest.Length() < recipe.minEscape) return std::nullopt;
        generated.ambulanceFastest = fastest.Length();
        if (recipe.fixedEscort > 0) {
            // With fixedEscort 12 and minSlack 2, a fastest escape of 10 moves passes and one of
            // 11 is rejected.
            if (fastest.Length() > recipe.fixedEscort - recipe.minSlack) return std::nullopt;
            level.EscortCarMoveNum = recipe.fixedEscort;
        } else {
            level.EscortCarMoveNum = fastest.Length() + recipe.escortSlack;
        }
    }
    if (recipe.fixedMoveLimit > 0) level.maxMoveNum = recipe.fixedMoveLimit;
    SolveResult shortest = SolveLevel(level, solver_);
    if (shortest.status != SolveStatus::Solved) return std::nullopt;
    if (recipe.fixedMoveLimit > 0 && shortest.Length() > recipe.fixedMoveLimit - recipe.minSlack) return std::nullopt;
    // Needs the solved length: 14 moves with moveSlack 3 give a limit of 17. This replaces a fixed
    // limit, while a negative moveSlack leaves the limit as it was.
    if (recipe.moveSlack >= 0) level.maxMoveNum = shortest.Length() + recipe.moveSlack;
    generated.level = std::move(level);
    generated.solution = std::move(shortest);
    return generated;
}

std::optional<GeneratedLevel> CatalogueGenerator::Generate(CatalogueList list, int index) const {
    const LevelRecipe recipe = RecipeFor(list, index);
    if (recipe.teaching) return Evaluate(recipe, TeachingLevel(kinds_));
    std::optional<GeneratedLevel> best;
    double bestDistance = 0;
    int found = 0;
    // Stops at whichever comes first, enough accepted candidates or kAttempts builds; failed
    // builds and rejected candidates use up attempts too.
    for (int attempt = 0; attempt < kAttempts && found < recipe.candidates; ++attempt) {
        SeededRandom random(SeededRandom::Mix(seed_, static_cast<uint32_t>(list), static_cast<uint32_t>(index),
                                              static_cast<uint32_t>(attempt)));
        std::optional<Level> built = BuildLevel(recipe, kinds_, random);
        if (!built) continue;
        std::optional<GeneratedLevel> candidate = Evaluate(recipe, std::move(*built));
        if (!candidate) continue;
        ++found;
        const double distance = std::abs(candidate->solution.difficulty - recipe.targetScore);
        // The strict comparison keeps the earlier candidate on a tie: for target 10, a score of 8
        // is not replaced by a later 12.
        if (!best || distance < bestDistance) {
            best = std::move(candidate);
            bestDistance = distance;
        }
    }
    if (!best)
        eng::Log::Error(std::string("levelgen: no candidate for ") + ListName(list) + " level " +
                        std::to_string(index) + " passed in " + std::to_string(kAttempts) + " attempts");
    return best;
}

GeneratedCatalogue CatalogueGenerator::GenerateAll() const {
    GeneratedCatalogue catalogue;
    // A failed slot adds an error and no level, so positions in a list match slot numbers only
    // while it has no failures.
    auto fill = [&](CatalogueList list, int count, std::vector<GeneratedLevel>& out) {
        for (int i = 0; i < count; ++i) {
            if (std::optional<GeneratedLevel> level = Generate(list, i))
                out.push_back(std::move(*level));
            else
                catalogue.errors.push_back(std::string(ListName(list)) + " level " + std::to_string(i));
        }
    };
    fill(CatalogueList::Main, kMainLevels, catalogue.main);
    fill(CatalogueList::Normal, kChallengeLevels, catalogue.normal);
    fill(CatalogueList::Hard, kChallengeLevels, catalogue.hard);
    return catalogue;
}
