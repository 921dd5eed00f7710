/*
 * Checks the environment around the lot: where its parts stand for a given size, how the asphalt
 * blends between plain and striped, and what its two panels do. Most cases lay the environment out
 * with Init or a transition, advance the world by fixed steps and compare transforms, material
 * values and panel state. Others test the result in use, by pushing a box through the road
 * triggers and by measuring real car meshes against the kerbs. The lot covers 0 to W on x and 0 to
 * H on z, and its cells are one unit wide, so expected positions follow from the size by simple
 * sums.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "WorldFixture.h"
#include "content/meshes/Meshes.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "level/LevelLoader.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/EnvironmentStartPanel.h"
#include "game/EnvironmentWinPanel.h"
#include "simulation/GameLayers.h"
#include "simulation/UITouchHandler.h"

using eng::Vec3;

namespace {

class EnvironmentTest : public WorldTest {};

// Where every part must stand for a W x H lot. Curbs are checked in the world: their frames turn
// with the scenery blocks, and each must lie 0.175 outside its edge, centred along it, and run
// along it.
void ExpectLayout(const EnvironmentController& env, int width, int height, float middleDepth) {
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    // Three scenery blocks move with the size, each 5 beyond the lot on one axis, while the left
    // side stays at 0 and needs no check.
    ExpectNear(env.topEnvironment->Position(), {0, 0, h + 5}, "topEnvironment");
    ExpectNear(env.rightEnvironment->Position(), {w + 5, 0, h}, "rightEnvironment");
    ExpectNear(env.bottomEnvironment->Position(), {w, 0, -5}, "bottomEnvironment");

    struct Curb {
        const eng::Transform* border;
        Vec3 centre;
        float length;
        Vec3 along;
        const char* name;
    };
    // A curb is 1.5 shorter than its edge, 10.5 on a side of 12, and being centred it stops 0.75
    // short of both corners.
    const Curb curbs[] = {
        {env.leftBorder, {-0.175f, 0, h / 2}, h - 1.5f, {0, 0, 1}, "leftBorder"},
        {env.topBorder, {w / 2, 0, h + 0.175f}, w - 1.5f, {1, 0, 0}, "topBorder"},
        {env.rightBorder, {w + 0.175f, 0, h / 2}, h - 1.5f, {0, 0, 1}, "rightBorder"},
        {env.bottomBorder, {w / 2, 0, -0.175f}, w - 1.5f, {1, 0, 0}, "bottomBorder"},
    };
    for (const Curb& c : curbs) {
        ExpectNear(c.border->Position(), c.centre, c.name);
        // The length is a scale on the curb's own x axis, so the mesh's height and width keep
        // their size.
        ExpectNear(c.border->LocalScale(), {c.length, 1, 1}, c.name);
        // The absolute value accepts either direction along the edge, since the blocks are turned
        // differently.
        EXPECT_NEAR(std::abs(glm::dot(c.border->Right(), c.along)), 1, 1e-4f) << c.name << " runs along its edge";
    }

    // The roads start at the corners of the asphalt, 0.25 outside those of the lot.
    ExpectNear(env.topRoad->Position(), {-0.25f, 0, h + 0.25f}, "topRoad");
    ExpectNear(env.rightRoad->Position(), {w + 0.25f, 0, h + 0.25f}, "rightRoad");
    ExpectNear(env.bottomRoad->Position(), {w + 0.25f, 0, -0.25f}, "bottomRoad");
    ExpectNear(env.bottomParking->Position(), {w + 0.25f, 0, 4.75f}, "bottomParking");
    ExpectNear(env.bottomParking->LocalScale(), {w + 0.5f, 1, 5}, "bottomParking scale");
    // The middle strip starts at 4.73, just short of the bottom strip's 4.75, and lies 0.01
    // higher, so the two can overlap without a gap.
    ExpectNear(env.middleParking->Position(), {-0.25f, 0.01f, 4.73f}, "middleParking");
    // On a lot 12 deep the strip is 12 - 9.5 = 2.5 plus a small overlap. On one 9 deep nothing is
    // left between the end strips, and just the overlap of 0.04 or 0.05 remains.
    ExpectNear(env.middleParking->LocalScale(), {w + 0.5f, 1, middleDepth}, "middleParking scale", 1e-6f);
    ExpectNear(env.topParking->Position(), {-0.25f, 0, h - 4.75f}, "topParking");
    ExpectNear(env.topParking->LocalScale(), {w + 0.5f, 1, 5}, "topParking scale");
}

TEST_F(EnvironmentTest, LayoutForTheLevelSizeAtOnceAndAnimated) {
    struct Case {
        int w, h;
        bool transition;
        float middleDepth;
    };
    // The middle strip ends up 0.01 deeper after a transition than after a plain Init, hence an
    // expected depth of its own for each way.
    const Case cases[] = {
        {6, 12, false, 2.54f},
        {6, 12, true, 2.55f},
        {7, 9, false, 0.04f},
        {7, 9, true, 0.05f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + (c.transition ? " transition" : " init"));
        const Level from = LotOf(4, 5);
        const Level level = LotOf(c.w, c.h);
        // Starting from a different size makes sure that every part really has to move.
        env->Init(&from, false);
        if (c.transition) {
            env->NewLevelTransition(&level);
            EXPECT_EQ(Tiling(), (eng::Vec4(2, 1, 0, 0))) << "the tiling is set at once";
            world.Advance(0.25f, kDt);
            const float z = env->topEnvironment->Position().z;
            // The block starts at 5 + 5 = 10 and is bound for the new height plus 5, 17 or 14
            // here.
            EXPECT_GT(z, 10) << "half way";
            EXPECT_LT(z, static_cast<float>(c.h) + 5);
            // The rest of the half second, and one frame more to carry the movement past its end.
            world.Advance(0.25f + kDt, kDt);
        } else {
            env->Init(&level, false);
        }
        ExpectLayout(*env, c.w, c.h, c.middleDepth);
        EXPECT_EQ(Tiling(), (eng::Vec4(2, 1, 0, 0)));
        // The blend lasts longer than the movement, so it gets its full duration on top before the
        // stripes are checked.
        if (c.transition) world.Advance(env->blendDuration, kDt);
        EXPECT_EQ(Blend(), 0) << "stripes shown";
    }
    const Level level = LotOf(6, 12);
    env->Init(&level, false);
    // Compared without a tolerance: placing the parts at once has to give the exact values, with
    // no remainder of an animation.
    EXPECT_EQ(env->topEnvironment->Position(), Vec3(0, 0, 17));
    EXPECT_EQ(env->bottomParking->LocalScale(), Vec3(6.5f, 1, 5));
}

TEST_F(EnvironmentTest, InitWithClearShowsTheLotPlainAndResetsTheStartPanel) {
    EnvironmentStartPanel* panel = env->EnvironmentStartPanel;
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(env->EnvironmentWinPanel, nullptr);
    struct Case {
        int w, h;
        eng::Vec2 textBox;
        int fontSize;
    };
    // The text box is as wide as the lot's shorter side at 100 per cell, and a fifth as high: 9x7
    // gives 700 by 140. The font is an eighth of that width, rounded to the nearest with halves
    // going up, so 500 / 8 = 62.5 becomes 63.
    const Case cases[] = {{5, 8, {500, 100}, 63}, {9, 7, {700, 140}, 88}, {4, 5, {400, 80}, 50}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        // Made transparent first, as a faded panel would be, so that the 1 checked below must come
        // from Init.
        panel->startCanvasGroup->alpha = 0;
        const Level level = LotOf(c.w, c.h);
        env->Init(&level, true);
        // A blend of 1 is the plain lot and 0 the striped one.
        EXPECT_EQ(Blend(), 1);
        EXPECT_EQ(panel->startCanvasGroup->alpha, 1);
        EXPECT_EQ(panel->startCanvasRect->SizeDelta(), eng::Vec2(c.w * 100, c.h * 100));
        EXPECT_EQ(panel->tapToPlayText->Rect()->SizeDelta(), c.textBox);
        EXPECT_EQ(panel->tapToPlayText->fontSize, c.fontSize);
    }
    // The canvas lies on the lot: its corners are the lot's corners.
    Vec3 corners[4];
    // These are the corners for the last case, 4x5. The canvas of 400 by 500 units covers 4 by 5
    // in the world, 0.02 above the ground.
    panel->startCanvasRect->GetWorldCorners(corners);
    ExpectNear(corners[0], {0, 0.02f, 0}, "lower left");
    ExpectNear(corners[2], {4, 0.02f, 5}, "upper right");
}

// Moves a car-sized box off the lot, a tenth of a unit per physics step, and records the road
// triggers it enters.
struct TriggerProbe : eng::Component {
    // Kept in order of entry, with repeats, so that entering the same road twice also counts as
    // two.
    std::vector<eng::Transform*> entered;
    void OnTriggerEnter(eng::Collider* other) override {
        if (other->GetGameObject()->CompareTag("Road")) entered.push_back(other->GetTransform());
    }
};

// Exactly one entry matters on both sides: with none a car would drive on without a road to turn
// into, and with two it would have a choice of roads.
TEST_F(EnvironmentTest, ACarLeavingByAnyEdgeEntersExactlyOneRoadTriggerWhenItCrossesTheBorder) {
    enum Edge { Top, Right, Bottom, Left };
    const float halfLength = 0.95f, halfWidth = 0.45f; // a 1 x 2 car's collider, a little inside its cells
    for (const eng::Vec2Int size : {eng::Vec2Int{6, 12}, eng::Vec2Int{7, 9}, eng::Vec2Int{15, 15}}) {
        const Level level = LotOf(size.x, size.y);
        env->Init(&level, false);
        const float w = static_cast<float>(size.x), h = static_cast<float>(size.y);
        for (Edge edge : {Top, Right, Bottom, Left}) {
            // Cars leaving at the top or bottom stand side by side along x, those leaving at the
            // sides along z.
            const float lanes = edge == Top || edge == Bottom ? w : h;
            // The first and last lanes are the critical ones, as they pass closest to the corner
            // where the triggers of two edges meet.
            for (float lane : {0.5f, lanes - 0.5f}) {
                SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y) + " edge " + std::to_string(edge) +
                             " lane " + std::to_string(lane));
                // Start with the front 0.05 inside the border.
                const float inside = halfLength + 0.05f;
                // The centre starts exactly 1 inside the border, so the front is at 0.05 before
                // it. One step of 0.1 takes the front 0.05 past it.
                Vec3 start(0), step(0);
                eng::Transform* road = nullptr;
                switch (edge) {
                case Top: start = {lane, 0.5f, h - inside}; step = {0, 0, 0.1f}; road = env->topRoad; break;
                case Right: start = {w - inside, 0.5f, lane}; step = {0.1f, 0, 0}; road = env->rightRoad; break;
                case Bottom: start = {lane, 0.5f, inside}; step = {0, 0, -0.1f}; road = env->bottomRoad; break;
                // For the left edge there is no road transform to name, so road stays null and the
                // check below rules out the other three instead.
                case Left: start = {inside, 0.5f, lane}; step = {-0.1f, 0, 0}; break;
                }
                eng::GameObject* car = eng::GameObject::Create("Car");
                car->layer = GameLayers::kMoveable;
                car->GetTransform().SetPosition(start);
                // The collider is long on its own z axis, so a car moving along x is turned a
                // quarter to drive lengthways.
                car->GetTransform().SetEulerAngles({0, step.x != 0 ? 90.0f : 0.0f, 0});
                // The test sets the position itself, so gravity and contacts must not move the
                // body as well.
                car->AddComponent<eng::Rigidbody>()->isKinematic = true;
                car->AddComponent<eng::BoxCollider>()->SetSize({2 * halfWidth, 0.8f, 2 * halfLength});
                auto* probe = car->AddComponent<TriggerProbe>();

                // A frame as long as the fixed time step gives the physics one step, so each
                // position set is also tested for triggers.
                world.Frame(eng::Time::fixedDeltaTime);
                EXPECT_TRUE(probe->entered.empty()) << "still on the lot";
                car->GetTransform().SetPosition(start + step);
                world.Frame(eng::Time::fixedDeltaTime);
                ASSERT_EQ(probe->entered.size(), 1u) << "entered as soon as it crossed";
                // Forty steps take the car 4 units out, its full length clear of the lot, where a
                // second trigger would be met.
                for (int i = 2; i <= 40; ++i) {
                    // Counted from the start each time, so rounding errors do not add up over the
                    // steps.
                    car->GetTransform().SetPosition(start + step * static_cast<float>(i));
                    world.Frame(eng::Time::fixedDeltaTime);
                }
                EXPECT_EQ(probe->entered.size(), 1u) << "no second trigger on the way out";
                eng::Transform* entered = probe->entered.front();
                if (road) {
                    EXPECT_EQ(entered, road);
                } else {
                    EXPECT_NE(entered, env->topRoad);
                    EXPECT_NE(entered, env->rightRoad);
                    EXPECT_NE(entered, env->bottomRoad);
                }
                eng::GameObject::Destroy(car);
                // The car is gone after this frame, before the next one is placed.
                world.Frame(eng::Time::fixedDeltaTime);
            }
        }
    }
}

// Lot edge, kerb and exits agree: each kerb lies on the lot's asphalt (which reaches 0.25 past
// the border) at its outer edge, leaving a gap to the bumper of a car parked against the border,
// and is lower than both ends of every car of every skin, whose bodies pass over it on the way out.
TEST_F(EnvironmentTest, TheKerbLiesOnTheAsphaltClearOfParkedBumpersAndUnderTheEndsOfEveryCar) {
    // The lowest point at either end over every kind and skin. It is measured in the mesh's own
    // space and later compared with world heights, which takes the car's origin to be at ground
    // level.
    float lowestEnd = 1e9f;
    std::string lowestKind;
    const LevelLoadResult catalogue = LevelLoader::Load(CURBSIDE_ASSETS_DIR);
    ASSERT_TRUE(catalogue.database);
    for (const MovableObject& kind : catalogue.database->movableObjects)
        for (const std::string& skin : CarSkinNames()) {
            // The mesh is built for each skin too, since a skin may change the shape and not just
            // the colours.
            const auto mesh = MakeCarMesh(kind.name, MakeCarPalette(skin, kind.name, kind.shopIndex));
            const eng::Bounds b = mesh->GetBounds();
            // The last 0.12 of each end: bumpers and body ahead of the wheels.
            for (const Vec3& v : mesh->Vertices())
                if ((v.z > b.Max().z - 0.12f || v.z < b.Min().z + 0.12f) && v.y < lowestEnd) {
                    // The name is kept with the height so that a failure tells which car is the
                    // lowest.
                    lowestEnd = v.y;
                    lowestKind = kind.name + " in " + skin;
                }
        }

    const Level level = LotOf(7, 9);
    env->Init(&level, false);
    struct Edge {
        const eng::Transform* border;
        Vec3 outward;
        float at; // the border, as its point's dot with outward
        const char* name;
    };
    // With an outward direction of +z the top border of a 7x9 lot is at 9, and with +x the right
    // one is at 7. The left and bottom borders pass through the origin and are at 0.
    const Edge edges[] = {{env->leftBorder, {-1, 0, 0}, 0, "left"},
                          {env->topBorder, {0, 0, 1}, 9, "top"},
                          {env->rightBorder, {1, 0, 0}, 7, "right"},
                          {env->bottomBorder, {0, 0, -1}, 0, "bottom"}};
    for (const Edge& e : edges) {
        SCOPED_TRACE(e.name);
        const auto* renderer = e.border->GetGameObject()->GetComponent<eng::MeshRenderer>();
        ASSERT_NE(renderer, nullptr);
        const eng::Bounds b = renderer->mesh->GetBounds();
        // The whole matrix is needed because a kerb is both turned and stretched; the mesh's
        // bounds alone tell nothing about the world.
        const eng::Mat4 toWorld = e.border->LocalToWorldMatrix();
        float nearest = 1e9f, farthest = -1e9f, top = -1e9f;
        for (float x : {b.Min().x, b.Max().x})
            for (float y : {b.Min().y, b.Max().y})
                for (float z : {b.Min().z, b.Max().z}) {
                    const Vec3 p(toWorld * eng::Vec4(x, y, z, 1));
                    // How far the corner lies outside the border: a top kerb corner at z 9.1 gives
                    // 9.1 - 9 = 0.1. A negative value would be on the lot.
                    const float beyond = glm::dot(p, e.outward) - e.at;
                    nearest = std::min(nearest, beyond);
                    farthest = std::max(farthest, beyond);
                    top = std::max(top, p.y);
                }
        EXPECT_GE(nearest, 0.08f) << "a gap between a parked bumper and the kerb";
        EXPECT_LE(farthest, 0.25f + 1e-4f) << "on the lot's asphalt";
        // A margin of 0.015 on top, so that kerb and body do not merely touch.
        EXPECT_LE(top, lowestEnd - 0.015f) << "the ends of every car clear it, " << lowestKind << " the lowest";
    }
}

TEST_F(EnvironmentTest, RoadEndsLieOnTheLanesOffTheLot) {
    for (const eng::Vec2Int size : {eng::Vec2Int{4, 5}, eng::Vec2Int{6, 12}, eng::Vec2Int{15, 15}}) {
        SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y));
        const Level level = LotOf(size.x, size.y);
        env->Init(&level, false);
        const float w = static_cast<float>(size.x), h = static_cast<float>(size.y);
        // After the quarter turn of radius 2.5 a car drives clockwise round the lot, 2.5 outside it.
        const Vec3 top = env->GetFinishPosition(env->topRoad);
        const Vec3 right = env->GetFinishPosition(env->rightRoad);
        const Vec3 bottom = env->GetFinishPosition(env->bottomRoad);
        // Any transform that is not one of the three roads counts as the left exit, and so does
        // null, checked further down.
        const Vec3 left = env->GetFinishPosition(env->leftEnvironment);
        ExpectNear(top, env->topRoadEndPoint->Position(), "top");
        ExpectNear(right, env->rightRoadEndPoint->Position(), "right");
        ExpectNear(bottom, env->bottomRoadEndPoint->Position(), "bottom");
        ExpectNear(left, env->leftOutRoadEndPoint->Position(), "any other transform");
        ExpectNear(env->GetFinishPosition(nullptr), env->leftOutRoadEndPoint->Position(), "none");
        // Clockwise means that a car leaving at the top ends far to the right, one on the right
        // far below, one at the bottom far to the left and one on the left far above. For 6x12 the
        // top road's end has z 14.5 and x at least 26.
        EXPECT_NEAR(top.z, h + 2.5f, 1e-4f);
        EXPECT_GE(top.x, w + 20);
        EXPECT_NEAR(right.x, w + 2.5f, 1e-4f);
        EXPECT_LE(right.z, -20);
        EXPECT_NEAR(bottom.z, -2.5f, 1e-4f);
        EXPECT_LE(bottom.x, -20);
        EXPECT_NEAR(left.x, -2.5f, 1e-4f);
        EXPECT_GE(left.z, h + 20);
    }
}

TEST_F(EnvironmentTest, BlendReachesItsEndOnTheFirstFrameAtOrAfterItsDuration) {
    env->blendDuration = 0.5f;
    // Steps of 0.125 meet 0.5 exactly on the fourth frame, 0.1 and 1/60 come near it with
    // rounding, and 0.3 jumps from 0.3 to 0.6 and must still end at exactly 1.
    for (float dt : {0.125f, 0.1f, 1.0f / 60, 0.3f}) {
        SCOPED_TRACE("dt " + std::to_string(dt));
        env->StartRoutine(env->BlendSequence(0, 1));
        // The blend was 1 before, and starting the routine must not write its first value of 0
        // yet.
        EXPECT_EQ(Blend(), 1) << "nothing before the first frame";
        float elapsed = 0;
        bool done = false;
        for (int frame = 0; frame < 100 && !done; ++frame) {
            world.Frame(dt);
            elapsed += dt;
            if (elapsed >= env->blendDuration) {
                EXPECT_EQ(Blend(), 1);
                done = true;
            } else {
                // The blend is linear in time: after one frame of 0.3 it stands at 0.6.
                EXPECT_NEAR(Blend(), elapsed / env->blendDuration, 1e-5f);
                // Reaching 1 early would be an error too, so before the duration is up the value
                // must stay below it.
                EXPECT_LT(Blend(), 1);
            }
        }
        EXPECT_TRUE(done);
    }
}

TEST_F(EnvironmentTest, StartPanelGrowsInSwitchesInputOnAndBreathesWhileShown) {
    EnvironmentStartPanel* panel = env->EnvironmentStartPanel;
    eng::Transform* label = panel->tapToPlayText->GetTransform();
    EXPECT_FALSE(panel->startCanvas->ActiveSelf()) << "hidden until the opening zoom ends";
    EXPECT_FALSE(UITouchHandler::Enabled);

    env->ShowStartPanel();
    EXPECT_TRUE(panel->startCanvas->ActiveSelf());
    EXPECT_TRUE(UITouchHandler::Enabled);
    // The label starts at nothing and grows to its full size within the appear duration.
    EXPECT_EQ(label->LocalScale(), Vec3(0));
    world.Advance(EnvironmentStartPanel::kAppearDuration + kDt, kDt);
    // The tolerance is wider here because the extra frame may already belong to the breathing.
    EXPECT_NEAR(label->LocalScale().x, 1, 0.02f);
    // The first shrink starts from 1, inside the range between the two scales, and takes half the
    // usual time. After it, full growths and shrinks alternate.
    world.Advance(panel->shrinkageDuration / 2, kDt);
    EXPECT_NEAR(label->LocalScale().x, panel->shrinkageScale, 0.01f);
    world.Advance(panel->growthDuration, kDt);
    EXPECT_NEAR(label->LocalScale().x, panel->growthScale, 0.01f);
    world.Advance(panel->shrinkageDuration, kDt);
    EXPECT_NEAR(label->LocalScale().x, panel->shrinkageScale, 0.01f);

    // The first tap fades the panel out with the stripes' blend.
    EXPECT_EQ(Blend(), 1);
    env->FirstTap();
    // Panel and stripes share one duration, so after it both the panel's alpha and the blend are
    // at 0.
    world.Advance(env->blendDuration + kDt, kDt);
    EXPECT_EQ(panel->startCanvasGroup->alpha, 0);
    EXPECT_EQ(Blend(), 0);

    panel->startCanvas->SetActive(false);
    // Time for anything still running to settle. The scale read after it must then stay the same
    // for two more seconds.
    world.Advance(1, kDt);
    const Vec3 resting = label->LocalScale();
    world.Advance(2, kDt);
    EXPECT_EQ(label->LocalScale(), resting) << "no breathing while hidden";
}

TEST_F(EnvironmentTest, WinPanelFadesOutThenHides) {
    EnvironmentWinPanel* panel = env->EnvironmentWinPanel;
    panel->winCanvas->SetActive(true);
    // Set by hand so that the check below shows the flag being cleared at once, before any frame
    // runs.
    panel->isBouncingCoin = true;
    panel->HideWinCanvas();
    EXPECT_FALSE(panel->isBouncingCoin);
    world.Advance(0.25f, kDt);
    EXPECT_GT(panel->winCanvasGroup->alpha, 0);
    // The canvas stays active while it fades; switching it off first would cut the fade short.
    EXPECT_TRUE(panel->winCanvas->ActiveSelf());
    world.Advance(0.25f + kDt, kDt);
    EXPECT_EQ(panel->winCanvasGroup->alpha, 0);
    EXPECT_FALSE(panel->winCanvas->ActiveSelf());
}

// A skin change on the start or win screen: the new environment takes over what the old one shows.
TEST_F(EnvironmentTest, InitFromAnotherEnvironmentCopiesLayoutAndPanels) {
    const Level level = LotOf(6, 12);
    env->Init(&level, true);
    // This value and the panel settings below are ones that laying out a 6x12 lot would not
    // produce, so finding them in the new environment proves they were copied.
    env->winAmountOfCoins = 70;
    env->ShowStartPanel();
    env->EnvironmentStartPanel->startCanvasGroup->alpha = 0.5f;
    EnvironmentWinPanel* oldWin = env->EnvironmentWinPanel;
    oldWin->winCanvas->SetActive(true);
    oldWin->winCanvasGroup->alpha = 0.75f;
    oldWin->winCanvasRect->SetSizeDelta({640, 480});
    oldWin->txtCoinNum->fontSize = 99;
    oldWin->isBouncingCoin = true;

    EnvironmentController* next = MakeEnvironment();
    next->Init(env);
    // The depth is 2.54, the one for an Init at once: the new environment appears in place and
    // does not animate.
    ExpectLayout(*next, 6, 12, 2.54f);
    EXPECT_EQ(next->parkingPatternMaterial->GetVector(EnvironmentController::TILING_ID), Tiling());
    EXPECT_EQ(next->parkingPatternMaterial->GetFloat(EnvironmentController::BLEND_ID), 1);
    // Each environment needs a material of its own, or a blend in one would also repaint the
    // other.
    EXPECT_NE(next->parkingPatternMaterial, env->parkingPatternMaterial);
    EXPECT_EQ(next->winAmountOfCoins, 70);

    EnvironmentStartPanel* start = next->EnvironmentStartPanel;
    EXPECT_TRUE(start->startCanvas->ActiveSelf());
    EXPECT_EQ(start->startCanvasGroup->alpha, 0.5f);
    // The sizes follow from the 6x12 lot: 600 by 1200 for the canvas, 600 by 120 for the text box
    // and 600 / 8 = 75 for the font.
    EXPECT_EQ(start->startCanvasRect->SizeDelta(), eng::Vec2(600, 1200));
    EXPECT_EQ(start->tapToPlayText->Rect()->SizeDelta(), eng::Vec2(600, 120));
    EXPECT_EQ(start->tapToPlayText->fontSize, 75);
    // In a panel taken over while shown the breathing starts with a growth, so half way through it
    // the scale is above 1.
    world.Advance(start->growthDuration / 2, kDt);
    EXPECT_GT(start->tapToPlayText->GetTransform()->LocalScale().x, 1) << "breathing again";

    EnvironmentWinPanel* win = next->EnvironmentWinPanel;
    EXPECT_TRUE(win->winCanvas->ActiveSelf());
    EXPECT_EQ(win->winCanvasGroup->alpha, 0.75f);
    EXPECT_EQ(win->winCanvasRect->SizeDelta(), eng::Vec2(640, 480));
    EXPECT_EQ(win->txtCoinNum->fontSize, 99);
    // The one thing not taken over: the old panel's coin was bouncing, and the new one starts with
    // the flag off.
    EXPECT_FALSE(win->isBouncingCoin);
}

} // namespace
