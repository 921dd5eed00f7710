// Each car: a root on the car layer with its controller, a kinematic body and a box collider a
// little smaller than the footprint (so parked neighbours never touch), a tilting body part with
// the skin's model and the skin's one shared material, exhaust and hit particles, and an outline
// that starts switched off. The ambulance also carries its move badge: a small world-space canvas
// floating over it.
//
// Every car built takes the skin's next paint, so neighbours on the lot differ. The paint is not
// in the model: every car of a kind in a skin shares one model whose painted sub-mesh is white,
// and its paint is the base colour of that sub-mesh's material (one material per paint, the
// skin's one shared material for the rest), so the renderer draws all the cars of a kind at once
// with each car's paint as its own instance colour.
#include "content/cars/CarContent.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "content/KindTable.h"
#include "content/meshes/MeshCache.h"
#include "content/meshes/Meshes.h"
#include "content/ui/UiKit.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "engine/render/ParticleSystem.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "simulation/Amburlance.h"
#include "simulation/GameLayers.h"
#include "simulation/MovableController.h"

using eng::Color;
using eng::Vec3;

namespace {

// Gap between a parked car's collider and the edge of its cells, on every side.
constexpr float kColliderInset = 0.05f;
constexpr float kColliderHeight = 0.8f;

// The badge: canvas units per world unit, its size in canvas units and its height over the car.
constexpr float kBadgeUnitsPerWorld = 100;
constexpr float kBadgeSize = 130;
constexpr float kBadgeHeight = 1.7f;
// A dark rim keeps the white plate apart from a white or pale car behind it.
const Color kBadgeRim{0.16f, 0.13f, 0.22f, 1};
const Color kBadgePlate{1, 1, 1, 1};
const Color kBadgeTrack{0.86f, 0.86f, 0.9f, 1};
const Color kBadgeFill{0.9f, 0.15f, 0.15f, 1};
const Color kBadgeDigits{0.16f, 0.13f, 0.22f, 1};

// What the magnet booster shows around the car it picks.
const Color kOutlineColor{1.0f, 0.86f, 0.2f, 1};
constexpr float kOutlineWidth = 4;

// Soft grey puffs behind a driving car; a white burst where it hits another.
const Color kExhaustColor{0.86f, 0.88f, 0.92f, 0.7f};
const Color kHitColor{1.0f, 0.97f, 0.85f, 1};

struct Puff {
    bool loop;
    float duration;
    float lifetime;
    float speed;
    float size;
    float rate;
    Color color;
};

// Exhaust blows out of the back; the hit burst sprays up (the car moves it to the end that hit).
const Puff kExhaust{true, 1, 0.6f, 0.6f, 0.22f, 22, kExhaustColor};
const Puff kHit{false, 0.15f, 0.35f, 2.2f, 0.12f, 90, kHitColor};

eng::ParticleSystem* AddParticle(const char* name, eng::GameObject* parent, const Vec3& localPosition,
                                 const Vec3& localAngles, const Puff& puff) {
    eng::GameObject* node = eng::GameObject::Create(name, parent);
    node->GetTransform().SetLocalPosition(localPosition);
    node->GetTransform().SetLocalEulerAngles(localAngles);
    eng::ParticleSystem* particle = node->AddComponent<eng::ParticleSystem>();
    particle->loop = puff.loop;
    particle->duration = puff.duration;
    particle->startLifetime = puff.lifetime;
    particle->startSpeed = puff.speed;
    particle->startSize = puff.size;
    particle->rateOverTime = puff.rate;
    particle->startColor = puff.color;
    return particle;
}

// Badge parts never catch presses: the swipe over the ambulance must reach the lot.
eng::Image* BadgeImage(eng::GameObject* parent, const char* name, const char* sprite, const Color& color, float size) {
    eng::GameObject* node = eng::GameObject::Create(name, parent);
    eng::Image* image = node->AddComponent<eng::Image>();
    image->sprite = sprite;
    image->color = color;
    image->raycastTarget = false;
    image->Rect()->SetSizeDelta({size, size});
    return image;
}

// A round white plate with the number in the middle, in a red ring that empties clockwise from
// the top over a grey track. The canvas is drawn over the scene: the cars around never hide it
// and the outline pass never runs across it.
void AddMoveBadge(eng::GameObject* root) {
    eng::GameObject* node = eng::GameObject::Create("countUI", root);
    eng::Canvas* canvas = node->AddComponent<eng::Canvas>();
    canvas->SetRenderMode(eng::RenderMode::WorldSpace);
    canvas->drawOverScene = true;
    canvas->Rect()->SetSizeDelta({kBadgeSize, kBadgeSize});
    node->GetTransform().SetLocalPosition({0, kBadgeHeight, 0});
    node->GetTransform().SetLocalScale(Vec3(1 / kBadgeUnitsPerWorld));

    BadgeImage(node, "imageBack", kit::kCircleSprite, kBadgeRim, kBadgeSize);
    const float ring = kBadgeSize - 12;
    BadgeImage(node, "imagePlate", kit::kCircleSprite, kBadgePlate, ring);
    BadgeImage(node, "imageTrack", kit::kRingSprite, kBadgeTrack, ring);
    eng::Image* fill = BadgeImage(node, "imageProcess", kit::kRingSprite, kBadgeFill, ring);
    fill->type = eng::ImageType::Filled;
    fill->fillMethod = eng::FillMethod::Radial360;

    eng::GameObject* label = eng::GameObject::Create("txtMoveNum", node);
    eng::Text* text = label->AddComponent<eng::Text>();
    text->fontSize = 60;
    text->color = kBadgeDigits;
    text->alignment = eng::TextAnchor::MiddleCenter;
    text->Rect()->SetSizeDelta({kBadgeSize, kBadgeSize});

    Amburlance* badge = root->AddComponent<Amburlance>();
    badge->countUI = node;
    badge->imageProcess = fill;
    badge->txtMoveNum = text;
}

eng::GameObject* BuildCar(const CarKindRow& kind, const std::shared_ptr<eng::Mesh>& mesh,
                          const std::shared_ptr<eng::Material>& paint, const std::shared_ptr<eng::Material>& material) {
    eng::GameObject* root = eng::GameObject::Create(kind.name);
    root->layer = GameLayers::kMoveable;

    eng::Rigidbody* body = root->AddComponent<eng::Rigidbody>();
    body->isKinematic = true;
    eng::BoxCollider* collider = root->AddComponent<eng::BoxCollider>();
    collider->SetSize({kind.width - 2 * kColliderInset, kColliderHeight, kind.length - 2 * kColliderInset});
    collider->SetCenter({0, kColliderHeight / 2, 0});

    eng::GameObject* part = eng::GameObject::Create("collidablePart", root);
    eng::MeshRenderer* renderer = part->AddComponent<eng::MeshRenderer>();
    renderer->mesh = mesh;
    std::vector<std::shared_ptr<eng::Material>> materials(2);
    materials[kCarPaintSubMesh] = paint;
    materials[kCarDetailSubMesh] = material;
    renderer->SetSharedMaterials(std::move(materials));

    const float halfLength = kind.length * 0.5f;
    eng::ParticleSystem* exhaust =
        AddParticle("exhaustParticle", root, {kind.width * 0.25f, 0.15f, -halfLength}, {0, 180, 0}, kExhaust);
    eng::ParticleSystem* hit = AddParticle("hitParticle", root, {0, 0.4f, halfLength}, {-90, 0, 0}, kHit);

    eng::Outline* outline = root->AddComponent<eng::Outline>();
    outline->outlineColor = kOutlineColor;
    outline->outlineWidth = kOutlineWidth;
    outline->SetEnabled(false);

    MovableController* car = root->AddComponent<MovableController>();
    car->acceleration = kind.acceleration;
    car->maxSpeed = kind.maxSpeed;
    car->movableRenderer = renderer;
    car->collidablePart = &part->GetTransform();
    car->exhaustParticle = exhaust;
    car->hitParticle = hit;
    car->outline = outline;
    if (kind.hasMoveBadge) AddMoveBadge(root);
    return root;
}

} // namespace

std::string CarModelPath(const std::string& skin, const std::string& kind) { return "Cars/" + skin + "/" + kind; }

void RegisterCarContent() {
    for (const std::string& skin : CarSkinNames()) {
        // One material per skin for every car's details and one per paint; each car's own grey
        // and shine go through its property block.
        auto material = std::make_shared<eng::Material>("Lit", skin + " Car");
        material->SetColor("_BaseColor", {1, 1, 1, 1});
        material->SetColor("_Albedo", {0, 0, 0, 0});
        material->SetFloat("_GrayscaleIntensity", 0);
        auto paints = std::make_shared<std::map<std::string, std::shared_ptr<eng::Material>>>();
        // Counted afresh in every world, so that the same game paints the same cars.
        auto paintsUsed = std::make_shared<int>(0);
        for (const CarKindRow& kind : CarKindTable()) {
            eng::Resources::RegisterPrefab(CarModelPath(skin, kind.name), [&kind, skin, material, paints, paintsUsed] {
                CarPalette palette = MakeCarPalette(skin, kind.name, (*paintsUsed)++);
                std::shared_ptr<eng::Material>& paint = (*paints)[ColorKey(palette.body)];
                if (!paint) {
                    paint = std::make_shared<eng::Material>(*material);
                    paint->name = skin + " Car Paint " + ColorKey(palette.body);
                    paint->SetColor("_BaseColor", palette.body);
                }
                palette.body = Color{1, 1, 1, 1};
                return BuildCar(kind, MakeCarMesh(kind.name, palette), paint, material);
            });
        }
    }
}
