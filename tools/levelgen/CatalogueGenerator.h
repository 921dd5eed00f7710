#pragma once
// Generates the level catalogue: for every slot, candidates built from its recipe with seeds
// drawn from the catalogue seed, each proven solvable by the solver, budgets set from the
// solver's shortest solution, and the candidate nearest the recipe's difficulty kept.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tools/levelgen/CatalogueKinds.h"
#include "tools/levelgen/LevelRecipe.h"
#include "tools/solver/Solver.h"

struct GeneratedLevel {
    Level level;              // budgets set; placements point into the generator's kinds
    SolveResult solution;     // the shortest solution within those budgets
    int ambulanceFastest = 0; // fewest moves in which the ambulance can leave, 0 without one
};

struct GeneratedCatalogue {
    std::vector<GeneratedLevel> main;   // 100
    std::vector<GeneratedLevel> normal; // 30
    std::vector<GeneratedLevel> hard;   // 30
    std::vector<std::string> errors;    // slots for which no candidate passed; empty when complete

    const std::vector<GeneratedLevel>& List(CatalogueList list) const;
};

class CatalogueGenerator {
public:
    static constexpr uint32_t kShippedSeed = 20261223; // the seed of assets/levels/*.json
    static constexpr int kMainLevels = 100;
    static constexpr int kChallengeLevels = 30;
    static constexpr int kAttempts = 40; // builds tried per slot before it counts as failed

    explicit CatalogueGenerator(uint32_t seed, SolverOptions solver = SolverOptions{200'000});

    const CatalogueKinds& Kinds() const { return kinds_; }
    // One slot of a list; none when no candidate passed (logged).
    std::optional<GeneratedLevel> Generate(CatalogueList list, int index) const;
    GeneratedCatalogue GenerateAll() const;

private:
    std::optional<GeneratedLevel> Evaluate(const LevelRecipe& recipe, Level level) const;

    uint32_t seed_;
    SolverOptions solver_;
    CatalogueKinds kinds_;
};
