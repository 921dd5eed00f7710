/*
 * Models the living room's furniture from simple solids and flat decals added to a MeshBuilder.
 * MakeLivingRoomPiece hands its table of kinds and functions to BuildFurniturePiece, which leads
 * to the one function that fits the request. That function picks a design by the variant number,
 * with the last design standing in for anything other than 0 and 1. Parts are placed by
 * hand-matched heights, so one part's top is usually the next part's start. The builder's frame
 * matters too: the plants and the set of three pictures change it, directly or through Leaf, and
 * finish with it at identity.
 */
#include <cmath>
#include <utility>

#include <glm/gtc/matrix_transform.hpp>

#include "content/meshes/FurnitureMeshes.h"
#include "content/meshes/FurnitureParts.h"
#include "content/meshes/MeshBuilder.h"

using eng::Color;
using eng::Vec3;

namespace {

// This palette belongs to this file alone. Some names also occur in the kitchen's file with other
// values, such as kSteel, so a colour changed here does not change there.
const Color kOak{0.72f, 0.5f, 0.3f, 1};
const Color kWalnut{0.45f, 0.29f, 0.18f, 1};
const Color kBlack{0.13f, 0.13f, 0.15f, 1};
const Color kSteel{0.62f, 0.64f, 0.68f, 1};
const Color kCream{0.96f, 0.92f, 0.82f, 1};
const Color kWhite{0.95f, 0.95f, 0.94f, 1};
const Color kTerracotta{0.8f, 0.45f, 0.3f, 1};
const Color kLeaf{0.3f, 0.62f, 0.3f, 1};
const Color kLeafDark{0.2f, 0.48f, 0.25f, 1};
const Color kScreen{0.1f, 0.14f, 0.22f, 1};

void Sofa(MeshBuilder& m, int v) {
    if (v == 0) { // three seats, square arms, wooden feet
        const Color fabric{0.3f, 0.45f, 0.72f, 1}, cushion{0.38f, 0.54f, 0.8f, 1};
        // The feet are 0.1 high and the seat block starts at 0.1; raising the sofa means changing
        // both, along with the heights stacked above.
        SquareLegs(m, -0.9f, 0.9f, -0.4f, 0.4f, 0.1f, 0.08f, kWalnut);
        m.BevelBox({-0.95f, 0.1f, -0.42f}, {0.95f, 0.38f, 0.42f}, 0.04f, fabric);
        m.BevelBox({-0.95f, 0.38f, -0.42f}, {0.95f, 0.85f, -0.2f}, 0.05f, fabric);
        for (float x : {-0.95f, 0.77f}) m.BevelBox({x, 0.38f, -0.42f}, {x + 0.18f, 0.6f, 0.42f}, 0.05f, fabric);
        for (int i = 0; i < 3; ++i) {
            // The room between the arms runs from -0.77 to 0.77, and a third of it is 0.513. Each
            // cushion fills 0.49 of its share, which leaves a visible gap of about 0.02 to the
            // next one.
            const float x0 = -0.77f + i * 0.513f;
            m.BevelBox({x0 + 0.01f, 0.38f, -0.2f}, {x0 + 0.5f, 0.48f, 0.4f}, 0.04f, cushion);
        }
    } else if (v == 1) { // a rounded loveseat with a pillow
        const Color fabric{0.93f, 0.72f, 0.25f, 1};
        RoundLegs(m, -0.7f, 0.7f, -0.35f, 0.35f, 0.12f, 0.04f, 0.025f, kOak);
        m.BevelBox({-0.75f, 0.12f, -0.4f}, {0.75f, 0.45f, 0.4f}, 0.12f, fabric);
        // The back starts at 0.4 although the seat block ends at 0.45. The overlap is needed
        // because both have wide rounded edges, which would leave a groove if they only touched.
        m.BevelBox({-0.75f, 0.4f, -0.4f}, {0.75f, 0.9f, -0.16f}, 0.11f, fabric);
        // The arms are lying cylinders. Their lowest point is 0.52 - 0.13 = 0.39, so they sink
        // 0.06 into the seat block, and they end at z = 0.38, just behind its front.
        for (float s : {-1.0f, 1.0f}) m.Tube({s * 0.72f, 0.52f, -0.4f}, {0, 0, 1}, 0.78f, 0.13f, 0.13f, 10, fabric);
        // The pillow's lowest point is 0.46 and its rearmost -0.15, so it sits just above the seat
        // and just in front of the back at -0.16.
        m.Ball({0.35f, 0.62f, -0.08f}, {0.16f, 0.16f, 0.07f}, Color{0.85f, 0.35f, 0.35f, 1}, true);
    } else { // a low corner sofa with a chaise reaching forward
        const Color fabric{0.36f, 0.56f, 0.4f, 1}, seat{0.44f, 0.64f, 0.47f, 1};
        for (float x : {-0.9f, 0.85f})
            for (float z : {-0.38f, 0.33f}) m.Box({x, 0, z}, {x + 0.05f, 0.06f, z + 0.05f}, kBlack);
        m.Box({0.35f, 0, 0.75f}, {0.9f, 0.06f, 0.8f}, kBlack);
        m.BevelBox({-0.95f, 0.06f, -0.42f}, {0.95f, 0.3f, 0.4f}, 0.03f, fabric);
        // The chaise starts at z = 0.35, inside the main block that ends at 0.4, so the two read
        // as one body. It brings the sofa's front forward to 0.85 on the +x side.
        m.BevelBox({0.3f, 0.06f, 0.35f}, {0.95f, 0.3f, 0.85f}, 0.03f, fabric);
        m.BevelBox({-0.95f, 0.3f, -0.42f}, {0.95f, 0.7f, -0.24f}, 0.04f, fabric);
        // The two seat cushions meet at x = 0.3, the inner edge of the chaise. The only arm is on
        // the -x side, and it covers the outer end of this cushion.
        m.BevelBox({-0.93f, 0.3f, -0.24f}, {0.3f, 0.38f, 0.38f}, 0.03f, seat);
        m.BevelBox({0.3f, 0.3f, -0.24f}, {0.93f, 0.38f, 0.83f}, 0.03f, seat);
        m.BevelBox({-0.95f, 0.3f, -0.24f}, {-0.8f, 0.5f, 0.4f}, 0.04f, fabric);
    }
}

void Armchair(MeshBuilder& m, int v) {
    if (v == 0) { // a wingback
        const Color fabric{0.75f, 0.25f, 0.25f, 1};
        RoundLegs(m, -0.38f, 0.38f, -0.36f, 0.36f, 0.12f, 0.035f, 0.025f, kWalnut);
        m.BevelBox({-0.4f, 0.12f, -0.38f}, {0.4f, 0.42f, 0.38f}, 0.04f, fabric);
        m.BevelBox({-0.4f, 0.42f, -0.38f}, {0.4f, 1.1f, -0.22f}, 0.05f, fabric);
        for (float s : {-1.0f, 1.0f}) {
            // The x range is chosen by the sign of s instead of being multiplied by it. Mirroring
            // 0.3 to 0.4 by a factor of -1 would give -0.3 to -0.4, with the larger value in the
            // corner that otherwise holds the smaller one.
            m.BevelBox({s > 0 ? 0.3f : -0.4f, 0.42f, -0.3f}, {s > 0 ? 0.4f : -0.3f, 0.62f, 0.36f}, 0.04f, fabric);
            // The wing stands on the arm at 0.62 and stops at z = -0.05, while the arm below goes
            // on to 0.36.
            m.BevelBox({s > 0 ? 0.3f : -0.4f, 0.62f, -0.3f}, {s > 0 ? 0.4f : -0.3f, 1.0f, -0.05f}, 0.04f, fabric);
        }
        m.BevelBox({-0.3f, 0.42f, -0.22f}, {0.3f, 0.5f, 0.36f}, 0.03f, Color{0.85f, 0.32f, 0.3f, 1});
    } else if (v == 1) { // a round tub chair
        const Color shell{0.2f, 0.6f, 0.62f, 1}, seat{0.9f, 0.88f, 0.8f, 1};
        m.Tube({0, 0, 0}, {0, 1, 0}, 0.1f, 0.18f, 0.22f, 12, kSteel);
        m.Tube({0, 0.1f, 0}, {0, 1, 0}, 0.5f, 0.36f, 0.42f, 16, shell);
        m.Tube({0, 0.1f, 0.02f}, {0, 1, 0}, 0.33f, 0.32f, 0.34f, 16, seat);
        m.Ball({0, 0.55f, -0.22f}, {0.3f, 0.15f, 0.08f}, seat, true);
    } else { // a bean bag
        const Color fabric{0.95f, 0.55f, 0.2f, 1};
        // The centre's height equals the vertical radius, 0.27, so the bag just touches the floor.
        // Changing one without the other makes it float or sink. The second ball overlaps it at
        // the rear and forms the backrest.
        m.Ball({0, 0.27f, 0}, {0.45f, 0.27f, 0.42f}, fabric, true, 2);
        m.Ball({0, 0.45f, -0.22f}, {0.35f, 0.28f, 0.2f}, fabric, true, 2);
    }
}

void CoffeeTable(MeshBuilder& m, int v) {
    if (v == 0) { // oak, with a shelf below and a book
        SquareLegs(m, -0.55f, 0.55f, -0.3f, 0.3f, 0.4f, 0.06f, kOak);
        // The top starts at 0.38, so the legs, which are 0.4 high, end inside it. The book lies on
        // its upper face at 0.44.
        m.BevelBox({-0.58f, 0.38f, -0.33f}, {0.58f, 0.44f, 0.33f}, 0.015f, kOak);
        m.Box({-0.5f, 0.1f, -0.26f}, {0.5f, 0.13f, 0.26f}, kWalnut);
        m.Box({-0.3f, 0.44f, -0.1f}, {0.0f, 0.48f, 0.12f}, Color{0.2f, 0.42f, 0.7f, 1});
    } else if (v == 1) { // round glass on a pedestal
        m.Tube({0, 0, 0}, {0, 1, 0}, 0.04f, 0.25f, 0.25f, 14, kBlack);
        // Heights add up from the floor: a foot of 0.04, a column of 0.34, and the glass from 0.38
        // to 0.42, where the cup stands.
        m.Tube({0, 0.04f, 0}, {0, 1, 0}, 0.34f, 0.05f, 0.05f, 8, kBlack);
        m.Tube({0, 0.38f, 0}, {0, 1, 0}, 0.04f, 0.5f, 0.5f, 20, Color{0.62f, 0.82f, 0.88f, 1});
        m.Tube({0.15f, 0.42f, 0.05f}, {0, 1, 0}, 0.1f, 0.05f, 0.06f, 8, kWhite);
    } else { // a white block with chunky feet and a bowl
        // These are the lower corners of the feet, which is why they do not look symmetric: with a
        // size of 0.12 the feet cover -0.45 to -0.33 and 0.33 to 0.45.
        for (float x : {-0.45f, 0.33f})
            for (float z : {-0.28f, 0.16f}) m.BevelBox({x, 0, z}, {x + 0.12f, 0.12f, z + 0.12f}, 0.02f, kWalnut);
        m.BevelBox({-0.5f, 0.12f, -0.32f}, {0.5f, 0.36f, 0.32f}, 0.04f, kWhite);
        m.Tube({-0.2f, 0.36f, 0}, {0, 1, 0}, 0.07f, 0.08f, 0.14f, 12, kTerracotta);
    }
}

void Rug(MeshBuilder& m, int v) {
    if (v == 0) { // red with a border
        m.Box({-1.0f, 0, -0.7f}, {1.0f, 0.02f, 0.7f}, Color{0.72f, 0.22f, 0.22f, 1});
        m.Decal(1, 1, 0.02f, {-0.9f, -0.6f}, {0.9f, 0.6f}, Color{0.93f, 0.8f, 0.55f, 1});
        // Both decals lie on the rug's upper face and overlap, so the inner one passes an offset
        // of its own, 0.01. The steps of 0.1 between the rectangles are what shows as the border.
        m.Decal(1, 1, 0.02f, {-0.8f, -0.5f}, {0.8f, 0.5f}, Color{0.65f, 0.18f, 0.2f, 1}, 0.01f);
    } else if (v == 1) { // round, in rings
        m.Tube({0, 0, 0}, {0, 1, 0}, 0.02f, 0.95f, 0.95f, 24, Color{0.88f, 0.8f, 0.66f, 1}, false);
        // The discs all start at the floor, and the smaller ones are thicker: 0.02, 0.025 and
        // 0.03. Each therefore shows 0.005 above the one around it; equal thickness would put
        // their upper faces in one plane.
        m.Tube({0, 0, 0}, {0, 1, 0}, 0.025f, 0.7f, 0.7f, 24, Color{0.55f, 0.7f, 0.72f, 1}, false);
        m.Tube({0, 0, 0}, {0, 1, 0}, 0.03f, 0.4f, 0.4f, 20, Color{0.95f, 0.92f, 0.85f, 1}, false);
    } else { // stripes
        const Color stripes[] = {{0.25f, 0.4f, 0.65f, 1}, {0.95f, 0.93f, 0.88f, 1}, {0.9f, 0.65f, 0.25f, 1},
                                 {0.95f, 0.93f, 0.88f, 1}};
        // Eight stripes of 0.175 make up the full depth of 1.4. The four colours repeat through i
        // % 4, and since the second and fourth are the same cream, every other stripe is cream.
        for (int i = 0; i < 8; ++i) {
            const float z0 = -0.7f + i * 0.175f;
            m.Box({-1.0f, 0, z0}, {1.0f, 0.02f, z0 + 0.175f}, stripes[i % 4]);
        }
    }
}

void FloorLamp(MeshBuilder& m, int v) {
    if (v == 0) { // a pole and a cone shade
        m.Tube({0, 0, 0}, {0, 1, 0}, 0.04f, 0.18f, 0.16f, 12, kBlack);
        // The pole ends at 0.04 + 1.25 = 1.29, inside the shade that spans 1.15 to 1.45, so its
        // end is hidden from the side.
        m.Tube({0, 0.04f, 0}, {0, 1, 0}, 1.25f, 0.02f, 0.02f, 6, kBlack);
        m.Tube({0, 1.15f, 0}, {0, 1, 0}, 0.3f, 0.26f, 0.14f, 14, kCream);
    } else if (v == 1) { // an arc lamp reaching over
        m.BevelBox({-0.15f, 0, -0.15f}, {0.15f, 0.08f, 0.15f}, 0.02f, Color{0.85f, 0.85f, 0.87f, 1});
        const int n = 8;
        // p is the end of the arc so far. Each tube starts where the last one ended, so the loop
        // must advance p by the same 0.24 it uses as the length, or the arc breaks into pieces.
        Vec3 p{0, 0.08f, 0};
        for (int i = 0; i < n; ++i) {
            // The angle from the vertical at the middle of segment i, covering 2 radians over the
            // arc: 0.125 for the first segment, 1.875 for the last. Beyond about 1.57 the cosine
            // turns negative and the arc comes down again. It ends about 0.96 high and 1.36 in
            // front of the base.
            const float a = (static_cast<float>(i) + 0.5f) / n * 2.0f;
            const Vec3 d = glm::normalize(Vec3(0, std::cos(a), std::sin(a)));
            m.Tube(p, d, 0.24f, 0.025f, 0.025f, 6, kSteel);
            p += d * 0.24f;
        }
        // Uses p after the loop, the tip of the arc. The shade is centred 0.05 below it, so the
        // tip ends inside the ball.
        m.Ball(p + Vec3(0, -0.05f, 0), {0.2f, 0.14f, 0.2f}, Color{0.95f, 0.75f, 0.3f, 1}, true);
    } else { // a tripod with a drum shade
        for (int i = 0; i < 3; ++i) {
            // 2.094 is about a third of a full turn in radians, so the legs stand at equal angles.
            const float a = static_cast<float>(i) * 2.094f;
            // Raised by the tilt of the leg's rim, so that it stands on the floor, not in it.
            const Vec3 foot{0.25f * std::cos(a), 0.006f, 0.25f * std::sin(a)};
            // The legs aim at a common point 1.1 above the floor. From a foot that distance is
            // about 1.122, so a length of 1.13 makes them just cross there. The shade starts at
            // 1.0 and surrounds the joint.
            m.Tube(foot, glm::normalize(Vec3(0, 1.1f, 0) - foot), 1.13f, 0.025f, 0.02f, 6, kOak);
        }
        m.Tube({0, 1.0f, 0}, {0, 1, 0}, 0.3f, 0.25f, 0.25f, 16, Color{0.85f, 0.35f, 0.3f, 1});
    }
}

void TvStand(MeshBuilder& m, int v) {
    // Puts a flat television on a surface at height y, with a panel w wide and h high. The neck
    // goes up to y + 0.12 and the panel starts at y + 0.1, so they overlap. The screen leaves a
    // margin of 0.03: for y = 0.45 and h = 0.62 the panel spans 0.55 to 1.17 and the screen 0.58
    // to 1.14.
    auto tv = [&m](float y, float w, float h) {
        m.Box({-0.12f, y, -0.05f}, {0.12f, y + 0.04f, 0.08f}, kBlack);
        m.Box({-0.03f, y, -0.02f}, {0.03f, y + 0.12f, 0.02f}, kBlack);
        m.BevelBox({-w / 2, y + 0.1f, -0.03f}, {w / 2, y + 0.1f + h, 0.02f}, 0.01f, kBlack);
        m.Decal(2, 1, 0.02f, {-w / 2 + 0.03f, y + 0.13f}, {w / 2 - 0.03f, y + 0.07f + h}, kScreen);
    };
    if (v == 0) { // a low oak cabinet
        SquareLegs(m, -0.7f, 0.7f, -0.2f, 0.2f, 0.1f, 0.05f, kWalnut);
        m.BevelBox({-0.75f, 0.1f, -0.22f}, {0.75f, 0.45f, 0.22f}, 0.02f, kOak);
        m.Decal(2, 1, 0.22f, {-0.7f, 0.15f}, {-0.02f, 0.4f}, kWalnut);
        m.Decal(2, 1, 0.22f, {0.02f, 0.15f}, {0.7f, 0.4f}, kWalnut);
        // y must equal the top of the cabinet, here 0.45, or the set floats above it or sinks in.
        tv(0.45f, 1.1f, 0.62f);
    } else if (v == 1) { // a white console of drawers
        m.BevelBox({-0.8f, 0, -0.22f}, {0.8f, 0.5f, 0.22f}, 0.02f, kWhite);
        for (int i = 0; i < 3; ++i) {
            // Drawer fronts start at -0.76, -0.25 and 0.26. They are 0.48 wide on a step of 0.51,
            // so 0.03 of white shows between them, and the handle is centred 0.24 from each start.
            const float x0 = -0.76f + i * 0.51f;
            m.Decal(2, 1, 0.22f, {x0, 0.05f}, {x0 + 0.48f, 0.45f}, Color{0.86f, 0.87f, 0.88f, 1});
            m.Box({x0 + 0.19f, 0.38f, 0.22f}, {x0 + 0.29f, 0.4f, 0.25f}, kSteel);
        }
        tv(0.5f, 1.3f, 0.72f);
    } else { // a boxy old set on its own legs
        RoundLegs(m, -0.35f, 0.35f, -0.25f, 0.25f, 0.35f, 0.025f, 0.015f, kWalnut);
        m.BevelBox({-0.45f, 0.35f, -0.3f}, {0.45f, 1.0f, 0.28f}, 0.06f, Color{0.6f, 0.42f, 0.28f, 1});
        // The screen is a box of its own that stands 0.02 out of the front. It sits off centre
        // towards -x, leaving the space beyond x = 0.2 for the two knobs.
        m.BevelBox({-0.34f, 0.44f, 0.25f}, {0.2f, 0.92f, 0.3f}, 0.04f, Color{0.3f, 0.38f, 0.4f, 1});
        for (int i = 0; i < 2; ++i) m.Tube({0.32f, 0.8f - i * 0.15f, 0.28f}, {0, 0, 1}, 0.03f, 0.04f, 0.04f, 8, kCream);
        m.Tube({-0.1f, 1.0f, 0}, {-0.5f, 1, 0}, 0.35f, 0.01f, 0.01f, 4, kSteel);
        m.Tube({0.1f, 1.0f, 0}, {0.5f, 1, 0}, 0.35f, 0.01f, 0.01f, 4, kSteel);
    }
}

void Bookshelf(MeshBuilder& m, int v) {
    if (v == 0) { // tall oak, four shelves of books
        const float w = 0.9f, h = 1.9f, d = 0.35f;
        m.Box({-w / 2, 0, -d / 2}, {-w / 2 + 0.04f, h, d / 2}, kOak);
        m.Box({w / 2 - 0.04f, 0, -d / 2}, {w / 2, h, d / 2}, kOak);
        m.Box({-w / 2, 0, -d / 2}, {w / 2, h, -d / 2 + 0.02f}, kWalnut);
        for (int i = 0; i < 5; ++i) {
            // y is the upper face of a board, at 0.05, 0.5, 0.95, 1.4 and 1.85. The free height
            // between boards is 0.45 - 0.03 = 0.42, enough for books of up to 0.32.
            const float y = 0.05f + i * 0.45f;
            m.Box({-w / 2 + 0.04f, y - 0.03f, -d / 2}, {w / 2 - 0.04f, y, d / 2}, kOak);
            // The fifth board is the top of the case and stays empty. The spines stand 0.03 behind
            // the front edge, and i + 1 gives each shelf a seed of its own.
            if (i < 4) BookRow(m, -w / 2 + 0.06f, w / 2 - 0.06f, y, d / 2 - 0.03f, 0.25f, 0.32f, i + 1);
        }
    } else if (v == 1) { // a leaning ladder of narrowing shelves
        const Color wood{0.9f, 0.9f, 0.88f, 1};
        // The two rings of corners differ only in y, z and depth, so the rails lean back without
        // leaning sideways: their middle moves from z = 0.16 at the floor to -0.13 at 1.8.
        for (float x : {-0.4f, 0.4f}) m.Block({Vec3(x - 0.03f, 0, 0.12f), Vec3(x + 0.03f, 0, 0.12f), Vec3(x + 0.03f, 0, 0.2f), Vec3(x - 0.03f, 0, 0.2f)},
                                               {Vec3(x - 0.03f, 1.8f, -0.16f), Vec3(x + 0.03f, 1.8f, -0.16f), Vec3(x + 0.03f, 1.8f, -0.1f), Vec3(x - 0.03f, 1.8f, -0.1f)}, wood);
        for (int i = 0; i < 4; ++i) {
            // Each shelf reaches forward from where the rails are at its height.
            const float y = 0.3f + i * 0.42f, rail = 0.16f - 0.28f * y / 1.8f, depth = 0.34f - i * 0.05f;
            m.Box({-0.37f, y - 0.03f, rail - 0.03f}, {0.37f, y, rail + depth}, wood);
            // Shelves 0 and 2 carry books, 1 and 3 a green ball. The ball's centre is one radius
            // above the shelf, so it rests on it.
            if (i % 2 == 0) BookRow(m, -0.3f, 0.25f, y, rail + depth - 0.02f, depth - 0.08f, 0.25f, 7 + i);
            else m.Ball({0.1f, y + 0.1f, rail + depth / 2}, {0.1f, 0.1f, 0.1f}, kLeaf);
        }
    } else { // a grid of cubes with baskets
        const float s = 0.4f, d = 0.38f;
        // Three cells need four dividing lines, hence <= 3. The same i places a horizontal board
        // at i * s and an upright at -0.6, -0.2, 0.2 or 0.6.
        for (int i = 0; i <= 3; ++i) {
            m.Box({-1.5f * s, i * s, -d / 2}, {1.5f * s, i * s + 0.03f, d / 2}, kWhite);
            m.Box({-1.5f * s + i * s - 0.015f, 0, -d / 2}, {-1.5f * s + i * s + 0.015f, 3 * s, d / 2}, kWhite);
        }
        const Color baskets[] = {{0.85f, 0.7f, 0.45f, 1}, {0.4f, 0.55f, 0.75f, 1}, {0.85f, 0.45f, 0.5f, 1}};
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) {
                // The lower left corner of the free space in a cell: 0.04 past the upright's
                // centre and on top of the board. The contents are s - 0.08 = 0.32 wide, which
                // leaves 0.04 on the other side too.
                const float x0 = -1.5f * s + c * s + 0.04f, y0 = r * s + 0.03f;
                // A chessboard pattern: the corners and the centre get baskets, the other four
                // cells books. The colour index gives 0 for the three cells with r = c, 1 for r =
                // 0, c = 2, and 2 for r = 2, c = 0.
                if ((r + c) % 2 == 0) m.BevelBox({x0, y0, -d / 2 + 0.04f}, {x0 + s - 0.08f, y0 + s - 0.1f, d / 2 - 0.02f}, 0.02f, baskets[(r + 2 * c) % 3]);
                else BookRow(m, x0, x0 + s - 0.08f, y0, d / 2 - 0.04f, 0.26f, 0.3f, r * 3 + c);
            }
    }
}

void Plant(MeshBuilder& m, int v) {
    if (v == 0) { // a fern in terracotta
        m.Tube({0, 0, 0}, {0, 1, 0}, 0.4f, 0.16f, 0.22f, 12, kTerracotta);
        for (int i = 0; i < 9; ++i) {
            // 0.698 is about a ninth of a full turn in radians. The upward part of the direction
            // cycles through 0.6, 0.85 and 1.1, so neighbouring fronds rise at different slopes.
            const float a = static_cast<float>(i) * 0.698f, lift = 0.6f + 0.5f * static_cast<float>(i % 3) / 2;
            // The fronds start at 0.38, just below the pot's rim at 0.4. Leaf leaves the builder's
            // frame at identity, so a frame set around this loop would be lost after the first
            // one.
            Leaf(m, {0, 0.38f, 0}, {std::cos(a), lift, std::sin(a)}, 0.45f, 0.16f, i % 2 ? kLeaf : kLeafDark);
        }
    } else if (v == 1) { // a cactus in a white pot
        m.Tube({0, 0, 0}, {0, 1, 0}, 0.3f, 0.14f, 0.18f, 12, kWhite);
        const Color cactus{0.35f, 0.58f, 0.35f, 1};
        m.Tube({0, 0.28f, 0}, {0, 1, 0}, 0.9f, 0.1f, 0.08f, 10, cactus);
        m.Ball({0, 1.18f, 0}, {0.08f, 0.06f, 0.08f}, cactus, true);
        // An arm is a short, nearly level tube followed by an upright one. The first starts at x =
        // 0.08, inside the trunk, which is over 0.09 thick in radius there; the second starts just
        // before the first one's end, so the elbow is closed.
        m.Tube({0.08f, 0.6f, 0}, {1, 0.2f, 0}, 0.14f, 0.05f, 0.05f, 8, cactus);
        m.Tube({0.2f, 0.62f, 0}, {0, 1, 0}, 0.28f, 0.05f, 0.045f, 8, cactus);
        m.Tube({-0.08f, 0.75f, 0}, {-1, 0.2f, 0}, 0.12f, 0.045f, 0.045f, 8, cactus);
        m.Tube({-0.18f, 0.76f, 0}, {0, 1, 0}, 0.2f, 0.045f, 0.04f, 8, cactus);
        m.Ball({0, 1.24f, 0}, {0.05f, 0.04f, 0.05f}, Color{0.95f, 0.45f, 0.6f, 1}, true);
    } else { // big leaves in a woven basket
        m.Tube({0, 0, 0}, {0, 1, 0}, 0.35f, 0.2f, 0.24f, 14, Color{0.85f, 0.7f, 0.45f, 1});
        m.Decal(1, 1, 0.35f, {-0.18f, -0.18f}, {0.18f, 0.18f}, Color{0.35f, 0.25f, 0.18f, 1});
        for (int i = 0; i < 6; ++i) {
            const float a = static_cast<float>(i) * 1.047f + 0.3f;
            // stem is an offset from the point where the stems leave the basket, not a position.
            // The height alternates between 0.9 and 1.05 so that the leaves do not form a level
            // ring.
            const Vec3 stem{0.22f * std::cos(a), 0.9f + 0.15f * static_cast<float>(i % 2), 0.22f * std::sin(a)};
            m.Tube({0, 0.33f, 0}, glm::normalize(stem), glm::length(stem) * 0.7f, 0.015f, 0.012f, 5, kLeafDark);
            // The stem is drawn for 0.7 of its vector and the leaf starts at 0.55, so the leaf is
            // attached a little below the stem's end. For a height of 0.9 the leaf starts at 0.33
            // + 0.495 = 0.825.
            Leaf(m, Vec3(0, 0.33f, 0) + stem * 0.55f, {std::cos(a), 0.6f, std::sin(a)}, 0.42f, 0.3f, kLeaf);
        }
    }
}

void WallPicture(MeshBuilder& m, int v) {
    if (v == 0) { // hills under a sky
        WallFrame(m, 1.0f, 0.7f, 0.05f, kWalnut, Color{0.6f, 0.8f, 0.95f, 1});
        m.Decal(2, 1, 0.03f, {-0.45f, 0.05f}, {0.45f, 0.3f}, Color{0.45f, 0.72f, 0.4f, 1});
        // This hill overlaps the first one in the same plane and therefore passes an offset. The
        // sun needs none, as it starts at 0.5 and the hills end at 0.4.
        m.Decal(2, 1, 0.03f, {-0.1f, 0.05f}, {0.45f, 0.4f}, Color{0.32f, 0.6f, 0.35f, 1}, 0.008f);
        m.Decal(2, 1, 0.03f, {0.22f, 0.5f}, {0.32f, 0.6f}, Color{0.98f, 0.85f, 0.35f, 1});
    } else if (v == 1) { // three small frames
        const Color insides[] = {{0.9f, 0.55f, 0.45f, 1}, {0.55f, 0.7f, 0.9f, 1}, {0.95f, 0.85f, 0.5f, 1}};
        for (int i = 0; i < 3; ++i) {
            // Each translation is built from the identity, so the positions are absolute: -0.4, 0
            // and 0.4, with the middle frame 0.2 higher. WallFrame draws from its own origin and
            // needs the frame to be moved for it.
            m.SetFrame(glm::translate(eng::Mat4(1.0f), Vec3(-0.4f + i * 0.4f, i == 1 ? 0.2f : 0.0f, 0)));
            WallFrame(m, 0.3f, 0.4f, 0.03f, kBlack, insides[i]);
        }
        // Puts the frame back so that nothing added to this builder later is shifted by the last
        // picture's offset.
        m.SetFrame(eng::Mat4(1.0f));
    } else { // a round sunburst
        m.Tube({0, 0.4f, 0}, {0, 0, 1}, 0.05f, 0.4f, 0.4f, 24, Color{0.9f, 0.7f, 0.25f, 1});
        // The discs are stacked outwards, ending at 0.05, 0.06 and 0.07, and shrink on the way so
        // that the ones behind stay visible as rings.
        m.Tube({0, 0.4f, 0.05f}, {0, 0, 1}, 0.01f, 0.32f, 0.32f, 24, Color{0.98f, 0.93f, 0.8f, 1}, false);
        m.Tube({0, 0.4f, 0.06f}, {0, 0, 1}, 0.01f, 0.14f, 0.14f, 16, Color{0.92f, 0.45f, 0.3f, 1}, false);
    }
}

} // namespace

// The strings have to match the kinds asked for, letter by letter. The table is static, so it is
// set up once and not on each call.
std::shared_ptr<eng::Mesh> MakeLivingRoomPiece(const std::string& kind, int variant) {
    static const FurniturePiece kPieces[] = {
        {"Sofa", &Sofa},         {"Armchair", &Armchair},   {"CoffeeTable", &CoffeeTable},
        {"Rug", &Rug},           {"FloorLamp", &FloorLamp}, {"TvStand", &TvStand},
        {"Bookshelf", &Bookshelf}, {"Plant", &Plant},       {"WallPicture", &WallPicture},
    };
    return BuildFurniturePiece(kPieces, kind, variant);
}
