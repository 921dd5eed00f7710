/*
 * Collects the distinct vertex colours of a mesh, gives each a square in a picture and builds a
 * new mesh that reads its colours from there. The slot list links the two halves: it holds each
 * vertex's colour number, which decides both the square and the UV. The input mesh is left as it
 * was.
 */
#include "content/meshes/PaintedMesh.h"

#include <algorithm>
#include <cmath>

namespace {

// Texels per side of one colour's square: linear filtering at its middle stays inside it.
constexpr int kSquare = 4;

// Clamping first keeps a value such as 1.2 at 255 instead of letting it wrap in the cast.
uint8_t Byte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

} // namespace

PaintedMesh PaintFromVertexColors(const eng::Mesh& coloured, const std::string& paletteName) {
    std::vector<eng::Color> colours;
    std::vector<int> slot(coloured.Vertices().size(), 0);
    const auto& vertexColours = coloured.Colors();
    for (size_t i = 0; i < slot.size(); ++i) {
        const eng::Color c = i < vertexColours.size() ? vertexColours[i] : eng::Color{1, 1, 1, 1};
        auto found = std::find(colours.begin(), colours.end(), c);
        // For a new colour found is end(), so the slot is the index push_back will give it. It is
        // read first because push_back can invalidate found.
        slot[i] = static_cast<int>(found - colours.begin());
        if (found == colours.end()) colours.push_back(c);
    }
    // Five colours need a 3 by 3 grid, 12 texels a side; the max keeps one square for an empty
    // mesh.
    const int across = std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<double>(colours.size())))));
    const int side = across * kSquare;

    PaintedMesh out;
    out.palette = eng::Sprite{paletteName, {side, side}, std::vector<uint8_t>(static_cast<size_t>(side * side * 4), 255)};
    for (size_t k = 0; k < colours.size(); ++k) {
        const int bx = static_cast<int>(k) % across, by = static_cast<int>(k) / across;
        for (int y = 0; y < kSquare; ++y)
            for (int x = 0; x < kSquare; ++x) {
                uint8_t* p = &out.palette.pixels[static_cast<size_t>(((by * kSquare + y) * side + bx * kSquare + x) * 4)];
                p[0] = Byte(colours[k].r);
                p[1] = Byte(colours[k].g);
                p[2] = Byte(colours[k].b);
                p[3] = Byte(colours[k].a);
            }
    }
    std::vector<eng::Vec2> uvs(slot.size());
    for (size_t i = 0; i < slot.size(); ++i) {
        const int bx = slot[i] % across, by = slot[i] / across;
        // Rows of the picture run from the top, as v does.
        uvs[i] = {(static_cast<float>(bx) + 0.5f) / static_cast<float>(across),
                  (static_cast<float>(by) + 0.5f) / static_cast<float>(across)};
    }
    auto mesh = std::make_shared<eng::Mesh>(coloured.name);
    mesh->shadowCaster = coloured.shadowCaster; // the same shape
    mesh->SetVertices(coloured.Vertices());
    mesh->SetNormals(coloured.Normals());
    mesh->SetColors(std::vector<eng::Color>(slot.size(), eng::Color{1, 1, 1, 1}));
    mesh->SetUVs(std::move(uvs));
    for (int s = 0; s < coloured.SubMeshCount(); ++s) mesh->SetIndices(coloured.Indices(s), s);
    out.mesh = std::move(mesh);
    return out;
}
