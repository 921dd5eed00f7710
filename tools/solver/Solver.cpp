#include "tools/solver/Solver.h"

#include <algorithm>
#include <bit>
#include <cstdint>

#include "engine/core/Log.h"
#include "tools/solver/Difficulty.h"
#include "tools/solver/LaneWatch.h"
#include "tools/solver/SearchNodes.h"
#include "tools/solver/StateKey.h"
#include "tools/solver/StateTable.h"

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
constexpr uint16_t kUncounted = 0xFFFE; // a node's escort until Count: no count comes near it

uint16_t Keep(int moves) { return static_cast<uint16_t>(std::min<int>(moves, kNeverKept)); }
int Kept(uint16_t moves) { return moves == kNeverKept ? SolverBoard::kNever : moves; }

using Node = SearchNode;

// Lowest f first; among equal f the lowest bound, so the search runs deep along exits and
// reaches a goal without first widening every level; last in first out within a bucket. The
// buckets of one f are a row of chain heads, the chains run through one growing list of entries,
// so a push allocates nothing new; each row remembers its lowest bound that may hold an entry.
class OpenList {
public:
    // Empties the list; bounds up to `bounds` fit a row, a higher one widens the rows. The
    // storage of the search before is kept.
    void Reset(size_t expected, int bounds) {
        width_ = static_cast<size_t>(bounds) + 1;
        first_ = 0;
        heads_.clear();
        lowest_.clear();
        used_ = 0;
        minRow_ = SIZE_MAX;
        count_ = 0;
        if (entries_.size() < 2 * expected) entries_.resize(2 * expected);
        heads_.reserve(kFirstRows * width_);
        lowest_.reserve(kFirstRows);
    }
    // Gives back the entries' storage when a search made more than `keep`.
    void Release(size_t keep) {
        if (entries_.size() > keep) std::vector<Entry>().swap(entries_);
    }

    void Push(int f, int h, uint32_t node) {
        const size_t hi = static_cast<size_t>(h), fi = static_cast<size_t>(f);
        // An f below first_ wraps round to a row past the last as well.
        if (hi >= width_ || fi - first_ >= lowest_.size()) [[unlikely]]
            Make(fi, hi);
        const size_t row = fi - first_;
        uint32_t& head = heads_[row * width_ + hi];
        if (used_ == entries_.size()) [[unlikely]]
            MoreEntries();
        entries_[used_] = Entry{node, head};
        head = static_cast<uint32_t>(used_++);
        if (hi < lowest_[row]) lowest_[row] = hi;
        if (row < minRow_) minRow_ = row;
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

    // Room for a bound of `h` and a row for `f`. Rows start at the first f pushed: no f below
    // the start's comes up in the search, but should one, the rows move down.
    [[gnu::noinline]] void Make(size_t f, size_t h) {
        if (h >= width_) Relayout(width_ * 2 > h ? width_ * 2 : h + 1, first_);
        if (lowest_.empty()) first_ = f;
        if (f < first_) Relayout(width_, f);
        const size_t row = f - first_;
        if (row >= lowest_.size()) {
            heads_.resize((row + 1) * width_, kEnd);
            lowest_.resize(row + 1, width_);
        }
    }

    [[gnu::noinline]] void MoreEntries() { entries_.resize(2 * entries_.size() + 1); }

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

    size_t width_ = 1;
    size_t first_ = 0;            // the f of the first row
    std::vector<uint32_t> heads_; // width_ per row: the last entry pushed with that bound
    std::vector<size_t> lowest_;  // per row
    std::vector<Entry> entries_; // the first used_ in use
    size_t used_ = 0;
    size_t minRow_ = SIZE_MAX;
    size_t count_ = 0;
};

// One search at a time; its storage is kept from one solve to the next (within the limits of
// Forget), so that a solve of a small level, which ends after a few states, allocates nothing.
class Search {
public:
    SolveResult Run(const SolverPuzzle& puzzle, const SolverOptions& options) {
        Load(puzzle, options);
        SolveResult result = Explore();
        Forget();
        return result;
    }

private:
    static constexpr uint32_t kNone = StateTable::kNone;
    static constexpr size_t kNoSlot = SIZE_MAX;
    // A level stores about this many states per car; a bigger search grows what it holds.
    static constexpr int64_t kStatesPerCar = 16;
    // What a search keeps for the next: 32 blocks of nodes (16,384 states, more than any shipped
    // level stores), a table of 65,536 slots and as many open entries; a bigger search gives the
    // rest back.
    static constexpr size_t kKeptBlocks = 32;
    static constexpr size_t kKeptSlots = size_t{1} << 16;
    static constexpr size_t kKeptEntries = size_t{1} << 16;

    void Load(const SolverPuzzle& puzzle, const SolverOptions& options) {
        puzzle_ = &puzzle;
        options_ = &options;
        board_.Load(puzzle);
        cars_ = puzzle.cars.size();
        key_ = StateKey(cars_, board_.HasBollards());
        words_ = key_.Words();
        expected_ = static_cast<size_t>(
                std::clamp<int64_t>(options.stateLimit, 1, kStatesPerCar * std::max<int64_t>(4, static_cast<int64_t>(cars_))));
        watchCount_ = 0;
        if (puzzle.goalCar >= 0) Watch(puzzle.goalCar);
        firstEscort_ = watchCount_;
        if (puzzle.escortLimit != kUnlimitedMoves)
            for (size_t c = 0; c < cars_; ++c)
                if (puzzle.cars[c].ambulance) Watch(static_cast<int>(c));
        counts_.resize(watchCount_);
        nodes_.Clear(words_, watchCount_);
        open_.Reset(expected_, 2 * static_cast<int>(cars_) + 1);
        // A bigger search grows the table from the kept hashes.
        table_.Start(std::bit_ceil(2 * expected_));
        current_.resize(words_);
        moves_.resize(2 * cars_);
        ordered_.resize(2 * cars_);
    }

    void Watch(int car) {
        if (watchCount_ == watches_.size()) watches_.emplace_back();
        watches_[watchCount_++].Load(board_, car);
    }

    // Gives back what a big search grew beyond what is kept.
    void Forget() {
        table_.Release(kKeptSlots);
        nodes_.Release(kKeptBlocks);
        open_.Release(kKeptEntries);
    }

    SolveResult Explore() {
        SolveResult result;
        result.status = SolveStatus::Unsolvable;
        board_.StartPositions(start_);
        const std::vector<uint8_t>& start = start_;
        const int startPhase = Phase(0);
        key_.Pack(start.data(), startPhase, current_.data());
        const uint8_t* positions = StateKey::Positions(current_.data());
        for (size_t i = 0; i < watchCount_; ++i) counts_[i] = watches_[i].Count(positions);
        Node first{0, 0, 0, 0, Keep(Escort(positions, counts_.data())), 0, 0, true, false, 0, false, 0, 0};
        const int h = board_.LowerBound(positions);
        if (h == SolverBoard::kNever || h > puzzle_->moveLimit || !EscortInTime(first)) return result;
        first.h = static_cast<uint16_t>(h);
        std::copy_n(counts_.begin(), watchCount_, nodes_.Counts(Insert(current_.data(), key_.Hash(start.data(), startPhase), first)));
        open_.Push(h, h, 0);

        uint32_t index = 0;
        int f = 0;
        while (open_.Pop(index, f)) {
            if (nodes_[index].closed || f != nodes_[index].g + nodes_[index].h) continue;
            if (nodes_[index].escort == kUncounted) Count(index);
            if (!nodes_[index].evaluated) {
                nodes_[index].evaluated = true;
                const int lower = puzzle_->goalCar >= 0 ? Kept(nodes_[index].bound)
                                             : board_.LowerBound(StateKey::Positions(nodes_.Key(index)));
                const int bound = std::max<int>(nodes_[index].h, lower);
                if (bound >= SolverBoard::kNever) {
                    nodes_[index].closed = true;
                    continue;
                }
                if (bound > nodes_[index].h) {
                    nodes_[index].h = static_cast<uint16_t>(bound);
                    if (nodes_[index].g + bound <= puzzle_->moveLimit) open_.Push(nodes_[index].g + bound, bound, index);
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

    // Tries every move from the node; true when the search is over (solved or given up).
    bool Expand(uint32_t index, const Node& node, SolveResult& result) {
        std::copy_n(nodes_.Key(index), words_, current_.begin());
        uint8_t* positions = reinterpret_cast<uint8_t*>(current_.data());
        const int remaining = Standing(current_.data());
        const int count = board_.LegalMoves(positions, puzzle_->movesDone + node.g, moves_.data());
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

        const int g = node.g + 1;
        // Every child is made on the parent's key in current_ and taken back before the next:
        // the phase once for all of them, the moving car per child.
        uint64_t parentHash = nodes_.Hash(index);
        if (key_.HasPhase()) parentHash = key_.SetPhase(current_.data(), parentHash, Phase(node.g), Phase(g));
        for (const SolverMove* move = ordered_.data(); move != ordered_.data() + count; ++move) {
            const uint8_t before = positions[move->car];
            const uint8_t after = move->leaves ? SolverBoard::kGone : static_cast<uint8_t>(move->to);
            const uint64_t hash = key_.Move(current_.data(), parentHash, move->car, before, after);
            const bool stop = Child(index, node, *move, hash, remaining, result);
            positions[move->car] = before;
            if (stop) return true;
        }
        return false;
    }

    // One child of an expanded node, standing in current_; true when the search is over.
    bool Child(uint32_t index, const Node& node, const SolverMove& move, uint64_t hash, int remaining,
               SolveResult& result) {
        const uint8_t* positions = StateKey::Positions(current_.data());
        const int g = node.g + 1;
        const bool goal = move.leaves && (puzzle_->goalCar >= 0 ? move.car == puzzle_->goalCar : remaining == 1);
        if (goal) {
            if (g > puzzle_->moveLimit) return false;
            Finish(Insert(current_.data(), hash, Made(index, g, 0, false, move)), result);
            return true;
        }
        if (AmbulanceStaysPast(positions, g)) return false;
        // Taking out a car that can leave changes nothing the bound looks at but the count, so
        // that child's bound is known. Any other child gets an estimate that is still a bound
        // (one move brings the goal one move nearer at most) and is evaluated only if it comes up.
        const bool known = puzzle_->goalCar < 0 && move.leaves;
        const int h = known ? node.h - 1 : std::max({1, node.h - 1, puzzle_->goalCar < 0 ? remaining : 0});
        if (g + h > puzzle_->moveLimit) return false;
        size_t slot = kNoSlot;
        if (const uint32_t found = Find(current_.data(), hash, slot); found != kNone) {
            // The bound may drop by more than one along a move, so a state seen before can
            // still be reached quicker; it is then opened again.
            Node& seen = nodes_[found];
            if (seen.g <= g) return false;
            seen.closed = false;
            seen.g = static_cast<uint16_t>(g);
            seen.parent = index;
            seen.car = static_cast<uint8_t>(move.car);
            seen.step = static_cast<int8_t>(move.step);
            seen.cells = static_cast<uint8_t>(move.cells);
            seen.leaves = move.leaves;
            seen.h = std::max<uint16_t>(seen.h, static_cast<uint16_t>(h));
            open_.Push(g + seen.h, seen.h, found);
            return false;
        }
        if (static_cast<int64_t>(nodes_.Size()) >= options_->stateLimit) {
            result.status = SolveStatus::GaveUp;
            result.stored = nodes_.Size();
            return true;
        }
        // What the watches say of the new state is worked out if it comes off the open list.
        Node next = Made(index, g, h, known, move);
        if (watchCount_ > 0) next.escort = kUncounted;
        const uint32_t added = Insert(current_.data(), hash, next, slot);
        open_.Push(g + h, h, added);
        return false;
    }

    // A node reached by `move` from `parent`, at g with the estimate h (known: the bound itself).
    static Node Made(uint32_t parent, int g, int h, bool known, const SolverMove& move) {
        return Node{parent,
                    static_cast<uint16_t>(g),
                    static_cast<uint16_t>(h),
                    0,
                    0,
                    static_cast<uint8_t>(move.car),
                    static_cast<int8_t>(move.step),
                    known,
                    false,
                    static_cast<uint8_t>(move.cells),
                    move.leaves,
                    0,
                    0};
    }

    // Cars still on the lot in a key: bytes other than kGone among the positions (the phase
    // and the padding are never kGone), counted eight at a time.
    int Standing(const uint64_t* key) const {
        constexpr uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Full, kHigh = 0x8080808080808080ull, kOnes = 0x0101010101010101ull;
        int gone = 0;
        for (size_t w = 0; w < words_; ++w) {
            const uint64_t flipped = ~key[w]; // a byte of a car that left is now zero
            const uint64_t zero = ~(((flipped & kLow7) + kLow7) | flipped) & kHigh;
            gone += static_cast<int>(((zero >> 7) * kOnes) >> 56);
        }
        return static_cast<int>(cars_) - gone;
    }

    // The bollards' clock after g moves from here; 0 when the lot has none.
    int Phase(int g) const { return key_.HasPhase() ? (puzzle_->movesDone + g) % 4 : 0; }

    // The most moves an ambulance on the lot still needs to leave, from the watches' counts.
    int Escort(const uint8_t* positions, const LaneWatch::Counts* counts) const {
        int most = 0;
        for (size_t i = firstEscort_; i < watchCount_; ++i)
            most = std::max(most, watches_[i].MovesToLeave(positions, counts[i]));
        return most;
    }

    // The watches' counts of a node that came off the open list, and what follows from them:
    // the goal car's bound and the ambulances' moves. They follow from its parent's counts, which
    // were worked out when the parent was, as it was expanded.
    void Count(uint32_t index) {
        Node& node = nodes_[index];
        const uint8_t* positions = StateKey::Positions(nodes_.Key(index));
        const uint8_t* parent = StateKey::Positions(nodes_.Key(node.parent));
        const LaneWatch::Counts* parentCounts = nodes_.Counts(node.parent);
        LaneWatch::Counts* counts = nodes_.Counts(index);
        for (size_t i = 0; i < watchCount_; ++i) {
            // A watched car that moved has its counts read off the board.
            if (watches_[i].Watched() == node.car) board_.Show(positions);
            counts[i] = watches_[i].AfterMove(parentCounts[i], watches_[i].SidesAt(parent), positions, node.car,
                                              parent[node.car]);
        }
        if (puzzle_->goalCar >= 0) node.bound = Keep(watches_[0].MovesToLeave(positions, counts[0]));
        node.escort = Keep(Escort(positions, counts));
    }
    // Every ambulance still on the lot can leave before its budget is spent (one on the lot
    // needs a move at least, so 0 says they have all left).
    bool EscortInTime(const Node& node) const {
        return node.escort == 0 || node.g + Kept(node.escort) <= puzzle_->escortLimit;
    }

    // After this many moves the next swipe is refused while an ambulance is still there.
    bool AmbulanceStaysPast(const uint8_t* positions, int movesDone) const {
        if (movesDone < puzzle_->escortLimit) return false;
        for (size_t i = firstEscort_; i < watchCount_; ++i)
            if (positions[watches_[i].Watched()] != SolverBoard::kGone) return true;
        return false;
    }

    // The node of this key, or kNone and in `empty` the slot where it would go.
    uint32_t Find(const uint64_t* key, uint64_t hash, size_t& empty) const {
        return table_.Find(hash, [&](uint32_t node) { return SameKey(key, nodes_.Key(node)); }, empty);
    }

    bool SameKey(const uint64_t* a, const uint64_t* b) const {
        for (size_t w = 0, words = words_; w < words; ++w)
            if (a[w] != b[w]) return false;
        return true;
    }

    // Keeps the node with its key and its hash, in the empty slot that Find gave for it
    // (kNoSlot: look for one).
    uint32_t Insert(const uint64_t* key, uint64_t hash, const Node& node, size_t slot = kNoSlot) {
        const uint32_t index = nodes_.Add(node, hash, key);
        if (table_.Full(nodes_.Size())) [[unlikely]] {
            GrowTable(index);
            slot = kNoSlot;
        }
        if (slot == kNoSlot)
            table_.Place(hash, index);
        else
            table_.Place(hash, index, slot);
        return index;
    }

    // Twice the slots for the nodes before `added`.
    [[gnu::noinline]] void GrowTable(uint32_t added) {
        table_.Grow(added, [&](uint32_t i) { return nodes_.Hash(i); });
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
                node.step == puzzle_->cars[node.car].forward ? CarDirection::Forward : CarDirection::Backward;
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

    const SolverPuzzle* puzzle_ = nullptr;
    const SolverOptions* options_ = nullptr;
    SolverBoard board_;
    StateKey key_;
    size_t cars_ = 0;
    size_t words_ = 0; // of one key
    size_t expected_ = 0;
    // The goal car's lanes (when there is one) first, then each ambulance's, and their counts
    // for each node, for the node being expanded and for the child being made. The watches past
    // watchCount_ are kept from an earlier search for their storage.
    std::vector<LaneWatch> watches_;
    size_t watchCount_ = 0;
    size_t firstEscort_ = 0;
    std::vector<LaneWatch::Counts> counts_; // the start's
    std::vector<uint8_t> start_;      // the start positions
    std::vector<uint64_t> current_;   // the key of the node being expanded, children made on it
    std::vector<SolverMove> moves_;   // its moves as the board lists them
    std::vector<SolverMove> ordered_; // and exits last
    NodeStore nodes_;
    StateTable table_;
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
    // Each thread keeps its own search, and with it the storage of its last solve.
    thread_local Search search;
    return search.Run(puzzle, options);
}

SolveResult SolveLevel(const Level& level, const SolverOptions& options) {
    return Solve(SolverPuzzle::FromLevel(level), options);
}
