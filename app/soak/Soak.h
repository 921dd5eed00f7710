#pragma once
// The monkey soak: random presses, drags, swipes, car swipes, pop-up and developer buttons sent
// as driver scripts through the headless driver, batch after batch, across levels and screens.
// After each batch and a few idle seconds it checks that every car on the lot stands on cells of
// its own (none lost between cells, none overlapping, none on an obstacle that blocks), that every
// car and obstacle on the lot stands at its full size and every one out of its pool is on the
// lot's lists, that the coins fell only with a purchase (a store unlock or a room's place), that
// every save file in the player folder still reads, and at the end that memory stayed flat (the
// last third of the run against the middle one).
#include <cstdint>
#include <iosfwd>

#include "engine/core/Clock.h"

namespace eng {
class World;
}

// The soak's clock: fixed at this time before the game is built, then moved on by the frames of
// each batch, so that a seed plays the same game however fast the machine runs it (lives refill
// and the coin box fills by the clock).
inline constexpr eng::DateTime kSoakClockStart{2026, 12, 24, 10, 0, 0};

struct SoakOptions {
    double seconds = 60; // wall-clock time to keep going
    uint32_t seed = 1;
};

// Prints one line per problem (with the batch's script, to replay it) and a summary; returns 0
// when nothing was wrong, 1 otherwise.
int RunSoak(const SoakOptions& options, eng::World& world, std::ostream& out, std::ostream& err);
