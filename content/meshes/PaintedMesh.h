#pragma once
// A vertex-coloured mesh turned into one that takes its colours from a texture: every colour
// becomes a small square of a palette picture, every vertex white with its UV in the middle of
// its colour's square. Drawn with the palette as "_BaseMap" it looks the same; drawn without it,
// in one flat colour, it is a silhouette.
#include <memory>
#include <string>

#include "engine/render/Mesh.h"
#include "engine/resources/Sprite.h"

struct PaintedMesh {
    std::shared_ptr<eng::Mesh> mesh;
    eng::Sprite palette;
};

PaintedMesh PaintFromVertexColors(const eng::Mesh& coloured, const std::string& paletteName);
