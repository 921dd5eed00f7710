#pragma once
// The car and obstacle kinds: the one table every other list of kinds is made from. levelgen
// writes assets/levels/kinds.json from it (names, shop indices, footprints, editor insets), the
// content registers one model per kind and skin from it, and the store lists each skin's models
// in its order. A kind's place in its table is its shopIndex, the index by which a level's kind
// finds its model in a skin. Its look is the mesh of the same name in content/meshes/; the
// kind-table test fails for a kind without one. A new kind is one new row at the end (shop
// indices are kept in the level files), then a run of levelgen.
#include <span>

#include "engine/core/Math.h"

// What a hit on an obstacle shows: its model shaken by an animation, a burst of bits, or both.
enum class HitEffect { None, Animation, Burst, Both };

// What the obstacle does beyond being hit.
enum class ObstacleRole { Plain, SpecialBollard, MovingGate, Robot };

struct CarKindRow {
    const char* name;
    int width;  // cells across
    int length; // cells along the facing
    float acceleration;
    float maxSpeed;
    bool hasMoveBadge; // the ambulance's countdown over its roof
};

struct ObstacleKindRow {
    const char* name;
    int width;  // cells across
    int length; // cells along the facing
    HitEffect hitEffect;
    ObstacleRole role;
    eng::Color burst; // the bits a hit knocks off, when it bursts
};

// The level editor's insets of a kind's icon in its cells, in editor pixels: across and along.
inline constexpr eng::Vec2Int kCarEditorInset{6, 4};
inline constexpr eng::Vec2Int kObstacleEditorInset{8, 8};

// Entry i has shopIndex i.
std::span<const CarKindRow> CarKindTable();
std::span<const ObstacleKindRow> ObstacleKindTable();
