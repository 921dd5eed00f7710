// The decoration room in the assembled game scene: one room per run however often the view
// opens, a place's variants tried, kept and given up (grey until bought), the floating icons'
// modes, the bounce and the pooled star bursts.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "content/GameScene.h"
#include "decoration/DecorateManager.h"
#include "decoration/DecoratePanel.h"
#include "decoration/DecorateWindow.h"
#include "decoration/FurnitureItem.h"
#include "decoration/IconItem.h"
#include "decoration/RoomItem.h"
#include "decoration/RoomManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/render/Camera.h"
#include "rules/CameraManager.h"
#include "rules/GameManager.h"
#include "tests/support/TempPlayerFolder.h"

namespace {

constexpr float kDt = 1.0f / 64;

class DecorateTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::DataPaths::SetAssetsDir(CURBSIDE_ASSETS_DIR);
        ASSERT_TRUE(GameScene::Build().empty());
        world->Advance(0.5f, kDt);
        manager = DecorateManager::GetInstance();
        ASSERT_NE(manager, nullptr);
    }

    // What the decoration screen does each time it opens.
    RoomItem* Open() {
        GameManager::GetInstance()->OpenDecorate();
        manager->CreateRoom();
        world->Frame(kDt);
        return manager->GetRoomItem();
    }
    void Advance(float seconds) { world->Advance(seconds, kDt); }

    static int ShownCount(const FurnitureItem* item) {
        int n = 0;
        for (const eng::GameObject* variant : item->furnitures) n += variant->ActiveSelf();
        return n;
    }
    // A touch on the place's icon, as its button hands it on.
    static void TouchIcon(FurnitureItem* item) { item->Icon()->btnIcon->onClick.Invoke(); }
    // The tile of a variant.
    void Try(int variant) {
        manager->nowChooseIndex = variant;
        manager->Updatefurniture();
    }
    // What the confirm button does with the place, bought on the way when it was not.
    void Confirm() {
        FurnitureData* place = manager->currentFurniture;
        if (!place->isUnLock) {
            place->isUnLock = true;
            ++RoomManager::GetInstance()->GetNowRoom().nowRoomProcess;
        }
        place->nowIndex = manager->nowChooseIndex;
        RoomManager::GetInstance()->SaveData();
        manager->GetRoomItem()->UpdateDisPlay();
    }
    void Cancel() {
        manager->ReturnChoose();
        manager->GetRoomItem()->UpdateDisPlay();
    }

    TempPlayerFolder folder{"decorate"};
    std::optional<eng::World> world{std::in_place};
    DecorateManager* manager = nullptr;
};

TEST_F(DecorateTest, OpeningTheViewAgainMakesNoSecondRoom) {
    RoomItem* first = Open();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->IsReady());
    EXPECT_EQ(first->furnitureItems.size(), RoomManager::GetInstance()->GetNowRoom().furnitures.size());
    GameManager::GetInstance()->OpenGame();
    world->Frame(kDt);
    EXPECT_EQ(Open(), first);
    EXPECT_EQ(manager->roomParent->ChildCount(), 1) << "one room under the view";
}

// Every place starts as its saved variant in grey under its icon; a touch shows its colours, and
// whatever is tried only one variant stands at a time.
TEST_F(DecorateTest, TriedVariantsAreKeptOnlyByAConfirm) {
    struct Case {
        const char* name;
        bool boughtBefore;
        std::vector<int> tries;
        bool confirm;
        int shownAfter;
        bool greyAfter;
    };
    const Case cases[] = {
        {"given up, not bought", false, {2, 1}, false, 0, true},
        {"given up untouched", false, {}, false, 0, true},
        {"bought with the tried variant", false, {1, 2}, true, 2, false},
        {"a bought place changed", true, {1}, true, 1, false},
        {"a bought place given up", true, {2, 1}, false, 0, false},
    };
    // One place per case; bought ones were bought before the room was built.
    for (size_t id = 0; id < std::size(cases); ++id)
        RoomManager::GetInstance()->GetFurnitureData(static_cast<int>(id))->isUnLock = cases[id].boughtBefore;
    RoomItem* room = Open();
    for (size_t id = 0; id < std::size(cases); ++id) {
        const Case& c = cases[id];
        SCOPED_TRACE(c.name);
        FurnitureItem* item = room->Item(static_cast<int>(id));
        EXPECT_EQ(item->IsGrey(), !c.boughtBefore);
        TouchIcon(item);
        EXPECT_EQ(manager->nowChoosefurnitrueID, static_cast<int>(id));
        EXPECT_FALSE(item->IsGrey()) << "previewed in its colours";
        for (const FurnitureItem* other : room->furnitureItems) EXPECT_FALSE(other->IconShown()) << "icons hide";
        for (int variant : c.tries) {
            Try(variant);
            EXPECT_EQ(item->ShownVariant(), variant);
            EXPECT_EQ(ShownCount(item), 1);
            EXPECT_TRUE(item->furnitures[static_cast<size_t>(variant)]->ActiveSelf());
            EXPECT_FALSE(item->IsGrey());
        }
        c.confirm ? Confirm() : Cancel();
        EXPECT_EQ(item->ShownVariant(), c.shownAfter);
        EXPECT_EQ(ShownCount(item), 1);
        EXPECT_EQ(item->IsGrey(), c.greyAfter);
        EXPECT_EQ(RoomManager::GetInstance()->GetFurnitureData(static_cast<int>(id))->nowIndex, c.shownAfter);
        Advance(0.5f);
    }
}

TEST_F(DecorateTest, TheIconModeCyclesAndLockShowsOnlyPlacesNotBought) {
    RoomItem* room = Open();
    FurnitureData* sofa = RoomManager::GetInstance()->GetFurnitureData(0);
    sofa->isUnLock = true;
    room->UpdateDisPlay();
    auto icons = [&] {
        std::vector<bool> shown;
        for (const FurnitureItem* item : room->furnitureItems) shown.push_back(item->IconShown());
        return shown;
    };
    const size_t n = room->furnitureItems.size();
    std::vector<bool> lock(n, true);
    lock[0] = false;
    EXPECT_EQ(manager->displayType, E_DisplayType::Lock);
    EXPECT_EQ(icons(), lock);
    const std::pair<E_DisplayType, std::vector<bool>> cycle[] = {
        {E_DisplayType::All, std::vector<bool>(n, true)},
        {E_DisplayType::None, std::vector<bool>(n, false)},
        {E_DisplayType::Lock, lock},
    };
    for (const auto& [mode, shown] : cycle) {
        manager->UpdateDisPlayType();
        EXPECT_EQ(manager->displayType, mode);
        EXPECT_EQ(icons(), shown);
    }
    // A shown icon pops in from nothing.
    manager->UpdateDisPlayType();
    const eng::Transform* icon = room->Item(1)->Icon()->GetTransform();
    EXPECT_LT(icon->LocalScale().x, 0.01f);
    Advance(0.3f);
    EXPECT_FLOAT_EQ(icon->LocalScale().x, 1);
}

TEST_F(DecorateTest, EachTriedVariantBouncesAndThrowsStarsFromThePool) {
    RoomItem* room = Open();
    FurnitureItem* lamp = room->Item(4);
    TouchIcon(lamp);
    Try(2);
    const eng::Transform* piece = &lamp->furnitures[2]->GetTransform();
    Advance(0.1f);
    EXPECT_GT(piece->LocalScale().x, 1.05f) << "swelling";
    Advance(0.5f);
    EXPECT_FLOAT_EQ(piece->LocalScale().x, 1) << "settled after half a second";
    eng::Transform* burst = lamp->GetTransform()->Find("StarFX");
    ASSERT_NE(burst, nullptr);
    eng::GameObject* star = burst->GetGameObject();
    EXPECT_TRUE(star->ActiveInHierarchy());
    EXPECT_NEAR(glm::distance(star->GetTransform().Position(), piece->Position()), 0, 1e-4f);
    Advance(1.6f);
    EXPECT_FALSE(star->ActiveInHierarchy()) << "back in the pool two seconds on";
    Try(0);
    EXPECT_TRUE(star->ActiveInHierarchy()) << "the same burst again";
    EXPECT_NEAR(glm::distance(star->GetTransform().Position(), lamp->furnitures[0]->GetTransform().Position()), 0, 1e-4f);
}

// Forward opens the next room only once every place of this one is bought; the switch is saved.
TEST_F(DecorateTest, TheNextRoomOpensWhenThisOneIsFurnishedAndTheSwitchIsSaved) {
    RoomItem* living = Open();
    RoomManager* rooms = RoomManager::GetInstance();
    EXPECT_FALSE(manager->CanSwitchRoom(1));
    EXPECT_FALSE(manager->CanSwitchRoom(-1)) << "nothing before the first room";
    EXPECT_FALSE(manager->SwitchRoom(1));
    for (int id = 0; id < rooms->GetNowRoomAllProcessNum(); ++id) {
        TouchIcon(living->Item(id));
        Confirm();
        EXPECT_EQ(manager->CanSwitchRoom(1), id + 1 == rooms->GetNowRoomAllProcessNum()) << "after place " << id;
    }
    ASSERT_TRUE(manager->SwitchRoom(1));
    EXPECT_EQ(manager->currentFurniture, nullptr) << "the selection goes with the room";
    world->Frame(kDt);
    RoomItem* kitchen = manager->GetRoomItem();
    ASSERT_NE(kitchen, nullptr);
    EXPECT_NE(kitchen, living);
    EXPECT_EQ(manager->roomParent->ChildCount(), 1) << "the old room is gone";
    EXPECT_EQ(kitchen->GetGameObject()->name, "Kitchen");
    EXPECT_TRUE(kitchen->IsReady());
    EXPECT_TRUE(kitchen->Item(0)->IsGrey());
    EXPECT_FALSE(manager->CanSwitchRoom(1)) << "the bedroom waits for the kitchen";
    EXPECT_TRUE(manager->CanSwitchRoom(-1));

    // A new run starts in the kitchen, which stays open.
    world.emplace();
    EXPECT_EQ(RoomManager::GetInstance()->roomData.nowRoomIndex, 1);
    EXPECT_TRUE(RoomManager::GetInstance()->roomData.roomList[1].isUnLock);
    EXPECT_EQ(RoomManager::GetInstance()->GetNowRoomName(), "Kitchen");
}

// The camera eases in as the window opens and out as it closes; a new zoom takes over from one
// under way.
TEST_F(DecorateTest, TheCameraZoomsWithTheWindow) {
    Open();
    const eng::Camera* camera = CameraManager::GetInstance()->DecorateMainCamera;
    EXPECT_FLOAT_EQ(camera->orthographicSize, DecorateManager::kClosedZoom);
    manager->Zoom(true);
    Advance(0.25f);
    EXPECT_NEAR(camera->orthographicSize, (DecorateManager::kClosedZoom + DecorateManager::kOpenZoom) / 2, 0.02f) << "linear";
    Advance(0.3f);
    EXPECT_FLOAT_EQ(camera->orthographicSize, DecorateManager::kOpenZoom);
    manager->Zoom(false);
    Advance(0.1f);
    manager->Zoom(true);
    Advance(0.6f);
    EXPECT_FLOAT_EQ(camera->orthographicSize, DecorateManager::kOpenZoom) << "the last zoom holds";
    manager->Zoom(false);
    Advance(0.6f);
    EXPECT_FLOAT_EQ(camera->orthographicSize, DecorateManager::kClosedZoom);
}

// The room stays in the middle across a portrait screen and moves left and down on a wide one,
// where the choice window takes the lower right; a turned window is followed at once.
TEST_F(DecorateTest, TheCameraKeepsTheRoomInSightOnEveryScreenShape) {
    Open();
    const eng::Camera* camera = CameraManager::GetInstance()->DecorateMainCamera;
    const struct {
        int width, height;
        float across, up;
    } screens[] = {{1080, 1920, 0.5f, 0.5f}, {540, 960, 0.5f, 0.5f}, {1920, 1080, 0.34f, 0.4f}, {2400, 1080, 0.34f, 0.4f}};
    for (const auto& screen : screens) {
        SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height));
        eng::Screen::width = screen.width;
        eng::Screen::height = screen.height;
        world->Frame(kDt);
        const eng::Vec3 at = camera->ScreenToViewportPoint(camera->WorldToScreenPoint({0, 0, 0}));
        EXPECT_NEAR(at.x, screen.across, 1e-3f);
        EXPECT_NEAR(at.y, screen.up, 1e-3f);
    }
}

} // namespace

// A reset of the record under a built room, with a choice under way: every place and the
// selected one stay where the scene holds them, the choice is given up and the room is built
// again as the first start has it.
TEST_F(DecorateTest, AResetOfTheRecordLeavesTheRoomOnLiveDataBuiltAgain) {
    RoomItem* room = Open();
    RoomManager* rooms = RoomManager::GetInstance();
    TouchIcon(room->Item(0));
    Try(2);
    Confirm();
    TouchIcon(room->Item(1));
    Try(1);
    DecoratePanel* panel = DecoratePanel::GetInstance();
    ASSERT_TRUE(panel->decorateWindow->IsOpen());
    const FurnitureData* selected = manager->currentFurniture;
    const FurnitureData* first = rooms->GetFurnitureData(0);

    rooms->InitData();
    EXPECT_EQ(rooms->GetFurnitureData(1), selected) << "the selected place where the scene holds it";
    EXPECT_EQ(rooms->GetFurnitureData(0), first);
    EXPECT_FALSE(first->isUnLock);
    EXPECT_EQ(first->nowIndex, RoomManager::Shipped().roomList[0].furnitures[0].nowIndex);
    EXPECT_EQ(manager->currentFurniture, nullptr) << "the choice under way is given up";
    EXPECT_FALSE(panel->decorateWindow->IsOpen());
    Advance(0.5f);
    RoomItem* rebuilt = manager->GetRoomItem();
    ASSERT_NE(rebuilt, nullptr);
    ASSERT_TRUE(rebuilt->IsReady());
    EXPECT_EQ(manager->roomParent->ChildCount(), 1) << "one room under the view";
    for (int id = 0; id < rooms->GetNowRoomAllProcessNum(); ++id) {
        SCOPED_TRACE(id);
        const FurnitureItem* item = rebuilt->Item(id);
        EXPECT_TRUE(item->IsGrey());
        EXPECT_EQ(item->ShownVariant(), rooms->GetFurnitureData(id)->nowIndex);
        EXPECT_TRUE(item->IconShown());
    }
    EXPECT_EQ(panel->txtRoomProcess->text, "0/" + std::to_string(rooms->GetNowRoomAllProcessNum()));
}
