#pragma once
// Plants shared by the obstacles and the scenery, standing on the origin; `scale` 1 fits a cell.
#include "content/meshes/MeshBuilder.h"
#include "content/meshes/Palettes.h"

void AddRoundTree(MeshBuilder& mesh, const EnvironmentPalette& palette, float scale);
void AddConifer(MeshBuilder& mesh, const EnvironmentPalette& palette, float scale);
// A pine with snow on its tiers.
void AddSnowyPine(MeshBuilder& mesh, const EnvironmentPalette& palette, float scale);
// Snow in every snowy skin, whatever its palette.
inline constexpr eng::Color kSnowWhite{0.97f, 0.98f, 1.0f, 1};
// `lean` bends the trunk toward +x (negative: toward -x).
void AddPalm(MeshBuilder& mesh, const EnvironmentPalette& palette, float scale, float lean);
// A snowy skin's bush carries snow instead of flowers.
void AddBush(MeshBuilder& mesh, const EnvironmentPalette& palette, float scale, bool flowers);
