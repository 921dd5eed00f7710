#pragma once
// One furniture place of a room: its variants (one shown at a time), the anchor of its floating
// icon, and the grey silhouette it wears until it is bought. The silhouette is the renderers'
// own materials with no "_BaseMap" and a grey "_BaseColor"; the real look is the first
// renderer's base colour and texture as authored, so the pieces of a variant share one
// material (its colours in the texture).
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace eng {
class GameObject;
class MeshRenderer;
class Transform;
} // namespace eng

struct FurnitureData;
class IconItem;

class FurnitureItem : public eng::Component {
public:
    static constexpr eng::Color kGrey{0.4f, 0.4f, 0.4f, 1};
    static constexpr const char* kStarPool = "StarFX";
    static constexpr const char* kIconPrefab = "IconItem";

    std::vector<eng::GameObject*> furnitures; // the variants, all hidden in the template
    eng::Transform* buttonPos = nullptr;      // the icon's anchor
    int id = 0;

    // Shows the saved variant; a place not bought turns grey.
    void InitItem(const FurnitureData& data);
    // The floating icon under buttonPos, turned to the decoration camera once.
    void CreateIconItem(int id);
    // Shows DecorateManager::nowChooseIndex with the bounce and the stars.
    void UpdateItem();
    // Shows DecorateManager::lastChooseIndex; grey again when the place is not bought.
    void ReturnItem();
    // The icon by the icon mode (Lock: only while the place is not bought).
    void UpdateButtonDisPlay();
    void UpdateButtonDisPlay(bool isDisPlay);

    // What the room shows: the variant out, whether it is drawn as the grey silhouette, and
    // whether its icon is up.
    int ShownVariant() const { return lastChoose; }
    bool IsGrey() const;
    bool IconShown() const;
    IconItem* Icon() const { return iconItem.Get(); }

private:
    void ShowOnly(int variant);
    void Grey();
    void Colour();
    void OnIcon();
    void Bounce(eng::GameObject* variant);
    void Stars(eng::GameObject* variant);

    eng::Handle<IconItem> iconItem;
    std::vector<eng::MeshRenderer*> meshs;
    eng::Color resetColor{1, 1, 1, 1};
    std::string resetTexture;
    int lastChoose = 0;
};
