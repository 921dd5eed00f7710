#pragma once
// The solver's view of a level: each car reduced to a slot on its own line of cells, the lot
// reduced to which cells stop a car, plus the goal and the two move budgets.
#include <cstdint>
#include <string>
#include <vector>

#include "level/Level.h"

// How an obstacle kind acts on a sliding car. Level data names only the kind; the behaviour
// is authored on its model, so the solver keeps its own table by kind name.
enum class ObstacleBehaviour {
    Blocking, // stops cars on all its cells; the boom gate's bar rises and drops on its own clock, so it
              // counts as up all the time
    Walking,  // the grandma walks out of the way and the player waits for her: she never stops a car
    Rising,   // the special bollard: up at the start, sinks after every 4k+2nd move, rises after every 4k+4th
};
ObstacleBehaviour BehaviourOf(const Obstacle& kind);

struct SolverCar {
    bool alongX = false;          // drives along its row (x changes) rather than along its column
    int laneFrom = 0, laneTo = 0; // the rows (alongX) or columns its footprint covers, inclusive
    int length = 1;               // cells along its axis
    int start = 0;                // lowest axis coordinate of its footprint as placed
    int forward = 1;              // +1 or -1: the way along the axis its nose points
    bool vip = false;
    bool ambulance = false;
};

enum class CellKind : uint8_t { Free, Blocked, Bollard };

struct SolverPuzzle {
    static constexpr int kMaxSide = 64; // a row or a column of the lot is one 64-bit word
    static constexpr int kMaxCars = 120; // the moves from a state, two per car, are counted in one byte

    int width = 0, height = 0;
    std::vector<SolverCar> cars;       // in the level's car order
    std::vector<CellKind> cells;       // width * height, cell (x, y) at y * width + x
    int goalCar = -1;                  // -1: every car must leave; otherwise this car leaving wins
    int moveLimit = kUnlimitedMoves;   // moves the player may make in all
    int escortLimit = kUnlimitedMoves; // moves after which every ambulance must have left
    int movesDone = 0; // moves made before this position: the bollards keep time from there; the budgets
                       // count from here
    std::string error;                 // why the level cannot be solved as given; empty when fine

    CellKind At(int x, int y) const { return cells[static_cast<size_t>(y * width + x)]; }
    bool HasBollards() const;
    bool HasAmbulance() const;

    // Reads the budgets and the goal from the level. A level whose footprints leave the lot or
    // overlap, or that is too big, gets an error and no cars.
    static SolverPuzzle FromLevel(const Level& level);
};
