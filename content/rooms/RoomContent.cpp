/*
 * Registers builders for the decoration rooms and the pictures and effects that go with them.
 * RegisterRoomContent walks the room designs and stores one callback per resource path, so a room,
 * a palette or a thumbnail is made when its callback runs. A furniture variant is tied together by
 * its palette path: the painted mesh is cached under it, its material names it as texture, and the
 * palette sprite is registered under it. These three have to keep using the same path.
 */
#include "content/rooms/RoomContent.h"

#include <glm/gtc/matrix_transform.hpp>

#include "content/icons/IconRaster.h"
#include "content/meshes/FurnitureMeshes.h"
#include "content/meshes/MeshCache.h"
#include "content/meshes/PaintedMesh.h"
#include "content/rooms/RoomDesigns.h"
#include "content/rooms/RoomShell.h"
#include "content/ui/UiKit.h"
#include "decoration/FurnitureItem.h"
#include "decoration/IconItem.h"
#include "decoration/RoomItem.h"
#include "engine/core/GameObject.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "foundation/framework/DelayPush.h"

using eng::Color;
using eng::Vec3;

namespace {

// The floating icon: a bubble of kBubble canvas units, the canvas kIconScale world units per unit.
constexpr float kBubble = 0.34f;
// The canvas units are scaled by this, so the bubble measures 0.34 * 2 = 0.68 world units across.
constexpr float kIconScale = 2.0f;
// The bubble stands this far toward the camera from its anchor (the icon is turned to the camera):
// through the orthographic decoration camera it shows at the same place, in front of the piece
// under it instead of cut by it.
constexpr float kIconLift = 0.8f;
const Color kBubbleColor{1, 1, 1, 0.94f};
const Color kBubbleRing{0.98f, 0.62f, 0.2f, 1};

// Makes a new material on each call. The white base colour leaves the texture's own colours
// untinted, and the texture is given by its resource path, not as an image.
std::shared_ptr<eng::Material> LitMaterial(const std::string& name, const std::string& texture) {
    auto material = std::make_shared<eng::Material>("Lit", name);
    material->SetColor("_BaseColor", {1, 1, 1, 1});
    material->SetTexture("_BaseMap", texture);
    return material;
}

PaintedMesh Painted(const PlaceDesign& place, int variant) {
    const auto coloured = MakeFurnitureMesh(place.kind, variant);
    // A kind or variant without a mesh gives an empty result, so callers get a null mesh instead
    // of a crash here.
    if (!coloured) return {};
    return PaintFromVertexColors(*coloured, PalettePath(place, variant));
}

// Every instance of a room draws the same painted meshes.
std::shared_ptr<eng::Mesh> PaintedFurniture(const PlaceDesign& place, int variant) {
    // Keeps the mesh and drops the palette that Painted makes along with it. The palette is made
    // again by the sprite callback in RegisterRoomContent from the same kind and variant, so the
    // mesh's texture coordinates fit it.
    return CachedMesh("painted/" + PalettePath(place, variant), [&] { return Painted(place, variant).mesh; });
}

// Builds one place of a room: a FurnitureItem with its variants as children and an anchor for the
// floating icon. The variants are added in index order, so furnitures[v] is variant v, and all of
// them start switched off, so a new room shows no furniture until one is activated.
eng::GameObject* BuildPlace(const PlaceDesign& place, eng::GameObject* room) {
    eng::GameObject* o = eng::GameObject::Create(place.kind, room);
    o->GetTransform().SetLocalPosition(place.position);
    o->GetTransform().SetLocalEulerAngles({0, place.yaw, 0});
    auto* item = o->AddComponent<FurnitureItem>();
    for (int v = 0; v < kFurnitureVariants; ++v) {
        eng::GameObject* variant = eng::GameObject::Create(place.kind + std::to_string(v), o);
        auto* renderer = variant->AddComponent<eng::MeshRenderer>();
        renderer->mesh = PaintedFurniture(place, v);
        renderer->SetSharedMaterial(LitMaterial(place.kind + std::to_string(v), PalettePath(place, v)));
        variant->SetActive(false);
        item->furnitures.push_back(variant);
    }
    eng::GameObject* anchor = eng::GameObject::Create("buttonPos", o);
    // In the room's axes, whatever the place's turn.
    anchor->GetTransform().SetPosition(o->GetTransform().Position() + place.icon);
    // With the room at the origin, the armchair at (-1.4, 0, -0.85) with icon offset (-0.3, 1.35,
    // -0.2) gets its anchor at (-1.7, 1.35, -1.05), whatever its yaw of 65. As a child of the
    // place, the anchor then moves along with it.
    item->buttonPos = &anchor->GetTransform();
    return o;
}

void AddLights(eng::GameObject* room, const RoomLook& look) {
    eng::GameObject* sun = eng::GameObject::Create("Directional Light", room);
    // From the front left, high: the walls catch it and the pieces throw their shadows back.
    sun->GetTransform().SetLocalEulerAngles({50, 20, 0});
    auto* light = sun->AddComponent<eng::Light>();
    light->type = eng::LightType::Directional;
    light->color = look.sunColor;
    light->intensity = 0.85f;
    light->shadows = eng::LightShadows::Soft;
    light->shadowStrength = 0.45f;

    // A weaker, local light in the room's own coordinates, fading out within its range of 4.5, to
    // add the lamp's warmer tint to the sun.
    eng::GameObject* lamp = eng::GameObject::Create("Room Light", room);
    lamp->GetTransform().SetLocalPosition(look.lampPosition);
    auto* glow = lamp->AddComponent<eng::Light>();
    glow->type = eng::LightType::Point;
    glow->color = look.lampColor;
    glow->intensity = 0.5f;
    glow->range = 4.5f;
}

eng::GameObject* BuildRoom(const RoomDesign& design) {
    eng::GameObject* room = eng::GameObject::Create(design.name);
    eng::GameObject* shell = eng::GameObject::Create("shell", room);
    auto* renderer = shell->AddComponent<eng::MeshRenderer>();
    renderer->mesh = MakeRoomShellMesh(design);
    renderer->SetSharedMaterial(LitMaterial(design.name + "Shell", ""));
    AddLights(room, design.look);
    auto* item = room->AddComponent<RoomItem>();
    // The items are stored in the order of design.places, so an index into one list fits the
    // other.
    for (const PlaceDesign& place : design.places) item->furnitureItems.push_back(BuildPlace(place, room)->GetComponent<FurnitureItem>());
    return room;
}

eng::GameObject* BuildIconItem() {
    eng::GameObject* root = eng::GameObject::Create("IconItem");
    auto* icon = root->AddComponent<IconItem>();
    eng::GameObject* node = eng::GameObject::Create("canvas", root);
    auto* canvas = node->AddComponent<eng::Canvas>();
    canvas->SetRenderMode(eng::RenderMode::WorldSpace);
    canvas->Rect()->SetSizeDelta({kBubble, kBubble});
    node->GetTransform().SetLocalScale(Vec3(kIconScale));
    node->GetTransform().SetLocalPosition({0, 0, -kIconLift});

    eng::GameObject* ring = eng::GameObject::Create("ring", node);
    auto* ringImage = ring->AddComponent<eng::Image>();
    ringImage->sprite = kit::kCircleSprite;
    ringImage->color = kBubbleRing;
    // The ring is decoration and must not catch presses. Being 8% wider than the bubble, it shows
    // as a rim of 0.34 * 0.04 = 0.0136 canvas units on each side.
    ringImage->raycastTarget = false;
    ringImage->Rect()->SetSizeDelta({kBubble * 1.08f, kBubble * 1.08f});

    eng::GameObject* bubble = eng::GameObject::Create("btnIcon", node);
    auto* bubbleImage = bubble->AddComponent<eng::Image>();
    bubbleImage->sprite = kit::kCircleSprite;
    bubbleImage->color = kBubbleColor;
    bubbleImage->Rect()->SetSizeDelta({kBubble, kBubble});
    icon->btnIcon = bubble->AddComponent<eng::Button>();

    eng::GameObject* picture = eng::GameObject::Create("imageIcon", bubble);
    icon->imageIcon = picture->AddComponent<eng::Image>();
    // The picture lies over the button's bubble, so it lets presses through to it.
    icon->imageIcon->raycastTarget = false;
    return root;
}

// A burst of stars thrown up and around from where a piece lands.
eng::GameObject* BuildStarFX() {
    // Woken once it is whole: the bursts start as they become live.
    eng::GameObject* root = eng::GameObject::Create("StarFX");
    root->SetActive(false);
    const Color colours[] = {{1.0f, 0.85f, 0.3f, 1}, {1, 1, 0.92f, 1}, {1.0f, 0.6f, 0.75f, 1}};
    for (int i = 0; i < 7; ++i) {
        eng::GameObject* jet = eng::GameObject::Create("stars" + std::to_string(i), root);
        // From the middle of the piece: one jet straight up, six around it leaning out.
        jet->GetTransform().SetLocalPosition({0, 0.5f, 0});
        // A pitch of -90 points the jet straight up, and -40 leans it outward. The yaws run 60,
        // 120 and so on to 360, which spreads the six jets evenly.
        jet->GetTransform().SetLocalEulerAngles(i == 0 ? Vec3(-90, 0, 0) : Vec3(-40, static_cast<float>(i) * 60, 0));
        auto* particles = jet->AddComponent<eng::ParticleSystem>();
        particles->loop = false;
        particles->duration = 0.15f;
        // At 100 a second for 0.15 seconds a jet throws about 15 stars, roughly 105 for the seven
        // together.
        particles->rateOverTime = 100;
        particles->startLifetime = 0.9f;
        particles->startSpeed = i == 0 ? 3.0f : 2.2f;
        particles->startSize = 0.22f;
        particles->startColor = colours[i % 3];
        particles->playOnAwake = true;
    }
    root->AddComponent<DelayPush>();
    root->SetActive(true);
    return root;
}

// Chooses the camera for a piece's pictures. Standing pieces keep IconView's defaults; hanging
// ones are turned by 180 to show their front.
IconView FurnitureView(const PlaceDesign& place) {
    IconView view;
    if (place.hangs) {
        // Looked in the face, lit from the front.
        view.yaw = 180;
        view.pitch = 8;
        view.toSun = glm::normalize(Vec3(0.4f, 0.7f, 0.9f));
    }
    return view;
}

} // namespace

void RegisterRoomContent() {
    for (const RoomDesign& design : RoomDesigns()) {
        // The callbacks outlive these loops. Holding design and place by reference works because
        // RoomDesigns returns a static list that stays in place; the variant index v is a loop
        // variable and has to be copied.
        eng::Resources::RegisterPrefab(RoomPrefabPath(design), [&design] { return BuildRoom(design); });
        for (const PlaceDesign& place : design.places) {
            for (int v = 0; v < kFurnitureVariants; ++v) {
                // Takes the palette half of Painted, the counterpart of the mesh half in
                // PaintedFurniture.
                eng::Resources::RegisterSprite(PalettePath(place, v),
                                               std::function<eng::Sprite()>([&place, v] { return Painted(place, v).palette; }));
                eng::Resources::RegisterSprite(
                    ThumbnailPrefix(design, place) + std::to_string(v), std::function<eng::Sprite()>([&design, &place, v] {
                        // Pictures are drawn from the furniture mesh with its vertex colours, not
                        // from the painted one, so they need no palette to be loaded first.
                        return RenderIcon(ThumbnailPrefix(design, place) + std::to_string(v),
                                          {{MakeFurnitureMesh(place.kind, v), eng::Mat4(1.0f)}}, kRoomThumbnailSize,
                                          FurnitureView(place));
                    }));
            }
            // One icon stands for the place as a whole, whichever variant is chosen, so it shows
            // variant 0.
            eng::Resources::RegisterSprite(PlaceIconPath(place), std::function<eng::Sprite()>([&place] {
                                               return RenderIcon(PlaceIconPath(place), {{MakeFurnitureMesh(place.kind, 0), eng::Mat4(1.0f)}},
                                                                 kRoomIconSize, FurnitureView(place));
                                           }));
        }
    }
    eng::Resources::RegisterPrefab(FurnitureItem::kIconPrefab, &BuildIconItem);
    eng::Resources::RegisterPrefab(FurnitureItem::kStarPool, &BuildStarFX);
}
