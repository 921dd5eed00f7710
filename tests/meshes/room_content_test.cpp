// The shipped room record against the rooms built in code: every room's template answers its
// record place by place, every variant is there with its palette and thumbnail, every piece
// stands inside its room, and every room brings its own light.
#include <gtest/gtest.h>

#include "content/rooms/RoomContent.h"
#include "content/rooms/RoomDesigns.h"
#include "decoration/FurnitureItem.h"
#include "decoration/RoomItem.h"
#include "decoration/RoomManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/io/DataPaths.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/resources/Resources.h"
#include "tests/support/TempPlayerFolder.h"

namespace {

// A picture with something drawn in it.
bool Drawn(const eng::Sprite* sprite) {
    // The byte count must match four channels per pixel before the loop reads them, so a missing
    // or half-filled sprite counts as not drawn.
    if (!sprite || sprite->size.x <= 0 || sprite->pixels.size() != static_cast<size_t>(sprite->size.x * sprite->size.y * 4))
        return false;
    // Alpha is every fourth byte, starting at 3. More than a tenth of the pixels must be nearly
    // opaque: a 64 x 64 picture needs 410, as 4096 / 10 rounds down to 409.
    int opaque = 0;
    for (size_t i = 3; i < sprite->pixels.size(); i += 4) opaque += sprite->pixels[i] > 200;
    return opaque > sprite->size.x * sprite->size.y / 10;
}

TEST(RoomContent, EveryRoomOfTheRecordIsBuiltPlaceByPlace) {
    // Declared before the world and therefore destroyed after it, so the folder is still there
    // while the world shuts down.
    TempPlayerFolder folder("room-content");
    eng::DataPaths::SetAssetsDir(CURBSIDE_ASSETS_DIR);
    eng::World world;
    // Has to come before the first Instantiate or Load below, which find the rooms and pictures by
    // path.
    RegisterRoomContent();
    const RoomData record = RoomManager::Shipped();
    // Fatal on a mismatch, because the loop uses one index for both lists: rooms must be recorded
    // in the order they are designed.
    ASSERT_EQ(record.roomList.size(), RoomDesigns().size());
    for (size_t r = 0; r < record.roomList.size(); ++r) {
        const Room& room = record.roomList[r];
        const RoomDesign& design = RoomDesigns()[r];
        SCOPED_TRACE(room.roomName);
        EXPECT_EQ(room.prefabPath, RoomPrefabPath(design));
        eng::GameObject* instance = eng::Resources::Instantiate(room.prefabPath);
        ASSERT_NE(instance, nullptr);
        const RoomItem* item = instance->GetComponent<RoomItem>();
        ASSERT_NE(item, nullptr);
        // The same pairing one level down: the place at f in the record is the template's item at
        // f.
        ASSERT_EQ(item->furnitureItems.size(), room.furnitures.size());
        bool sun = false;
        // One directional light is enough; lamps of other types may hang beside it without
        // counting.
        for (const eng::Light* light : instance->GetComponentsInChildren<eng::Light>(true))
            sun |= light->type == eng::LightType::Directional;
        EXPECT_TRUE(sun) << "its own light: the sun of the lot sleeps with the lot";

        for (size_t f = 0; f < room.furnitures.size(); ++f) {
            const FurnitureData& place = room.furnitures[f];
            const FurnitureItem* furniture = item->furnitureItems[f];
            SCOPED_TRACE(design.places[f].kind);
            ASSERT_NE(furniture, nullptr);
            ASSERT_NE(furniture->buttonPos, nullptr);
            // A template may hold more pieces than the choices a player gets, but never fewer,
            // since the loop below indexes by variant.
            ASSERT_GE(furniture->furnitures.size(), static_cast<size_t>(RoomManager::kVariants));
            EXPECT_EQ(place.spritePath, ThumbnailPrefix(design, design.places[f]));
            EXPECT_TRUE(Drawn(eng::Resources::Load<eng::Sprite>(place.iconPath)));
            for (int v = 0; v < RoomManager::kVariants; ++v) {
                SCOPED_TRACE(v);
                const eng::GameObject* variant = furniture->furnitures[static_cast<size_t>(v)];
                EXPECT_FALSE(variant->ActiveSelf()) << "hidden in the template";
                // The recorded path is only a prefix: the variant number is added to it, so
                // variant 2 loads the path ending in "2".
                EXPECT_TRUE(Drawn(eng::Resources::Load<eng::Sprite>(place.spritePath + std::to_string(v))));
                const eng::MeshRenderer* renderer = variant->GetComponent<eng::MeshRenderer>();
                ASSERT_NE(renderer, nullptr);
                const eng::MaterialPropertyBlock look = renderer->EffectiveProperties();
                // Both properties are required before use, as the texture's name is then loaded as
                // a sprite path to reach the palette.
                ASSERT_TRUE(look.HasColor("_BaseColor"));
                ASSERT_TRUE(look.HasTexture("_BaseMap"));
                EXPECT_TRUE(Drawn(eng::Resources::Load<eng::Sprite>(look.GetTexture("_BaseMap")))) << "its palette";
                // Inside the room: on or above the floor, short of the open sides, not through a wall.
                const eng::Mat4 toRoom = renderer->GetTransform()->LocalToWorldMatrix();
                for (const eng::Vec3& p : renderer->mesh->Vertices()) {
                    // The 1 in the fourth component makes the matrix apply its translation as well
                    // as its rotation and scale.
                    const eng::Vec3 q = eng::Vec3(toRoom * eng::Vec4(p, 1));
                    // Every vertex is tested, not the box, since the box of a turned piece can
                    // stick out where the piece does not. Fatal, so one misplaced model gives one
                    // message instead of thousands.
                    ASSERT_TRUE(q.x >= -kRoomHalf - 1e-3f && q.x <= kRoomHalf + 1e-3f && q.z >= -kRoomHalf - 1e-3f &&
                                q.z <= kRoomHalf + 1e-3f && q.y >= -1e-3f && q.y <= kWallHeight + 1e-3f)
                        << "a corner at " << q.x << ", " << q.y << ", " << q.z;
                }
            }
        }
    }
}

} // namespace
