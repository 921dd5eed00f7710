/*
 * Sums a cost per step from its leavers and leaves, which must be filled in first; no steps give
 * 0.
 */
#include "tools/solver/Difficulty.h"

#include "tools/solver/Solver.h"

double DifficultyScore(const std::vector<SolverStep>& steps) {
    double score = 0;
    for (const SolverStep& step : steps) {
        score += 1 + 2.0 / (1 + step.leavers);
        if (!step.leaves) score += 2;
    }
    return score;
}
