/*
 * Finds the fewest moves that reach the goal, where a move slides one car as far as it will go in
 * one direction. The masks of each car's lanes and footprints are computed once, and the occupancy
 * of a state is then put together from them. A state is a run of one byte per car in a flat array
 * that only grows at its end, so the array is also the queue, and a state's index there must match
 * its index in `depth`. BfsTakes has to accept a puzzle first, since a board has room for 256
 * cells.
 */
#include "bench/reference/BitboardBfs.h"

#include <array>
#include <cstring>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace {

using Board = std::array<uint64_t, 4>;

// Cell 70 lands in word 1 (70 >> 6) at bit 6 (70 & 63).
void Set(Board& board, int cell) { board[static_cast<size_t>(cell >> 6)] |= uint64_t{1} << (cell & 63); }
bool Meets(const Board& a, const Board& b) {
    return ((a[0] & b[0]) | (a[1] & b[1]) | (a[2] & b[2]) | (a[3] & b[3])) != 0;
}
void Or(Board& into, const Board& b) {
    for (size_t i = 0; i < 4; ++i) into[i] |= b[i];
}

// Stands in for a position once the car has left the lot; such a car has no footprint and no more
// moves.
constexpr uint8_t kGone = 0xFF;

// Per car: the cells of its lanes at each axis coordinate, and its footprint at each position.
struct CarBoards {
    std::vector<Board> slice;
    std::vector<Board> body;
};

} // namespace

bool BfsTakes(const SolverPuzzle& puzzle) {
    return puzzle.error.empty() && puzzle.width * puzzle.height <= 256 && !puzzle.HasBollards() &&
           puzzle.escortLimit == kUnlimitedMoves;
}

BfsResult BitboardBfs(const SolverPuzzle& puzzle, int64_t stateLimit) {
    BfsResult result;
    const size_t cars = puzzle.cars.size();
    Board cones{};
    for (int i = 0; i < puzzle.width * puzzle.height; ++i)
        if (puzzle.cells[static_cast<size_t>(i)] == CellKind::Blocked) Set(cones, i);
    std::vector<CarBoards> boards(cars);
    for (size_t c = 0; c < cars; ++c) {
        const SolverCar& car = puzzle.cars[c];
        const int span = car.alongX ? puzzle.width : puzzle.height;
        // Cells are numbered row by row. On a lot 15 wide, axis 3 and lane 2 give cell 33 for a
        // car along x and cell 47 for one across it.
        auto cell = [&](int axis, int lane) { return car.alongX ? lane * puzzle.width + axis : axis * puzzle.width + lane; };
        boards[c].slice.assign(static_cast<size_t>(span), Board{});
        for (int a = 0; a < span; ++a)
            for (int lane = car.laneFrom; lane <= car.laneTo; ++lane) Set(boards[c].slice[static_cast<size_t>(a)], cell(a, lane));
        boards[c].body.assign(static_cast<size_t>(span), Board{});
        // A position is the car's lowest axis coordinate. With a span of 15 and a length of 2,
        // positions 0 to 13 get a footprint and entry 14 stays empty.
        for (int p = 0; p + car.length <= span; ++p)
            for (int a = p; a < p + car.length; ++a) Or(boards[c].body[static_cast<size_t>(p)], boards[c].slice[static_cast<size_t>(a)]);
    }

    // Every state's key lives once in `keys`; the set and the queue refer to it by index.
    std::vector<uint8_t> keys;
    std::vector<int> depth;
    struct Hasher {
        // A pointer to the vector, not to its bytes, because the bytes move whenever the vector
        // grows.
        const std::vector<uint8_t>* keys;
        size_t cars;
        size_t operator()(uint32_t i) const {
            return std::hash<std::string_view>{}(std::string_view(reinterpret_cast<const char*>(keys->data()) + i * cars, cars));
        }
    };
    struct Equal {
        const std::vector<uint8_t>* keys;
        size_t cars;
        bool operator()(uint32_t a, uint32_t b) const { return std::memcmp(keys->data() + a * cars, keys->data() + b * cars, cars) == 0; }
    };
    std::unordered_set<uint32_t, Hasher, Equal> seen(1024, Hasher{&keys, cars}, Equal{&keys, cars});

    auto goal = [&](const uint8_t* positions) {
        if (puzzle.goalCar >= 0) return positions[puzzle.goalCar] == kGone;
        for (size_t c = 0; c < cars; ++c)
            if (positions[c] != kGone) return false;
        return true;
    };
    for (const SolverCar& car : puzzle.cars) keys.push_back(static_cast<uint8_t>(car.start));
    depth.push_back(0);
    // The set hashes the bytes behind the index, so the start state's key has to be in `keys`
    // already.
    seen.insert(0);

    std::vector<uint8_t> child(cars);
    for (size_t next = 0; next < depth.size(); ++next) {
        ++result.expanded;
        Board occupied = cones;
        for (size_t c = 0; c < cars; ++c)
            if (keys[next * cars + c] != kGone) Or(occupied, boards[c].body[keys[next * cars + c]]);
        for (size_t c = 0; c < cars; ++c) {
            const uint8_t at = keys[next * cars + c];
            if (at == kGone) continue;
            const SolverCar& car = puzzle.cars[c];
            const int span = static_cast<int>(boards[c].slice.size());
            for (int step : {1, -1}) {
                // The scan begins just past the car, so its own footprint in `occupied` does not
                // stop it. A car of length 2 at 4 with an obstacle at 9 stops at a = 9 and comes
                // to rest at 7.
                int a = step > 0 ? at + car.length : at - 1;
                while (a >= 0 && a < span && !Meets(occupied, boards[c].slice[static_cast<size_t>(a)])) a += step;
                const bool leaves = a < 0 || a >= span;
                const int to = step > 0 ? a - car.length : a + 1;
                if (!leaves && to == at) continue;
                std::memcpy(child.data(), keys.data() + next * cars, cars);
                child[c] = leaves ? kGone : static_cast<uint8_t>(to);
                // The key goes in before the set is asked, because the set can only compare stored
                // states. A duplicate is cut off the end again, which keeps keys and depths in
                // step.
                keys.insert(keys.end(), child.begin(), child.end());
                const uint32_t index = static_cast<uint32_t>(depth.size());
                if (!seen.insert(index).second) {
                    keys.resize(keys.size() - cars);
                    continue;
                }
                depth.push_back(depth[next] + 1);
                // States are queued in order of depth, so the first one to meet the goal has the
                // shortest length.
                if (goal(child.data())) {
                    result.solved = true;
                    result.length = depth.back();
                    result.stored = static_cast<int64_t>(depth.size());
                    return result;
                }
                if (static_cast<int64_t>(depth.size()) >= stateLimit) {
                    result.stored = static_cast<int64_t>(depth.size());
                    return result;
                }
            }
        }
    }
    // The queue ran dry: every reachable state was tried, and `solved` stays false.
    result.stored = static_cast<int64_t>(depth.size());
    return result;
}
