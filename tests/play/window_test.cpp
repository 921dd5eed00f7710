// The game window at the shapes players give it: phones, a tablet, a landscape desktop window
// and a live resize. Each frame must show the whole lot and its exits with a margin, paint every
// pixel, keep the HUD off the lot and draw it over everything. The pictures are kept as
// build/screens-issue9/<name>.png.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Material.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/save/PrefsSettings.h"
#include "game/HudBands.h"
#include "game/LevelController.h"
#include "game/GameUIController.h"
#include "game/UIController.h"
#include "guidance/TipDataManager.h"
#include "level/Level.h"
#include "tests/play/PlayFixture.h"

using namespace play_test;

namespace {

constexpr int kLevelWithAmbulance = 20; // 7 x 8
constexpr int kBigLevel = 97;           // 15 x 15
constexpr float kMarginPixels = 8;

struct ScreenRectF {
    float x0, y0, x1, y1;
    bool Overlaps(const ScreenRectF& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

class GameWindow : public PlayFixture {
protected:
    void TearDown() override {
        eng::Backend::ResizeWindow(540, 960);
        eng::Backend::PumpEvents();
        PlayFixture::TearDown();
    }

    void Resize(int width, int height) {
        eng::Backend::ResizeWindow(width, height);
        eng::Backend::PumpEvents();
        ASSERT_EQ(eng::Screen::width, width) << "the window takes the size";
        ASSERT_EQ(eng::Screen::height, height);
    }

    void PlayLevel(int index) {
        PrefsSettings::SetInt(PrefsSettings::Key::CurrentLevelID, index);
        PrefsSettings::SetInt(PrefsSettings::Key::ActualLevelID, index);
        StartPlaying();
        // The level's tip banner is a passing message; the HUD checked is the one that stays.
        Advance(TipDataManager::kTipSeconds);
    }

    FrameImage Shot(const std::string& name) {
        eng::Backend::Render(world.GetScene());
        eng::Backend::SaveScreenshot(std::string(CURBSIDE_BINARY_DIR) + "/screens-issue9/" + name + ".png");
        return eng::Backend::ReadFrame();
    }

    static Vec3 ScreenOf(const Vec3& world) { return CameraController::MainCamera->WorldToScreenPoint(world); }

    // The screen box of the lot grown by `grow` cells on every side, on the ground.
    static ScreenRectF LotBox(float grow) {
        const Level& level = *LevelController::CurrentLevel;
        ScreenRectF box{1e9f, 1e9f, -1e9f, -1e9f};
        for (float x : {-grow, level.size.x + grow})
            for (float z : {-grow, level.size.y + grow}) {
                const Vec3 p = ScreenOf({x, 0, z});
                box = {std::min(box.x0, p.x), std::min(box.y0, p.y), std::max(box.x1, p.x), std::max(box.y1, p.y)};
            }
        return box;
    }

    // Every graphic drawn on an overlay canvas now: the HUD as it stands.
    std::vector<eng::Graphic*> HudGraphics() {
        std::vector<eng::Graphic*> found;
        std::vector<eng::GameObject*> open = world.GetScene().RootObjects();
        while (!open.empty()) {
            eng::GameObject* o = open.back();
            open.pop_back();
            if (!o->ActiveInHierarchy()) continue;
            if (auto* canvas = o->GetComponent<eng::Canvas>(); canvas && !canvas->Enabled()) continue;
            if (auto* g = o->GetComponent<eng::Graphic>(); g && g->IsActiveAndEnabled() && g->GetCanvas() &&
                                                           g->GetCanvas()->IsOverlay() && g->DrawColor().a > 0.01f) {
                auto* text = dynamic_cast<eng::Text*>(g);
                if (!text || !text->text.empty()) found.push_back(g);
            }
            for (eng::Transform* child : o->GetTransform().Children()) open.push_back(child->GetGameObject());
        }
        return found;
    }

    // The checks every frame of the set passes.
    void ExpectFramed(const FrameImage& frame, const std::string& name) {
        SCOPED_TRACE(name);
        ASSERT_EQ(frame.width, eng::Screen::width);
        const Level& level = *LevelController::CurrentLevel;
        const float w = static_cast<float>(level.size.x);

        // The lot, its kerb and the verge the cars leave across, on screen with a margin.
        const ScreenRectF exits = LotBox(CameraController::kExitMargin);
        EXPECT_GE(exits.x0, kMarginPixels);
        EXPECT_GE(exits.y0, kMarginPixels);
        EXPECT_LE(exits.x1, frame.width - kMarginPixels);
        EXPECT_LE(exits.y1, frame.height - kMarginPixels);
        // The verge at the near corners shows: nothing on the lot can stand in front of it.
        const EnvironmentPalette& palette = GetEnvironmentPalette("City");
        for (float x : {-0.4f, w + 0.4f}) {
            const Vec3 s = ScreenOf({x, 0, -0.4f});
            ASSERT_TRUE(s.x >= 0 && s.y >= 0 && s.x < frame.width && s.y < frame.height);
            EXPECT_TRUE(Shows(frame.Pixel(static_cast<int>(s.x), static_cast<int>(s.y)), palette.ground, 0.6f, 1.3f,
                              0.1f))
                << "the verge by the near corner at x " << x;
        }

        // No pixel left as the cleared frame or the camera's sky: the ground reaches past the view.
        const Color sky = CameraController::MainCamera->backgroundColor;
        auto unpainted = [&](const FrameImage::Rgba& p) {
            auto near = [](uint8_t a, float b) { return std::abs(a - b * 255) < 3; };
            return (near(p.r, sky.r) && near(p.g, sky.g) && near(p.b, sky.b)) || (p.r + p.g + p.b == 0);
        };
        EXPECT_EQ(Count(frame, unpainted), 0);

        // The HUD stays off the lot.
        const ScreenRectF lot = LotBox(0);
        const std::vector<eng::Graphic*> hud = HudGraphics();
        EXPECT_FALSE(hud.empty());
        for (eng::Graphic* g : hud) {
            const eng::Rect r = g->Rect()->ScreenRect();
            EXPECT_FALSE(lot.Overlaps({r.x, r.y, r.x + r.width, r.y + r.height})) << g->GetGameObject()->name;
        }

        // In landscape the HUD's columns stand at the sides: the lot fills what they leave free,
        // across or from top to bottom.
        if (LandscapeHud()) {
            const HudBands b = CurrentHudBands();
            const float s = eng::Canvas::ScreenScale();
            const float freeWidth = static_cast<float>(frame.width) - (b.left + b.right) * s;
            const float freeHeight = static_cast<float>(frame.height) - (b.top + b.bottom) * s;
            EXPECT_GT(std::max((exits.x1 - exits.x0) / freeWidth, (exits.y1 - exits.y0) / freeHeight), 0.75f);
        }
    }
};

struct Shape {
    int width, height, level;
    const char* name;
};

void PrintTo(const Shape& s, std::ostream* out) { *out << s.name; }

class GameWindowShapes : public GameWindow, public testing::WithParamInterface<Shape> {};

TEST_P(GameWindowShapes, FramesTheLotWithTheHudAroundIt) {
    const Shape s = GetParam();
    Resize(s.width, s.height);
    PlayLevel(s.level);
    ExpectFramed(Shot(s.name), s.name);
}

INSTANTIATE_TEST_SUITE_P(Shapes, GameWindowShapes,
                         testing::Values(Shape{540, 960, kLevelWithAmbulance, "540x960"},
                                         Shape{1080, 2400, kLevelWithAmbulance, "1080x2400"},
                                         Shape{1536, 2048, kLevelWithAmbulance, "1536x2048"},
                                         Shape{1920, 1080, kLevelWithAmbulance, "1920x1080"},
                                         Shape{540, 960, kBigLevel, "540x960_level98"}),
                         [](const testing::TestParamInfo<Shape>& info) { return std::string(info.param.name); });

TEST_F(GameWindow, ALiveResizeRefitsTheLotAndTheHud) {
    PlayLevel(kLevelWithAmbulance);
    ExpectFramed(Shot("resize_before_540x960"), "before");
    for (Shape s : {Shape{1000, 700, 0, "resize_1000x700"}, Shape{540, 1200, 0, "resize_540x1200"}}) {
        Resize(s.width, s.height);
        world.Frame(kDt);
        ExpectFramed(Shot(s.name), s.name);
    }
}

// The start screen's title stands clear of the rest of the HUD (its buttons, labels and pills)
// and of the empty lot, in portrait phones of three sizes and a landscape window. Its drawn
// pixels lie inside its rectangle, so the rectangles tell. The pictures are kept as
// build/screens-roomui/start_<shape>.png.
TEST_F(GameWindow, TheStartScreensTitleOverlapsNoButtonNorTheLot) {
    ShowStartScreen();
    eng::GameObject* title = UIController::gameUI->title;
    const eng::Transform* titleTransform = &title->GetTransform();
    for (Shape s : {Shape{540, 960, 0, "540x960"}, Shape{720, 1280, 0, "720x1280"}, Shape{1080, 1920, 0, "1080x1920"},
                    Shape{1920, 1080, 0, "1920x1080"}}) {
        SCOPED_TRACE(s.name);
        Resize(s.width, s.height);
        Advance(0.5f);
        ASSERT_TRUE(title->ActiveInHierarchy()) << "the start screen shows its title";
        const eng::Rect t = title->GetComponent<eng::RectTransform>()->ScreenRect();
        const ScreenRectF box{t.x, t.y, t.x + t.width, t.y + t.height};
        EXPECT_GE(box.x0, 0);
        EXPECT_LE(box.x1, static_cast<float>(s.width));

        EXPECT_FALSE(box.Overlaps(LotBox(CameraController::kExitMargin))) << "the lot with its kerb";
        int others = 0;
        for (eng::Graphic* g : HudGraphics()) {
            if (g->GetTransform()->IsChildOf(titleTransform)) continue;
            const eng::Rect r = g->Rect()->ScreenRect();
            if (r.width >= static_cast<float>(s.width) && r.height >= static_cast<float>(s.height)) continue; // the screen
            ++others;
            EXPECT_FALSE(box.Overlaps({r.x, r.y, r.x + r.width, r.y + r.height})) << g->GetGameObject()->name;
        }
        EXPECT_GT(others, 5) << "the corner buttons, the level label, the coins and the boosters are checked";

        // What the title draws: the pixels that change when it is hidden.
        eng::Backend::Render(world.GetScene());
        eng::Backend::SaveScreenshot(std::string(CURBSIDE_BINARY_DIR) + "/screens-roomui/start_" + s.name + ".png");
        const FrameImage with = eng::Backend::ReadFrame();
        title->SetActive(false);
        eng::Backend::Render(world.GetScene());
        const FrameImage without = eng::Backend::ReadFrame();
        title->SetActive(true);
        int drawn = 0, outside = 0;
        for (int y = 0; y < with.height; ++y)
            for (int x = 0; x < with.width; ++x) {
                const FrameImage::Rgba a = with.Pixel(x, y), b = without.Pixel(x, y);
                if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) < 12) continue;
                ++drawn;
                const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
                outside += px < box.x0 - 1 || px > box.x1 + 1 || py < box.y0 - 1 || py > box.y1 + 1;
            }
        EXPECT_GT(drawn, 1000) << "the title shows";
        EXPECT_EQ(outside, 0) << "the title draws inside its rectangle";
    }
}

} // namespace
