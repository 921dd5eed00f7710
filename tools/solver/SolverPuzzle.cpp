/*
 * Turns a level into what the search works on: a grid of cell kinds, a list of cars reduced to a
 * lane range and a start on one axis, the goal and the budgets. FromLevel lays the obstacles and
 * then the cars over one shared occupancy grid, so an overlap is found whichever two objects meet.
 * Footprint checks each object's cells before they are used as grid indices, and CarOnAxis then
 * boils a car's cells down to its slot. The goal and escort checks come last because they need the
 * whole car list. The first problem found ends the reading with an error text and no cars.
 */
#include "tools/solver/SolverPuzzle.h"

#include <algorithm>
#include <optional>

#include "level/GridPlacement.h"

// Names are compared exactly, and any kind not listed blocks, so a new obstacle that cars can pass
// needs its own line here or its cells count as closed for good.
ObstacleBehaviour BehaviourOf(const Obstacle& kind) {
    if (kind.name == "Grandma") return ObstacleBehaviour::Walking;
    if (kind.name == "SpecialBollard") return ObstacleBehaviour::Rising;
    return ObstacleBehaviour::Blocking;
}

bool SolverPuzzle::HasBollards() const {
    return std::find(cells.begin(), cells.end(), CellKind::Bollard) != cells.end();
}

// FromLevel asks this before it clears the flags of a level without hasEscortCar; on the puzzle it
// returns, true means that the escort rule applies.
bool SolverPuzzle::HasAmbulance() const {
    return std::any_of(cars.begin(), cars.end(), [](const SolverCar& car) { return car.ambulance; });
}

namespace {

std::string CellText(eng::Vec2Int cell) { return "(" + std::to_string(cell.x) + ", " + std::to_string(cell.y) + ")"; }

// The covered cells, or an error when the placement cannot be read.
bool Footprint(const FieldElement& element, eng::Vec2Int position, int angle, eng::Vec2Int size,
               std::vector<eng::Vec2Int>& cells, std::string& error) {
    const std::optional<int> turn = QuarterTurn(angle);
    if (!turn) {
        error = "angle " + std::to_string(angle) + " is not a quarter turn";
        return false;
    }
    // Tested before the footprint is worked out, so that a misplaced anchor is named itself rather
    // than some cell it covers.
    if (position.x < 0 || position.y < 0 || position.x >= size.x || position.y >= size.y) {
        error = "anchor " + CellText(position) + " lies outside the lot";
        return false;
    }
    cells = element.GetGridCells(position, *turn);
    for (eng::Vec2Int cell : cells) {
        // The callers index with y * width + x and test nothing more: in a lot 6 wide, cell (6, 0)
        // would give index 6, which is cell (0, 1).
        if (cell.x < 0 || cell.y < 0 || cell.x >= size.x || cell.y >= size.y) {
            error = "covers cell " + CellText(cell) + " outside the lot";
            return false;
        }
    }
    return true;
}

// Works from the bounding box, so it needs at least one cell. Cells (2, 3), (3, 3) and (4, 3) at
// angle 90 give alongX, lanes 3 to 3, start 2, length 3 and forward +1.
SolverCar CarOnAxis(const std::vector<eng::Vec2Int>& cells, int quarterTurn) {
    int minX = cells[0].x, maxX = cells[0].x, minY = cells[0].y, maxY = cells[0].y;
    for (eng::Vec2Int c : cells) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    SolverCar car;
    // Angle 0 faces row 0 and 180 the last row; 90 faces the last column and 270 column 0.
    car.alongX = quarterTurn % 180 != 0;
    // Only the sign depends on the nose: start stays the lowest coordinate even when the nose is
    // at that end.
    car.forward = quarterTurn == 90 || quarterTurn == 180 ? 1 : -1;
    if (car.alongX) {
        car.laneFrom = minY;
        car.laneTo = maxY;
        car.start = minX;
        car.length = maxX - minX + 1;
    } else {
        car.laneFrom = minX;
        car.laneTo = maxX;
        car.start = minY;
        car.length = maxY - minY + 1;
    }
    return car;
}

} // namespace

SolverPuzzle SolverPuzzle::FromLevel(const Level& level) {
    SolverPuzzle puzzle;
    const eng::Vec2Int size = level.size;
    // Both this test and the car count return before the grid is made, so width and height stay 0
    // and cells stays empty.
    if (size.x < 1 || size.y < 1 || size.x > kMaxSide || size.y > kMaxSide) {
        puzzle.error = "lot size " + std::to_string(size.x) + " x " + std::to_string(size.y) + " is not supported";
        return puzzle;
    }
    if (level.movableObjects.size() > static_cast<size_t>(kMaxCars)) {
        puzzle.error = std::to_string(level.movableObjects.size()) + " cars are more than the solver takes";
        return puzzle;
    }
    puzzle.width = size.x;
    puzzle.height = size.y;
    puzzle.cells.assign(static_cast<size_t>(size.x * size.y), CellKind::Free);
    // Who covers each cell, to report overlaps: 0 free, 1 an obstacle or a walking grandma, 2 a car.
    std::vector<uint8_t> taken(puzzle.cells.size(), 0);
    // Drops the cars read so far, so that an error never comes with half a car list; the size and
    // the cells filled up to then remain.
    auto fail = [&](const std::string& what) {
        puzzle.cars.clear();
        puzzle.error = what;
        return puzzle;
    };

    for (size_t i = 0; i < level.obstacles.size(); ++i) {
        const ObstacleData& obstacle = level.obstacles[i];
        const std::string where = "obstacle " + std::to_string(i);
        if (!obstacle.element) return fail(where + " has no kind");
        std::vector<eng::Vec2Int> cells;
        std::string error;
        if (!Footprint(obstacle.element->fieldElement, obstacle.position, obstacle.angle, size, cells, error))
            return fail(where + ": " + error);
        const ObstacleBehaviour behaviour = BehaviourOf(*obstacle.element);
        for (eng::Vec2Int cell : cells) {
            const size_t at = static_cast<size_t>(cell.y * size.x + cell.x);
            if (taken[at]) return fail(where + " overlaps another object at " + CellText(cell));
            taken[at] = 1;
            // A walking obstacle leaves its cell Free for the search but marked in taken, so a car
            // placed on top of it is still refused.
            if (behaviour == ObstacleBehaviour::Blocking) puzzle.cells[at] = CellKind::Blocked;
            if (behaviour == ObstacleBehaviour::Rising) puzzle.cells[at] = CellKind::Bollard;
        }
    }

    for (size_t i = 0; i < level.movableObjects.size(); ++i) {
        const MovableObjectData& data = level.movableObjects[i];
        const std::string where = "car " + std::to_string(i);
        if (!data.element) return fail(where + " has no kind");
        std::vector<eng::Vec2Int> cells;
        std::string error;
        if (!Footprint(data.element->fieldElement, data.position, data.angle, size, cells, error))
            return fail(where + ": " + error);
        for (eng::Vec2Int cell : cells) {
            const size_t at = static_cast<size_t>(cell.y * size.x + cell.x);
            if (taken[at]) return fail(where + " overlaps another object at " + CellText(cell));
            taken[at] = 2;
        }
        // Footprint has already refused every angle for which this would be empty.
        SolverCar car = CarOnAxis(cells, *QuarterTurn(data.angle));
        car.vip = data.isVIPCar();
        car.ambulance = data.isAmburlanceCar();
        // The first VIP car becomes the goal and later ones only keep their flag. The index
        // matches the level's, since each car read is pushed in turn.
        if (level.hasVIPCar && car.vip && puzzle.goalCar < 0) puzzle.goalCar = static_cast<int>(i);
        puzzle.cars.push_back(car);
    }
    if (puzzle.cars.empty()) return fail("the level has no cars");
    // Left at -1, goalCar would mean that every car must leave, which is a different puzzle.
    if (level.hasVIPCar && puzzle.goalCar < 0) return fail("hasVIPCar is set but no car is the VIP car");

    if (level.maxMoveNum != kUnlimitedMoves) puzzle.moveLimit = level.maxMoveNum;
    if (level.hasEscortCar) {
        if (!puzzle.HasAmbulance()) return fail("hasEscortCar is set but no car is the ambulance");
        puzzle.escortLimit = level.EscortCarMoveNum;
    } else {
        for (SolverCar& car : puzzle.cars) car.ambulance = false; // without the flag nobody counts its moves
    }
    return puzzle;
}
