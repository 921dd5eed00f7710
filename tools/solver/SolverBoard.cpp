#include "tools/solver/SolverBoard.h"

#include <algorithm>
#include <bit>

SolverBoard::SolverBoard(const SolverPuzzle& puzzle)
        : puzzle_(puzzle), openForward_(puzzle.cars.size()), openBackward_(puzzle.cars.size()),
          seen_(puzzle.cars.size()) {
    base_.resize(puzzle.cells.size());
    for (size_t i = 0; i < puzzle.cells.size(); ++i) {
        switch (puzzle.cells[i]) {
        case CellKind::Free: base_[i] = kFree; break;
        case CellKind::Blocked: base_[i] = kBlocked; break;
        case CellKind::Bollard: base_[i] = kBollard; break;
        }
    }
    grid_ = base_;
    takenRows_.assign(static_cast<size_t>(puzzle.height), 0);
    bollardRows_ = takenRows_;
    takenColumns_.assign(static_cast<size_t>(puzzle.width), 0);
    bollardColumns_ = takenColumns_;
    for (int y = 0; y < puzzle.height; ++y)
        for (int x = 0; x < puzzle.width; ++x) {
            const int16_t what = base_[static_cast<size_t>(y * puzzle.width + x)];
            if (what == kFree) continue;
            (what == kBlocked ? takenRows_ : bollardRows_)[static_cast<size_t>(y)] |= uint64_t{1} << x;
            (what == kBlocked ? takenColumns_ : bollardColumns_)[static_cast<size_t>(x)] |= uint64_t{1} << y;
        }
    synced_.assign(puzzle.cars.size(), kGone);
    for (size_t i = 0; i < base_.size(); ++i)
        if (base_[i] == kBollard) bollardCells_.push_back(i);
    edges_.resize(puzzle.cars.size());
    for (const SolverCar& car : puzzle.cars) {
        Line line;
        line.origin = car.alongX ? car.laneFrom * puzzle.width : car.laneFrom;
        line.along = car.alongX ? 1 : puzzle.width;
        line.across = car.alongX ? puzzle.width : 1;
        line.lanes = car.laneTo - car.laneFrom + 1;
        line.span = car.alongX ? puzzle.width : puzzle.height;
        lines_.push_back(line);
    }
    // A car never passes a fixed obstacle on its line, so which ends are closed for good is
    // decided by the start.
    for (size_t c = 0; c < puzzle.cars.size(); ++c) {
        const SolverCar& car = puzzle.cars[c];
        const int span = car.alongX ? puzzle.width : puzzle.height;
        auto open = [&](int from, int to) {
            for (int a = from; a < to; ++a)
                for (int lane = car.laneFrom; lane <= car.laneTo; ++lane)
                    if (base_[CellIndex(car, a, lane)] == kBlocked) return false;
            return true;
        };
        const bool high = open(car.start + car.length, span);
        const bool low = open(0, car.start);
        openForward_[c] = car.forward > 0 ? high : low;
        openBackward_[c] = car.forward > 0 ? low : high;
    }
}

std::vector<uint8_t> SolverBoard::StartPositions() const {
    std::vector<uint8_t> positions;
    positions.reserve(puzzle_.cars.size());
    for (const SolverCar& car : puzzle_.cars) positions.push_back(static_cast<uint8_t>(car.start));
    return positions;
}

CarDirection SolverBoard::DirectionOf(const SolverMove& move) const {
    return move.step == puzzle_.cars[static_cast<size_t>(move.car)].forward ? CarDirection::Forward
                                                                            : CarDirection::Backward;
}

size_t SolverBoard::CellIndex(const SolverCar& car, int axis, int lane) const {
    return car.alongX ? static_cast<size_t>(lane * puzzle_.width + axis)
                      : static_cast<size_t>(axis * puzzle_.width + lane);
}

void SolverBoard::Stamp(const SolverCar& car, int from, int16_t what) {
    const Line& line = lines_[static_cast<size_t>(&car - puzzle_.cars.data())];
    for (int a = from; a < from + car.length; ++a)
        for (int j = 0, cell = line.At(a); j < line.lanes; ++j, cell += line.across) {
            grid_[static_cast<size_t>(cell)] = what < 0 ? base_[static_cast<size_t>(cell)] : what;
            const int x = cell % puzzle_.width, y = cell / puzzle_.width;
            const uint64_t rowBit = uint64_t{1} << x, columnBit = uint64_t{1} << y;
            uint64_t& row = takenRows_[static_cast<size_t>(y)];
            uint64_t& column = takenColumns_[static_cast<size_t>(x)];
            row = what < 0 ? row & ~rowBit : row | rowBit;
            column = what < 0 ? column & ~columnBit : column | columnBit;
        }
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

int SolverBoard::FreeRun(uint64_t taken, int front, int step, int span, bool& edge) {
    if (front < 0 || front >= span) {
        edge = true;
        return 0;
    }
    int run = 0;
    if (step > 0) {
        const uint64_t ahead = taken >> front;
        run = ahead ? std::countr_zero(ahead) : 64;
        edge = run >= span - front;
        return edge ? span - front : run;
    }
    const uint64_t ahead = taken << (63 - front);
    run = ahead ? std::countl_zero(ahead) : 64;
    edge = run > front;
    return edge ? front + 1 : run;
}

void SolverBoard::Sync(const uint8_t* positions) {
    const size_t cars = puzzle_.cars.size();
    if (std::equal(positions, positions + cars, synced_.begin())) return;
    // Every car off its old cells first, so that one moving onto cells another just left is fine.
    for (size_t c = 0; c < cars; ++c)
        if (synced_[c] != positions[c] && synced_[c] != kGone) Stamp(puzzle_.cars[c], synced_[c], kFree);
    for (size_t c = 0; c < cars; ++c) {
        if (synced_[c] == positions[c]) continue;
        synced_[c] = positions[c];
        if (positions[c] != kGone) Stamp(puzzle_.cars[c], positions[c], static_cast<int16_t>(c));
    }
}

void SolverBoard::LegalMoves(const uint8_t* positions, int movesDone, std::vector<SolverMove>& out) {
    Sync(positions);
    const bool bollards = !bollardCells_.empty();
    const BollardPhase phase = bollards ? PhaseOfMove(movesDone) : BollardPhase::Up;
    for (size_t c = 0; c < puzzle_.cars.size(); ++c) {
        if (positions[c] == kGone) continue;
        const SolverCar& car = puzzle_.cars[c];
        const int span = lines_[c].span;
        const uint64_t taken = TakenAlong(car);
        const uint64_t bollardCells = bollards ? BollardsAlong(car) : 0;
        for (int step : {car.forward, -car.forward}) {
            const int front = step > 0 ? positions[c] + car.length : positions[c] - 1;
            bool leaves = false;
            int cells = FreeRun(taken, front, step, span, leaves);
            if (bollardCells && phase != BollardPhase::Down) {
                // A bollard that is up stops the car like a cone; one that may be moving makes
                // the swipe uncertain.
                bool clear = false;
                const int toBollard = FreeRun(bollardCells, front, step, span, clear);
                if (!clear && toBollard < cells) {
                    if (phase != BollardPhase::Up) continue;
                    cells = toBollard;
                    leaves = false;
                }
            }
            if (!leaves && cells == 0) continue;
            SolverMove move{static_cast<int>(c), step, cells, leaves, positions[c] + step * cells};
            if (!leaves && bollardCells && phase == BollardPhase::Down &&
                ((bollardCells >> move.to) & ((uint64_t{1} << car.length) - 1)) != 0)
                continue;
            out.push_back(move);
        }
    }
}

void SolverBoard::Apply(uint8_t* positions, const SolverMove& move) {
    positions[move.car] = move.leaves ? kGone : static_cast<uint8_t>(move.to);
}

bool SolverBoard::IsGoal(const uint8_t* positions) const {
    if (puzzle_.goalCar >= 0) return positions[puzzle_.goalCar] == kGone;
    for (size_t c = 0; c < puzzle_.cars.size(); ++c)
        if (positions[c] != kGone) return false;
    return true;
}

int SolverBoard::CarsInLane(const uint8_t* positions, int c, int step) {
    const SolverCar& car = puzzle_.cars[static_cast<size_t>(c)];
    const Line& line = lines_[static_cast<size_t>(c)];
    const int front = step > 0 ? positions[c] + car.length : positions[c] - 1;
    int count = 0;
    std::fill(seen_.begin(), seen_.end(), 0);
    for (int a = front, at = line.At(front); a >= 0 && a < line.span; a += step, at += step * line.along) {
        for (int j = 0, cell = at; j < line.lanes; ++j, cell += line.across) {
            const int16_t what = grid_[static_cast<size_t>(cell)];
            if (what >= 0 && !seen_[static_cast<size_t>(what)]) {
                seen_[static_cast<size_t>(what)] = 1;
                ++count;
            }
        }
    }
    return count;
}

int SolverBoard::MovesToLeave(const uint8_t* positions, int car) {
    if (positions[car] == kGone) return 0;
    Sync(positions);
    const SolverCar& data = puzzle_.cars[static_cast<size_t>(car)];
    int best = kNever;
    if (openForward_[static_cast<size_t>(car)]) best = std::min(best, 1 + CarsInLane(positions, car, data.forward));
    if (openBackward_[static_cast<size_t>(car)]) best = std::min(best, 1 + CarsInLane(positions, car, -data.forward));
    return best;
}

void SolverBoard::TakeOutLeavers(const uint8_t* positions, std::vector<uint8_t>& left) {
    Sync(positions);
    cleared_ = grid_;
    for (size_t cell : bollardCells_) cleared_[cell] = kFree;
    left.assign(positions, positions + puzzle_.cars.size());
    bool changed = true;
    while (changed) {
        changed = false;
        for (size_t c = 0; c < puzzle_.cars.size(); ++c) {
            if (left[c] == kGone) continue;
            const SolverCar& car = puzzle_.cars[c];
            const int span = car.alongX ? puzzle_.width : puzzle_.height;
            auto clear = [&](int from, int to) {
                for (int a = from; a < to; ++a)
                    for (int lane = car.laneFrom; lane <= car.laneTo; ++lane)
                        if (cleared_[CellIndex(car, a, lane)] != kFree) return false;
                return true;
            };
            if (!clear(left[c] + car.length, span) && !clear(0, left[c])) continue;
            for (int a = left[c]; a < left[c] + car.length; ++a)
                for (int lane = car.laneFrom; lane <= car.laneTo; ++lane) cleared_[CellIndex(car, a, lane)] = kFree;
            left[c] = kGone;
            changed = true;
        }
    }
}

bool SolverBoard::ExitsAloneReachGoal(const uint8_t* positions) {
    TakeOutLeavers(positions, left_);
    return IsGoal(left_.data());
}

namespace {

// Strongly connected components of a small graph (Tarjan); counts those with no edge leaving them.
class SinkCounter {
public:
    explicit SinkCounter(const std::vector<std::vector<int>>& edges)
            : edges_(edges), index_(edges.size(), -1), low_(edges.size()), component_(edges.size(), -1),
              onStack_(edges.size()) {}

    int Count(const std::vector<int>& nodes) {
        for (int v : nodes)
            if (index_[static_cast<size_t>(v)] < 0) Visit(v);
        std::vector<bool> leaves(static_cast<size_t>(components_), false);
        for (int v : nodes)
            for (int w : edges_[static_cast<size_t>(v)])
                if (component_[static_cast<size_t>(w)] != component_[static_cast<size_t>(v)])
                    leaves[static_cast<size_t>(component_[static_cast<size_t>(v)])] = true;
        return static_cast<int>(std::count(leaves.begin(), leaves.end(), false));
    }

private:
    void Visit(int v) {
        const size_t vi = static_cast<size_t>(v);
        index_[vi] = low_[vi] = next_++;
        stack_.push_back(v);
        onStack_[vi] = true;
        for (int w : edges_[vi]) {
            const size_t wi = static_cast<size_t>(w);
            if (index_[wi] < 0) {
                Visit(w);
                low_[vi] = std::min(low_[vi], low_[wi]);
            } else if (onStack_[wi]) {
                low_[vi] = std::min(low_[vi], index_[wi]);
            }
        }
        if (low_[vi] != index_[vi]) return;
        int w = -1;
        do {
            w = stack_.back();
            stack_.pop_back();
            onStack_[static_cast<size_t>(w)] = false;
            component_[static_cast<size_t>(w)] = components_;
        } while (w != v);
        ++components_;
    }

    const std::vector<std::vector<int>>& edges_;
    std::vector<int> index_, low_, component_, stack_;
    std::vector<bool> onStack_;
    int next_ = 0, components_ = 0;
};

} // namespace

int SolverBoard::SlidesNeeded(const uint8_t* positions) {
    TakeOutLeavers(positions, left_);
    if (IsGoal(left_.data())) return 0;
    // Edges from each stuck car to the nearest cars in each of its lanes: those must move before
    // it can leave that way. A lane closed by a fixed obstacle cannot be used at all.
    for (std::vector<int>& out : edges_) out.clear();
    stuck_.clear();
    for (size_t c = 0; c < puzzle_.cars.size(); ++c) {
        if (left_[c] == kGone) continue;
        stuck_.push_back(static_cast<int>(c));
        const SolverCar& car = puzzle_.cars[c];
        const int span = car.alongX ? puzzle_.width : puzzle_.height;
        for (int step : {1, -1}) {
            const bool open = step == car.forward ? openForward_[c] : openBackward_[c];
            if (!open) continue;
            bool met = false;
            for (int a = step > 0 ? left_[c] + car.length : left_[c] - 1; !met && a >= 0 && a < span; a += step)
                for (int lane = car.laneFrom; lane <= car.laneTo; ++lane) {
                    const int16_t what = cleared_[CellIndex(car, a, lane)];
                    if (what < 0) continue;
                    met = true;
                    if (edges_[c].empty() || edges_[c].back() != what) edges_[c].push_back(what);
                }
        }
    }
    return SinkCounter(edges_).Count(stuck_);
}

int SolverBoard::LowerBound(const uint8_t* positions) {
    if (puzzle_.goalCar >= 0) return MovesToLeave(positions, puzzle_.goalCar);
    int remaining = 0;
    for (size_t c = 0; c < puzzle_.cars.size(); ++c) {
        if (positions[c] == kGone) continue;
        if (!CanEverLeave(static_cast<int>(c))) return kNever;
        ++remaining;
    }
    if (remaining == 0) return 0;
    return remaining + SlidesNeeded(positions);
}
