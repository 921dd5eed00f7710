#pragma once
// The decoration room's state: the room shown, the place selected in it, the variant saved for
// that place and the one being tried, and which floating icons the room shows. Lives on its own
// object of the scene from the start; the room itself hangs under `roomParent` (inside the
// decoration root, so it sleeps with it).
//
// A choice, as the screens run it:
//   a touch on a place's icon  -> UpdateFurnitureData(id), the icons hidden, onIconChosen()
//   a variant tile pressed     -> nowChooseIndex = tile; Updatefurniture()
//   confirm                    -> the screens buy and save (place.nowIndex = nowChooseIndex), Zoom(false)
//   cancel                     -> ReturnChoose(), Zoom(false)
// and in both cases the icons come back with GetRoomItem()->UpdateDisPlay().
#include <functional>

#include "engine/core/Object.h"
#include "foundation/framework/SingletonMono.h"

namespace eng {
class GameObject;
class Transform;
} // namespace eng

struct FurnitureData;
class RoomItem;

// Which floating icons the room shows.
enum class E_DisplayType { Lock = 0, All = 1, None = 2 };

class DecorateManager : public SingletonMono<DecorateManager> {
public:
    // The decoration camera's orthographic size with the choice window closed and open.
    static constexpr float kClosedZoom = 5.66f;
    static constexpr float kOpenZoom = 5.26f;
    static constexpr float kZoomSeconds = 0.5f;

    eng::Handle<eng::GameObject> currentRoom; // the current room's instance, once created
    eng::Transform* roomParent = nullptr;     // set with the scene
    // The selected place's record, inside RoomManager's record (changed in place); null before
    // the first selection and after a room switch.
    FurnitureData* currentFurniture = nullptr;
    int lastChooseIndex = 0; // the selected place's saved variant, as it was when selected
    int nowChooseIndex = 0;  // the variant being tried; the tiles set it
    int nowChoosefurnitrueID = 0;
    E_DisplayType displayType = E_DisplayType::Lock; // per run, not saved

    // Called at the end of a touch on a place's icon, after the selection is set, the icons are
    // hidden and "ButtonClick" is raised: the screens open the choice window (and move the
    // decoration tutorial on). Without it the touch selects and hides the icons only.
    std::function<void()> onIconChosen;

    // The current room's instance under roomParent, unless it exists already: the decoration
    // screen calls this every time it opens, and only the first call makes a room. Its places are
    // set up from the record on the room's first frame.
    void CreateRoom();
    // Selects place `id` of the current room (a bad id is ignored): lastChooseIndex and
    // nowChooseIndex become its saved variant.
    void UpdateFurnitureData(int id);
    // The selected place shows variant nowChooseIndex, with a bounce and a burst of stars.
    void Updatefurniture();
    // The selected place shows its saved variant again, grey again when it is not bought.
    void ReturnChoose();
    // The icon mode moves on Lock -> All -> None -> Lock and the room's icons follow it.
    void UpdateDisPlayType();
    // The camera eases to kOpenZoom (the window opens) or kClosedZoom over kZoomSeconds.
    void Zoom(bool windowOpen);

    // Room switching, step +1 (forward) or -1 (behind). A room can be entered when it is open
    // (Room.isUnLock); the room after one whose every place is bought opens on the way. Switching
    // saves nowRoomIndex (and the opening) at once, drops the selection and puts the new room in
    // place of the old one. Not while a choice is open. False when the step cannot be taken.
    bool CanSwitchRoom(int step) const;
    bool SwitchRoom(int step);
    // The selection dropped and the current room's instance made again from the record.
    void RebuildRoom();

    // The current room's places; null until the room exists.
    RoomItem* GetRoomItem() const { return roomItem.Get(); }
    // Where place `id`'s icon floats (what the tutorial's finger points at); null when there is
    // no such place.
    eng::Transform* GetButtonPos(int id) const;

private:
    eng::Handle<RoomItem> roomItem;
    int nowDisPlayNum = 0;
};
