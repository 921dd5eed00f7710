#pragma once
// Plants shared by the obstacles and the scenery, standing on the origin; `scale` 1 fits a cell.
#include "content/meshes/MeshBuilder.h"
#include "content/meshes/Palettes.h"

void AddRoundTree(MeshBuilder& mesh, const EnvironmentPalette& palette, float scale);
void AddConifer(MeshBuilder& mesh, const EnvironmentPalette& palette, float scale);
// `lean` bends the trunk toward +x (negative: toward -x).
void AddPalm(MeshBuilder& mesh, const EnvironmentPalette& palette, float scale, float lean);
void AddBush(MeshBuilder& mesh, const EnvironmentPalette& palette, float scale, bool flowers);
