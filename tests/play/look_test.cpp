// The game as the player sees it, through the real renderer: the start screen, a level in play,
// the outline pass, a greyed-out car and the other skins, checked on the pixels of the frame.
#include <gtest/gtest.h>

#include <algorithm>

#include "content/StoreCatalogue.h"
#include "store/StoreDatabase.h"
#include "content/meshes/Palettes.h"
#include "engine/core/GameObject.h"
#include "engine/render/Outline.h"
#include "engine/render/Volume.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/save/PrefsSettings.h"
#include "game/GameController.h"
#include "game/EnvironmentController.h"
#include "game/EnvironmentStartPanel.h"
#include "game/GameUIController.h"
#include "game/LevelController.h"
#include "game/UIController.h"
#include "level/Level.h"
#include "level/LevelObjectsSpawner.h"
#include "render/OutlintVolume.h"
#include "simulation/Amburlance.h"
#include "store/CarSkinProduct.h"
#include "store/EnvironmentSkinProduct.h"
#include "store/StoreProduct.h"
#include "tests/play/PlayFixture.h"

using namespace play_test;

namespace {

using pixels::Magenta;

const StoreProduct* Product(const std::string& name) {
    for (const StoreProduct* product : StoreCatalogue().products)
        if (product->productName == name) return product;
    return nullptr;
}

// Cars of one plain paint all over their roof: not the VIP car (a crown) nor the ambulance (a cross).
bool PlainRoof(const MovableController* car) {
    const int shop = car->Data()->element->shopIndex;
    return shop != 3 && shop != 4;
}

class GameLook : public PlayFixture {
protected:
    // The saved level to start on, stored before the first frame reads it.
    static void StartOn(int level) {
        PrefsSettings::SetInt(PrefsSettings::Key::CurrentLevelID, level);
        PrefsSettings::SetInt(PrefsSettings::Key::ActualLevelID, level);
    }
    // The lot's own colour and the verge round it, at the corners of the lot and beside its left edge.
    void ExpectEnvironment(const FrameImage& frame, const std::string& skin) {
        const EnvironmentPalette& palette = GetEnvironmentPalette(skin);
        const float h = static_cast<float>(LevelController::CurrentLevel->size.y);
        EXPECT_TRUE(Shows(At(frame, {0.6f, 0, 0.6f}), palette.lot, 0.8f, 1.25f)) << skin << ": the lot";
        EXPECT_TRUE(Shows(At(frame, {-0.6f, 0, h / 2}), palette.ground, 0.8f, 1.25f)) << skin << ": the verge";
    }
    // Every plain car shows its own paint on its roof, lit by the sun.
    void ExpectCarPaints(const FrameImage& frame) {
        ASSERT_FALSE(LevelObjectsSpawner::movables.empty());
        for (const MovableController* car : LevelObjectsSpawner::movables) {
            if (!PlainRoof(car)) continue;
            EXPECT_TRUE(RoofShowsItsColour(frame, car)) << car->GetGameObject()->name;
        }
    }
    OutlintVolume* Outline() {
        eng::GameObject* o = world.GetScene().Find("Game/Global Volume");
        return o ? o->GetComponent<eng::Volume>()->sharedProfile->Get<OutlintVolume>() : nullptr;
    }
};

TEST_F(GameLook, StartScreenShowsTheLotInItsGreenVergeAndAReadableLevelLabel) {
    ShowStartScreen();
    FrameImage frame = Render("start");
    ASSERT_FALSE(frame.Empty());
    ExpectEnvironment(frame, "City");

    const eng::Rect label = UIController::gameUI->levelText->Rect()->ScreenRect();
    int white = 0;
    for (int y = static_cast<int>(label.y); y < static_cast<int>(label.y + label.height); ++y)
        for (int x = static_cast<int>(label.x); x < static_cast<int>(label.x + label.width); ++x)
            white += Luma(frame.Pixel(x, y)) > 235;
    EXPECT_GT(white, 300) << "LEVEL 1 in white over the scenery";
}

// Level 4, the first without a tutorial: under a tutorial every car but the step's is grey.
TEST_F(GameLook, LevelInPlayShowsEveryCarInItsOwnPaint) {
    StartOn(3);
    StartPlaying();
    FrameImage frame = Render("level_4");
    ExpectCarPaints(frame);
    const auto& cars = LevelObjectsSpawner::movables;
    ASSERT_GE(cars.size(), 2u);
    EXPECT_NE(Paint(cars[0]), Paint(cars[1])) << "neighbours differ";
}

TEST_F(GameLook, OutlinesAreDrawnWhileTheVolumeScalesThemAndNotAtScaleZero) {
    StartPlaying();
    OutlintVolume* outline = Outline();
    ASSERT_NE(outline, nullptr);
    outline->OutlintColor.Override(Color{1, 0, 1, 1});
    FrameImage lined = Render("outline_magenta");
    EXPECT_GT(Count(lined, Magenta), 1500) << "round every car, curb and house";
    for (const MovableController* car : LevelObjectsSpawner::movables)
        EXPECT_FALSE(Magenta(At(lined, Roof(car).position))) << "not across a flat roof";

    outline->Scale.Override(0);
    EXPECT_EQ(Count(Render("outline_scale0"), Magenta), 0);
}

TEST_F(GameLook, TheMagnetsOutlineRimsTheCarItPicks) {
    StartPlaying();
    auto rim = [](const FrameImage::Rgba& p) { return p.r > 240 && p.g > 200 && p.g < 235 && p.b < 80; };
    const int before = Count(Render("no_rim"), rim);
    LevelObjectsSpawner::movables[0]->outline->SetEnabled(true);
    EXPECT_GT(Count(Render("magnet_rim"), rim), before + 300);
}

TEST_F(GameLook, ACarThatCannotBeMovedFadesToGreyInASecond) {
    StartOn(3);
    StartPlaying();
    MovableController* grey = LevelObjectsSpawner::movables[0];
    MovableController* other = LevelObjectsSpawner::movables[1];
    grey->SetInteractable(false);
    Advance(1.1f);
    FrameImage frame = Render("grey_car");
    FrameImage::Rgba roof = At(frame, Roof(grey).position);
    EXPECT_NEAR(roof.r, roof.g, 4);
    EXPECT_NEAR(roof.g, roof.b, 4);
    EXPECT_TRUE(RoofShowsItsColour(frame, other)) << "the others keep their paint";
}

// The ambulance's badge in level 21, with the outline drawn magenta: a plate of white and dark
// digits alone (no car, no line through it), in a red ring that is full at first and, after five
// of the twelve moves, red on the right and grey on the left.
TEST_F(GameLook, TheAmbulanceBadgeShowsItsNumberOnAClearPlateInARingThatEmpties) {
    StartOn(20);
    StartPlaying();
    Outline()->OutlintColor.Override(Color{1, 0, 1, 1});
    const MovableController* ambulance = nullptr;
    for (const MovableController* car : LevelObjectsSpawner::movables)
        if (car->Data()->element->shopIndex == 4) ambulance = car;
    ASSERT_NE(ambulance, nullptr);
    const eng::GameObject* badge = ambulance->GetGameObject()->GetComponent<Amburlance>()->countUI;
    const eng::Mat4 toWorld = badge->GetComponent<eng::RectTransform>()->LocalToWorld();
    const float radius = badge->GetComponent<eng::RectTransform>()->GetRect().width / 2 * glm::length(Vec3(toWorld[0]));
    const eng::Camera& camera = *CameraController::MainCamera;
    const Vec3 centre = camera.WorldToScreenPoint(Vec3(toWorld[3]));
    const float pixels = glm::distance(Vec3(camera.WorldToScreenPoint(Vec3(toWorld[3]) + camera.GetTransform()->Right() * radius)), centre);
    ASSERT_GT(pixels, 20) << "big enough to read";
    // A point of the badge at a fraction of its radius, clockwise from the top.
    auto on = [&](const FrameImage& frame, float r, float turn) {
        const float a = turn * 2 * eng::kPi;
        return frame.Pixel(static_cast<int>(centre.x + std::sin(a) * r * pixels),
                           static_cast<int>(centre.y + std::cos(a) * r * pixels));
    };
    auto neutral = [](const FrameImage::Rgba& p) { return std::max({p.r, p.g, p.b}) - std::min({p.r, p.g, p.b}) < 50; };
    auto red = [](const FrameImage::Rgba& p) { return p.r > 180 && p.g < 80 && p.b < 80; };
    auto grey = [](const FrameImage::Rgba& p) { return p.r > 190 && p.g > 190 && p.b > 190 && p.b - p.r < 30; };

    FrameImage full = Render("ambulance_badge_12");
    int white = 0, ink = 0;
    for (float r = 0; r < 0.55f; r += 0.05f)
        for (float turn = 0; turn < 1; turn += 1.0f / 48) {
            const FrameImage::Rgba p = on(full, r, turn);
            EXPECT_TRUE(neutral(p)) << "the plate at radius " << r << ", turn " << turn << ": " << int(p.r) << ", "
                                    << int(p.g) << ", " << int(p.b);
            white += Luma(p) > 220;
            ink += Luma(p) < 80;
        }
    EXPECT_GT(white, 100) << "the plate";
    EXPECT_GT(ink, 30) << "the digits";
    for (float turn = 0; turn < 1; turn += 1.0f / 16) EXPECT_TRUE(red(on(full, 0.77f, turn))) << "full ring at " << turn;

    // Five swipes, each on the first car still on the lot (a car may drive off).
    for (int move = 0; move < 5; ++move) {
        const Vec3 s = camera.WorldToScreenPoint(Roof(LevelObjectsSpawner::movables[0]).position);
        const float dx = move % 2 == 0 ? 30 : -30;
        eng::Input::PushPointerDown({s.x, s.y});
        world.Frame(kDt);
        for (int step = 1; step <= 4; ++step) {
            eng::Input::PushPointerMove({s.x + dx * step, s.y});
            world.Frame(kDt);
        }
        eng::Input::PushPointerUp({s.x + dx * 4, s.y});
        world.Frame(kDt);
        Advance(1);
    }
    ASSERT_EQ(ambulance->GetGameObject()->GetComponent<Amburlance>()->CanmoveNum(), 7);
    FrameImage seven = Render("ambulance_badge_7");
    for (float turn : {0.05f, 0.25f, 0.5f}) EXPECT_TRUE(red(on(seven, 0.77f, turn))) << "still full at " << turn;
    for (float turn : {0.65f, 0.75f, 0.9f}) EXPECT_TRUE(grey(on(seven, 0.77f, turn))) << "emptied at " << turn;
}

// Every car kind of a car skin and every obstacle of the beach stand on the beach lot of level 51
// (10 x 10) as built from their prefabs.
class SkinLook : public GameLook {
protected:
    static eng::GameObject* Place(const std::string& path, const Vec3& position) {
        eng::GameObject* o = eng::Resources::Instantiate(path);
        if (o) o->GetTransform().SetPosition(position);
        return o;
    }

    void ExpectCarSkinOnTheBeach(const std::string& skin) {
        PrefsSettings::SetInt(PrefsSettings::Key::CurrentLevelID, 50);
        PrefsSettings::SetInt(PrefsSettings::Key::ActualLevelID, 50);
        ShowStartScreen();
        GameController::SetEnvironmentSkin(dynamic_cast<const EnvironmentSkinProduct*>(Product("Beach")));
        world.Frame(kDt);
        ExpectEnvironment(Render("Beach_start"), "Beach");
        // The tap label would cover the middle row.
        LevelController::Environment->EnvironmentStartPanel->startCanvas->SetActive(false);

        struct Spot {
            const char* kind;
            float x;
        };
        std::vector<MovableController*> cars;
        for (Spot c : {Spot{"Car1x2", 0.5f}, Spot{"Car1x3", 2}, Spot{"Truck2x3", 4}, Spot{"VIPCar", 5.8f},
                       Spot{"Ambulance", 7.3f}, Spot{"Bus1x4", 9}})
            cars.push_back(Place("Cars/" + skin + "/" + c.kind, {c.x, 0, 5})->GetComponent<MovableController>());
        for (Spot o : {Spot{"Cone", 0.5f}, Spot{"Tree", 1.5f}, Spot{"Barrier", 3}, Spot{"Planter", 5}, Spot{"Hedge", 7.5f}})
            Place("Obstacles/Beach/" + std::string(o.kind), {o.x, 0, 1.5f});
        for (Spot o : {Spot{"SpecialBollard", 2.5f}, Spot{"Grandma", 4.5f}, Spot{"BoomGate", 7}})
            Place("Obstacles/Beach/" + std::string(o.kind), {o.x, 0, 8.5f});
        world.Frame(kDt);
        FrameImage frame = Render("Beach_" + skin);

        for (const MovableController* car : cars) {
            bool ofTheSkin = false;
            for (int i = 0; i < 8; ++i) ofTheSkin = ofTheSkin || CarBodyColor(skin, i) == Paint(car);
            const std::string& kind = car->GetGameObject()->name;
            if (kind == "VIPCar" || kind == "Ambulance") continue;
            EXPECT_TRUE(ofTheSkin) << kind << " is painted from " << skin;
            EXPECT_TRUE(RoofShowsItsColour(frame, car)) << kind;
        }
    }
};

TEST_F(SkinLook, ClassicCarsOnTheBeach) { ExpectCarSkinOnTheBeach("Classic"); }
TEST_F(SkinLook, PastelCarsOnTheBeach) { ExpectCarSkinOnTheBeach("Pastel"); }
TEST_F(SkinLook, NeonCarsOnTheBeach) { ExpectCarSkinOnTheBeach("Neon"); }
TEST_F(SkinLook, RacingCarsOnTheBeach) { ExpectCarSkinOnTheBeach("Racing"); }
TEST_F(SkinLook, TaxiCarsOnTheBeach) { ExpectCarSkinOnTheBeach("Taxi"); }
TEST_F(SkinLook, CamoCarsOnTheBeach) { ExpectCarSkinOnTheBeach("Camo"); }
TEST_F(SkinLook, RetroCarsOnTheBeach) { ExpectCarSkinOnTheBeach("Retro"); }
TEST_F(SkinLook, CandyCarsOnTheBeach) { ExpectCarSkinOnTheBeach("Candy"); }

} // namespace
