#include "tools/solver/Solver.h"

#include <algorithm>
#include <bit>


#include "engine/core/Log.h"
#include "tools/solver/Difficulty.h"
#include "tools/solver/PackedState.h"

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

struct Node {
    uint32_t parent = 0;
    uint16_t g = 0;
    uint16_t h = 0;  // the lower bound once evaluated, until then a smaller estimate
    uint8_t car = 0; // the move that led here
    int8_t step = 0;
    bool evaluated = false;
    bool closed = false;
    uint8_t cells = 0;     // of the move that led here
    bool leaves = false;
    uint8_t branching = 0; // once expanded: the moves from here, and the cars that could leave
    uint8_t leavers = 0;
};

// Lowest f first; among equal f the lowest bound, so the search runs deep along exits and
// reaches a goal without first widening every level; last in first out within a bucket.
class OpenList {
public:
    void Push(int f, int h, uint32_t node) {
        const size_t fi = static_cast<size_t>(f), hi = static_cast<size_t>(h);
        if (fi >= buckets_.size()) buckets_.resize(fi + 1);
        std::vector<std::vector<uint32_t>>& row = buckets_[fi];
        if (hi >= row.size()) row.resize(hi + 1);
        row[hi].push_back(node);
        ++count_;
        minF_ = std::min(minF_, fi);
    }

    bool Pop(uint32_t& node, int& f) {
        while (count_ > 0) {
            std::vector<std::vector<uint32_t>>& row = buckets_[minF_];
            for (std::vector<uint32_t>& bucket : row) {
                if (bucket.empty()) continue;
                node = bucket.back();
                bucket.pop_back();
                --count_;
                f = static_cast<int>(minF_);
                return true;
            }
            ++minF_;
        }
        return false;
    }

private:
    std::vector<std::vector<std::vector<uint32_t>>> buckets_;
    size_t minF_ = 0;
    size_t count_ = 0;
};

class Search {
public:
    Search(const SolverPuzzle& puzzle, const SolverOptions& options)
            : puzzle_(puzzle), options_(options), board_(puzzle), packed_(puzzle), cars_(puzzle.cars.size()),
              words_(packed_.Words()) {
        for (size_t c = 0; c < cars_; ++c)
            if (puzzle.cars[c].ambulance && puzzle.escortLimit != kUnlimitedMoves)
                ambulances_.push_back(static_cast<int>(c));
        // Most levels stay well inside this; a bigger search doubles it, from the kept hashes.
        const size_t expected = static_cast<size_t>(std::clamp<int64_t>(options.stateLimit, 1, kExpectedStates));
        slots_.assign(std::bit_ceil(2 * expected), 0);
        nodes_.reserve(expected);
        hashes_.reserve(expected);
        keys_.reserve(expected * words_);
    }

    SolveResult Run() {
        SolveResult result;
        result.status = SolveStatus::Unsolvable;
        std::vector<uint8_t> current = board_.StartPositions();
        const int startPhase = Phase(0);
        const int h = board_.LowerBound(current.data());
        if (h == SolverBoard::kNever || h > puzzle_.moveLimit || !AmbulancesInTime(current.data(), 0)) return result;
        std::vector<uint64_t> child(words_);
        packed_.Pack(current.data(), startPhase, child.data());
        Insert(child.data(), packed_.Hash(current.data(), startPhase), Node{0, 0, static_cast<uint16_t>(h), 0, 0, true, false});
        open_.Push(h, h, 0);

        std::vector<SolverMove> moves;
        uint32_t index = 0;
        int f = 0;
        while (open_.Pop(index, f)) {
            if (nodes_[index].closed || f != nodes_[index].g + nodes_[index].h) continue;
            packed_.Unpack(Key(index), current.data());
            if (!nodes_[index].evaluated) {
                nodes_[index].evaluated = true;
                const int bound = std::max<int>(nodes_[index].h, board_.LowerBound(current.data()));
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
            if (!AmbulancesInTime(current.data(), node.g)) continue;
            ++result.expanded;

            int remaining = 0;
            for (size_t c = 0; c < cars_; ++c) remaining += current[c] != SolverBoard::kGone;
            moves.clear();
            board_.LegalMoves(current.data(), puzzle_.movesDone + node.g, moves);
            nodes_[index].branching = static_cast<uint8_t>(moves.size());
            nodes_[index].leavers = CountLeavers(moves);
            // Exits last, so that they come off the open list first.
            ordered_.clear();
            for (const SolverMove& move : moves)
                if (!move.leaves) ordered_.push_back(move);
            for (const SolverMove& move : moves)
                if (move.leaves) ordered_.push_back(move);
            const int g = node.g + 1;
            const uint64_t parentHash = hashes_[index];
            const uint64_t* parentKey = Key(index);
            for (const SolverMove& move : ordered_) {
                // Made on the parent's positions and its key, and taken back before the next move.
                const uint8_t before = current[static_cast<size_t>(move.car)];
                SolverBoard::Apply(current.data(), move);
                const uint8_t after = current[static_cast<size_t>(move.car)];
                const bool goal = move.leaves && (puzzle_.goalCar >= 0 ? move.car == puzzle_.goalCar : remaining == 1);
                const bool ambulanceStays = AmbulanceStaysPast(current.data(), g);
                current[static_cast<size_t>(move.car)] = before;

                Node next{index,
                          static_cast<uint16_t>(g),
                          0,
                          static_cast<uint8_t>(move.car),
                          static_cast<int8_t>(move.step),
                          false,
                          false,
                          static_cast<uint8_t>(move.cells),
                          move.leaves};
                if (!goal && ambulanceStays) continue;
                std::copy(parentKey, parentKey + words_, child.begin());
                uint64_t hash = packed_.Move(child.data(), parentHash, move.car, before, after);
                if (packed_.HasPhase()) hash = packed_.SetPhase(child.data(), hash, Phase(node.g), Phase(g));
                if (goal) {
                    if (g > puzzle_.moveLimit) continue;
                    Finish(Insert(child.data(), hash, next), result);
                    return result;
                }
                // Taking out a car that can leave changes nothing the bound looks at but the
                // count, so that child's bound is known. Any other child gets an estimate that is
                // still a bound (one move brings the goal one move nearer at most) and is
                // evaluated only if it comes up.
                if (puzzle_.goalCar < 0 && move.leaves) {
                    next.h = static_cast<uint16_t>(node.h - 1);
                    next.evaluated = true;
                } else {
                    next.h = static_cast<uint16_t>(std::max({1, node.h - 1, puzzle_.goalCar < 0 ? remaining : 0}));
                }
                if (g + next.h > puzzle_.moveLimit) continue;
                if (const uint32_t found = Find(child.data(), hash); found != kNone) {
                    // The bound may drop by more than one along a move, so a state seen before
                    // can still be reached quicker; it is then opened again.
                    Node& seen = nodes_[found];
                    if (seen.g <= g) continue;
                    seen.closed = false;
                    seen.g = next.g;
                    seen.parent = next.parent;
                    seen.car = next.car;
                    seen.step = next.step;
                    seen.cells = next.cells;
                    seen.leaves = next.leaves;
                    seen.h = std::max(seen.h, next.h);
                    open_.Push(g + seen.h, seen.h, found);
                    continue;
                }
                if (static_cast<int64_t>(nodes_.size()) >= options_.stateLimit) {
                    result.status = SolveStatus::GaveUp;
                    result.stored = static_cast<int64_t>(nodes_.size());
                    return result;
                }
                const uint32_t added = Insert(child.data(), hash, next);
                parentKey = Key(index); // the keys may have moved
                open_.Push(g + next.h, next.h, added);
            }
        }
        result.stored = static_cast<int64_t>(nodes_.size());
        return result;
    }

private:
    static constexpr uint32_t kNone = 0xFFFFFFFFu;
    static constexpr int64_t kExpectedStates = 1 << 11;

    // The bollards' clock after g moves from here; 0 when the lot has none.
    int Phase(int g) const { return packed_.HasPhase() ? (puzzle_.movesDone + g) % 4 : 0; }

    // Every ambulance still on the lot can leave before its budget is spent.
    bool AmbulancesInTime(const uint8_t* positions, int movesDone) {
        for (int car : ambulances_)
            if (positions[car] != SolverBoard::kGone &&
                movesDone + board_.MovesToLeave(positions, car) > puzzle_.escortLimit)
                return false;
        return true;
    }

    // After this many moves the next swipe is refused while an ambulance is still there.
    bool AmbulanceStaysPast(const uint8_t* positions, int movesDone) const {
        if (movesDone < puzzle_.escortLimit) return false;
        for (int car : ambulances_)
            if (positions[car] != SolverBoard::kGone) return true;
        return false;
    }

    const uint64_t* Key(uint32_t node) const { return keys_.data() + static_cast<size_t>(node) * words_; }

    uint32_t Find(const uint64_t* key, uint64_t hash) const {
        const size_t mask = slots_.size() - 1;
        for (size_t slot = hash & mask;; slot = (slot + 1) & mask) {
            const uint32_t entry = slots_[slot];
            if (entry == 0) return kNone;
            if (hashes_[entry - 1] == hash && std::equal(key, key + words_, Key(entry - 1))) return entry - 1;
        }
    }

    uint32_t Insert(const uint64_t* key, uint64_t hash, const Node& node) {
        const uint32_t index = static_cast<uint32_t>(nodes_.size());
        nodes_.push_back(node);
        hashes_.push_back(hash);
        keys_.insert(keys_.end(), key, key + words_);
        if (slots_.size() < 2 * nodes_.size()) {
            slots_.assign(slots_.size() * 2, 0);
            for (uint32_t i = 0; i < index; ++i) Place(hashes_[i], i);
        }
        Place(hash, index);
        return index;
    }

    void Place(uint64_t hash, uint32_t index) {
        const size_t mask = slots_.size() - 1;
        size_t slot = hash & mask;
        while (slots_[slot] != 0) slot = (slot + 1) & mask;
        slots_[slot] = index + 1;
    }

    uint8_t CountLeavers(const std::vector<SolverMove>& moves) {
        canLeave_.assign(cars_, 0);
        int count = 0;
        for (const SolverMove& move : moves)
            if (move.leaves && !canLeave_[static_cast<size_t>(move.car)]) {
                canLeave_[static_cast<size_t>(move.car)] = 1;
                ++count;
            }
        return static_cast<uint8_t>(count);
    }

    // The path back from the goal, with what each state on it offered when it was expanded.
    void Finish(uint32_t goal, SolveResult& result) {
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
        result.stored = static_cast<int64_t>(nodes_.size());
    }

    const SolverPuzzle& puzzle_;
    const SolverOptions& options_;
    SolverBoard board_;
    PackedState packed_;
    size_t cars_;
    size_t words_; // of one packed key
    std::vector<int> ambulances_;
    std::vector<SolverMove> ordered_; // the moves of the node being expanded, exits last
    std::vector<uint8_t> canLeave_;
    std::vector<Node> nodes_;
    std::vector<uint64_t> hashes_; // per node, so that growing the table hashes nothing again
    std::vector<uint64_t> keys_;   // words_ per node
    std::vector<uint32_t> slots_;  // open addressing: node index + 1, 0 for empty
    OpenList open_;
};

} // namespace

SolveResult Solve(const SolverPuzzle& puzzle, const SolverOptions& options) {
    if (!puzzle.error.empty()) {
        eng::Log::Error("solver: " + puzzle.error);
        SolveResult result;
        result.error = puzzle.error;
        return result;
    }
    return Search(puzzle, options).Run();
}

SolveResult SolveLevel(const Level& level, const SolverOptions& options) {
    return Solve(SolverPuzzle::FromLevel(level), options);
}
