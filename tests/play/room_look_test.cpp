// The decoration room as the player sees it through the real renderer: a place not bought is a
// grey silhouette under its floating icon, a bought one shows its colours, and each of the three
// rooms is kept as build/play/room_*.png.
#include <gtest/gtest.h>

#include "decoration/DecorateManager.h"
#include "decoration/FurnitureItem.h"
#include "decoration/IconItem.h"
#include "decoration/RoomItem.h"
#include "decoration/RoomManager.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "rules/CameraManager.h"
#include "rules/GameManager.h"
#include "tests/play/PlayFixture.h"

using namespace play_test;

namespace {

class RoomLook : public PlayFixture {
protected:
    // The decoration view opened from the start screen, its room set up and its icons popped in.
    RoomItem* OpenRoom() {
        ShowStartScreen();
        GameManager::GetInstance()->OpenDecorate();
        DecorateManager::GetInstance()->CreateRoom();
        Advance(0.5f);
        return DecorateManager::GetInstance()->GetRoomItem();
    }
    // The pixel where a point of a place's shown variant (in the variant's own space) shows.
    static FrameImage::Rgba At(const FrameImage& frame, const FurnitureItem* item, const Vec3& local) {
        const eng::Transform& t = item->furnitures[static_cast<size_t>(item->ShownVariant())]->GetTransform();
        const Vec3 world = Vec3(t.LocalToWorldMatrix() * eng::Vec4(local, 1));
        const Vec3 s = CameraManager::GetInstance()->DecorateMainCamera->WorldToScreenPoint(world);
        return frame.Pixel(static_cast<int>(s.x), static_cast<int>(s.y));
    }
    static bool Grey(const FrameImage::Rgba& p) {
        return std::abs(p.r - p.g) <= 6 && std::abs(p.g - p.b) <= 10 && Luma(p) > 40 && Luma(p) < 200;
    }
};

TEST_F(RoomLook, APlaceIsGreyUntilBoughtAndItsIconFloatsOverIt) {
    RoomItem* room = OpenRoom();
    ASSERT_NE(room, nullptr);
    FurnitureItem* sofa = room->Item(0);
    FurnitureItem* armchair = room->Item(1);
    // The sofa's middle seat cushion and the wingback's seat, both in blue and red when bought.
    const Vec3 seat(0, 0.48f, 0.1f), chairSeat(0, 0.5f, 0.1f);
    FrameImage fresh = Render("room_living");
    EXPECT_TRUE(Grey(At(fresh, sofa, seat)));
    EXPECT_TRUE(Grey(At(fresh, armchair, chairSeat)));
    // The icon's bubble, white, with the place's picture in its middle.
    const eng::Rect bubble = armchair->Icon()->btnIcon->GetGameObject()->GetComponent<eng::RectTransform>()->ScreenRect();
    ASSERT_GT(bubble.width, 20);
    const FrameImage::Rgba rim = fresh.Pixel(static_cast<int>(bubble.x + bubble.width * 0.5f), static_cast<int>(bubble.y + bubble.height * 0.1f));
    EXPECT_GT(Luma(rim), 230) << "white bubble";
    const FrameImage::Rgba picture = fresh.Pixel(static_cast<int>(bubble.x + bubble.width * 0.5f), static_cast<int>(bubble.y + bubble.height * 0.5f));
    EXPECT_LT(Luma(picture), 220) << "the armchair's picture";

    // Bought as the screens buy it: chosen through the icon, confirmed.
    DecorateManager* manager = DecorateManager::GetInstance();
    sofa->Icon()->btnIcon->onClick.Invoke();
    RoomManager::GetInstance()->GetFurnitureData(0)->isUnLock = true;
    room->UpdateDisPlay();
    Advance(0.5f);
    FrameImage bought = Render("room_living_sofa");
    const FrameImage::Rgba blue = At(bought, sofa, seat);
    EXPECT_GT(blue.b, blue.r + 50) << "the blue sofa";
    EXPECT_FALSE(sofa->IconShown()) << "a bought place has no icon in the Lock mode";
    EXPECT_TRUE(Grey(At(bought, armchair, chairSeat))) << "the other places stay grey";
    EXPECT_EQ(manager->displayType, E_DisplayType::Lock);
}

// Each room in turn, walked into as the player does once the one before is furnished.
TEST_F(RoomLook, EveryRoomShows) {
    RoomManager* rooms = RoomManager::GetInstance();
    // The first two rooms fully bought, the last as a new player finds it.
    for (int r = 0; r < 2; ++r) {
        Room& room = rooms->roomData.roomList[static_cast<size_t>(r)];
        for (FurnitureData& place : room.furnitures) place.isUnLock = true;
        room.nowRoomProcess = static_cast<int>(room.furnitures.size());
    }
    OpenRoom();
    DecorateManager* manager = DecorateManager::GetInstance();
    const char* names[] = {"room_living_all", "room_kitchen_all", "room_bedroom"};
    for (int r = 0; r < 3; ++r) {
        SCOPED_TRACE(names[r]);
        if (r > 0) {
            ASSERT_TRUE(manager->SwitchRoom(1));
            Advance(0.5f);
        }
        RoomItem* room = manager->GetRoomItem();
        ASSERT_NE(room, nullptr);
        ASSERT_TRUE(room->IsReady());
        EXPECT_EQ(rooms->roomData.nowRoomIndex, r);
        const FrameImage frame = Render(names[r]);
        // Walls, floor and pieces: far more than the backdrop shows.
        const FrameImage::Rgba backdrop = frame.Pixel(4, 4);
        const int drawn = Count(frame, [&](const FrameImage::Rgba& p) {
            return std::abs(p.r - backdrop.r) + std::abs(p.g - backdrop.g) + std::abs(p.b - backdrop.b) > 12;
        });
        EXPECT_GT(drawn, frame.width * frame.height / 4) << names[r];
    }
}

// A tried variant lands with a burst of stars around it, drawn frame by frame as in the window.
TEST_F(RoomLook, ATriedVariantThrowsStars) {
    RoomItem* room = OpenRoom();
    DecorateManager* manager = DecorateManager::GetInstance();
    FurnitureItem* tv = room->Item(5);
    tv->Icon()->btnIcon->onClick.Invoke();
    Advance(0.6f);
    const FrameImage before = Render("room_living_before_stars");
    manager->nowChooseIndex = 1;
    manager->Updatefurniture();
    for (int i = 0; i < 15; ++i) {
        world.Frame(kDt);
        eng::Backend::Render(world.GetScene());
    }
    world.Frame(kDt);
    const FrameImage during = Render("room_living_stars");
    // Gold where there was none, above the piece.
    const Vec3 s = CameraManager::GetInstance()->DecorateMainCamera->WorldToScreenPoint(tv->furnitures[1]->GetTransform().Position());
    auto gold = [](const FrameImage::Rgba& p) { return p.r > 220 && p.g > 170 && p.b < 150 && p.r > p.b + 90; };
    int appeared = 0;
    const int reach = during.height / 5;
    for (int y = std::max(0, static_cast<int>(s.y)); y < std::min(during.height, static_cast<int>(s.y) + reach); ++y)
        for (int x = std::max(0, static_cast<int>(s.x) - reach); x < std::min(during.width, static_cast<int>(s.x) + reach); ++x)
            appeared += gold(during.Pixel(x, y)) && !gold(before.Pixel(x, y));
    EXPECT_GT(appeared, 30);
}

} // namespace
