#pragma once
// On a room's template: its furniture places, in the order of the room's places in the record.
// On its first frame it sets every place up from the current room of the record (variant,
// grey when not bought, floating icon).
#include <vector>

#include "engine/core/Component.h"

class FurnitureItem;
struct Room;

class RoomItem : public eng::Component {
public:
    std::vector<FurnitureItem*> furnitureItems; // set in the template

    void Start() override;
    void InitRoom();
    // Place `id` shows the variant being tried / its saved variant again (a bad id is ignored).
    void UpdateFurniture(int id);
    void ReturnFurniture(int id);
    // Every icon follows the icon mode.
    void UpdateDisPlay();
    // Every icon shown or hidden, whatever the mode.
    void UpdateDisPlay(bool isDisPlay);

    FurnitureItem* Item(int id) const;
    // True once the places are set up.
    bool IsReady() const { return room != nullptr; }

private:
    Room* room = nullptr;
};
