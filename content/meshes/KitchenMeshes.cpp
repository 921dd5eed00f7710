/*
 * Builds the kitchen's furniture in code, as boxes, tubes, balls, slabs and flat decals appended
 * to a MeshBuilder. MakeKitchenPiece passes a table of kinds and functions to BuildFurniturePiece,
 * and the function for the wanted kind then models one variant. The modelling functions keep no
 * state of their own, sharing only the constants at the top, and what they produce is whatever
 * they add to the builder. Each tests for variants 0 and 1 and models its third design for any
 * other number. Floor pieces rise from y = 0, while shelves, clocks and curtains start from a wall
 * at z = 0.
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

// These colours live in an unnamed namespace, so the living room's file can define its own kWalnut
// or kSteel with different values. Putting both files into one translation unit would make the
// names clash.
const Color kPine{0.82f, 0.62f, 0.4f, 1};
const Color kWalnut{0.45f, 0.29f, 0.18f, 1};
const Color kWhite{0.95f, 0.95f, 0.94f, 1};
const Color kBlack{0.13f, 0.13f, 0.15f, 1};
const Color kSteel{0.7f, 0.72f, 0.75f, 1};
const Color kDarkSteel{0.42f, 0.44f, 0.48f, 1};
const Color kCounter{0.88f, 0.86f, 0.82f, 1};
// Copied from kPine, so it has to stay below that definition.
const Color kTableTop = kPine;
// Every table's top is at this height, every counter's at kCounterTop.
constexpr float kTable = 0.75f;
// Stove bodies end at this height and their burners start on it. Worktops end here too, and taps
// rise from here, so changing it moves them together. Details given as plain numbers, such as oven
// doors and knobs, do not follow.
constexpr float kCounterTop = 0.9f;

// The three designs end at kTable, with a top 0.05 thick. Whatever carries the top therefore stops
// at kTable - 0.05 = 0.7, and a change to the thickness has to be made in both places.
void Table(MeshBuilder& m, int v) {
    if (v == 0) { // a pine farmhouse table
        SquareLegs(m, -0.6f, 0.6f, -0.38f, 0.38f, kTable - 0.05f, 0.07f, kWalnut);
        // The apron fills the last 0.1 under the top, from 0.6 to 0.7, and is set in 0.12 from the
        // ends of the top.
        m.Box({-0.58f, kTable - 0.15f, -0.36f}, {0.58f, kTable - 0.05f, 0.36f}, kWalnut);
        m.BevelBox({-0.7f, kTable - 0.05f, -0.45f}, {0.7f, kTable, 0.45f}, 0.015f, kTableTop);
    } else if (v == 1) { // a round white pedestal table
        m.Tube({0, 0, 0}, {0, 1, 0}, 0.05f, 0.32f, 0.3f, 16, kWhite);
        // The column starts on the foot at 0.05 and is kTable - 0.1 = 0.65 long, so it ends at
        // 0.7, exactly where the round top begins.
        m.Tube({0, 0.05f, 0}, {0, 1, 0}, kTable - 0.1f, 0.07f, 0.05f, 10, kWhite);
        m.Tube({0, kTable - 0.05f, 0}, {0, 1, 0}, 0.05f, 0.55f, 0.55f, 22, kWhite);
    } else { // a trestle table with a cloth runner
        for (float x : {-0.5f, 0.5f}) {
            // A block takes four bottom corners and then four top corners, in the same order round
            // the outline, so that each top corner belongs to the bottom corner at its position.
            // Here the depth shrinks from 0.7 at the floor to 0.1 under the top, which gives the
            // sloping trestle.
            m.Block({Vec3(x - 0.05f, 0, -0.35f), Vec3(x + 0.05f, 0, -0.35f), Vec3(x + 0.05f, 0, 0.35f), Vec3(x - 0.05f, 0, 0.35f)},
                    {Vec3(x - 0.05f, kTable - 0.05f, -0.05f), Vec3(x + 0.05f, kTable - 0.05f, -0.05f),
                     Vec3(x + 0.05f, kTable - 0.05f, 0.05f), Vec3(x - 0.05f, kTable - 0.05f, 0.05f)},
                    kWalnut);
        }
        // The stretcher runs between the centres of the two trestles at x = -0.5 and 0.5, so its
        // ends are buried in them.
        m.Box({-0.5f, 0.25f, -0.03f}, {0.5f, 0.32f, 0.03f}, kWalnut);
        m.BevelBox({-0.75f, kTable - 0.05f, -0.4f}, {0.75f, kTable, 0.4f}, 0.01f, Color{0.62f, 0.42f, 0.26f, 1});
        m.Decal(1, 1, kTable, {-0.75f, -0.12f}, {0.75f, 0.12f}, Color{0.85f, 0.3f, 0.3f, 1});
    }
}

// One chair of a pair, at x, facing +z.
void Chair(MeshBuilder& m, float x, int v) {
    // Positions along x are written relative to the chair's centre, so no builder frame has to be
    // set or restored between the two chairs. The back stands on the -z side.
    if (v == 0) { // a pine chair with a slatted back
        SquareLegs(m, x - 0.2f, x + 0.2f, -0.2f, 0.2f, 0.45f, 0.04f, kPine);
        m.Box({x - 0.22f, 0.45f, -0.22f}, {x + 0.22f, 0.5f, 0.22f}, kPine);
        // The loop values are the left edges of the posts, not their centres: -0.18 to -0.14 and
        // 0.14 to 0.18 are symmetric about x.
        for (float s : {-0.18f, 0.14f}) m.Box({x + s, 0.5f, -0.22f}, {x + s + 0.04f, 0.95f, -0.18f}, kPine);
        // The slats start at 0.62, 0.73 and 0.84 and are 0.05 high, so the last ends at 0.89,
        // below the post tops at 0.95. They reach 0.02 into each post, which leaves no gap at the
        // joints.
        for (int i = 0; i < 3; ++i) m.Box({x - 0.16f, 0.62f + i * 0.11f, -0.22f}, {x + 0.16f, 0.67f + i * 0.11f, -0.19f}, kWalnut);
        m.BevelBox({x - 0.18f, 0.5f, -0.16f}, {x + 0.18f, 0.54f, 0.2f}, 0.01f, Color{0.85f, 0.35f, 0.3f, 1});
    } else if (v == 1) { // a round stool on steel legs
        RoundLegs(m, x - 0.16f, x + 0.16f, -0.16f, 0.16f, 0.6f, 0.018f, 0.018f, kDarkSteel);
        m.Tube({x, 0.25f, 0}, {0, 1, 0}, 0.02f, 0.16f, 0.16f, 12, kDarkSteel, false);
        m.Tube({x, 0.6f, 0}, {0, 1, 0}, 0.07f, 0.2f, 0.2f, 14, Color{0.95f, 0.7f, 0.2f, 1});
    } else { // a moulded chair in pastel
        const Color shell{0.55f, 0.78f, 0.75f, 1};
        for (int i = 0; i < 4; ++i) {
            // The low bit of i picks the x side and i / 2 the z side, so 0 to 3 visit the four
            // corners once each: (-, -), (+, -), (-, +), (+, +).
            const float sx = (i % 2 ? 1.0f : -1.0f) * 0.17f, sz = (i / 2 ? 1.0f : -1.0f) * 0.17f;
            // The legs lean towards the centre as they rise. Tilting lowers one side of the foot's
            // rim by about 0.015 * 0.072 = 0.001, and starting at 0.002 keeps that edge above the
            // floor. The upper end reaches about 0.46, inside the seat that begins at 0.44.
            m.Tube({x + sx, 0.002f, sz}, glm::normalize(Vec3(-sx * 0.3f, 1, -sz * 0.3f)), 0.46f, 0.015f, 0.02f, 6, kPine);
        }
        m.BevelBox({x - 0.22f, 0.44f, -0.22f}, {x + 0.22f, 0.52f, 0.2f}, 0.04f, shell);
        // The back begins at 0.5, below the seat's top at 0.52, so the two parts overlap. Its top
        // ring is 0.06 further back and 0.03 wider on each side, which makes it recline and flare.
        m.Block({Vec3(x - 0.22f, 0.5f, -0.24f), Vec3(x + 0.22f, 0.5f, -0.24f), Vec3(x + 0.22f, 0.5f, -0.17f), Vec3(x - 0.22f, 0.5f, -0.17f)},
                {Vec3(x - 0.25f, 0.9f, -0.3f), Vec3(x + 0.25f, 0.9f, -0.3f), Vec3(x + 0.25f, 0.9f, -0.23f), Vec3(x - 0.25f, 0.9f, -0.23f)}, shell);
    }
}

// The centres are 0.6 apart. The widest design, the moulded one, reaches 0.25 to either side at
// the top of its back, so a gap of 0.1 remains; a chair wider than 0.3 from its centre would run
// into its twin.
void Chairs(MeshBuilder& m, int v) {
    Chair(m, -0.3f, v);
    Chair(m, 0.3f, v);
}

void Fridge(MeshBuilder& m, int v) {
    if (v == 0) { // a tall white one, freezer below
        m.BevelBox({-0.35f, 0, -0.33f}, {0.35f, 1.8f, 0.33f}, 0.04f, kWhite);
        // This strip is the seam between the doors. The handles below are placed around it: one
        // covers 0.35 to 0.57 on the lower door, the other 1.0 to 1.22 on the upper.
        m.Decal(2, 1, 0.33f, {-0.33f, 0.62f}, {0.33f, 0.65f}, Color{0.75f, 0.77f, 0.8f, 1});
        for (float y : {0.35f, 1.0f}) m.Box({0.24f, y, 0.33f}, {0.27f, y + 0.22f, 0.37f}, kDarkSteel);
        // The two notes share the front plane but not any area: the lower one ends at 1.27 and
        // this one starts at 1.3. Overlapping them would put two surfaces at the same depth.
        m.Decal(2, 1, 0.33f, {-0.2f, 1.3f}, {-0.08f, 1.42f}, Color{0.95f, 0.5f, 0.3f, 1});
        m.Decal(2, 1, 0.33f, {-0.12f, 1.15f}, {0.02f, 1.27f}, Color{0.4f, 0.6f, 0.9f, 1});
    } else if (v == 1) { // a rounded mint one from the fifties
        const Color mint{0.62f, 0.85f, 0.76f, 1};
        m.BevelBox({-0.36f, 0.1f, -0.33f}, {0.36f, 1.6f, 0.33f}, 0.14f, mint);
        // The legs end at 0.1, the height at which the body starts; the two numbers have to change
        // together.
        RoundLegs(m, -0.3f, 0.3f, -0.27f, 0.27f, 0.1f, 0.03f, 0.03f, kSteel);
        m.Box({0.18f, 1.0f, 0.33f}, {0.3f, 1.06f, 0.38f}, kSteel);
        m.Decal(2, 1, 0.33f, {-0.26f, 1.3f}, {0.26f, 1.34f}, kSteel);
    } else { // a steel one with two doors and a water tap
        m.BevelBox({-0.45f, 0, -0.33f}, {0.45f, 1.85f, 0.33f}, 0.03f, kSteel);
        m.Decal(2, 1, 0.33f, {-0.01f, 0.02f}, {0.01f, 1.83f}, kDarkSteel);
        // Again left edges: the handles cover -0.06 to -0.04 and 0.04 to 0.06, one on either side
        // of the door seam at x = 0.
        for (float x : {-0.06f, 0.04f}) m.Box({x, 0.7f, 0.33f}, {x + 0.02f, 1.3f, 0.38f}, kDarkSteel);
        m.Decal(2, 1, 0.33f, {-0.35f, 1.05f}, {-0.15f, 1.35f}, kBlack);
    }
}

void Stove(MeshBuilder& m, int v) {
    // Adds four discs 0.015 thick, standing on height y at the crossings of x0 and x1 with z =
    // -0.12 and 0.12. Their radius is 0.09 at the base, so x0 and x1 must stay at least that far
    // inside the edges of the cooker. The builder is captured by reference, which is fine because
    // the lambda is only used during this call.
    auto burners = [&m](float y, float x0, float x1, const Color& c) {
        for (float x : {x0, x1})
            for (float z : {-0.12f, 0.12f}) m.Tube({x, y, z}, {0, 1, 0}, 0.015f, 0.09f, 0.08f, 12, c, false);
    };
    if (v == 0) { // a white cooker with four rings
        m.BevelBox({-0.35f, 0, -0.3f}, {0.35f, kCounterTop, 0.3f}, 0.02f, kWhite);
        m.Decal(2, 1, 0.3f, {-0.28f, 0.15f}, {0.28f, 0.65f}, kBlack);
        m.Box({-0.25f, 0.7f, 0.3f}, {0.25f, 0.72f, 0.34f}, kSteel);
        // The knobs sit at x = -0.24, -0.08, 0.08 and 0.24 and point out of the front. At y = 0.8
        // they fit between the door handle, which ends at 0.72, and the cooker's top at 0.9.
        for (int i = 0; i < 4; ++i) m.Tube({-0.24f + i * 0.16f, 0.8f, 0.3f}, {0, 0, 1}, 0.04f, 0.025f, 0.025f, 8, kBlack);
        burners(kCounterTop, -0.15f, 0.15f, kBlack);
    } else if (v == 1) { // a black range under a hood
        m.BevelBox({-0.45f, 0, -0.3f}, {0.45f, kCounterTop, 0.3f}, 0.02f, kBlack);
        m.Decal(2, 1, 0.3f, {-0.38f, 0.12f}, {0.38f, 0.62f}, Color{0.25f, 0.25f, 0.3f, 1});
        m.Box({-0.3f, 0.68f, 0.3f}, {0.3f, 0.7f, 0.35f}, kSteel);
        burners(kCounterTop, -0.2f, 0.2f, kDarkSteel);
        // The hood is as wide as the range at its lower edge and narrows to 0.3 at 1.8. Its back
        // stays at z = -0.3 in both rings, so only the front and the sides slope. The flue then
        // goes on from 1.8.
        m.Block({Vec3(-0.45f, 1.55f, -0.3f), Vec3(0.45f, 1.55f, -0.3f), Vec3(0.45f, 1.55f, 0.22f), Vec3(-0.45f, 1.55f, 0.22f)},
                {Vec3(-0.15f, 1.8f, -0.3f), Vec3(0.15f, 1.8f, -0.3f), Vec3(0.15f, 1.8f, -0.12f), Vec3(-0.15f, 1.8f, -0.12f)}, kSteel);
        m.Box({-0.12f, 1.8f, -0.3f}, {0.12f, 2.3f, -0.12f}, kSteel);
    } else { // a red retro cooker on legs
        const Color red{0.82f, 0.22f, 0.2f, 1};
        RoundLegs(m, -0.32f, 0.32f, -0.26f, 0.26f, 0.12f, 0.03f, 0.02f, kSteel);
        m.BevelBox({-0.36f, 0.12f, -0.3f}, {0.36f, kCounterTop, 0.3f}, 0.06f, red);
        m.Decal(2, 1, 0.3f, {-0.24f, 0.22f}, {0.24f, 0.6f}, kWhite);
        // The splashback stands on the rear 0.06 of the top. The rear burners reach back to -0.12
        // - 0.09 = -0.21 and so stay clear of its face at -0.24, where the knobs are mounted.
        m.Box({-0.36f, kCounterTop, -0.3f}, {0.36f, 1.15f, -0.24f}, red);
        burners(kCounterTop, -0.15f, 0.15f, kDarkSteel);
        for (int i = 0; i < 3; ++i) m.Tube({-0.15f + i * 0.15f, 1.05f, -0.24f}, {0, 0, 1}, 0.03f, 0.03f, 0.03f, 8, kWhite);
    }
}

void Sink(MeshBuilder& m, int v) {
    // An upright 0.25 high with a spout running 0.15 towards +z from its top. With z = -0.26 the
    // spout ends at -0.11, which is over a basin whose rear edge is at -0.2. The callers pass x =
    // -0.05 because the basins run from -0.3 to 0.2 and have their middle there.
    auto tap = [&m](float x, float z, const Color& c) {
        m.Tube({x, kCounterTop, z}, {0, 1, 0}, 0.25f, 0.02f, 0.02f, 8, c);
        m.Tube({x, kCounterTop + 0.25f, z}, {0, 0, 1}, 0.15f, 0.02f, 0.02f, 8, c);
    };
    if (v == 0) { // a cabinet with a steel basin, cupboard doors below
        const Color doors{0.55f, 0.72f, 0.85f, 1};
        m.Box({-0.55f, 0, -0.3f}, {0.55f, kCounterTop - 0.04f, 0.28f}, doors);
        // The worktop takes up the 0.04 that the cabinet leaves below kCounterTop. It overhangs by
        // 0.02 at the sides and 0.04 at the front.
        m.Box({-0.57f, kCounterTop - 0.04f, -0.32f}, {0.57f, kCounterTop, 0.32f}, kCounter);
        m.Decal(1, 1, kCounterTop, {-0.3f, -0.2f}, {0.2f, 0.18f}, kSteel);
        // The basin is drawn on the worktop, not cut into it: a steel rectangle with a darker one
        // 0.04 inside it. Both name the same plane, so the inner one passes its own offset of
        // 0.008 to be told apart from the one beneath.
        m.Decal(1, 1, kCounterTop, {-0.26f, -0.16f}, {0.16f, 0.14f}, kDarkSteel, 0.008f);
        m.Decal(2, 1, 0.28f, {-0.01f, 0.05f}, {0.01f, 0.8f}, Color{0.4f, 0.55f, 0.7f, 1});
        tap(-0.05f, -0.26f, kSteel);
    } else if (v == 1) { // a white farmhouse basin on an oak counter
        m.Box({-0.55f, 0, -0.3f}, {0.55f, 0.1f, 0.28f}, kWalnut);
        m.Box({-0.52f, 0.1f, -0.28f}, {0.52f, kCounterTop - 0.05f, 0.26f}, kPine);
        m.Box({-0.57f, kCounterTop - 0.05f, -0.32f}, {0.57f, kCounterTop, 0.32f}, kWalnut);
        // The basin stands 0.02 above the counter and 0.01 in front of its edge, so neither its
        // top nor its front lies in the same plane as the counter. The decal for its inside has to
        // use the raised height as well.
        m.BevelBox({-0.3f, 0.6f, -0.22f}, {0.2f, kCounterTop + 0.02f, 0.33f}, 0.02f, kWhite);
        m.Decal(1, 1, kCounterTop + 0.02f, {-0.26f, -0.18f}, {0.16f, 0.29f}, Color{0.8f, 0.85f, 0.88f, 1});
        tap(-0.05f, -0.27f, Color{0.78f, 0.62f, 0.3f, 1});
    } else { // a green island with open shelves
        const Color green{0.32f, 0.55f, 0.42f, 1};
        m.Box({-0.55f, 0, -0.3f}, {0.55f, kCounterTop - 0.04f, 0.28f}, green);
        m.Box({-0.57f, kCounterTop - 0.04f, -0.32f}, {0.57f, kCounterTop, 0.32f}, kWhite);
        m.Decal(2, 1, 0.28f, {-0.5f, 0.1f}, {0.5f, 0.4f}, Color{0.22f, 0.4f, 0.3f, 1});
        for (int i = 0; i < 4; ++i) m.Tube({-0.4f + i * 0.25f, 0.12f, 0.2f}, {0, 1, 0}, 0.18f, 0.06f, 0.06f, 10, Color{0.95f, 0.9f, 0.8f, 1});
        m.Decal(1, 1, kCounterTop, {-0.3f, -0.2f}, {0.2f, 0.18f}, kSteel);
        tap(-0.05f, -0.26f, kBlack);
    }
}

void Shelf(MeshBuilder& m, int v) {
    if (v == 0) { // a plank of jars
        m.Box({-0.6f, 0, 0}, {0.6f, 0.04f, 0.22f}, kPine);
        // The brackets hang below y = 0, so the origin is the underside of the plank and not the
        // lowest point of the piece.
        for (float x : {-0.5f, 0.46f}) m.Box({x, -0.15f, 0}, {x + 0.04f, 0, 0.15f}, kWalnut);
        const Color jars[] = {{0.95f, 0.75f, 0.3f, 1}, {0.8f, 0.3f, 0.3f, 1}, {0.5f, 0.7f, 0.35f, 1}, {0.9f, 0.9f, 0.85f, 1}};
        for (int i = 0; i < 4; ++i) {
            // The jars are centred at -0.42, -0.14, 0.14 and 0.42 and alternate between 0.16 and
            // 0.2 in height. Each lid starts at 0.04 + h, on top of its own jar. The loop count
            // has to match the number of colours in the array.
            const float x = -0.42f + i * 0.28f, h = 0.16f + 0.04f * static_cast<float>(i % 2);
            m.Tube({x, 0.04f, 0.11f}, {0, 1, 0}, h, 0.07f, 0.07f, 10, jars[i]);
            m.Tube({x, 0.04f + h, 0.11f}, {0, 1, 0}, 0.03f, 0.075f, 0.075f, 10, kWalnut);
        }
    } else if (v == 1) { // two shelves of plates and cups
        for (float y : {0.0f, 0.35f}) m.Box({-0.55f, y, 0}, {0.55f, y + 0.03f, 0.2f}, kWhite);
        // The side boards reach 0.38, the upper shelf's top surface: 0.35 plus its thickness of
        // 0.03. The cups stand at that same height.
        for (float x : {-0.55f, 0.52f}) m.Box({x, 0, 0}, {x + 0.03f, 0.38f, 0.2f}, kWhite);
        for (int i = 0; i < 4; ++i) m.Tube({-0.36f + i * 0.24f, 0.03f, 0.04f}, {0, 0.15f, 1}, 0.025f, 0.11f, 0.11f, 14, Color{0.4f, 0.6f, 0.85f, 1});
        for (int i = 0; i < 4; ++i) m.Tube({-0.36f + i * 0.24f, 0.38f, 0.1f}, {0, 1, 0}, 0.1f, 0.05f, 0.06f, 10, Color{0.95f, 0.55f, 0.4f, 1});
    } else { // a spice rack of little bottles
        m.Box({-0.4f, 0, 0}, {0.4f, 0.5f, 0.03f}, kWalnut);
        for (int row = 0; row < 3; ++row) {
            // Ledges start at 0.02, 0.18 and 0.34. A bottle with its lid ends 0.135 above the
            // start of its ledge, leaving 0.025 below the next one; the top row ends at 0.475,
            // within the 0.5 high back.
            const float y = 0.02f + row * 0.16f;
            m.Box({-0.4f, y, 0.03f}, {0.4f, y + 0.02f, 0.12f}, kPine);
            // The rail runs in front of the bottles: it starts at z = 0.11, while the lids, the
            // widest part, reach 0.075 + 0.032 = 0.107.
            m.Box({-0.4f, y + 0.05f, 0.11f}, {0.4f, y + 0.065f, 0.13f}, kPine);
            for (int i = 0; i < 6; ++i) {
                // The colour depends on the column alone, so lids of one colour line up vertically
                // through the three rows.
                const Color lid = i % 3 == 0 ? Color{0.8f, 0.3f, 0.2f, 1} : i % 3 == 1 ? Color{0.3f, 0.6f, 0.3f, 1} : kBlack;
                m.Tube({-0.32f + i * 0.125f, y + 0.02f, 0.075f}, {0, 1, 0}, 0.09f, 0.03f, 0.03f, 8, Color{0.9f, 0.85f, 0.7f, 1});
                m.Tube({-0.32f + i * 0.125f, y + 0.11f, 0.075f}, {0, 1, 0}, 0.025f, 0.032f, 0.032f, 8, lid);
            }
        }
    }
}

void Clock(MeshBuilder& m, int v) {
    // Draws the long hand straight up and the short one towards +x, at 0.7 and 0.5 of r. With r =
    // 0.2 they are 0.14 and 0.1 long. Only x and y of the centre are used; the depth comes from z,
    // which must lie in front of the face or the hands vanish into it.
    auto hands = [&m](Vec3 c, float r, float z) {
        m.Box({c.x - 0.012f, c.y, z}, {c.x + 0.012f, c.y + r * 0.7f, z + 0.01f}, kBlack);
        m.Box({c.x, c.y - 0.012f, z}, {c.x + r * 0.5f, c.y + 0.012f, z + 0.01f}, kBlack);
    };
    if (v == 0) { // round, white, a red rim
        m.Tube({0, 0.25f, 0}, {0, 0, 1}, 0.05f, 0.25f, 0.25f, 24, Color{0.85f, 0.25f, 0.22f, 1});
        // The parts are stacked outwards from the wall so that no two faces coincide: the rim ends
        // at 0.05, the face at 0.055, the hour marks at 0.06, and the hands start there.
        m.Tube({0, 0.25f, 0.05f}, {0, 0, 1}, 0.005f, 0.21f, 0.21f, 24, kWhite, false);
        for (int i = 0; i < 12; ++i) {
            // 0.5236 is about pi / 6, one hour in radians. Sine gives x and cosine gives y, so
            // mark 0 is at the top and mark 3 at (0.17, 0.25). The marks are small squares that
            // stay upright instead of turning with the angle.
            const float a = static_cast<float>(i) * 0.5236f;
            m.Box({0.17f * std::sin(a) - 0.01f, 0.25f + 0.17f * std::cos(a) - 0.01f, 0.055f},
                  {0.17f * std::sin(a) + 0.01f, 0.25f + 0.17f * std::cos(a) + 0.01f, 0.06f}, kBlack);
        }
        hands({0, 0.25f, 0}, 0.2f, 0.06f);
    } else if (v == 1) { // a square wooden one
        m.BevelBox({-0.22f, 0, 0}, {0.22f, 0.44f, 0.05f}, 0.02f, kPine);
        m.Decal(2, 1, 0.05f, {-0.17f, 0.05f}, {0.17f, 0.39f}, kCounter);
        hands({0, 0.22f, 0}, 0.18f, 0.055f);
    } else { // a cuckoo house with a pendulum
        m.Box({-0.18f, 0.3f, 0}, {0.18f, 0.6f, 0.12f}, kWalnut);
        // The roof overhangs the house by 0.06 at the sides and 0.04 at the front, and closes to a
        // ridge 0.02 wide. The bird's ball reaches z = 0.18 and so sticks out of the gable at
        // 0.16.
        m.Block({Vec3(-0.24f, 0.6f, 0), Vec3(0.24f, 0.6f, 0), Vec3(0.24f, 0.6f, 0.16f), Vec3(-0.24f, 0.6f, 0.16f)},
                {Vec3(-0.01f, 0.8f, 0), Vec3(0.01f, 0.8f, 0), Vec3(0.01f, 0.8f, 0.16f), Vec3(-0.01f, 0.8f, 0.16f)},
                Color{0.55f, 0.25f, 0.2f, 1});
        m.Tube({0, 0.45f, 0.12f}, {0, 0, 1}, 0.01f, 0.1f, 0.1f, 16, kCounter, false);
        hands({0, 0.45f, 0}, 0.1f, 0.13f);
        m.Box({-0.01f, 0.05f, 0.05f}, {0.01f, 0.3f, 0.06f}, Color{0.85f, 0.7f, 0.3f, 1});
        // The bob reaches from y = 0 to 0.1, making it the lowest part of the clock. It spans z =
        // 0.04 to 0.07 and so encloses the rod, which is 0.01 thick.
        m.Tube({0, 0.05f, 0.04f}, {0, 0, 1}, 0.03f, 0.05f, 0.05f, 10, Color{0.85f, 0.7f, 0.3f, 1});
        m.Ball({0, 0.68f, 0.14f}, {0.04f, 0.04f, 0.04f}, Color{0.95f, 0.85f, 0.3f, 1});
    }
}

void Curtains(MeshBuilder& m, int v) {
    // Hung across a window 1.0 wide whose sill is at y = 0.
    auto drape = [&m](float x0, float x1, float y0, float y1, const Color& c, const Color& fold) {
        const int folds = 4;
        // Four strips of equal width imitate pleats: a drape 0.35 wide gives strips of 0.0875. Odd
        // strips stand 0.03 further out and take the fold colour.
        const float w = (x1 - x0) / folds;
        for (int i = 0; i < folds; ++i)
            m.BevelBox({x0 + i * w, y0, 0.01f}, {x0 + (i + 1) * w, y1, 0.08f + 0.03f * static_cast<float>(i % 2)}, 0.02f,
                       i % 2 ? fold : c);
    };
    // The rod is shared by the three designs. Its underside is at 1.15 - 0.02 = 1.13, which is
    // where the long drapes end.
    m.Tube({-0.75f, 1.15f, 0.12f}, {1, 0, 0}, 1.5f, 0.02f, 0.02f, 8, kWalnut);
    if (v == 0) { // red drapes to the floor-length, tied back
        drape(-0.75f, -0.4f, -0.8f, 1.13f, Color{0.78f, 0.2f, 0.22f, 1}, Color{0.66f, 0.15f, 0.18f, 1});
        drape(0.4f, 0.75f, -0.8f, 1.13f, Color{0.78f, 0.2f, 0.22f, 1}, Color{0.66f, 0.15f, 0.18f, 1});
        // The bands start at z = 0.13, in front of the deepest pleat at 0.11, and stick out past
        // both edges of the drape they hold.
        for (float x : {-0.58f, 0.58f}) m.Box({x - 0.2f, 0.2f, 0.13f}, {x + 0.2f, 0.25f, 0.16f}, Color{0.95f, 0.8f, 0.35f, 1});
    } else if (v == 1) { // blue panels under a valance
        drape(-0.75f, -0.35f, -0.1f, 1.1f, Color{0.3f, 0.45f, 0.75f, 1}, Color{0.25f, 0.38f, 0.65f, 1});
        drape(0.35f, 0.75f, -0.1f, 1.1f, Color{0.3f, 0.45f, 0.75f, 1}, Color{0.25f, 0.38f, 0.65f, 1});
        // The valance encloses the rod and the upper ends of the panels, so the panels may stop at
        // 1.1 without a visible gap.
        m.BevelBox({-0.8f, 1.0f, 0.08f}, {0.8f, 1.22f, 0.18f}, 0.03f, kWhite);
    } else { // yellow café curtains on the lower half, gingham
        m.Tube({-0.6f, 0.55f, 0.12f}, {1, 0, 0}, 1.2f, 0.015f, 0.015f, 8, kWalnut);
        const Color a{0.98f, 0.82f, 0.3f, 1}, b{0.98f, 0.95f, 0.85f, 1};
        // Eight strips of 0.15 fill the 1.2 length of the lower rod, from -0.6 to 0.6.
        for (int i = 0; i < 8; ++i) m.Box({-0.6f + i * 0.15f, 0.02f, 0.01f + 0.02f * static_cast<float>(i % 2)}, {-0.45f + i * 0.15f, 0.54f, 0.1f}, i % 2 ? a : b);
        m.BevelBox({-0.75f, 1.02f, 0.08f}, {0.75f, 1.15f, 0.14f}, 0.02f, a);
    }
}

void FruitBowl(MeshBuilder& m, int v) {
    const Color apple{0.85f, 0.2f, 0.2f, 1}, orange{0.98f, 0.6f, 0.15f, 1}, lemon{0.98f, 0.9f, 0.3f, 1},
        green{0.5f, 0.78f, 0.3f, 1}, banana{0.98f, 0.85f, 0.35f, 1};
    if (v == 0) { // a wooden bowl of apples and oranges
        m.Tube({0, 0, 0}, {0, 1, 0}, 0.12f, 0.12f, 0.22f, 14, kPine);
        // The two lower fruits reach down to 0.07, below the bowl's rim at 0.12, so they look as
        // if they rest inside it. The third sits higher, between them.
        m.Ball({-0.07f, 0.14f, 0.03f}, {0.07f, 0.07f, 0.07f}, apple, true);
        m.Ball({0.07f, 0.14f, -0.02f}, {0.07f, 0.07f, 0.07f}, orange, true);
        m.Ball({0.0f, 0.2f, 0.0f}, {0.065f, 0.065f, 0.065f}, green, true);
    } else if (v == 1) { // a white footed dish with lemons
        m.Tube({0, 0, 0}, {0, 1, 0}, 0.08f, 0.06f, 0.03f, 10, kWhite);
        m.Tube({0, 0.08f, 0}, {0, 1, 0}, 0.08f, 0.08f, 0.2f, 14, kWhite);
        for (int i = 0; i < 3; ++i) {
            // 2.09 is about a third of a full turn in radians, which spreads the three lemons
            // evenly round the middle.
            const float a = static_cast<float>(i) * 2.09f;
            m.Ball({0.08f * std::cos(a), 0.19f, 0.08f * std::sin(a)}, {0.07f, 0.055f, 0.055f}, lemon, true);
        }
    } else { // a wire basket with bananas and grapes
        m.Tube({0, 0, 0}, {0, 1, 0}, 0.16f, 0.16f, 0.2f, 12, kDarkSteel);
        m.Tube({0, 0.02f, 0}, {0, 1, 0}, 0.13f, 0.14f, 0.18f, 12, Color{0.3f, 0.3f, 0.32f, 1});
        for (int i = 0; i < 3; ++i)
            m.Tube({-0.14f, 0.17f + i * 0.03f, -0.03f + i * 0.04f}, glm::normalize(Vec3(1, 0.35f, 0)), 0.3f, 0.025f, 0.018f, 6, banana);
        // i % 2 picks the column and the integer division i / 2 the row, giving two, two and one
        // grape. The steps of 0.03 are smaller than a grape's diameter of 0.05, so they merge into
        // a bunch.
        for (int i = 0; i < 5; ++i) m.Ball({0.06f + 0.03f * (i % 2), 0.2f + 0.03f * (i / 2), 0.06f}, {0.025f, 0.025f, 0.025f}, Color{0.5f, 0.25f, 0.55f, 1});
    }
}

} // namespace

// A new piece needs a modelling function and a row in this table. The variant is passed on
// unchecked; 7, for example, gives the third design, because the functions end in a plain else.
std::shared_ptr<eng::Mesh> MakeKitchenPiece(const std::string& kind, int variant) {
    static const FurniturePiece kPieces[] = {
        {"Table", &Table}, {"Chairs", &Chairs},   {"Fridge", &Fridge},       {"Stove", &Stove},         {"Sink", &Sink},
        {"Shelf", &Shelf}, {"Clock", &Clock},     {"Curtains", &Curtains},   {"FruitBowl", &FruitBowl},
    };
    return BuildFurniturePiece(kPieces, kind, variant);
}
