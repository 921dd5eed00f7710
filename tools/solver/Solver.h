#pragma once
// Finds the shortest sequence of swipes that wins a level: A* over the compact state with the
// lower bound of SolverBoard, which never overestimates, so the first solution found is shortest.
#include <cstdint>
#include <string>
#include <vector>

#include "tools/solver/SolverBoard.h"

enum class SolveStatus {
    Solved,     // steps hold a shortest solution within the budgets
    Unsolvable, // every state within the budgets was tried: there is no solution
    GaveUp,     // the state limit was reached first; nothing is known
    Invalid,    // the level cannot be read as a puzzle (see error)
};
const char* StatusName(SolveStatus status);

struct SolverStep {
    int car = 0; // index in the level's car list
    CarDirection direction = CarDirection::Forward;
    int cells = 0;       // cells driven inside the lot
    bool leaves = false; // the car left the lot
    int branching = 0;   // moves the solver could choose from before this step
    int leavers = 0;     // cars that could have left the lot before this step
};

struct SolverOptions {
    int64_t stateLimit = 2'000'000; // states kept before giving up (about 60 bytes each for 40 cars)
};

struct SolveResult {
    SolveStatus status = SolveStatus::Invalid;
    std::vector<SolverStep> steps;
    double difficulty = 0; // DifficultyScore of steps
    int64_t expanded = 0;  // states whose moves were tried
    int64_t stored = 0;    // distinct states seen
    std::string error;

    int Length() const { return static_cast<int>(steps.size()); }
    // The move number (1-based) on which the car left, or 0 when it did not leave.
    int MoveOfLeaving(int car) const;
};

SolveResult Solve(const SolverPuzzle& puzzle, const SolverOptions& options = {});
SolveResult SolveLevel(const Level& level, const SolverOptions& options = {});

// Plays the steps' car and direction from the start and fills in the rest of each step. Returns
// false when a step moves no car (or is not one the solver would make) in the state it is played in.
bool ReplaySolution(const SolverPuzzle& puzzle, std::vector<SolverStep>& steps);
