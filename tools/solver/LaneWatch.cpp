/*
 * Counts the cars that block one watched car on either side, using 64-bit masks over the
 * coordinates along its axis. Load tables which of those coordinates each car covers at each
 * position; the counts then come from ANDing these covers with the masks of NoseSide and TailSide.
 * Once the watched car itself has moved, Recount asks the board instead, so the board given to
 * Load must stay alive until then.
 */
#include "tools/solver/LaneWatch.h"

namespace {

// Shifting a 64-bit value by 64 is undefined, so the full mask is made apart.
uint64_t LowBits(int count) { return count >= 64 ? ~uint64_t{0} : (uint64_t{1} << count) - 1; }

bool Overlap(int from, int to, int otherFrom, int otherTo) { return from <= otherTo && otherFrom <= to; }

} // namespace

void LaneWatch::Load(const SolverBoard& board, int watched) {
    board_ = &board;
    watched_ = watched;
    openNose_ = board.OpenForward(watched);
    openTail_ = board.OpenBackward(watched);
    first_.clear();
    cover_.clear();
    const SolverPuzzle& puzzle = board.Puzzle();
    const SolverCar& w = puzzle.cars[static_cast<size_t>(watched)];
    length_ = w.length;
    forward_ = w.forward;
    for (size_t c = 0; c < puzzle.cars.size(); ++c) {
        const SolverCar& car = puzzle.cars[c];
        // A car of length 2 on a line of 6 has 5 positions, 0 to 4.
        const int positions = (car.alongX ? puzzle.width : puzzle.height) - car.length + 1;
        first_.push_back(cover_.size());
        for (int p = 0; p < positions; ++p) {
            uint64_t cover = 0;
            if (static_cast<int>(c) == watched) {
                // A car is not in its own way.
            } else if (car.alongX == w.alongX) {
                // Alongside: its body lies in the watched lanes when their lanes meet.
                if (Overlap(car.laneFrom, car.laneTo, w.laneFrom, w.laneTo)) cover = LowBits(car.length) << p;
            } else if (Overlap(p, p + car.length - 1, w.laneFrom, w.laneTo)) {
                // Across: its lanes are axis coordinates of the watched car.
                cover = LowBits(car.laneTo - car.laneFrom + 1) << car.laneFrom;
            }
            cover_.push_back(cover);
        }
    }
}

uint64_t LaneWatch::NoseSide(uint8_t position) const {
    // With forward_ 1, position 2 and length 2, the nose side starts at bit 4 and the tail side is
    // bits 0 and 1.
    return forward_ > 0 ? ~LowBits(position + length_) : LowBits(position);
}

uint64_t LaneWatch::TailSide(uint8_t position) const {
    return forward_ > 0 ? LowBits(position) : ~LowBits(position + length_);
}

LaneWatch::Counts LaneWatch::Count(const uint8_t* positions) const {
    Counts counts{};
    const uint8_t at = positions[watched_];
    if (at == SolverBoard::kGone) return counts;
    const uint64_t nose = NoseSide(at), tail = TailSide(at);
    int noses = 0, tails = 0;
    for (size_t c = 0; c < first_.size(); ++c) {
        const uint64_t cover = Cover(static_cast<int>(c), positions[c]);
        // A car counts once on a side, however many coordinates it covers there.
        noses += (cover & nose) != 0;
        tails += (cover & tail) != 0;
    }
    return Counts{static_cast<uint8_t>(noses), static_cast<uint8_t>(tails)};
}

LaneWatch::Sides LaneWatch::SidesAt(const uint8_t* parent) const {
    const uint8_t at = parent[watched_];
    if (at == SolverBoard::kGone) return Sides{};
    return Sides{NoseSide(at), TailSide(at)};
}

LaneWatch::Counts LaneWatch::Recount(const uint8_t* child) const {
    const uint8_t at = child[watched_];
    if (at == SolverBoard::kGone) return Counts{};
    return Counts{static_cast<uint8_t>(board_->CarsAhead(watched_, at, forward_)),
                  static_cast<uint8_t>(board_->CarsAhead(watched_, at, -forward_))};
}
