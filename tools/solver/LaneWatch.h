#pragma once
// The moves one car needs to leave (SolverBoard::MovesToLeave: one, plus the cars in its easier
// lane) kept along the search instead of read off the board: every other car's cover of the
// watched car's lanes is tabled per position, so a child's counts follow from its parent's by
// two lookups for the car that moved; when the watched car moved they are read off the board,
// which still shows the parent.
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
    LaneWatch(const SolverBoard& board, int watched);

    int Watched() const { return watched_; }
    Counts Count(const uint8_t* positions) const;
    // The counts of `child`, where `car` stands at its new place (or has left) and stood at `from`
    // in the state that `parent` counts, and that the board was last synced to.
    Counts AfterMove(Counts parent, const uint8_t* child, int car, uint8_t from) const;
    // The same figure as SolverBoard::MovesToLeave for these positions and their counts.
    int MovesToLeave(const uint8_t* positions, Counts counts) const;

private:
    // Bit a set where `car` at `position` covers the watched lanes at axis coordinate a.
    uint64_t Cover(int car, uint8_t position) const {
        return position == SolverBoard::kGone ? 0 : cover_[first_[static_cast<size_t>(car)] + position];
    }
    uint64_t NoseSide(uint8_t position) const;
    uint64_t TailSide(uint8_t position) const;

    const SolverBoard& board_;
    int watched_;
    int length_, forward_;
    bool openNose_, openTail_;
    std::vector<size_t> first_;   // per car: its first entry in cover_
    std::vector<uint64_t> cover_; // per car and position
};
