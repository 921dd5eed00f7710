#pragma once
// The solver's puzzle of the lot as it stands now, for a player who plans every move afresh:
// the cars on the cells where they stand, the obstacles that stop cars (the grandma walks out of
// the way, so she is left out), the move budgets that are left, and the special bollard's clock
// read from the bollard itself, so that the plan holds after a replay or anything unexpected.
#include <string>
#include <vector>

#include "tools/solver/SolverPuzzle.h"

class MovableController;

struct LotPuzzle {
    SolverPuzzle puzzle;
    std::vector<MovableController*> cars; // puzzle car i is cars[i], the lot's car list in order

    // Which obstacles the puzzle holds. A plan takes every one that may block (an open boom gate
    // closes again); the lot as it stands now leaves out those whose blocking collider is off, as
    // a car may stand under an open gate or over a sunk bollard and they wait for it to go.
    enum class Obstacles { MayBlock, BlockingNow };

    // False, with the reason, when there is no level, a car stands between cells or the solver
    // cannot read the lot (then puzzle.error says why).
    static bool Read(LotPuzzle& lot, std::string& error, Obstacles obstacles = Obstacles::MayBlock);
};
