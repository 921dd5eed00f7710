#pragma once
// Builds one candidate level by playing a solution backwards from an empty lot. Each car is
// put down where one of its lanes to the edge is clear (played forwards: it leaves), and a
// backward slide pulls a car that stands against something away from it (played forwards: it
// slides back until it touches that again). Whatever came later in the build happens earlier in
// the play, so the reversed build is always a valid solution and every candidate is solvable.
// Bollard cells are never crossed or stood on, so that solution does not depend on their timing.
// A pinwheel is four cars whose noses touch in a square, each against the side of the next, with
// their tails against obstacles; one has room to back off, and only that partial slide opens it.
#include <optional>

#include "level/Level.h"
#include "tools/levelgen/CatalogueKinds.h"
#include "tools/levelgen/LevelRecipe.h"
#include "tools/levelgen/SeededRandom.h"

// The level without budgets (maxMoveNum unlimited, EscortCarMoveNum 0), its cars in reading
// order; none when fewer than nine in ten of the recipe's cars, or not its special car, fit.
std::optional<Level> BuildLevel(const LevelRecipe& recipe, const CatalogueKinds& kinds, SeededRandom& random);

// The first level, made by hand to teach the one rule: three cars along the columns of a 4 x 5
// lot; car 0 leaves at the top, car 1 behind it can follow once it has gone, and car 2, facing
// the other way, leaves at the bottom.
Level TeachingLevel(const CatalogueKinds& kinds);
