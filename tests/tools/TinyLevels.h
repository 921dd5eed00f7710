#pragma once
// Hand-made levels for the tool tests, drawn as text so that the lot reads at a glance. One
// character per cell, row 0 on top:
//   .  free      #  cone (blocks)      o  special bollard      g  grandma (walking along her row)
//   =  boom gate (two cells side by side, "==")
//   a letter: a cell of a car; its upper-case cell is the car's nose. Cars are numbered in the
//   alphabetical order of their letters (in "b.a" car 0 is a). 'v' is the VIP car and 'z' the
//   ambulance; the length picks the other kinds: 2 Car1x2, 3 Car1x3, 4 Bus1x4.
#include <string>
#include <vector>

#include "level/Level.h"
#include "tools/levelgen/CatalogueKinds.h"

// The level of the picture; a picture that cannot be read fails the calling test.
Level LevelFromPicture(const std::vector<std::string>& rows, const CatalogueKinds& kinds);
