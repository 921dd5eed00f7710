/*
 * Keeps the lot as bit words, one per row and one per column, so that a car's way is measured with
 * shifts and bit counts instead of walking cells. Load takes a puzzle first; after that a state is
 * just one byte per car, its coordinate along its own line or kGone. Sync brings the shared grid
 * and words to a given state by restamping only the cars that differ, and the queries that look at
 * other cars call it before reading. On top of this stand the move list, the goal test and the
 * lower bound, which works on a copy of the words from which the cars that can drive out have been
 * removed.
 */
#include "tools/solver/SolverBoard.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace {

// Bits 0 .. count - 1.
uint64_t LowBits(int count) { return count >= 64 ? ~uint64_t{0} : (uint64_t{1} << count) - 1; }

// Cells a car at `at` can drive going `step` before the first set bit of `taken` (or the edge);
// `edge` is set when nothing stops it before the edge.
inline int FreeRun(uint64_t taken, int at, int length, int step, int span, bool& edge) {
    // Going up the axis: a car at 1 of length 2 with bit 5 taken has its front at 3, and the
    // shifted word has bit 2 lowest, so it drives 2 cells. The check against span also avoids a
    // shift by 64, which is undefined, when the car touches the edge of a 64 cell line.
    if (step > 0) {
        const int front = at + length;
        const uint64_t ahead = front < span ? taken >> front : 0;
        edge = ahead == 0;
        return edge ? span - front : std::countr_zero(ahead);
    }
    const uint64_t behind = taken & LowBits(at);
    edge = behind == 0;
    // The highest set bit below the car is the nearest obstacle. With at = 5 and bit 2 set, 61
    // zeros lead the word, so 5 - 64 + 61 = 2 cells (4 and 3) are free.
    return edge ? at : at - 64 + std::countl_zero(behind);
}

} // namespace

// Builds what stays fixed for a puzzle and leaves the board with no car on it. Only a pointer to
// the puzzle is kept, so the puzzle must outlive its use here. A row or column is one 64 bit word,
// so neither side of the lot may exceed 64 cells.
void SolverBoard::Load(const SolverPuzzle& puzzle) {
    puzzle_ = &puzzle;
    const size_t cars = puzzle.cars.size();
    base_.assign(puzzle.cells.size(), kFree);
    takenRows_.assign(static_cast<size_t>(puzzle.height), 0);
    bollardRows_.assign(static_cast<size_t>(puzzle.height), 0);
    takenColumns_.assign(static_cast<size_t>(puzzle.width), 0);
    bollardColumns_.assign(static_cast<size_t>(puzzle.width), 0);
    hasBollards_ = false;
    for (size_t i = 0, y = 0; y < static_cast<size_t>(puzzle.height); ++y)
        for (size_t x = 0; x < static_cast<size_t>(puzzle.width); ++x, ++i) {
            // Bollards get words of their own and stay out of the taken words, because whether
            // they stop a car depends on the phase of the move.
            if (puzzle.cells[i] == CellKind::Free) continue;
            const bool bollard = puzzle.cells[i] == CellKind::Bollard;
            base_[i] = bollard ? kBollard : kBlocked;
            hasBollards_ |= bollard;
            (bollard ? bollardRows_ : takenRows_)[y] |= uint64_t{1} << x;
            (bollard ? bollardColumns_ : takenColumns_)[x] |= uint64_t{1} << y;
        }
    grid_.assign(base_.begin(), base_.end());
    // With all cars marked as gone, the first Sync stamps those present in its state and has no
    // old cells to clear.
    synced_.assign(cars, kGone);
    // Only the lists of the cars of this puzzle are cleared and used; the others keep their room.
    if (edges_.size() < cars) edges_.resize(cars);
    moved_.reserve(cars);
    lines_.clear();
    for (const SolverCar& car : puzzle.cars) {
        Line line;
        // Cell index = origin + coordinate along the line + lane offset, each with its stride. In
        // a lot 8 wide, a car along x in rows 2 and 3 has origin 16, along 1 and across 8.
        line.origin = car.alongX ? car.laneFrom * puzzle.width : car.laneFrom;
        line.along = car.alongX ? 1 : puzzle.width;
        line.across = car.alongX ? puzzle.width : 1;
        line.lanes = car.laneTo - car.laneFrom + 1;
        line.span = car.alongX ? puzzle.width : puzzle.height;
        line.body = LowBits(car.length);
        // The car's lanes as bits of a crossing word: lanes 2 to 3 give 0b11 << 2 = 0b1100.
        line.lanesMask = LowBits(line.lanes) << car.laneFrom;
        line.alongX = car.alongX;
        line.laneFrom = car.laneFrom;
        line.length = car.length;
        line.forward = car.forward;
        lines_.push_back(line);
    }
    // A car never passes a fixed obstacle on its line, so which ends are closed for good is
    // decided by the start; the words hold only the cones yet.
    openForward_.assign(cars, false);
    openBackward_.assign(cars, false);
    for (size_t c = 0; c < cars; ++c) {
        const SolverCar& car = puzzle.cars[c];
        const uint64_t cones = TakenAlong(car);
        // Nothing fixed lies past the car's front, respectively before its back. This has to be
        // read before the first Sync, since a stamped car would otherwise look like an obstacle
        // that closes the side for good.
        const bool high = (cones & ~LowBits(car.start + car.length)) == 0;
        const bool low = (cones & LowBits(car.start)) == 0;
        // From here on the flags are relative to the nose: for a car facing down the axis, forward
        // is the low side.
        openForward_[c] = car.forward > 0 ? high : low;
        openBackward_[c] = car.forward > 0 ? low : high;
    }
}

std::vector<uint8_t> SolverBoard::StartPositions() const {
    std::vector<uint8_t> positions;
    StartPositions(positions);
    return positions;
}

void SolverBoard::StartPositions(std::vector<uint8_t>& out) const {
    out.clear();
    for (const SolverCar& car : puzzle_->cars) out.push_back(static_cast<uint8_t>(car.start));
}

CarDirection SolverBoard::DirectionOf(const SolverMove& move) const {
    return move.step == puzzle_->cars[static_cast<size_t>(move.car)].forward ? CarDirection::Forward
                                                                            : CarDirection::Backward;
}

// Puts a car on the grid and in the words, or takes it off. Taking it off restores the cells from
// base_, so a bollard the car stood on shows again.
void SolverBoard::Stamp(size_t c, int from, bool put) {
    const SolverCar& car = puzzle_->cars[c];
    const Line& line = lines_[c];
    for (int a = from, at = line.At(from); a < from + car.length; ++a, at += line.along)
        for (int j = 0, cell = at; j < line.lanes; ++j, cell += line.across)
            grid_[static_cast<size_t>(cell)] = put ? static_cast<int16_t>(c) : base_[static_cast<size_t>(cell)];
    StampWords(takenRows_.data(), takenColumns_.data(), c, from, put);
}

// Writes a car into both sets of words, so that cars of either orientation find it in their own
// lanes. A car along x in rows 2 to 3 at 4 with length 2 sets bits 4 and 5 of those rows and bits
// 2 and 3 of columns 4 and 5. Clearing drops the bits outright, which relies on no cone lying
// under a car. The words are parameters so that TakeOutLeavers can work on copies.
void SolverBoard::StampWords(uint64_t* rows, uint64_t* columns, size_t c, int from, bool put) const {
    const Line& line = lines_[c];
    uint64_t* own = line.alongX ? rows : columns;
    uint64_t* crossing = line.alongX ? columns : rows;
    const uint64_t body = line.body << from;
    for (int j = 0; j < line.lanes; ++j)
        own[line.laneFrom + j] = put ? own[line.laneFrom + j] | body : own[line.laneFrom + j] & ~body;
    for (int a = from; a < from + line.length; ++a)
        crossing[a] = put ? crossing[a] | line.lanesMask : crossing[a] & ~line.lanesMask;
}

uint64_t SolverBoard::TakenAlong(const SolverCar& car) const {
    const std::vector<uint64_t>& words = car.alongX ? takenRows_ : takenColumns_;
    uint64_t taken = 0;
    for (int lane = car.laneFrom; lane <= car.laneTo; ++lane) taken |= words[static_cast<size_t>(lane)];
    return taken;
}

uint64_t SolverBoard::BollardsAlong(const SolverCar& car) const {
    const std::vector<uint64_t>& words = car.alongX ? bollardRows_ : bollardColumns_;
    uint64_t bollards = 0;
    for (int lane = car.laneFrom; lane <= car.laneTo; ++lane) bollards |= words[static_cast<size_t>(lane)];
    return bollards;
}

// Makes the grid and taken words show the given state. The cost follows the number of cars that
// differ from the state shown last, which is small between neighbouring states.
void SolverBoard::Sync(const uint8_t* positions) {
    const size_t cars = puzzle_->cars.size();
    moved_.clear();
    size_t c = 0;
    for (; c + 8 <= cars; c += 8) {
        uint64_t now = 0, shown = 0;
        std::memcpy(&now, positions + c, 8);
        std::memcpy(&shown, synced_.data() + c, 8);
        for (uint64_t differ = now ^ shown; differ != 0;) {
            // The lowest differing bit names the car: if it is bit 16, byte 2 differs and the car
            // is c + 2. Clearing that whole byte keeps a car from being listed twice. Taking byte
            // 0 as car c assumes little-endian order.
            const int byte = std::countr_zero(differ) / 8;
            moved_.push_back(c + static_cast<size_t>(byte));
            differ &= ~(uint64_t{0xFF} << (8 * byte));
        }
    }
    for (; c < cars; ++c)
        if (positions[c] != synced_[c]) moved_.push_back(c);
    // Every car off its old cells first, so that one moving onto cells another just left is fine.
    for (size_t m : moved_)
        if (synced_[m] != kGone) Stamp(m, synced_[m], false);
    for (size_t m : moved_) {
        synced_[m] = positions[m];
        if (positions[m] != kGone) Stamp(m, positions[m], true);
    }
}

// Appends to out, keeping what it holds: room is made for the most there can be, two moves per
// car, and then cut to the number found.
void SolverBoard::LegalMoves(const uint8_t* positions, int movesDone, std::vector<SolverMove>& out) {
    const size_t had = out.size();
    out.resize(had + 2 * puzzle_->cars.size());
    out.resize(had + static_cast<size_t>(LegalMoves(positions, movesDone, out.data() + had)));
}

// The caller's array needs room for two moves per car. Without bollards the phase has no effect,
// so movesDone is not looked at.
int SolverBoard::LegalMoves(const uint8_t* positions, int movesDone, SolverMove* out) {
    Sync(positions);
    return hasBollards_ ? ListMoves<true>(positions, PhaseOfMove(movesDone), out)
                        : ListMoves<false>(positions, BollardPhase::Up, out);
}

// Lists the moves from the words as Sync left them, so positions must be the state synced last.
// For each car the way its nose points comes first. The template flag drops the bollard work from
// the loop for lots that have none.
template <bool kBollards>
int SolverBoard::ListMoves(const uint8_t* positions, BollardPhase phase, SolverMove* out) const {
    const uint64_t* const taken[2] = {takenColumns_.data(), takenRows_.data()};
    const uint64_t* const bollardWords[2] = {bollardColumns_.data(), bollardRows_.data()};
    SolverMove* next = out;
    for (size_t c = 0; c < lines_.size(); ++c) {
        const int at = positions[c];
        if (at == kGone) continue;
        const Line& line = lines_[c];
        const uint64_t* lanes = taken[line.alongX] + line.laneFrom;
        // The lanes are merged, since an obstacle in one of them stops the whole car. The car's
        // own bits are in there too, but the shifts and masks below look only past its front and
        // behind its back.
        uint64_t stops = lanes[0];
        for (int j = 1; j < line.lanes; ++j) stops |= lanes[j];
        uint64_t bollardCells = 0;
        if constexpr (kBollards) {
            const uint64_t* lanesOfBollards = bollardWords[line.alongX] + line.laneFrom;
            for (int j = 0; j < line.lanes; ++j) bollardCells |= lanesOfBollards[j];
        }
        if (bollardCells == 0) {
            // No bollard in the car's lanes: both ways at once, the nose's first.
            const int front = at + line.length;
            const uint64_t ahead = front < line.span ? stops >> front : 0;
            const uint64_t behind = stops & ((uint64_t{1} << at) - 1);
            const int high = ahead == 0 ? line.span - front : std::countr_zero(ahead);
            const int low = behind == 0 ? at : at - 64 + std::countl_zero(behind);
            // A way that is clear to the edge counts even with 0 cells to drive: a car already
            // touching the edge can still leave. Otherwise the car has to move at least one cell.
            const bool upMoves = ahead == 0 || high > 0, downMoves = behind == 0 || low > 0;
            if (line.forward > 0) {
                if (upMoves) *next++ = SolverMove{static_cast<int>(c), 1, high, ahead == 0, at + high};
                if (downMoves) *next++ = SolverMove{static_cast<int>(c), -1, low, behind == 0, at - low};
            } else {
                if (downMoves) *next++ = SolverMove{static_cast<int>(c), -1, low, behind == 0, at - low};
                if (upMoves) *next++ = SolverMove{static_cast<int>(c), 1, high, ahead == 0, at + high};
            }
            continue;
        }
        for (int step = line.forward, turn = 0; turn < 2; ++turn, step = -step) {
            bool leaves = false;
            int cells = FreeRun(stops, at, line.length, step, line.span, leaves);
            if (phase != BollardPhase::Down) {
                // A bollard that is up stops the car like a cone; one that may be moving makes
                // the swipe uncertain.
                bool clear = false;
                const int toBollard = FreeRun(bollardCells, at, line.length, step, line.span, clear);
                // Only a bollard nearer than the other obstacle matters. If the car could drive 5
                // cells and leave, but a raised bollard is 2 cells away, the move becomes 2 cells
                // and stays in the lot.
                if (!clear && toBollard < cells) {
                    if (phase != BollardPhase::Up) continue;
                    cells = toBollard;
                    leaves = false;
                }
            }
            if (!leaves && cells == 0) continue;
            const int to = at + step * cells;
            // Lowered bollards can be driven over but not stopped on. With to = 3, a body of 0b11
            // and a bollard at 4, the shifted word is 0b10 and overlaps the body, so the move is
            // dropped.
            if (!leaves && phase == BollardPhase::Down && ((bollardCells >> to) & line.body) != 0) continue;
            *next++ = SolverMove{static_cast<int>(c), step, cells, leaves, to};
        }
    }
    return static_cast<int>(next - out);
}

// Changes only the state bytes; the grid and words follow at the next Sync. For a car that leaves,
// the move's target is ignored and kGone is stored.
void SolverBoard::Apply(uint8_t* positions, const SolverMove& move) {
    positions[move.car] = move.leaves ? kGone : static_cast<uint8_t>(move.to);
}

// With a goal car only that car has to be gone; with a negative goalCar the lot must be empty.
bool SolverBoard::IsGoal(const uint8_t* positions) const {
    if (puzzle_->goalCar >= 0) return positions[puzzle_->goalCar] == kGone;
    for (size_t c = 0; c < puzzle_->cars.size(); ++c)
        if (positions[c] != kGone) return false;
    return true;
}

// Counts the different cars with a cell in this car's lanes on the side of step, at whatever
// distance. The grid must be synced, as it tells which car a taken bit belongs to.
int SolverBoard::CarsAhead(int c, int at, int step) const {
    const Line& line = lines_[static_cast<size_t>(c)];
    // Only the taken cells of the lanes are looked at.
    static_assert(SolverPuzzle::kMaxCars <= 128, "seen holds a bit per car");
    const uint64_t ahead = step > 0 ? ~LowBits(at + line.length) : LowBits(at);
    const std::vector<uint64_t>& words = line.alongX ? takenRows_ : takenColumns_;
    uint64_t seen[2] = {0, 0};
    for (int j = 0; j < line.lanes; ++j)
        for (uint64_t taken = words[static_cast<size_t>(line.laneFrom + j)] & ahead; taken != 0; taken &= taken - 1) {
            const int16_t what =
                grid_[static_cast<size_t>(line.At(std::countr_zero(taken)) + j * line.across)];
            // Cones have negative values and are skipped. A car covering several cells sets the
            // same bit again and so counts once; car 70 is bit 6 of the second word.
            if (what >= 0 && what != c) seen[what >> 6] |= uint64_t{1} << (what & 63);
        }
    return std::popcount(seen[0]) + std::popcount(seen[1]);
}

// Lower bound for one car: all cars in its way must move at least once, and then it leaves with
// one more move. With 3 cars ahead and 1 behind and both sides open, that is 2. If neither side is
// open the result is kNever.
int SolverBoard::MovesToLeave(const uint8_t* positions, int car) {
    if (positions[car] == kGone) return 0;
    Sync(positions);
    const SolverCar& data = puzzle_->cars[static_cast<size_t>(car)];
    int best = kNever;
    if (openForward_[static_cast<size_t>(car)]) best = std::min(best, 1 + CarsAhead(car, positions[car], data.forward));
    if (openBackward_[static_cast<size_t>(car)])
        best = std::min(best, 1 + CarsAhead(car, positions[car], -data.forward));
    return best;
}

// Lets cars drive out one after another until none can, and gives the remaining ones in left. A
// departure can free a car earlier in the list, hence the passes until nothing changes. Order does
// not affect the outcome, because taking a car away only opens ways. The synced grid and taken
// words stay as they are.
void SolverBoard::TakeOutLeavers(const uint8_t* positions, std::vector<uint8_t>& left) {
    Sync(positions);
    // The taken words hold cones and cars, not bollards: those count as down here.
    clearedRows_ = takenRows_;
    clearedColumns_ = takenColumns_;
    left.assign(positions, positions + puzzle_->cars.size());
    bool changed = true;
    while (changed) {
        changed = false;
        for (size_t c = 0; c < puzzle_->cars.size(); ++c) {
            if (left[c] == kGone) continue;
            const Line& line = lines_[c];
            const uint64_t* lanes = (line.alongX ? clearedRows_ : clearedColumns_).data() + line.laneFrom;
            uint64_t stops = 0;
            for (int j = 0; j < line.lanes; ++j) stops |= lanes[j];
            // A car stays only while both its sides are blocked.
            if ((stops & ~LowBits(left[c] + line.length)) != 0 && (stops & LowBits(left[c])) != 0) continue;
            StampWords(clearedRows_.data(), clearedColumns_.data(), c, left[c], false);
            left[c] = kGone;
            changed = true;
        }
    }
}

// True when the goal is reached without any slide inside the lot, taking bollards as down.
bool SolverBoard::ExitsAloneReachGoal(const uint8_t* positions) {
    TakeOutLeavers(positions, left_);
    return IsGoal(left_.data());
}

namespace {

// Strongly connected components of a small graph (Tarjan); counts those with no edge leaving them.
// Its lists are the caller's, kept from one count to the next.
template <class Scratch>
class SinkCounter {
public:
    // Index -1 marks a node not visited yet. The edge lists may outnumber the nodes, as they are
    // kept from larger puzzles.
    SinkCounter(const std::vector<std::vector<int>>& edges, size_t nodes, Scratch& scratch)
            : edges_(edges), index_(scratch.index), low_(scratch.low), component_(scratch.component),
              stack_(scratch.stack), onStack_(scratch.onStack), exits_(scratch.exits) {
        index_.assign(nodes, -1);
        low_.assign(nodes, 0);
        component_.assign(nodes, -1);
        stack_.clear();
        onStack_.assign(nodes, 0);
    }

    // Expects edges to lead only to nodes in the list; a component reached outside it would have
    // its own edges ignored and be counted as a sink.
    int Count(const std::vector<int>& nodes) {
        for (int v : nodes)
            if (index_[static_cast<size_t>(v)] < 0) Visit(v);
        exits_.assign(static_cast<size_t>(components_), 0);
        for (int v : nodes)
            for (int w : edges_[static_cast<size_t>(v)])
                if (component_[static_cast<size_t>(w)] != component_[static_cast<size_t>(v)])
                    exits_[static_cast<size_t>(component_[static_cast<size_t>(v)])] = 1;
        return static_cast<int>(std::count(exits_.begin(), exits_.end(), 0));
    }

private:
    // Depth first search: low_ ends up as the smallest index known to be reachable through the
    // node's subtree. The recursion can go as deep as the number of nodes.
    void Visit(int v) {
        const size_t vi = static_cast<size_t>(v);
        index_[vi] = low_[vi] = next_++;
        stack_.push_back(v);
        onStack_[vi] = 1;
        for (int w : edges_[vi]) {
            const size_t wi = static_cast<size_t>(w);
            if (index_[wi] < 0) {
                Visit(w);
                low_[vi] = std::min(low_[vi], low_[wi]);
            } else if (onStack_[wi]) {
                // Only nodes still on the stack can share a component with v; those already popped
                // belong to a finished one.
                low_[vi] = std::min(low_[vi], index_[wi]);
            }
        }
        // If low equals its own index, v is the first visited node of its component, and
        // everything above it on the stack belongs to it.
        if (low_[vi] != index_[vi]) return;
        int w = -1;
        do {
            w = stack_.back();
            stack_.pop_back();
            onStack_[static_cast<size_t>(w)] = 0;
            component_[static_cast<size_t>(w)] = components_;
        } while (w != v);
        ++components_;
    }

    const std::vector<std::vector<int>>& edges_;
    std::vector<int>&index_, &low_, &component_, &stack_;
    std::vector<uint8_t>&onStack_, &exits_;
    int next_ = 0, components_ = 0;
};

} // namespace

// Lower bound on the moves that do not leave the lot. In a group of stuck cars that block only one
// another, none can be the first to leave until another of the group has slid, so each such group
// costs at least one slide. If A and B block each other and C is blocked by A, only {A, B} has no
// edge out, which gives 1.
int SolverBoard::SlidesNeeded(const uint8_t* positions) {
    TakeOutLeavers(positions, left_);
    if (IsGoal(left_.data())) return 0;
    // Edges from each stuck car to the nearest cars in each of its lanes: those must move before
    // it can leave that way. A lane closed by a fixed obstacle cannot be used at all.
    const size_t cars = puzzle_->cars.size();
    for (size_t c = 0; c < cars; ++c) edges_[c].clear();
    stuck_.clear();
    for (size_t c = 0; c < puzzle_->cars.size(); ++c) {
        if (left_[c] == kGone) continue;
        stuck_.push_back(static_cast<int>(c));
        const Line& line = lines_[c];
        const uint64_t* lanes = (line.alongX ? clearedRows_ : clearedColumns_).data() + line.laneFrom;
        uint64_t stops = 0;
        for (int j = 0; j < line.lanes; ++j) stops |= lanes[j];
        for (int step : {1, -1}) {
            const bool open = step == line.forward ? openForward_[c] : openBackward_[c];
            if (!open) continue;
            // The nearest axis coordinate where a car is left in one of the lanes (an open side
            // holds no cone), and every car there.
            const uint64_t beyond = stops & (step > 0 ? ~LowBits(left_[c] + line.length) : LowBits(left_[c]));
            if (beyond == 0) continue;
            // Going down the axis the nearest is the highest bit: bits 1 and 3 give 63 - 60 = 3.
            const int a = step > 0 ? std::countr_zero(beyond) : 63 - std::countl_zero(beyond);
            for (int j = 0; j < line.lanes; ++j) {
                // The cleared words must be asked before the grid, which still shows the cars that
                // TakeOutLeavers removed.
                if (((lanes[j] >> a) & 1) == 0) continue;
                const int16_t what = grid_[static_cast<size_t>(line.At(a) + j * line.across)];
                if (what < 0) continue;
                // A wide car seen in neighbouring lanes is added once. A repeat from the other
                // side may remain and does not alter the count.
                if (edges_[c].empty() || edges_[c].back() != what) edges_[c].push_back(what);
            }
        }
    }
    // Sized by all cars, not just the stuck ones, because nodes are car indices.
    return SinkCounter<SinkScratch>(edges_, cars, sinks_).Count(stuck_);
}

// Moves needed at least from this state; kNever marks a state that cannot be won. Without a goal
// car, each remaining car needs one move to leave, and the slides come on top as they are separate
// moves: 3 cars with one blocking group give 4.
int SolverBoard::LowerBound(const uint8_t* positions) {
    if (puzzle_->goalCar >= 0) return MovesToLeave(positions, puzzle_->goalCar);
    int remaining = 0;
    for (size_t c = 0; c < puzzle_->cars.size(); ++c) {
        if (positions[c] == kGone) continue;
        if (!CanEverLeave(static_cast<int>(c))) return kNever;
        ++remaining;
    }
    if (remaining == 0) return 0;
    return remaining + SlidesNeeded(positions);
}
