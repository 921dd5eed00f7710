#pragma once
// The yardstick for the solver's speed: a plain breadth-first search over every car position,
// with the lot's occupancy as a 256-bit board built afresh for each state and a standard hash
// set of the states seen. It knows cars, cones and the goal, not bollards nor the ambulance's
// budget, so it only takes levels without them.
#include <cstdint>

#include "tools/solver/SolverPuzzle.h"

struct BfsResult {
    bool solved = false;   // a shortest solution was found within the state limit
    int length = 0;        // its moves
    int64_t expanded = 0;  // states whose moves were tried
    int64_t stored = 0;    // distinct states seen
};

// Lots of at most 256 cells, no bollards, no ambulance budget.
bool BfsTakes(const SolverPuzzle& puzzle);
// Stops, unsolved, once stateLimit states are stored.
BfsResult BitboardBfs(const SolverPuzzle& puzzle, int64_t stateLimit);
