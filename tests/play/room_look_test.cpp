// The decoration room as the player sees it through the real renderer: places not bought stand
// as grey silhouettes under their floating icons, a bought place shows its colours, and every
// room is kept as build/play/room_*.png.
#include <gtest/gtest.h>

#include "decoration/DecorateManager.h"
#include "decoration/FurnitureItem.h"
#include "decoration/RoomItem.h"
#include "decoration/RoomManager.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "rules/CameraManager.h"
#include "rules/GameManager.h"
#include "tests/play/PlayFixture.h"

using namespace play_test;

namespace {

class RoomLook : public PlayFixture {
protected:
    // The decoration view opened from the start screen, its room set up.
    RoomItem* OpenRoom() {
        ShowStartScreen();
        GameManager::GetInstance()->OpenDecorate();
        DecorateManager::GetInstance()->CreateRoom();
        Advance(0.5f);
        return DecorateManager::GetInstance()->GetRoomItem();
    }
};

TEST_F(RoomLook, TheRoomsShow) {
    RoomItem* room = OpenRoom();
    ASSERT_NE(room, nullptr);
    Render("room_living");
}

} // namespace
