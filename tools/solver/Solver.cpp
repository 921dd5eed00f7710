#include "tools/solver/Solver.h"

#include <algorithm>
#include <bit>
#include <cstdint>

#include "engine/core/Log.h"
#include "tools/solver/Difficulty.h"
#include "tools/solver/LaneWatch.h"
#include "tools/solver/SearchNodes.h"
#include "tools/solver/StateKey.h"

const char* StatusName(SolveStatus status) {
    switch (status) {
    case SolveStatus::Solved: return "solved";
    case SolveStatus::Unsolvable: return "unsolvable";
    case SolveStatus::GaveUp: return "gave up";
    case SolveStatus::Invalid: return "invalid";
    }
    return "?";
}

int SolveResult::MoveOfLeaving(int car) const {
    for (size_t i = 0; i < steps.size(); ++i)
        if (steps[i].car == car && steps[i].leaves) return static_cast<int>(i) + 1;
    return 0;
}

bool ReplaySolution(const SolverPuzzle& puzzle, std::vector<SolverStep>& steps) {
    SolverBoard board(puzzle);
    std::vector<uint8_t> positions = board.StartPositions();
    std::vector<SolverMove> moves;
    std::vector<uint8_t> canLeave(puzzle.cars.size());
    for (size_t i = 0; i < steps.size(); ++i) {
        SolverStep& step = steps[i];
        if (step.car < 0 || step.car >= board.CarCount()) return false;
        moves.clear();
        board.LegalMoves(positions.data(), puzzle.movesDone + static_cast<int>(i), moves);
        std::fill(canLeave.begin(), canLeave.end(), 0);
        for (const SolverMove& move : moves)
            if (move.leaves) canLeave[static_cast<size_t>(move.car)] = 1;
        step.branching = static_cast<int>(moves.size());
        step.leavers = static_cast<int>(std::count(canLeave.begin(), canLeave.end(), 1));
        auto played = std::find_if(moves.begin(), moves.end(), [&](const SolverMove& move) {
            return move.car == step.car && board.DirectionOf(move) == step.direction;
        });
        if (played == moves.end()) return false;
        step.cells = played->cells;
        step.leaves = played->leaves;
        SolverBoard::Apply(positions.data(), *played);
    }
    return true;
}

namespace {

constexpr uint16_t kNeverKept = 0xFFFF; // SolverBoard::kNever in a node's 16-bit fields

uint16_t Keep(int moves) { return static_cast<uint16_t>(std::min<int>(moves, kNeverKept)); }
int Kept(uint16_t moves) { return moves == kNeverKept ? SolverBoard::kNever : moves; }

using Node = SearchNode;

// Lowest f first; among equal f the lowest bound, so the search runs deep along exits and
// reaches a goal without first widening every level; last in first out within a bucket. The
// buckets of one f are a row of chain heads, the chains run through one growing list of entries,
// so a push allocates nothing new; each row remembers its lowest bound that may hold an entry.
class OpenList {
public:
    // Bounds up to `bounds` fit a row; a higher one widens the rows.
    OpenList(size_t expected, int bounds) : width_(static_cast<size_t>(bounds) + 1) {
        entries_.reserve(2 * expected);
        heads_.reserve(kFirstRows * width_);
        lowest_.reserve(kFirstRows);
    }

    void Push(int f, int h, uint32_t node) {
        const size_t hi = static_cast<size_t>(h);
        if (hi >= width_) Relayout(width_ * 2 > hi ? width_ * 2 : hi + 1, first_);
        // Rows start at the first f pushed: no f below the start's comes up in the search, but
        // should one, the rows move down.
        if (lowest_.empty()) first_ = static_cast<size_t>(f);
        if (static_cast<size_t>(f) < first_) Relayout(width_, static_cast<size_t>(f));
        const size_t row = static_cast<size_t>(f) - first_;
        if (row >= lowest_.size()) {
            heads_.resize((row + 1) * width_, kEnd);
            lowest_.resize(row + 1, width_);
        }
        uint32_t& head = heads_[row * width_ + hi];
        entries_.push_back(Entry{node, head});
        head = static_cast<uint32_t>(entries_.size() - 1);
        lowest_[row] = std::min(lowest_[row], hi);
        minRow_ = std::min(minRow_, row);
        ++count_;
    }

    bool Pop(uint32_t& node, int& f) {
        while (count_ > 0) {
            uint32_t* row = heads_.data() + minRow_ * width_;
            for (size_t h = lowest_[minRow_]; h < width_; ++h) {
                if (row[h] == kEnd) continue;
                lowest_[minRow_] = h;
                const Entry& entry = entries_[row[h]];
                node = entry.node;
                row[h] = entry.next;
                --count_;
                f = static_cast<int>(first_ + minRow_);
                return true;
            }
            lowest_[minRow_] = width_;
            ++minRow_;
        }
        return false;
    }

private:
    static constexpr uint32_t kEnd = 0xFFFFFFFFu;
    static constexpr size_t kFirstRows = 4; // f rarely grows by more along a search
    struct Entry {
        uint32_t node, next;
    };

    // The same buckets in rows of `width` heads starting at f = `first`.
    void Relayout(size_t width, size_t first) {
        const size_t shift = first_ - first;
        std::vector<uint32_t> heads((lowest_.size() + shift) * width, kEnd);
        std::vector<size_t> lowest(lowest_.size() + shift, width);
        for (size_t row = 0; row < lowest_.size(); ++row) {
            std::copy_n(heads_.begin() + static_cast<std::ptrdiff_t>(row * width_), width_,
                        heads.begin() + static_cast<std::ptrdiff_t>((row + shift) * width));
            lowest[row + shift] = lowest_[row] == width_ ? width : lowest_[row];
        }
        heads_.swap(heads);
        lowest_.swap(lowest);
        minRow_ = lowest_.empty() ? SIZE_MAX : minRow_ + shift;
        width_ = width;
        first_ = first;
    }

    size_t width_;
    size_t first_ = 0;            // the f of the first row
    std::vector<uint32_t> heads_; // width_ per row: the last entry pushed with that bound
    std::vector<size_t> lowest_;  // per row
    std::vector<Entry> entries_;
    size_t minRow_ = SIZE_MAX;
    size_t count_ = 0;
};

class Search {
public:
    Search(const SolverPuzzle& puzzle, const SolverOptions& options)
            : puzzle_(puzzle), options_(options), board_(puzzle), key_(puzzle), cars_(puzzle.cars.size()),
              words_(key_.Words()), expected_(static_cast<size_t>(std::clamp<int64_t>(
                                        options.stateLimit, 1, kStatesPerCar * std::max<int64_t>(4, cars_)))),
              nodes_(words_, WatchCount(puzzle)), open_(expected_, 2 * static_cast<int>(puzzle.cars.size()) + 1) {
        if (puzzle.goalCar >= 0) watches_.emplace_back(board_, puzzle.goalCar);
        if (puzzle.escortLimit != kUnlimitedMoves)
            for (size_t c = 0; c < cars_; ++c)
                if (puzzle.cars[c].ambulance) watches_.emplace_back(board_, static_cast<int>(c));
        firstEscort_ = puzzle.goalCar >= 0 ? 1 : 0;
        parentCounts_.resize(watches_.size());
        childCounts_.resize(watches_.size());
        // A bigger search grows the table from the kept hashes.
        slots_.assign(std::bit_ceil(2 * expected_), 0);
        current_.resize(words_);
        moves_.resize(2 * cars_);
        ordered_.resize(2 * cars_);
    }

    SolveResult Run() {
        SolveResult result;
        result.status = SolveStatus::Unsolvable;
        const std::vector<uint8_t> start = board_.StartPositions();
        const int startPhase = Phase(0);
        key_.Pack(start.data(), startPhase, current_.data());
        const uint8_t* positions = StateKey::Positions(current_.data());
        for (size_t i = 0; i < watches_.size(); ++i) childCounts_[i] = watches_[i].Count(positions);
        Node first{0, 0, 0, 0, Keep(Escort(positions)), 0, 0, true, false, 0, false, 0, 0};
        const int h = board_.LowerBound(positions);
        if (h == SolverBoard::kNever || h > puzzle_.moveLimit || !EscortInTime(first)) return result;
        first.h = static_cast<uint16_t>(h);
        Insert(current_.data(), key_.Hash(start.data(), startPhase), first);
        open_.Push(h, h, 0);

        uint32_t index = 0;
        int f = 0;
        while (open_.Pop(index, f)) {
            if (nodes_[index].closed || f != nodes_[index].g + nodes_[index].h) continue;
            if (!nodes_[index].evaluated) {
                nodes_[index].evaluated = true;
                const int lower = puzzle_.goalCar >= 0 ? Kept(nodes_[index].bound)
                                             : board_.LowerBound(StateKey::Positions(nodes_.Key(index)));
                const int bound = std::max<int>(nodes_[index].h, lower);
                if (bound >= SolverBoard::kNever) {
                    nodes_[index].closed = true;
                    continue;
                }
                if (bound > nodes_[index].h) {
                    nodes_[index].h = static_cast<uint16_t>(bound);
                    if (nodes_[index].g + bound <= puzzle_.moveLimit) open_.Push(nodes_[index].g + bound, bound, index);
                    continue;
                }
            }
            const Node node = nodes_[index];
            nodes_[index].closed = true;
            if (!EscortInTime(node)) continue;
            ++result.expanded;
            if (Expand(index, node, result)) return result;
        }
        result.stored = nodes_.Size();
        return result;
    }

private:
    static constexpr uint32_t kNone = 0xFFFFFFFFu;
    static constexpr size_t kNoSlot = SIZE_MAX;
    // A level stores about this many states per car; a bigger search grows what it holds.
    static constexpr int64_t kStatesPerCar = 16;
    static constexpr uint64_t kTagMask = 0xFFFFFFFF00000000ull;

    // Tries every move from the node; true when the search is over (solved or given up).
    bool Expand(uint32_t index, const Node& node, SolveResult& result) {
        std::copy_n(nodes_.Key(index), words_, current_.begin());
        uint8_t* positions = reinterpret_cast<uint8_t*>(current_.data());
        int remaining = 0;
        for (size_t c = 0; c < cars_; ++c) remaining += positions[c] != SolverBoard::kGone;
        const int count = board_.LegalMoves(positions, puzzle_.movesDone + node.g, moves_.data());
        // Exits last, so that they come off the open list first.
        SolverMove* ordered = ordered_.data();
        int leavers = 0;
        for (int i = 0; i < count; ++i)
            if (!moves_[static_cast<size_t>(i)].leaves) *ordered++ = moves_[static_cast<size_t>(i)];
        for (int i = 0; i < count; ++i) {
            const SolverMove& move = moves_[static_cast<size_t>(i)];
            if (!move.leaves) continue;
            // A car's two ways come one after the other: count it once.
            leavers += ordered == ordered_.data() || ordered[-1].car != move.car || !ordered[-1].leaves;
            *ordered++ = move;
        }
        nodes_[index].branching = static_cast<uint8_t>(count);
        nodes_[index].leavers = static_cast<uint8_t>(leavers);
        std::copy_n(nodes_.Counts(index), watches_.size(), parentCounts_.begin());

        const int g = node.g + 1;
        // Every child is made on the parent's key in current_ and taken back before the next:
        // the phase once for all of them, the moving car per child.
        uint64_t parentHash = nodes_.Hash(index);
        if (key_.HasPhase()) parentHash = key_.SetPhase(current_.data(), parentHash, Phase(node.g), Phase(g));
        for (const SolverMove* move = ordered_.data(); move != ordered_.data() + count; ++move) {
            const uint8_t before = positions[move->car];
            const uint8_t after = move->leaves ? SolverBoard::kGone : static_cast<uint8_t>(move->to);
            const uint64_t hash = key_.Move(current_.data(), parentHash, move->car, before, after);
            const bool stop = Child(index, node, *move, before, hash, remaining, result);
            positions[move->car] = before;
            if (stop) return true;
        }
        return false;
    }

    // One child of an expanded node, standing in current_; true when the search is over.
    bool Child(uint32_t index, const Node& node, const SolverMove& move, uint8_t from, uint64_t hash, int remaining,
               SolveResult& result) {
        const uint8_t* positions = StateKey::Positions(current_.data());
        const int g = node.g + 1;
        const bool goal = move.leaves && (puzzle_.goalCar >= 0 ? move.car == puzzle_.goalCar : remaining == 1);
        Node next{index,
                  static_cast<uint16_t>(g),
                  0,
                  0,
                  0,
                  static_cast<uint8_t>(move.car),
                  static_cast<int8_t>(move.step),
                  false,
                  false,
                  static_cast<uint8_t>(move.cells),
                  move.leaves,
                  0,
                  0};
        if (!goal && AmbulanceStaysPast(positions, g)) return false;
        if (goal) {
            if (g > puzzle_.moveLimit) return false;
            Finish(Insert(current_.data(), hash, next), result);
            return true;
        }
        // Taking out a car that can leave changes nothing the bound looks at but the count, so
        // that child's bound is known. Any other child gets an estimate that is still a bound
        // (one move brings the goal one move nearer at most) and is evaluated only if it comes up.
        if (puzzle_.goalCar < 0 && move.leaves) {
            next.h = static_cast<uint16_t>(node.h - 1);
            next.evaluated = true;
        } else {
            next.h = static_cast<uint16_t>(std::max({1, node.h - 1, puzzle_.goalCar < 0 ? remaining : 0}));
        }
        if (g + next.h > puzzle_.moveLimit) return false;
        size_t slot = kNoSlot;
        if (const uint32_t found = Find(current_.data(), hash, slot); found != kNone) {
            // The bound may drop by more than one along a move, so a state seen before can
            // still be reached quicker; it is then opened again.
            Node& seen = nodes_[found];
            if (seen.g <= g) return false;
            seen.closed = false;
            seen.g = next.g;
            seen.parent = next.parent;
            seen.car = next.car;
            seen.step = next.step;
            seen.cells = next.cells;
            seen.leaves = next.leaves;
            seen.h = std::max(seen.h, next.h);
            open_.Push(g + seen.h, seen.h, found);
            return false;
        }
        if (static_cast<int64_t>(nodes_.Size()) >= options_.stateLimit) {
            result.status = SolveStatus::GaveUp;
            result.stored = nodes_.Size();
            return true;
        }
        // What the watches say of the new state follows from its parent's counts.
        // What the watches say of the new state follows from its parent's counts.
        for (size_t i = 0; i < watches_.size(); ++i)
            childCounts_[i] = watches_[i].AfterMove(parentCounts_[i], positions, move.car, from);
        if (puzzle_.goalCar >= 0) next.bound = Keep(watches_[0].MovesToLeave(positions, childCounts_[0]));
        next.escort = Keep(Escort(positions));
        const uint32_t added = Insert(current_.data(), hash, next, slot);
        open_.Push(g + next.h, next.h, added);
        return false;
    }

    // The goal car, when there is one, and every ambulance with a budget.
    static size_t WatchCount(const SolverPuzzle& puzzle) {
        size_t count = puzzle.goalCar >= 0 ? 1 : 0;
        if (puzzle.escortLimit != kUnlimitedMoves)
            for (const SolverCar& car : puzzle.cars) count += car.ambulance;
        return count;
    }

    // The bollards' clock after g moves from here; 0 when the lot has none.
    int Phase(int g) const { return key_.HasPhase() ? (puzzle_.movesDone + g) % 4 : 0; }

    // The most moves an ambulance on the lot still needs to leave, from childCounts_.
    int Escort(const uint8_t* positions) const {
        int most = 0;
        for (size_t i = firstEscort_; i < watches_.size(); ++i)
            most = std::max(most, watches_[i].MovesToLeave(positions, childCounts_[i]));
        return most;
    }
    // Every ambulance still on the lot can leave before its budget is spent (one on the lot
    // needs a move at least, so 0 says they have all left).
    bool EscortInTime(const Node& node) const {
        return node.escort == 0 || node.g + Kept(node.escort) <= puzzle_.escortLimit;
    }

    // After this many moves the next swipe is refused while an ambulance is still there.
    bool AmbulanceStaysPast(const uint8_t* positions, int movesDone) const {
        if (movesDone < puzzle_.escortLimit) return false;
        for (size_t i = firstEscort_; i < watches_.size(); ++i)
            if (positions[watches_[i].Watched()] != SolverBoard::kGone) return true;
        return false;
    }

    // Open addressing with linear probes; a slot holds the node index + 1 in its low half (0 for
    // empty) and the high half of the node's hash, so that a probe reads no node to pass it.
    // When the key is not there, `empty` is the slot where it would go.
    uint32_t Find(const uint64_t* key, uint64_t hash, size_t& empty) const {
        const size_t mask = slots_.size() - 1;
        for (size_t slot = hash & mask;; slot = (slot + 1) & mask) {
            const uint64_t entry = slots_[slot];
            if (entry == 0) {
                empty = slot;
                return kNone;
            }
            if ((entry & kTagMask) != (hash & kTagMask)) continue;
            const uint32_t node = static_cast<uint32_t>(entry) - 1;
            if (SameKey(key, nodes_.Key(node))) return node;
        }
    }

    bool SameKey(const uint64_t* a, const uint64_t* b) const {
        for (size_t w = 0; w < words_; ++w)
            if (a[w] != b[w]) return false;
        return true;
    }

    // Keeps the node with its key, its hash and the counts in childCounts_, in the empty slot
    // that Find gave for it (kNoSlot: look for one).
    uint32_t Insert(const uint64_t* key, uint64_t hash, const Node& node, size_t slot = kNoSlot) {
        const uint32_t index = nodes_.Add(node, hash, key, childCounts_.data());
        if (slots_.size() < 2 * static_cast<size_t>(nodes_.Size())) {
            slots_.assign(slots_.size() * 2, 0);
            for (uint32_t i = 0; i < index; ++i) Place(nodes_.Hash(i), i, kNoSlot);
            slot = kNoSlot;
        }
        Place(hash, index, slot);
        return index;
    }

    void Place(uint64_t hash, uint32_t index, size_t slot) {
        if (slot == kNoSlot) {
            const size_t mask = slots_.size() - 1;
            slot = hash & mask;
            while (slots_[slot] != 0) slot = (slot + 1) & mask;
        }
        slots_[slot] = (hash & kTagMask) | (uint64_t{index} + 1);
    }

    // The path back from the goal, with what each state on it offered when it was expanded.
    void Finish(uint32_t goal, SolveResult& result) {
        result.steps.reserve(nodes_[goal].g);
        for (uint32_t at = goal; at != 0; at = nodes_[at].parent) {
            const Node& node = nodes_[at];
            const Node& before = nodes_[node.parent];
            SolverStep step;
            step.car = node.car;
            step.direction =
                node.step == puzzle_.cars[node.car].forward ? CarDirection::Forward : CarDirection::Backward;
            step.cells = node.cells;
            step.leaves = node.leaves;
            step.branching = before.branching;
            step.leavers = before.leavers;
            result.steps.push_back(step);
        }
        std::reverse(result.steps.begin(), result.steps.end());
        result.difficulty = DifficultyScore(result.steps);
        result.status = SolveStatus::Solved;
        result.stored = nodes_.Size();
    }

    const SolverPuzzle& puzzle_;
    const SolverOptions& options_;
    SolverBoard board_;
    StateKey key_;
    size_t cars_;
    size_t words_; // of one key
    size_t expected_;
    // The goal car's lanes (when there is one) first, then each ambulance's, and their counts
    // for each node, for the node being expanded and for the child being made.
    std::vector<LaneWatch> watches_;
    size_t firstEscort_ = 0;
    std::vector<LaneWatch::Counts> parentCounts_, childCounts_;
    std::vector<uint64_t> current_;   // the key of the node being expanded, children made on it
    std::vector<SolverMove> moves_;   // its moves as the board lists them
    std::vector<SolverMove> ordered_; // and exits last
    NodeStore nodes_; // the hashes kept, so that growing the table hashes nothing again
    std::vector<uint64_t> slots_;
    OpenList open_;
};

} // namespace

SolveResult Solve(const SolverPuzzle& puzzle, const SolverOptions& options) {
    // A puzzle made by hand rather than by FromLevel may be too big for the key and the lanes'
    // car sets.
    const std::string error = !puzzle.error.empty() ? puzzle.error
                              : puzzle.cars.size() > static_cast<size_t>(SolverPuzzle::kMaxCars)
                                      ? "more than " + std::to_string(SolverPuzzle::kMaxCars) + " cars"
                                      : std::string();
    if (!error.empty()) {
        eng::Log::Error("solver: " + error);
        SolveResult result;
        result.error = error;
        return result;
    }
    return Search(puzzle, options).Run();
}

SolveResult SolveLevel(const Level& level, const SolverOptions& options) {
    return Solve(SolverPuzzle::FromLevel(level), options);
}
