#pragma once
// The rules of one swipe on the solver's compact state: one byte per car, its lowest axis
// coordinate or kGone once it has left the lot.
#include <cstdint>
#include <vector>

#include "tools/solver/SolverPuzzle.h"

// One swipe that moves a car at least one cell.
struct SolverMove {
    int car = 0;
    int step = 1;        // +1 or -1 along the car's axis
    int cells = 0;       // cells driven inside the lot; for a car that leaves, those up to the edge
    bool leaves = false; // the car drove into the road and is gone
    int to = 0;          // its new lowest axis coordinate when it stays
};

enum class CarDirection { Forward, Backward };

// Where the special bollard is during a swipe: up for moves 1, 2, 5, 6 ..., down for moves 3, 7 ...
// It acts on even move counts, 0.7 s late and then takes its time, so in moves 4k+2 and 4k+4
// nobody can say whether a car reaching it would be stopped: the solver makes no move that
// reaches a bollard then.
enum class BollardPhase { Up, Sinking, Down, Rising };
inline BollardPhase PhaseOfMove(int movesDone) { return static_cast<BollardPhase>(movesDone % 4); }

class SolverBoard {
public:
    static constexpr uint8_t kGone = 0xFF;
    static constexpr int kNever = 1 << 20; // a lower bound that no budget reaches

    SolverBoard() = default; // shows no puzzle until Load
    explicit SolverBoard(const SolverPuzzle& puzzle) { Load(puzzle); }
    // Shows this puzzle's start, keeping the storage of the one shown before: a board reused
    // from one solve to the next allocates nothing once it has held a puzzle as big. The puzzle
    // must outlive its use here.
    void Load(const SolverPuzzle& puzzle);

    // Brings the board to these positions, as LegalMoves and the bounds do.
    void Show(const uint8_t* positions) { Sync(positions); }
    // Distinct cars other than `car` in its lanes beyond its footprint standing at `at`, going
    // `step`, as the board was last synced (by Show, LegalMoves or one of the bounds).
    int CarsAhead(int car, int at, int step) const;
    // Whether a car could ever leave by its nose (forward) or by its tail.
    bool OpenForward(int car) const { return openForward_[static_cast<size_t>(car)]; }
    bool OpenBackward(int car) const { return openBackward_[static_cast<size_t>(car)]; }

    const SolverPuzzle& Puzzle() const { return *puzzle_; }
    bool HasBollards() const { return hasBollards_; }
    int CarCount() const { return static_cast<int>(puzzle_->cars.size()); }
    std::vector<uint8_t> StartPositions() const;
    void StartPositions(std::vector<uint8_t>& out) const;
    CarDirection DirectionOf(const SolverMove& move) const;

    // Appends every swipe that moves a car and whose outcome is certain, for the swipe after
    // movesDone moves. A swipe that would leave a car standing on a lowered bollard is left
    // out too: the bollard could then not rise, which the compact state cannot say.
    void LegalMoves(const uint8_t* positions, int movesDone, std::vector<SolverMove>& out);
    // The same into `out`, which has room for two moves per car; returns how many.
    int LegalMoves(const uint8_t* positions, int movesDone, SolverMove* out);
    static void Apply(uint8_t* positions, const SolverMove& move);
    bool IsGoal(const uint8_t* positions) const;

    // False when fixed obstacles close both ends of the car's line, so that it can never leave.
    bool CanEverLeave(int car) const {
        return openForward_[static_cast<size_t>(car)] || openBackward_[static_cast<size_t>(car)];
    }
    // A lower bound on the moves still needed to reach the goal; kNever when it cannot be reached.
    // Every car that must leave costs one move, plus SlidesNeeded. For a single goal car: one
    // move, plus one per car standing in its easier lane, since each of them has to move away first.
    int LowerBound(const uint8_t* positions);
    // At least how many moves this car needs to leave: 1 + the cars in its easier lane.
    int MovesToLeave(const uint8_t* positions, int car);
    // Whether taking out cars that can leave, bollards counted as down, reaches the goal. Exits
    // only ever clear cells, so the order does not matter; when this fails, every solution
    // needs a move that does not take a car out.
    bool ExitsAloneReachGoal(const uint8_t* positions);
    // Moves that take no car out, needed at least: 0 when exits alone reach the goal, otherwise
    // one for each group of stuck cars that block only each other (a sink of the graph from each
    // stuck car to the nearest cars in its lanes). The first move within such a group cannot be
    // an exit, since every lane of its members holds members that have not moved yet, and no
    // two groups share a car.
    int SlidesNeeded(const uint8_t* positions);

private:
    static constexpr int16_t kFree = -1;
    static constexpr int16_t kBlocked = -2;
    static constexpr int16_t kBollard = -3;

    // Brings grid_ and the words to these positions, moving only the cars that stand elsewhere:
    // the search asks about one state after another that differ in a few cars. The positions are
    // compared eight cars at a time.
    void Sync(const uint8_t* positions);
    void Stamp(size_t car, int from, bool put); // !put takes the car away
    void StampWords(uint64_t* rows, uint64_t* columns, size_t car, int from, bool put) const;
    // A car's line of cells in grid_: cell (axis a, j-th lane) is origin + a * along + j * across.
    // Its footprint at axis coordinate a sets the bits `body << a` in the words of its lanes
    // (rows for a car along x) and the bits `lanesMask` in the crossing words at a .. a + length - 1.
    // The car's own fields that the move list reads sit beside them.
    struct Line {
        int origin = 0, along = 1, across = 1, lanes = 1, span = 0;
        uint64_t body = 0, lanesMask = 0;
        bool alongX = false;
        int laneFrom = 0, length = 1, forward = 1;
        int At(int axis) const { return origin + axis * along; }
    };
    template <bool kBollards>
    int ListMoves(const uint8_t* positions, BollardPhase phase, SolverMove* out) const;
    // Bit a set for each axis coordinate a where any of the car's lanes is taken.
    uint64_t TakenAlong(const SolverCar& car) const;
    uint64_t BollardsAlong(const SolverCar& car) const;

    // Takes out, in grid_ and left, every car that can leave by exits alone (bollards down).
    void TakeOutLeavers(const uint8_t* positions, std::vector<uint8_t>& left);

    const SolverPuzzle* puzzle_ = nullptr;
    std::vector<int16_t> base_; // fixed cells: kFree, kBlocked or kBollard
    std::vector<int16_t> grid_; // base_ with the cars of synced_ stamped in: their index
    std::vector<uint8_t> synced_; // the positions grid_ shows
    // The taken words after TakeOutLeavers: the cars that exits alone leave behind and the cones.
    std::vector<uint64_t> clearedRows_, clearedColumns_;
    bool hasBollards_ = false;
    // Scratch of SlidesNeeded: the graph of stuck cars and its search for groups.
    std::vector<std::vector<int>> edges_;
    std::vector<int> stuck_;
    struct SinkScratch {
        std::vector<int> index, low, component, stack;
        std::vector<uint8_t> onStack, exits;
    };
    SinkScratch sinks_;
    std::vector<Line> lines_; // per car
    // The same cells as words: bit x of row y and bit y of column x are set where a car of
    // synced_ or a cone stands; bollards have their own words.
    std::vector<uint64_t> takenRows_, takenColumns_, bollardRows_, bollardColumns_;
    std::vector<bool> openForward_, openBackward_;
    std::vector<size_t> moved_; // scratch of Sync
    std::vector<uint8_t> left_; // scratch: the cars exits alone leave behind
};
