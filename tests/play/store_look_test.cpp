// The store and the skins as the player sees them, through the real renderer: the store's tiles
// with their pictures, outline and locks, the reward pop-up, and the lot in every skin the store
// sells, checked on the pixels of the frame. Pictures are kept as build/play/store_*.png and
// build/play/lot_*.png.
#include <gtest/gtest.h>

#include "content/StoreCatalogue.h"
#include "content/meshes/Palettes.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "foundation/save/PrefsSettings.h"
#include "game/EnvironmentController.h"
#include "game/GameController.h"
#include "game/LevelController.h"
#include "level/Level.h"
#include "level/LevelObjectsSpawner.h"
#include "simulation/ObstacleController.h"
#include "store/CarSkinProduct.h"
#include "store/EnvironmentSkinProduct.h"
#include "store/StoreController.h"
#include "store/StoreDatabase.h"
#include "store/StoreItemUI.h"
#include "store/StorePage.h"
#include "store/StorePanel.h"
#include "tests/play/PlayFixture.h"

using namespace play_test;

namespace {

class StoreLook : public PlayFixture {
protected:
    // A press and a release on the middle of the object at path, as a finger would.
    void Press(const std::string& path) {
        eng::GameObject* o = world.GetScene().Find(path);
        ASSERT_NE(o, nullptr) << path;
        const eng::Rect r = o->GetComponent<eng::RectTransform>()->ScreenRect();
        const eng::Vec2 centre(r.x + r.width / 2, r.y + r.height / 2);
        eng::Input::PushPointerDown(centre);
        world.Frame(kDt);
        eng::Input::PushPointerUp(centre);
        world.Frame(kDt);
    }

    static eng::Rect TileRect(const StoreItemUI* tile) { return tile->GetGameObject()->GetComponent<eng::RectTransform>()->ScreenRect(); }

    // Pixels of the tile's inner part that are neither its card nor the lock's cover: the picture.
    static int PicturePixels(const FrameImage& frame, const StoreItemUI* tile) {
        const eng::Rect r = TileRect(tile);
        const FrameImage::Rgba card = frame.Pixel(static_cast<int>(r.x + r.width * 0.08f), static_cast<int>(r.y + r.height * 0.08f));
        int n = 0;
        for (int y = static_cast<int>(r.y + r.height * 0.2f); y < static_cast<int>(r.y + r.height * 0.8f); ++y)
            for (int x = static_cast<int>(r.x + r.width * 0.2f); x < static_cast<int>(r.x + r.width * 0.8f); ++x) {
                const FrameImage::Rgba p = frame.Pixel(x, y);
                n += std::abs(p.r - card.r) + std::abs(p.g - card.g) + std::abs(p.b - card.b) > 60;
            }
        return n;
    }

    // The middle of the tile's left edge, just outside its card: the outline when it is selected.
    static bool Outlined(const FrameImage& frame, const StoreItemUI* tile) {
        const eng::Rect r = TileRect(tile);
        const FrameImage::Rgba p = frame.Pixel(static_cast<int>(r.x) - 3, static_cast<int>(r.y + r.height / 2));
        return p.r > 220 && p.g > 170 && p.b < 90;
    }

    // The card's corner inside the tile: light when owned, dimmed under the lock when not.
    static float CornerLuma(const FrameImage& frame, const StoreItemUI* tile) {
        const eng::Rect r = TileRect(tile);
        return Luma(frame.Pixel(static_cast<int>(r.x + r.width * 0.1f), static_cast<int>(r.y + r.height * 0.1f)));
    }

    void ExpectTiles(const FrameImage& frame, int selected) {
        const auto& tiles = StorePanel::GetInstance()->page->storeItemsList;
        ASSERT_FALSE(tiles.empty());
        for (const StoreItemUI* tile : tiles) {
            SCOPED_TRACE(tile->ProductRef->productName);
            EXPECT_GT(PicturePixels(frame, tile), 300) << "its picture, drawn from the model";
            EXPECT_EQ(Outlined(frame, tile), tile->ProductRef->id == selected);
            if (tile->ProductRef->IsUnlocked())
                EXPECT_GT(CornerLuma(frame, tile), 200);
            else
                EXPECT_LT(CornerLuma(frame, tile), 160) << "under the lock";
        }
    }

    // The middle of the lot's cell farthest from every car and obstacle.
    static Vec3 FreeSpot() {
        const Level& level = *LevelController::CurrentLevel;
        Vec3 best(0);
        float bestDistance = -1;
        for (int x = 0; x < level.size.x; ++x)
            for (int z = 0; z < level.size.y; ++z) {
                const Vec3 centre(x + 0.5f, 0, z + 0.5f);
                float nearest = 1e9f;
                for (const MovableController* car : LevelObjectsSpawner::movables)
                    nearest = std::min(nearest, glm::length(car->Position() - centre));
                for (const ObstacleController* obstacle : LevelObjectsSpawner::obstacles)
                    nearest = std::min(nearest, glm::length(obstacle->Position() - centre));
                if (nearest > bestDistance) {
                    bestDistance = nearest;
                    best = centre;
                }
            }
        return best;
    }

    static const StoreProduct* Product(const std::string& name) {
        for (const StoreProduct* product : StoreCatalogue().products)
            if (product->productName == name) return product;
        return nullptr;
    }
};

TEST_F(StoreLook, TheStoreShowsEveryTileWithItsPictureTheOutlineOnTheSelectedOneAndLocksOnTheRest) {
    PrefsSettings::SetInt(PrefsSettings::Key::CoinsCountID, 500);
    ShowStartScreen();
    Press("Canvas/GameUI/btnShop");
    Advance(0.5f);
    ExpectTiles(Render("store_cars"), 0);

    Press("Canvas/StorePanel/btnRandomGet");
    Advance(0.5f);
    FrameImage reward = Render("store_reward");
    const int won = StoreController::SelectedCharacterSkinId();
    ASSERT_NE(won, 0);
    const eng::Rect picture = world.GetScene().Find("Canvas/StoreRewardPanel/frame/imageCar")->GetComponent<eng::RectTransform>()->ScreenRect();
    const CarPalette paint = MakeCarPalette(StoreController::GetProduct(won)->productName, "Car1x2", 0);
    int painted = 0;
    for (int y = static_cast<int>(picture.y); y < static_cast<int>(picture.y + picture.height); ++y)
        for (int x = static_cast<int>(picture.x); x < static_cast<int>(picture.x + picture.width); ++x)
            painted += Shows(reward.Pixel(x, y), paint.body, 0.5f, 1.4f, 0.08f);
    EXPECT_GT(painted, 400) << "the won skin's car, in its paint";

    Press("Canvas/StoreRewardPanel/frame/btnClose");
    Advance(0.3f);
    ExpectTiles(Render("store_cars_won"), won);

    Press("Canvas/StorePanel/btnTabEnvironments");
    Advance(0.3f);
    ExpectTiles(Render("store_environments"), StoreController::SelectedEnvironmentSkinId());
}

// Level 23 has cones, trees and a hedge round eight cars.
TEST_F(StoreLook, EveryEnvironmentSkinReplacesTheLotTheRoadsAndTheObstaclesAtOnce) {
    PrefsSettings::SetInt(PrefsSettings::Key::CurrentLevelID, 22);
    PrefsSettings::SetInt(PrefsSettings::Key::ActualLevelID, 22);
    StartPlaying();
    for (const std::string& skin : EnvironmentSkinNames()) {
        SCOPED_TRACE(skin);
        StoreController::UnlockProduct(Product(skin));
        Advance(0.5f);
        ASSERT_EQ(LevelController::Environment->GetGameObject()->name, skin);
        FrameImage frame = Render("lot_" + skin);
        const EnvironmentPalette& palette = GetEnvironmentPalette(skin);
        const float h = static_cast<float>(LevelController::CurrentLevel->size.y);
        // The night's moon is dim: its lot shows darker than the day's.
        const float least = palette.lamps ? 0.5f : 0.7f;
        EXPECT_TRUE(Shows(At(frame, FreeSpot()), palette.lot, least, 1.3f, 0.1f)) << "the lot";
        // The sun of the snow is cold: the white verge shows a little blue.
        EXPECT_TRUE(Shows(At(frame, {-0.6f, 0, h / 2}), palette.ground, least, 1.3f, 0.12f)) << "the verge";
        ASSERT_FALSE(LevelObjectsSpawner::obstacles.empty());
        EXPECT_EQ(LevelObjectsSpawner::obstacles.size(), LevelController::CurrentLevel->obstacles.size());
    }
}

TEST_F(StoreLook, EveryCarSkinRepaintsEveryCarOnTheLotAtOnce) {
    PrefsSettings::SetInt(PrefsSettings::Key::CurrentLevelID, 22);
    PrefsSettings::SetInt(PrefsSettings::Key::ActualLevelID, 22);
    StartPlaying();
    for (const std::string& skin : CarSkinNames()) {
        SCOPED_TRACE(skin);
        StoreController::UnlockProduct(Product(skin));
        Advance(2);
        FrameImage frame = Render("lot_cars_" + skin);
        ASSERT_EQ(LevelObjectsSpawner::movables.size(), LevelController::CurrentLevel->movableObjects.size());
        for (const MovableController* car : LevelObjectsSpawner::movables) {
            const int shop = car->Data()->element->shopIndex;
            if (shop == kVIPCarShopIndex || shop == kAmburlanceShopIndex) continue;
            bool ofTheSkin = false;
            for (int i = 0; i < 8; ++i) ofTheSkin = ofTheSkin || CarBodyColor(skin, i) == Paint(car);
            EXPECT_TRUE(ofTheSkin) << car->GetGameObject()->name << " is painted from " << skin;
            EXPECT_TRUE(RoofShowsItsColour(frame, car)) << car->GetGameObject()->name;
        }
    }
}

} // namespace
