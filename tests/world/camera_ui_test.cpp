/*
 * Checks the camera's poses and motion against the geometry they must satisfy, and a few UI
 * controllers against their labels, fades and panels. The camera fixtures build one camera beside
 * the prefab environment and run a frame to start it; each case then asks for a pose, advances the
 * world by fixed steps and measures the view through the camera's static state. Poses are judged
 * by what they frame, as a width at the lot's centre or as pixels left around the lot's box,
 * instead of by fixed coordinates. The UI cases need just an empty world and wire up their own
 * objects.
 */
#include <algorithm>
#include <cmath>
#include <utility>
#include <string>

#include "WorldFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/CameraController.h"
#include "game/HudBands.h"
#include "game/EnvironmentStartPanel.h"
#include "game/GameUIController.h"
#include "game/LevelController.h"
#include "game/UIController.h"
#include "simulation/UITouchHandler.h"

using eng::Vec3;

namespace {

constexpr float kPitch = 60;
// The view angle is measured from this value at the start, before the opening zoom puts the camera
// at 45.
constexpr float kConfiguredFov = 40;

// The game camera as the scene authors it, started by one frame.
class CameraTest : public WorldTest {
protected:
    // The order matters: the base builds the environment, the camera is configured before its
    // controller is added, and the environment is published before the frame that starts them. The
    // opening zoom ends by showing that environment's start panel.
    void SetUp() override {
        WorldTest::SetUp();
        eng::GameObject* o = eng::GameObject::Create("Main Camera");
        o->tag = "MainCamera";
        o->GetTransform().SetEulerAngles({kPitch, 0, 0});
        camera = o->AddComponent<eng::Camera>();
        camera->fieldOfView = kConfiguredFov;
        o->AddComponent<CameraController>();
        LevelController::Environment = env;
        world.Frame(kDt);
    }

    // Signed yaw in degrees, in (-180, 180].
    static float Yaw() {
        // For example 345 becomes -15, while 180 stays 180.
        const float y = CameraController::Euler().y;
        return y > 180 ? y - 360 : y;
    }

    // The width of the view across at the lot's centre: the camera must look at the centre.
    static float FramedWidth(const Level& level) {
        const Vec3 centre(level.size.x / 2.0f, 0, level.size.y / 2.0f);
        const Vec3 toCentre = centre - CameraController::Position();
        const float distance = glm::length(toCentre);
        EXPECT_NEAR(glm::dot(toCentre / distance, CameraController::Forward()), 1, 1e-5f) << "looks at the centre";
        // A full horizontal angle hfov, in radians, covers 2 * d * tan(hfov / 2) at distance d.
        // This is an exact width at the centre because the view ray has just been checked to pass
        // through it.
        return distance * 2 * std::tan(CameraController::hfov / 2);
    }

    eng::Camera* camera = nullptr;
};

TEST_F(CameraTest, StartMeasuresTheViewThenZoomsInAndShowsTheStartPanel) {
    EXPECT_EQ(CameraController::MainCamera, camera);
    const float aspect = 1080.0f / 1920.0f;
    // The vertical 40 degrees are turned into a horizontal angle through the aspect: tan 20° is
    // 0.364, times 0.5625 is 0.205, which makes about 0.404 radians or 23 degrees. The field of
    // view is 45 by now, so a measurement taken after that change would fail here.
    EXPECT_NEAR(CameraController::hfov, 2 * std::atan(std::tan(kConfiguredFov * eng::kDeg2Rad / 2) * aspect), 1e-6f);
    EXPECT_EQ(camera->fieldOfView, 45);

    eng::GameObject* startCanvas = env->EnvironmentStartPanel->startCanvas;
    float zoomed = -kDt; // the zoom starts one frame after the camera
    float peak = 0;
    // The limit of 3 seconds ends the loop if the panel fails to appear; the checks on the elapsed
    // time below then report it.
    while (!startCanvas->ActiveSelf() && zoomed < 3) {
        EXPECT_FALSE(UITouchHandler::Enabled);
        world.Frame(kDt);
        zoomed += kDt;
        peak = std::max(peak, camera->fieldOfView);
        // An exact comparison works since 0.75 is 48 steps of 1/64, each sum exact in a float. It
        // is the middle of the zoom, hence progress 0.5 on the curve from 45 to 50.
        if (zoomed == 0.75f) {
            EXPECT_NEAR(camera->fieldOfView, 45 + 5 * eng::EaseValue(eng::Ease::BackOut, 0.5f), 1e-4f);
        }
    }
    // The panel may appear on the frame that completes the zoom or the one after it, but not
    // sooner.
    EXPECT_GE(zoomed, CameraController::kZoomDuration);
    EXPECT_LT(zoomed, CameraController::kZoomDuration + 2 * kDt);
    EXPECT_EQ(camera->fieldOfView, 50);
    EXPECT_GT(peak, 50) << "backs out past the end";
    EXPECT_TRUE(UITouchHandler::Enabled);
}

// The width rule gives the nearest the camera comes; it stands further out only where the lot
// would otherwise reach under the HUD (in portrait the game screen's bands now take half the
// height, so every lot here is framed out).
TEST_F(CameraTest, PosesNeverComeNearerThanTheWidthRule) {
    struct Case {
        int w, h;
        // The least width the play pose has to frame: the lot's diagonal less 1, so 6x8 gives 10 -
        // 1 = 9 and 7x9 about 10.4.
        float playWidth;
    };
    // W² + H² taken as an integer: 100, 169 and 130.
    const Case cases[] = {{6, 8, 9}, {5, 12, 12}, {7, 9, std::sqrt(130.0f) - 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        const Level level = LotOf(c.w, c.h);
        CameraController::Init(&level);
        EXPECT_EQ(CameraController::Euler().y, 0);
        EXPECT_NEAR(CameraController::Euler().x, kPitch, 1e-4f);
        // The menu pose frames the lot's width plus 5, 11 for the 6x8 lot. It is a lower bound, as
        // the camera may stand further back.
        EXPECT_GE(FramedWidth(level), c.w + 5.0f - 1e-3f);

        CameraController::ChangeAngleToGamePosition(&level);
        world.Advance(CameraController::kSwingDuration / 2, kDt);
        // Half way the yaw must have left 0 without having reached -15; a degree of slack at both
        // ends leaves the shape of the easing open.
        EXPECT_LT(Yaw(), -1);
        EXPECT_GT(Yaw(), -14);
        // The extra frame carries the swing past its end whatever the rounding, so the final yaw
        // can be compared exactly.
        world.Advance(CameraController::kSwingDuration / 2 + kDt, kDt);
        EXPECT_EQ(Yaw(), -15);
        EXPECT_NEAR(CameraController::Euler().x, kPitch, 1e-4f) << "pitch kept";
        EXPECT_GE(FramedWidth(level), c.playWidth - 1e-3f);

        CameraController::ChangeAngleToMenuPosition(&level);
        world.Advance(CameraController::kSwingDuration + kDt, kDt);
        EXPECT_EQ(Yaw(), 0);
        EXPECT_GE(FramedWidth(level), c.w + 5.0f - 1e-3f);
    }
}

// Where the width rule would cut the lot off (landscape, a narrow window) or show it small (a big
// lot), the pose fills the free area: the screen less the HUD's bands and the side margins.
class CameraFitTest : public CameraTest {
protected:
    void SetUp() override {
        CameraTest::SetUp();
        world.Advance(CameraController::kZoomDuration + kDt, kDt); // the resting field of view
    }

    // How far inside the free area (in pixels) the lot's box comes at its closest: 0 touching, below 0 cut off.
    float Clearance(const Level& level) const {
        // Bands are given in canvas units and the screen in pixels, so s converts them. The margin
        // m is in cells and widens the lot's box on every side.
        const float s = eng::Canvas::ScreenScale(), m = CameraController::kExitMargin;
        const HudBands bands = CurrentHudBands();
        const float left = bands.left * s;
        const float right = eng::Screen::width - bands.right * s;
        const float bottom = bands.bottom * s;
        const float top = eng::Screen::height - bands.top * s;
        float clearance = 1e9f;
        // The eight corners are enough: seen in perspective, a box in front of the camera reaches
        // its extremes on the screen at its corners. The lot's size.y runs along the world's z.
        for (float x : {-m, level.size.x + m})
            for (float z : {-m, level.size.y + m})
                for (float y : {0.0f, CameraController::kTallest}) {
                    const Vec3 p = camera->WorldToScreenPoint({x, y, z});
                    clearance = std::min({clearance, p.x - left, right - p.x, p.y - bottom, top - p.y});
                }
        return clearance;
    }
    // Pixels across one cell at the lot's centre.
    float CellPixels(const Level& level) const {
        const Vec3 centre(level.size.x / 2.0f, 0, level.size.y / 2.0f);
        // The size of a pixel depends on the depth along the view direction, not on the straight
        // distance. A cell is one unit wide, so the reciprocal is its width in pixels.
        return 1 / camera->PixelWorldSize(glm::dot(centre - CameraController::Position(), CameraController::Forward()));
    }
    // The new size takes effect in the frame run here; poses measured before it would belong to
    // the old screen.
    void Resize(int width, int height) {
        eng::Screen::width = width;
        eng::Screen::height = height;
        world.Frame(kDt);
    }
};

TEST_F(CameraFitTest, EveryScreenShowsTheWholeLotFillingTheFreeArea) {
    struct Case {
        int screenW, screenH, w, h;
    };
    const Case cases[] = {{1920, 1080, 6, 7}, {1000, 700, 15, 15}, {540, 1200, 15, 15}, {1536, 2048, 10, 14},
                          {1080, 2400, 15, 15}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.screenW) + "x" + std::to_string(c.screenH) + " lot " + std::to_string(c.w) +
                     "x" + std::to_string(c.h));
        Resize(c.screenW, c.screenH);
        const Level level = LotOf(c.w, c.h);
        CameraController::Init(&level);
        // Within a pixel of 0 both ways: a lot cut off gives a negative clearance and one shown
        // too small a positive one. Init places the camera at once, so no time passes before this
        // check.
        EXPECT_NEAR(Clearance(level), 0, 1) << "menu pose";
        CameraController::ChangeAngleToGamePosition(&level);
        world.Advance(CameraController::kSwingDuration + kDt, kDt);
        EXPECT_NEAR(Clearance(level), 0, 1) << "play pose";
        EXPECT_EQ(Yaw(), -15);
    }
}

TEST_F(CameraFitTest, ABigLotIsShownLargerThanTheWidthRuleShowsIt) {
    const Level level = LotOf(15, 15);
    CameraController::ChangeAngleToGamePosition(&level);
    world.Advance(CameraController::kSwingDuration + kDt, kDt);
    // The distance at which the width rule alone would put the camera, the inverse of FramedWidth.
    const float ruled = CameraController::GameWidth(level) / (2 * std::tan(CameraController::hfov / 2));
    // The depth of the centre of the 15x15 lot, which lies at 7.5 on both axes.
    const float shown = glm::dot(Vec3(7.5f, 0, 7.5f) - CameraController::Position(), CameraController::Forward());
    EXPECT_LT(shown, 0.9f * ruled);
    EXPECT_NEAR(Clearance(level), 0, 1) << "as large as the free area allows";
    EXPECT_GT(CellPixels(level), 45);
}

TEST_F(CameraFitTest, AResizeRefitsThePoseAtOnceEvenDuringASwing) {
    const Level level = LotOf(8, 10);
    // The resize happens outside any call that passes a level, so the current one has to be set
    // for it.
    LevelController::CurrentLevel = &level;
    CameraController::Init(&level);
    CameraController::ChangeAngleToGamePosition(&level);
    world.Advance(CameraController::kSwingDuration / 2, kDt);
    // The first resize interrupts the swing half way; the later ones meet a camera already at
    // rest.
    for (auto [w, h] : {std::pair{1000, 700}, std::pair{540, 1200}, std::pair{1920, 1080}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        Resize(w, h);
        EXPECT_EQ(Yaw(), -15) << "the swing ends where it was going";
        EXPECT_NEAR(CameraController::hfov,
                    2 * std::atan(std::tan(kConfiguredFov * eng::kDeg2Rad / 2) * static_cast<float>(w) / h), 1e-5f)
            << "the view is measured again";
        // Just the lower bound is checked here: nothing of the lot may be cut off by more than a
        // pixel.
        EXPECT_GE(Clearance(level), -1);
    }
    // The static pointer outlives this case, while the level it points to is a local.
    LevelController::CurrentLevel = nullptr;
}

TEST_F(CameraTest, ASwingFromJustBelowAFullTurnTakesTheShortWay) {
    const Level level = LotOf(6, 8);
    // 350 is -10 as a signed yaw. The short way to 0 rises through 10 degrees; the long way would
    // turn back through 180.
    CameraController::SetEuler({kPitch, 350, 0});
    CameraController::ChangeAngleToMenuPosition(&level);
    float last = -10;
    // Forty frames are 0.625 seconds. On each the yaw may neither fall back nor pass 0, which
    // rules out both the long way and an overshoot.
    for (int frame = 0; frame < 40; ++frame) {
        world.Frame(kDt);
        EXPECT_GE(Yaw(), last - 1e-4f) << "frame " << frame;
        EXPECT_LE(Yaw(), 1e-4f) << "frame " << frame;
        last = Yaw();
    }
    EXPECT_EQ(CameraController::Euler().y, 0);
}

// No camera object exists here: the position follows from the arguments and the static hfov alone.
TEST(CameraPositionTest, HeightFramesTheWidthAndTheViewRayHitsTheCentre) {
    eng::World world;
    CameraController::hfov = eng::kPi / 2; // d = width / 2
    // The sine and cosine of 45 degrees, which keeps the slanted directions at unit length.
    const float s = std::sqrt(0.5f);
    struct Case {
        Vec3 centre;
        float width;
        Vec3 forward;
        Vec3 expected;
    };
    // A width of 10 puts the camera 5 back along the view direction. In the third case that
    // direction is (0.5, -0.71, 0.5), so it moves 2.5 back on x and z and about 3.54 up. The last
    // case would be 100 away and is held to 90, which above a centre at height 1 gives 91.
    const Case cases[] = {
        {{3, 0, 4}, 10, {0, -1, 0}, {3, 5, 4}},
        {{3, 0, 4}, 10, {0, -s, s}, {3, 5 * s, 4 - 5 * s}},
        {{3, 0, 4}, 10, {s * s, -s, s * s}, {3 - 2.5f, 5 * s, 4 - 2.5f}},
        {{0, 1, 0}, 200, {0, -1, 0}, {0, 91, 0}}, // 100 would be too far up: 0.9 of it
    };
    for (const Case& c : cases) {
        ExpectNear(CameraController::GetCameraPosition(c.centre, c.width, c.forward), c.expected, "pose", 1e-4f);
    }
}

class UIControllerTest : public ::testing::Test {
protected:
    eng::World world;
};

TEST_F(UIControllerTest, LevelLabelShowsTheNumberFromOne) {
    // Levels are counted from 0, so 3 is shown as 4. No label has been attached yet, and the call
    // has to cope with that.
    UIController::SetLevel(3);
    EXPECT_TRUE(eng::Log::Contains("LEVEL 4")) << "logged even without a label";

    eng::GameObject* o = eng::GameObject::Create("GameUI");
    auto* ui = o->AddComponent<GameUIController>();
    ui->levelText = eng::GameObject::Create("levelText", o)->AddComponent<eng::Text>();
    UIController::gameUI = ui;
    UIController::SetLevel(11);
    EXPECT_EQ(ui->levelText->text, "LEVEL 12");
    EXPECT_TRUE(eng::Log::Contains("LEVEL 12"));
    UIController::SetChallengeLevel(2);
    EXPECT_EQ(ui->levelText->text, "Challenge 3");
}

TEST_F(UIControllerTest, StartFadesInFromBlackThenDropsTheFadeCanvas) {
    eng::GameObject* o = eng::GameObject::Create("BlackFade");
    UIController::blackFadeCanvas = o->AddComponent<eng::Canvas>();
    UIController::blackFadePanel = o->AddComponent<eng::Image>();
    // Switched off beforehand, so finding it enabled after the first frame proves that the
    // controller's start did it. The canvas and panel are static and must be in place before that
    // frame.
    UIController::blackFadeCanvas->SetEnabled(false);
    eng::GameObject::Create("UI")->AddComponent<UIController>();

    world.Frame(1.0f / 64);
    EXPECT_NE(UIController::instance, nullptr);
    EXPECT_TRUE(UIController::blackFadeCanvas->Enabled());
    EXPECT_EQ(UIController::blackFadePanel->color.r, 0);
    // One frame into the fade the panel is still nearly opaque, so the scene does not flash up
    // first.
    EXPECT_GT(UIController::blackFadePanel->color.a, 0.9f);
    world.Advance(UIController::kFadeDuration, 1.0f / 64);
    EXPECT_EQ(UIController::blackFadePanel->color.a, 0);
    EXPECT_FALSE(UIController::blackFadeCanvas->Enabled());
}

TEST_F(UIControllerTest, HideButtonHidesTheDeveloperPanel) {
    eng::GameObject* o = eng::GameObject::Create("GameUI");
    auto* ui = o->AddComponent<GameUIController>();
    ui->devPanel = eng::GameObject::Create("devPanel", o);
    ui->hideButton = eng::GameObject::Create("btnHide", ui->devPanel)->AddComponent<eng::Button>();
    // The controller gets its first frame before the click, so its start has run by then. The
    // button is a child of the panel and disappears with it.
    world.Frame(1.0f / 64);
    ui->hideButton->onClick.Invoke();
    EXPECT_FALSE(ui->devPanel->ActiveSelf());
}

} // namespace
