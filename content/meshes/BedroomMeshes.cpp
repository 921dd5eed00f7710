/*
 * Models the bedroom furniture out of boxes, tubes, balls and flat decals. MakeBedroomPiece passes
 * its table of kinds to BuildFurniturePiece, and each function in the table adds one piece to the
 * builder it is given, choosing the shape by variant: 0 and 1 have their own branch and any other
 * number takes the last. Pieces with a front show it toward +z, and y = 0 is their lowest level.
 * Parts are placed by hand against each other's numbers, so a size changed in one often has to be
 * followed in its neighbours.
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

const Color kOak{0.72f, 0.5f, 0.3f, 1};
const Color kWalnut{0.45f, 0.29f, 0.18f, 1};
const Color kWhite{0.95f, 0.95f, 0.94f, 1};
const Color kBlack{0.13f, 0.13f, 0.15f, 1};
const Color kSteel{0.65f, 0.67f, 0.7f, 1};
const Color kSheet{0.97f, 0.96f, 0.93f, 1};
const Color kGlass{0.55f, 0.8f, 0.92f, 1};
const Color kWater{0.35f, 0.65f, 0.9f, 1};

void Bed(MeshBuilder& m, int v) {
    // Head against the wall at -z, 1.5 wide, 2.0 long.
    if (v == 0) { // a wooden double bed with a blue duvet
        const Color duvet{0.32f, 0.5f, 0.78f, 1};
        // The legs are 0.15 high because the frame's underside is at 0.15; the two numbers go
        // together.
        SquareLegs(m, -0.78f, 0.78f, -1.0f, 1.0f, 0.15f, 0.08f, kWalnut);
        m.Box({-0.78f, 0.15f, -1.0f}, {0.78f, 0.3f, 1.0f}, kOak);
        m.Box({-0.8f, 0, -1.06f}, {0.8f, 1.0f, -0.96f}, kOak);
        m.BevelBox({-0.74f, 0.3f, -0.95f}, {0.74f, 0.48f, 0.96f}, 0.04f, kSheet);
        // The duvet starts at 0.42, inside the mattress that ends at 0.48, and is 0.02 wider on
        // each side, so it wraps the edge and no two of their side faces share a plane.
        m.BevelBox({-0.76f, 0.42f, -0.3f}, {0.76f, 0.56f, 0.98f}, 0.05f, duvet);
        // Pillows of 0.6 about x = -0.38 and 0.38 cover -0.68 to -0.08 and 0.08 to 0.68, which
        // leaves 0.16 between them.
        for (float x : {-0.38f, 0.38f}) m.BevelBox({x - 0.3f, 0.48f, -0.92f}, {x + 0.3f, 0.6f, -0.6f}, 0.05f, kWhite);
    } else if (v == 1) { // a white iron bed with pink covers
        const Color pink{0.95f, 0.6f, 0.7f, 1};
        for (float x : {-0.75f, 0.75f}) {
            m.Tube({x, 0, -1.0f}, {0, 1, 0}, 1.1f, 0.03f, 0.03f, 8, kWhite);
            m.Tube({x, 0, 0.98f}, {0, 1, 0}, 0.7f, 0.03f, 0.03f, 8, kWhite);
        }
        for (float y : {0.7f, 1.05f}) m.Tube({-0.75f, y, -1.0f}, {1, 0, 0}, 1.5f, 0.025f, 0.025f, 8, kWhite);
        m.Tube({-0.75f, 0.65f, 0.98f}, {1, 0, 0}, 1.5f, 0.025f, 0.025f, 8, kWhite);
        // Five bars at x = -0.5, -0.25, 0, 0.25 and 0.5 rise from 0.35 to 1.05, the height of the
        // upper head rail, so their ends vanish inside it.
        for (int i = 0; i < 5; ++i) m.Tube({-0.5f + i * 0.25f, 0.35f, -1.0f}, {0, 1, 0}, 0.7f, 0.015f, 0.015f, 6, kWhite);
        m.Box({-0.72f, 0.25f, -0.97f}, {0.72f, 0.45f, 0.95f}, kSheet);
        m.BevelBox({-0.76f, 0.38f, -0.35f}, {0.76f, 0.52f, 0.97f}, 0.06f, pink);
        m.BevelBox({-0.5f, 0.45f, -0.92f}, {0.5f, 0.58f, -0.62f}, 0.05f, Color{0.98f, 0.85f, 0.88f, 1});
    } else { // a low platform with a grey throw and many pillows
        const Color grey{0.55f, 0.58f, 0.62f, 1};
        m.Box({-0.85f, 0, -1.05f}, {0.85f, 0.2f, 1.05f}, kOak);
        m.BevelBox({-0.74f, 0.2f, -0.95f}, {0.74f, 0.4f, 0.95f}, 0.04f, kSheet);
        m.BevelBox({-0.76f, 0.35f, 0.2f}, {0.76f, 0.45f, 0.97f}, 0.04f, grey);
        // The headboard's front, at -1.04, lies 0.01 inside the platform's back edge at -1.05, so
        // no gap shows between them.
        m.BevelBox({-0.85f, 0, -1.12f}, {0.85f, 0.75f, -1.04f}, 0.03f, Color{0.35f, 0.4f, 0.45f, 1});
        const Color pillows[] = {{0.95f, 0.75f, 0.3f, 1}, {0.35f, 0.6f, 0.55f, 1}, {0.9f, 0.9f, 0.88f, 1}};
        // Each pillow is 0.44 wide and the step is 0.47, so they run -0.7 to -0.26, -0.23 to 0.21
        // and 0.24 to 0.68 with 0.03 between. The loop's count has to match the colours listed
        // above.
        for (int i = 0; i < 3; ++i)
            m.BevelBox({-0.7f + i * 0.47f, 0.4f, -0.95f}, {-0.26f + i * 0.47f, 0.68f, -0.78f}, 0.06f, pillows[i]);
    }
}

void Wardrobe(MeshBuilder& m, int v) {
    if (v == 0) { // two oak doors
        m.BevelBox({-0.55f, 0.05f, -0.3f}, {0.55f, 2.0f, 0.3f}, 0.02f, kOak);
        m.Box({-0.5f, 0, -0.25f}, {0.5f, 0.05f, 0.25f}, kWalnut);
        // The doors are not separate parts: a strip 0.02 wide on the front face at z = 0.3 stands
        // for the seam. Move the face and the decals have to move with it.
        m.Decal(2, 1, 0.3f, {-0.01f, 0.1f}, {0.01f, 1.95f}, kWalnut);
        // x is a handle's left edge, not its middle, hence the uneven pair: they cover -0.08 to
        // -0.05 and 0.05 to 0.08, equally far from the seam.
        for (float x : {-0.08f, 0.05f}) m.Box({x, 0.95f, 0.3f}, {x + 0.03f, 1.2f, 0.34f}, kWalnut);
        m.Box({-0.58f, 2.0f, -0.32f}, {0.58f, 2.06f, 0.32f}, kWalnut);
    } else if (v == 1) { // white, with a mirror door
        m.BevelBox({-0.6f, 0, -0.3f}, {0.6f, 2.0f, 0.3f}, 0.02f, kWhite);
        // Mirror and door panel stop 0.04 short of the middle on either side, and the white left
        // bare between them reads as the door frames.
        m.Decal(2, 1, 0.3f, {-0.52f, 0.1f}, {-0.04f, 1.9f}, Color{0.7f, 0.85f, 0.92f, 1});
        m.Decal(2, 1, 0.3f, {0.04f, 0.1f}, {0.52f, 1.9f}, Color{0.88f, 0.88f, 0.87f, 1});
        m.Box({0.08f, 0.9f, 0.3f}, {0.1f, 1.3f, 0.34f}, kSteel);
    } else { // an open rail with clothes and boxes
        for (float x : {-0.6f, 0.6f}) m.Tube({x, 0, 0}, {0, 1, 0}, 1.7f, 0.025f, 0.025f, 8, kBlack);
        m.Tube({-0.6f, 1.65f, 0}, {1, 0, 0}, 1.2f, 0.02f, 0.02f, 8, kBlack);
        m.Box({-0.62f, 0.2f, -0.25f}, {0.62f, 0.24f, 0.25f}, kOak);
        const Color clothes[] = {{0.85f, 0.3f, 0.3f, 1}, {0.3f, 0.5f, 0.8f, 1}, {0.95f, 0.85f, 0.4f, 1},
                                 {0.3f, 0.65f, 0.45f, 1}, {0.92f, 0.92f, 0.9f, 1}};
        for (int i = 0; i < 5; ++i) {
            // Garments hang 0.22 apart and are 0.2 wide at the hem, so neighbours never touch. Odd
            // ones end higher: the hems alternate between 0.75 and 0.9, all of them above the
            // boxes, whose tops are at 0.5 and 0.45.
            const float x = -0.45f + i * 0.22f, bottom = 0.75f + 0.15f * static_cast<float>(i % 2);
            // Block takes four bottom corners and then the four top ones in the same order. The
            // top is narrower and shallower, which gives the cloth its hang from the shoulders,
            // and ends at 1.6, just under the rail.
            m.Block({Vec3(x - 0.1f, bottom, -0.2f), Vec3(x + 0.1f, bottom, -0.2f), Vec3(x + 0.1f, bottom, 0.2f), Vec3(x - 0.1f, bottom, 0.2f)},
                    {Vec3(x - 0.07f, 1.6f, -0.05f), Vec3(x + 0.07f, 1.6f, -0.05f), Vec3(x + 0.07f, 1.6f, 0.05f), Vec3(x - 0.07f, 1.6f, 0.05f)}, clothes[i]);
        }
        m.BevelBox({-0.5f, 0.24f, -0.2f}, {-0.1f, 0.5f, 0.2f}, 0.02f, Color{0.85f, 0.7f, 0.5f, 1});
        m.BevelBox({0.05f, 0.24f, -0.2f}, {0.45f, 0.45f, 0.2f}, 0.02f, Color{0.85f, 0.7f, 0.5f, 1});
    }
}

void Nightstand(MeshBuilder& m, int v) {
    if (v == 0) { // oak, a drawer and a small lamp
        SquareLegs(m, -0.22f, 0.22f, -0.2f, 0.2f, 0.1f, 0.04f, kWalnut);
        m.BevelBox({-0.25f, 0.1f, -0.22f}, {0.25f, 0.55f, 0.22f}, 0.02f, kOak);
        m.Decal(2, 1, 0.22f, {-0.2f, 0.35f}, {0.2f, 0.5f}, kWalnut);
        m.Tube({0.05f, 0.55f, 0}, {0, 1, 0}, 0.2f, 0.06f, 0.02f, 10, kWhite);
        // The shade begins at 0.72 while the lamp's stem reaches 0.75, so the stem ends inside it.
        m.Tube({0.05f, 0.72f, 0}, {0, 1, 0}, 0.16f, 0.13f, 0.08f, 12, Color{0.98f, 0.85f, 0.55f, 1});
    } else if (v == 1) { // a round white table with books
        // The foot widens upward, from 0.12 to 0.2, to carry the table top that starts where it
        // ends, at 0.55.
        m.Tube({0, 0, 0}, {0, 1, 0}, 0.55f, 0.12f, 0.2f, 14, kWhite);
        m.Tube({0, 0.55f, 0}, {0, 1, 0}, 0.03f, 0.24f, 0.24f, 16, kWhite);
        m.Box({-0.12f, 0.58f, -0.08f}, {0.1f, 0.62f, 0.08f}, Color{0.3f, 0.5f, 0.75f, 1});
        m.Box({-0.1f, 0.62f, -0.07f}, {0.08f, 0.65f, 0.07f}, Color{0.85f, 0.35f, 0.3f, 1});
        m.Tube({0.14f, 0.58f, 0.05f}, {0, 1, 0}, 0.09f, 0.04f, 0.04f, 8, Color{0.95f, 0.8f, 0.3f, 1});
    } else { // two crates, one on the other
        const Color crate{0.8f, 0.62f, 0.4f, 1};
        for (int i = 0; i < 2; ++i) {
            // A crate is 0.3 high and the step 0.32, so a dark slit of 0.02 separates the two.
            const float y = i * 0.32f;
            m.Box({-0.25f, y, -0.2f}, {0.25f, y + 0.3f, 0.2f}, crate);
            for (float s : {0.06f, 0.18f}) m.Decal(2, 1, 0.2f, {-0.25f, y + s}, {0.25f, y + s + 0.03f}, kWalnut);
        }
        m.Ball({0.05f, 0.72f, 0}, {0.08f, 0.09f, 0.08f}, Color{0.4f, 0.7f, 0.4f, 1});
        m.Tube({0.05f, 0.64f, 0}, {0, 1, 0}, 0.06f, 0.05f, 0.06f, 8, Color{0.85f, 0.5f, 0.35f, 1});
    }
}

void Desk(MeshBuilder& m, int v) {
    if (v == 0) { // oak, drawers on one side
        m.BevelBox({-0.65f, 0.72f, -0.32f}, {0.65f, 0.77f, 0.32f}, 0.01f, kOak);
        m.Box({0.2f, 0, -0.3f}, {0.62f, 0.72f, 0.3f}, kOak);
        for (int i = 0; i < 3; ++i) {
            // Drawer fronts are 0.19 high at a step of 0.22: 0.05 to 0.24, 0.27 to 0.46 and 0.49
            // to 0.68, all below the desk top at 0.72. The handles use the same step, so they stay
            // level with their drawers.
            m.Decal(2, 1, 0.3f, {0.24f, 0.05f + i * 0.22f}, {0.58f, 0.24f + i * 0.22f}, kWalnut);
            m.Box({0.37f, 0.15f + i * 0.22f, 0.3f}, {0.45f, 0.17f + i * 0.22f, 0.33f}, kBlack);
        }
        m.Box({-0.62f, 0, -0.3f}, {-0.56f, 0.72f, 0.3f}, kOak);
        m.Box({-0.3f, 0.77f, -0.15f}, {0.0f, 0.79f, 0.05f}, kWhite);
    } else if (v == 1) { // a white table with a laptop
        RoundLegs(m, -0.62f, 0.62f, -0.3f, 0.3f, 0.72f, 0.025f, 0.02f, kOak);
        m.Box({-0.65f, 0.72f, -0.32f}, {0.65f, 0.76f, 0.32f}, kWhite);
        m.Box({-0.2f, 0.76f, -0.05f}, {0.2f, 0.78f, 0.2f}, kSteel);
        // The screen leans back: over its height of 0.27 both faces move 0.07 toward the wall,
        // from -0.05 to -0.12 and from -0.03 to -0.1, which keeps it 0.02 thick.
        m.Block({Vec3(-0.2f, 0.78f, -0.05f), Vec3(0.2f, 0.78f, -0.05f), Vec3(0.2f, 0.78f, -0.03f), Vec3(-0.2f, 0.78f, -0.03f)},
                {Vec3(-0.2f, 1.05f, -0.12f), Vec3(0.2f, 1.05f, -0.12f), Vec3(0.2f, 1.05f, -0.1f), Vec3(-0.2f, 1.05f, -0.1f)}, kSteel);
        m.Tube({0.4f, 0.76f, 0.05f}, {0, 1, 0}, 0.1f, 0.04f, 0.045f, 8, Color{0.9f, 0.4f, 0.35f, 1});
    } else { // a black steel frame with a monitor
        // As a left edge, 0.56 gives the right frame 0.56 to 0.6, the mirror image of -0.6 to
        // -0.56.
        for (float x : {-0.6f, 0.56f}) {
            m.Box({x, 0, -0.3f}, {x + 0.04f, 0.72f, -0.26f}, kBlack);
            m.Box({x, 0, 0.26f}, {x + 0.04f, 0.72f, 0.3f}, kBlack);
            m.Box({x, 0.02f, -0.3f}, {x + 0.04f, 0.06f, 0.3f}, kBlack);
        }
        m.Box({-0.65f, 0.72f, -0.32f}, {0.65f, 0.76f, 0.32f}, kWalnut);
        m.Box({-0.05f, 0.76f, -0.15f}, {0.05f, 0.95f, -0.1f}, kBlack);
        // The monitor starts at 0.9, below the stand's top at 0.95, so the two overlap. Its front
        // face is the z = -0.1 plane that the picture is laid on.
        m.BevelBox({-0.35f, 0.9f, -0.14f}, {0.35f, 1.3f, -0.1f}, 0.01f, kBlack);
        m.Decal(2, 1, -0.1f, {-0.32f, 0.93f}, {0.32f, 1.27f}, Color{0.3f, 0.5f, 0.75f, 1});
        m.Box({-0.25f, 0.76f, 0.02f}, {0.2f, 0.78f, 0.15f}, Color{0.25f, 0.25f, 0.28f, 1});
    }
}

void DeskChair(MeshBuilder& m, int v) {
    if (v == 0) { // an office chair on five castors
        for (int i = 0; i < 5; ++i) {
            // 1.2566 radians is a fifth of a full turn, 72 degrees, so the arms end at 0, 72, 144,
            // 216 and 288 degrees. Each castor sits at 0.28, the arm's length, and its radius
            // equals its height, so it just touches the floor.
            const float a = static_cast<float>(i) * 1.2566f;
            m.Tube({0, 0.06f, 0}, {std::cos(a), 0, std::sin(a)}, 0.28f, 0.02f, 0.02f, 5, kBlack);
            m.Ball({0.28f * std::cos(a), 0.03f, 0.28f * std::sin(a)}, {0.03f, 0.03f, 0.03f}, kBlack);
        }
        // The column starts at 0.06 and is 0.36 long, which brings it exactly to the seat's
        // underside at 0.42.
        m.Tube({0, 0.06f, 0}, {0, 1, 0}, 0.36f, 0.03f, 0.03f, 8, kSteel);
        m.BevelBox({-0.25f, 0.42f, -0.24f}, {0.25f, 0.5f, 0.24f}, 0.03f, Color{0.3f, 0.3f, 0.35f, 1});
        m.Box({-0.03f, 0.5f, -0.26f}, {0.03f, 0.65f, -0.22f}, kSteel);
        m.BevelBox({-0.23f, 0.6f, -0.3f}, {0.23f, 1.0f, -0.22f}, 0.04f, Color{0.3f, 0.3f, 0.35f, 1});
    } else if (v == 1) { // a painted wooden chair
        const Color paint{0.35f, 0.6f, 0.55f, 1};
        SquareLegs(m, -0.2f, 0.2f, -0.2f, 0.2f, 0.45f, 0.04f, paint);
        m.Box({-0.22f, 0.45f, -0.22f}, {0.22f, 0.5f, 0.22f}, paint);
        for (float x : {-0.2f, 0.16f}) m.Box({x, 0.5f, -0.22f}, {x + 0.04f, 0.95f, -0.18f}, paint);
        m.Box({-0.2f, 0.8f, -0.22f}, {0.2f, 0.95f, -0.19f}, paint);
        m.BevelBox({-0.19f, 0.5f, -0.18f}, {0.19f, 0.55f, 0.2f}, 0.015f, Color{0.95f, 0.85f, 0.6f, 1});
    } else { // a big exercise ball
        // The centre is one radius above the floor, so the ball rests on it.
        m.Ball({0, 0.32f, 0}, {0.32f, 0.32f, 0.32f}, Color{0.55f, 0.45f, 0.85f, 1}, true, 2);
    }
}

void Carpet(MeshBuilder& m, int v) {
    if (v == 0) { // a round blue carpet with a star
        m.Tube({0, 0, 0}, {0, 1, 0}, 0.02f, 0.85f, 0.85f, 24, Color{0.35f, 0.5f, 0.8f, 1}, false);
        // Both discs start on the floor; the yellow one is thicker by 0.005, and that alone lifts
        // its top clear of the blue one.
        m.Tube({0, 0, 0}, {0, 1, 0}, 0.025f, 0.3f, 0.3f, 5, Color{0.98f, 0.85f, 0.35f, 1}, false);
    } else if (v == 1) { // a fluffy white rectangle
        m.BevelBox({-0.9f, 0, -0.6f}, {0.9f, 0.05f, 0.6f}, 0.02f, Color{0.96f, 0.95f, 0.92f, 1});
        for (int i = 0; i < 9; ++i) m.Box({-0.88f + i * 0.2f, 0, 0.6f}, {-0.84f + i * 0.2f, 0.01f, 0.68f}, Color{0.9f, 0.88f, 0.82f, 1});
    } else { // squares of colour
        const Color c[] = {{0.9f, 0.45f, 0.35f, 1}, {0.95f, 0.8f, 0.4f, 1}, {0.4f, 0.65f, 0.55f, 1}, {0.5f, 0.45f, 0.7f, 1}};
        // Four squares of 0.45 by three of 0.4 fill 1.8 by 1.2 exactly. The colour index grows by
        // one along either axis, so squares sharing an edge always differ; the last one, i = 3 and
        // j = 2, takes colour 5 % 4 = 1.
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 3; ++j) m.Box({-0.9f + i * 0.45f, 0, -0.6f + j * 0.4f}, {-0.45f + i * 0.45f, 0.02f, -0.2f + j * 0.4f}, c[(i + j) % 4]);
    }
}

void Mirror(MeshBuilder& m, int v) {
    if (v == 0) { // tall, in a black frame
        WallFrame(m, 0.55f, 1.3f, 0.04f, kBlack, kGlass);
        m.Decal(2, 1, 0.025f, {-0.15f, 0.6f}, {-0.08f, 1.1f}, Color{0.85f, 0.95f, 0.98f, 1});
    } else if (v == 1) { // round, a brass rim
        m.Tube({0, 0.4f, 0}, {0, 0, 1}, 0.04f, 0.4f, 0.4f, 24, Color{0.85f, 0.68f, 0.3f, 1});
        // Depth does the layering here: the rim ends at 0.04, the glass lies on it up to 0.045,
        // and the glint is laid at 0.046 so that the glass doesn't cover it.
        m.Tube({0, 0.4f, 0.04f}, {0, 0, 1}, 0.005f, 0.35f, 0.35f, 24, kGlass, false);
        m.Decal(2, 1, 0.046f, {-0.18f, 0.45f}, {-0.12f, 0.65f}, Color{0.85f, 0.95f, 0.98f, 1});
    } else { // an oval with a scalloped frame
        // The oval is made of circles stretched 1.5 times in height by the frame. The rim, centred
        // at 0.35 with radius 0.3, comes out centred at 0.525 and reaching from 0.075 to 0.975.
        // Heights below are therefore given before the stretch.
        m.SetFrame(glm::scale(eng::Mat4(1.0f), Vec3(1, 1.5f, 1)));
        m.Tube({0, 0.35f, 0}, {0, 0, 1}, 0.04f, 0.3f, 0.3f, 12, Color{0.95f, 0.9f, 0.85f, 1}, false);
        m.Tube({0, 0.35f, 0.04f}, {0, 0, 1}, 0.005f, 0.25f, 0.25f, 24, kGlass, false);
        for (int i = 0; i < 12; ++i) {
            // 0.5236 radians is a twelfth of a turn, 30 degrees, so twelve beads close the ring on
            // the rim's own radius of 0.3.
            const float a = static_cast<float>(i) * 0.5236f;
            m.Ball({0.3f * std::cos(a), 0.35f + 0.3f * std::sin(a), 0.03f}, {0.04f, 0.03f, 0.02f}, Color{0.95f, 0.75f, 0.8f, 1});
        }
        // The frame stays in force until it is replaced, so without this anything added to the
        // same builder later would be stretched too.
        m.SetFrame(eng::Mat4(1.0f));
    }
}

void Poster(MeshBuilder& m, int v) {
    if (v == 0) { // a rocket among stars
        WallFrame(m, 0.6f, 0.85f, 0.02f, kWhite, Color{0.12f, 0.15f, 0.35f, 1});
        // Body, nose and flame meet edge to edge at 0.6 and 0.25 without overlapping, which is why
        // they can share one depth.
        m.Decal(2, 1, 0.03f, {-0.06f, 0.25f}, {0.06f, 0.6f}, Color{0.92f, 0.92f, 0.95f, 1});
        m.Decal(2, 1, 0.03f, {-0.03f, 0.6f}, {0.03f, 0.68f}, Color{0.85f, 0.25f, 0.25f, 1});
        m.Decal(2, 1, 0.03f, {-0.04f, 0.15f}, {0.04f, 0.25f}, Color{0.98f, 0.65f, 0.2f, 1});
        for (int i = 0; i < 6; ++i) {
            // The remainders scatter the stars without random numbers, so the poster is the same
            // each time. For i = 1 they are 37 and 53, giving x = 0.15 and y = 0.63; x stays below
            // 0.22 and y below 0.75, inside the sheet.
            const float x = -0.22f + static_cast<float>((i * 37) % 44) / 100.0f, y = 0.1f + static_cast<float>((i * 53) % 65) / 100.0f;
            m.Decal(2, 1, 0.03f, {x, y}, {x + 0.02f, y + 0.02f}, Color{0.98f, 0.95f, 0.6f, 1});
        }
    } else if (v == 1) { // a record, on a poster of music
        WallFrame(m, 0.6f, 0.85f, 0.02f, kWhite, Color{0.95f, 0.55f, 0.3f, 1});
        m.Tube({0, 0.48f, 0.02f}, {0, 0, 1}, 0.01f, 0.22f, 0.22f, 20, kBlack, false);
        m.Tube({0, 0.48f, 0.03f}, {0, 0, 1}, 0.005f, 0.07f, 0.07f, 12, Color{0.95f, 0.85f, 0.35f, 1}, false);
        m.Decal(2, 1, 0.03f, {-0.2f, 0.1f}, {0.2f, 0.16f}, kBlack);
    } else { // a red car, like the ones on the lot
        WallFrame(m, 0.8f, 0.6f, 0.02f, kWhite, Color{0.55f, 0.8f, 0.95f, 1});
        m.Decal(2, 1, 0.03f, {-0.38f, 0.02f}, {0.38f, 0.14f}, Color{0.4f, 0.4f, 0.45f, 1});
        m.Decal(2, 1, 0.03f, {-0.28f, 0.16f}, {0.28f, 0.3f}, Color{0.85f, 0.2f, 0.2f, 1});
        m.Decal(2, 1, 0.03f, {-0.15f, 0.3f}, {0.15f, 0.4f}, Color{0.85f, 0.2f, 0.2f, 1});
        // The window lies on the red cabin, so it needs a depth of its own, 0.005 further out.
        m.Decal(2, 1, 0.035f, {-0.12f, 0.31f}, {0.12f, 0.38f}, Color{0.7f, 0.88f, 0.98f, 1});
        for (float x : {-0.18f, 0.18f}) m.Tube({x, 0.16f, 0.03f}, {0, 0, 1}, 0.01f, 0.06f, 0.06f, 12, kBlack, false);
    }
}

void Aquarium(MeshBuilder& m, int v) {
    const Color fish[] = {{0.98f, 0.55f, 0.15f, 1}, {0.95f, 0.85f, 0.3f, 1}, {0.9f, 0.35f, 0.5f, 1}};
    if (v == 0) { // a long tank on a cabinet
        m.Box({-0.5f, 0, -0.2f}, {0.5f, 0.6f, 0.2f}, kWalnut);
        m.Box({-0.48f, 0.6f, -0.18f}, {0.48f, 1.0f, 0.18f}, kWater);
        m.Box({-0.5f, 1.0f, -0.2f}, {0.5f, 1.04f, 0.2f}, kBlack);
        m.Box({-0.48f, 0.6f, -0.18f}, {0.48f, 0.66f, 0.18f}, Color{0.9f, 0.8f, 0.6f, 1});
        // The water is a solid box with its face at 0.18, so the fish are flattened balls centred
        // just in front of it; further back they would be hidden. The middle one swims 0.06
        // higher.
        for (int i = 0; i < 3; ++i) m.Ball({-0.25f + i * 0.25f, 0.78f + 0.06f * static_cast<float>(i % 2), 0.19f}, {0.06f, 0.035f, 0.01f}, fish[i]);
        for (float x : {-0.35f, 0.3f}) m.Tube({x, 0.66f, 0}, {0, 1, 0}, 0.22f, 0.02f, 0.015f, 5, Color{0.3f, 0.65f, 0.35f, 1});
    } else if (v == 1) { // a round bowl on a stand
        RoundLegs(m, -0.2f, 0.2f, -0.2f, 0.2f, 0.7f, 0.02f, 0.02f, kBlack);
        m.Tube({0, 0.68f, 0}, {0, 1, 0}, 0.03f, 0.22f, 0.22f, 14, kBlack);
        // The ball reaches down to 0.92 - 0.22 = 0.70 and the plate up to 0.71, so the bowl sits
        // slightly into it.
        m.Ball({0, 0.92f, 0}, {0.25f, 0.22f, 0.25f}, kWater, true, 2);
        m.Ball({0.05f, 0.92f, 0.24f}, {0.06f, 0.035f, 0.01f}, fish[0]);
    } else { // a tall column of water
        m.Tube({0, 0, 0}, {0, 1, 0}, 0.2f, 0.26f, 0.26f, 16, kBlack);
        m.Tube({0, 0.2f, 0}, {0, 1, 0}, 1.2f, 0.22f, 0.22f, 16, kWater);
        m.Tube({0, 1.4f, 0}, {0, 1, 0}, 0.05f, 0.26f, 0.26f, 16, kBlack);
        // The fish climb in steps of 0.3 from 0.5 to 1.1, drifting from x = -0.08 to 0.08, at a
        // depth equal to the column's radius so that they show on its front.
        for (int i = 0; i < 3; ++i) m.Ball({0.08f * static_cast<float>(i - 1), 0.5f + i * 0.3f, 0.22f}, {0.05f, 0.03f, 0.01f}, fish[i]);
    }
}

} // namespace

std::shared_ptr<eng::Mesh> MakeBedroomPiece(const std::string& kind, int variant) {
    // A new kind needs one row here and a function with the same signature. The table is static,
    // so it is built on the first call only.
    static const FurniturePiece kPieces[] = {
        {"Bed", &Bed},           {"Wardrobe", &Wardrobe}, {"Nightstand", &Nightstand},
        {"Desk", &Desk},         {"DeskChair", &DeskChair}, {"Carpet", &Carpet},
        {"Mirror", &Mirror},     {"Poster", &Poster},     {"Aquarium", &Aquarium},
    };
    return BuildFurniturePiece(kPieces, kind, variant);
}
