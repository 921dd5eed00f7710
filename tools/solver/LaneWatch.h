#pragma once
// The moves one car needs to leave (SolverBoard::MovesToLeave: one, plus the cars in its easier
// lane) kept along the search instead of read off the board: every other car's cover of the
// watched car's lanes is tabled per position, so a child's counts follow from its parent's by
// two lookups for the car that moved; when the watched car moved they are read off the board,
// shown the parent or the child (they differ only in the watched car, which is not counted).
#include <algorithm>
#include <cstdint>
#include <vector>

#include "tools/solver/SolverBoard.h"

class LaneWatch {
public:
    // Distinct cars standing in the watched car's lanes beyond its nose and beyond its tail.
    struct Counts {
        uint8_t nose, tail;
    };

    // The board is kept to read the counts when the watched car moves.
    LaneWatch(const SolverBoard& board, int watched) { Load(board, watched); }
    LaneWatch() = default; // watches nothing until Load
    // Watches this car of the board's puzzle, keeping the storage of the car watched before.
    void Load(const SolverBoard& board, int watched);

    int Watched() const { return watched_; }
    Counts Count(const uint8_t* positions) const;
    // The watched car's lanes beyond its nose and beyond its tail where it stands in a parent;
    // empty when it has left.
    struct Sides {
        uint64_t nose = 0, tail = 0;
    };
    Sides SidesAt(const uint8_t* parent) const;
    // The counts of `child`, where `car` stands at its new place (or has left) and stood at `from`
    // in the state that `parent` counts, whose sides these are. When `car` is the watched car
    // the board must show the parent or the child.
    Counts AfterMove(Counts parent, Sides sides, const uint8_t* child, int car, uint8_t from) const {
        if (car == watched_) return Recount(child);
        if (child[watched_] == SolverBoard::kGone) return Counts{};
        const uint64_t before = Cover(car, from), after = Cover(car, child[car]);
        parent.nose = static_cast<uint8_t>(parent.nose + ((after & sides.nose) != 0) - ((before & sides.nose) != 0));
        parent.tail = static_cast<uint8_t>(parent.tail + ((after & sides.tail) != 0) - ((before & sides.tail) != 0));
        return parent;
    }
    // The same figure as SolverBoard::MovesToLeave for these positions and their counts.
    int MovesToLeave(const uint8_t* positions, Counts counts) const {
        if (positions[watched_] == SolverBoard::kGone) return 0;
        int best = SolverBoard::kNever;
        if (openNose_) best = 1 + counts.nose;
        if (openTail_) best = std::min(best, 1 + counts.tail);
        return best;
    }

private:
    // Bit a set where `car` at `position` covers the watched lanes at axis coordinate a.
    uint64_t Cover(int car, uint8_t position) const {
        return position == SolverBoard::kGone ? 0 : cover_[first_[static_cast<size_t>(car)] + position];
    }
    // The counts after the watched car moved, read off the board.
    Counts Recount(const uint8_t* child) const;
    uint64_t NoseSide(uint8_t position) const;
    uint64_t TailSide(uint8_t position) const;

    const SolverBoard* board_ = nullptr;
    int watched_ = 0;
    int length_ = 1, forward_ = 1;
    bool openNose_ = false, openTail_ = false;
    std::vector<size_t> first_;   // per car: its first entry in cover_
    std::vector<uint64_t> cover_; // per car and position
};
