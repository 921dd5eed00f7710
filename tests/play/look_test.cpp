// The game as the player sees it, through the real renderer: the start screen, a level in play,
// the outline pass, a greyed-out car and the other skins, checked on the pixels of the frame.
#include <gtest/gtest.h>

#include "content/StoreCatalogue.h"
#include "store/StoreDatabase.h"
#include "content/meshes/Palettes.h"
#include "engine/core/GameObject.h"
#include "engine/render/Outline.h"
#include "engine/render/Volume.h"
#include "engine/resources/Resources.h"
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
#include "store/CarSkinProduct.h"
#include "store/EnvironmentSkinProduct.h"
#include "store/StoreProduct.h"
#include "tests/play/PlayFixture.h"

using namespace play_test;

namespace {

bool Magenta(const FrameImage::Rgba& p) { return p.r > 200 && p.g < 60 && p.b > 200; }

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
