// Each car: a root on the car layer with its controller, a kinematic body and a box collider a
// little smaller than the footprint (so parked neighbours never touch), a tilting body part with
// the shared skin material, exhaust and hit particles, and an outline that starts switched off.
// The ambulance also carries its move badge: a small world-space canvas floating over it.
#include "content/cars/CarContent.h"

#include <memory>

#include "content/meshes/MeshBuilder.h"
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
#include "simulation/MovableController.h"

using eng::Color;
using eng::Vec3;

namespace {

// Gap between a parked car's collider and the edge of its cells, on every side.
constexpr float kColliderInset = 0.05f;
constexpr float kColliderHeight = 0.8f;

struct CarKind {
    const char* name;
    int width;  // cells across
    int length; // cells along the facing
    float acceleration;
    float maxSpeed;
    Color paint;
    float roofHeight;
    bool hasMoveBadge = false;
};

// The kinds of assets/levels/kinds.json. Top speeds stay at 22 or below: at the 0.02 s step a car
// then moves at most 0.44 per step, well short of passing through a one-cell obstacle.
const CarKind kCarKinds[] = {
    {"Car1x2", 1, 2, 40, 20, {0.85f, 0.2f, 0.2f, 1}, 0.75f},
    {"Car1x3", 1, 3, 40, 20, {0.2f, 0.45f, 0.85f, 1}, 0.8f},
    {"Truck2x3", 2, 3, 32, 16, {0.95f, 0.55f, 0.15f, 1}, 1.0f},
    {"VIPCar", 1, 2, 40, 20, {0.12f, 0.12f, 0.14f, 1}, 0.7f},
    {"Ambulance", 1, 3, 45, 22, {0.95f, 0.95f, 0.95f, 1}, 0.95f, true},
    {"Bus1x4", 1, 4, 30, 16, {0.95f, 0.8f, 0.15f, 1}, 1.0f},
};

struct CarSkin {
    const char* name;
    Color trim;
};

const CarSkin kCarSkins[] = {{"Classic", {0.9f, 0.9f, 0.92f, 1}}};

// The badge: canvas units per world unit, its size in canvas units and its height over the car.
constexpr float kBadgeUnitsPerWorld = 100;
constexpr float kBadgeSize = 110;
constexpr float kBadgeHeight = 1.7f;
const Color kBadgeBack{0.12f, 0.12f, 0.14f, 0.85f};
const Color kBadgeFill{0.9f, 0.15f, 0.15f, 1};

const Color kTyre{0.08f, 0.08f, 0.08f, 1};
const Color kGlass{0.35f, 0.5f, 0.6f, 1};

// The body in the car's own frame: x across, z forward, ground at y = 0.
std::shared_ptr<eng::Mesh> CarMesh(const CarKind& kind, const CarSkin& skin) {
    const float halfWidth = kind.width * 0.5f - 0.08f;
    const float halfLength = kind.length * 0.5f - 0.06f;
    MeshBuilder b;
    b.BevelBox({-halfWidth, 0.12f, -halfLength}, {halfWidth, 0.5f, halfLength}, 0.05f, kind.paint);
    const float cabinBack = -halfLength * 0.55f;
    const float cabinFront = halfLength * (kind.length > 2 ? 0.7f : 0.35f);
    b.BevelBox({-halfWidth * 0.85f, 0.5f, cabinBack}, {halfWidth * 0.85f, kind.roofHeight, cabinFront}, 0.04f, kGlass);
    b.Box({-halfWidth * 0.9f, kind.roofHeight, cabinBack}, {halfWidth * 0.9f, kind.roofHeight + 0.04f, cabinFront},
          skin.trim);
    const float wheelZ = halfLength - 0.3f;
    for (float side : {-1.0f, 1.0f})
        for (float end : {-1.0f, 1.0f})
            b.Tube({side * halfWidth, 0.16f, end * wheelZ}, {side, 0, 0}, 0.08f, 0.16f, 0.16f, 10, kTyre);
    return b.Build(std::string("Car ") + kind.name);
}

eng::ParticleSystem* AddParticle(const char* name, eng::GameObject* parent, const Vec3& localPosition, bool loop,
                                 float duration) {
    eng::GameObject* node = eng::GameObject::Create(name, parent);
    node->GetTransform().SetLocalPosition(localPosition);
    eng::ParticleSystem* particle = node->AddComponent<eng::ParticleSystem>();
    particle->loop = loop;
    particle->duration = duration;
    particle->startLifetime = loop ? 0.6f : 0.4f;
    particle->startSpeed = loop ? 0.5f : 2.0f;
    particle->startSize = loop ? 0.15f : 0.1f;
    particle->rateOverTime = loop ? 25 : 60;
    return particle;
}

// Badge parts never catch presses: the swipe over the ambulance must reach the lot.
eng::Image* BadgeImage(eng::GameObject* parent, const char* name, const Color& color, float size) {
    eng::GameObject* node = eng::GameObject::Create(name, parent);
    eng::Image* image = node->AddComponent<eng::Image>();
    image->color = color;
    image->raycastTarget = false;
    image->Rect()->SetSizeDelta({size, size});
    return image;
}

// A dark disc with a red ring that empties clockwise, and the number in the middle.
void AddMoveBadge(eng::GameObject* root) {
    eng::GameObject* node = eng::GameObject::Create("countUI", root);
    eng::Canvas* canvas = node->AddComponent<eng::Canvas>();
    canvas->SetRenderMode(eng::RenderMode::WorldSpace);
    canvas->Rect()->SetSizeDelta({kBadgeSize, kBadgeSize});
    node->GetTransform().SetLocalPosition({0, kBadgeHeight, 0});
    node->GetTransform().SetLocalScale(Vec3(1 / kBadgeUnitsPerWorld));

    BadgeImage(node, "imageBack", kBadgeBack, kBadgeSize);
    eng::Image* fill = BadgeImage(node, "imageProcess", kBadgeFill, kBadgeSize * 0.9f);
    fill->type = eng::ImageType::Filled;
    fill->fillMethod = eng::FillMethod::Radial360;
    BadgeImage(node, "imageInner", kBadgeBack, kBadgeSize * 0.7f);

    eng::GameObject* label = eng::GameObject::Create("txtMoveNum", node);
    eng::Text* text = label->AddComponent<eng::Text>();
    text->fontSize = 56;
    text->alignment = eng::TextAnchor::MiddleCenter;
    text->Rect()->SetSizeDelta({kBadgeSize, kBadgeSize});

    Amburlance* badge = root->AddComponent<Amburlance>();
    badge->countUI = node;
    badge->imageProcess = fill;
    badge->txtMoveNum = text;
}

eng::GameObject* BuildCar(const CarKind& kind, const std::shared_ptr<eng::Mesh>& mesh,
                          const std::shared_ptr<eng::Material>& material) {
    eng::GameObject* root = eng::GameObject::Create(kind.name);
    root->layer = MovableController::kMoveableLayer;

    eng::Rigidbody* body = root->AddComponent<eng::Rigidbody>();
    body->isKinematic = true;
    eng::BoxCollider* collider = root->AddComponent<eng::BoxCollider>();
    collider->size = {kind.width - 2 * kColliderInset, kColliderHeight, kind.length - 2 * kColliderInset};
    collider->center = {0, kColliderHeight / 2, 0};

    eng::GameObject* part = eng::GameObject::Create("collidablePart", root);
    eng::MeshRenderer* renderer = part->AddComponent<eng::MeshRenderer>();
    renderer->mesh = mesh;
    renderer->SetSharedMaterial(material);

    const float halfLength = kind.length * 0.5f;
    eng::ParticleSystem* exhaust = AddParticle("exhaustParticle", root, {kind.width * 0.25f, 0.15f, -halfLength}, true, 1);
    eng::ParticleSystem* hit = AddParticle("hitParticle", root, {0, 0.4f, halfLength}, false, 0.2f);

    eng::Outline* outline = root->AddComponent<eng::Outline>();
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
    for (const CarSkin& skin : kCarSkins) {
        // One material per skin for every car; each car's own look goes through its property block.
        auto material = std::make_shared<eng::Material>("Lit", std::string(skin.name) + " Car");
        material->SetColor("_BaseColor", {1, 1, 1, 1});
        material->SetColor("_Albedo", {0, 0, 0, 0});
        material->SetFloat("_GrayscaleIntensity", 0);
        for (const CarKind& kind : kCarKinds) {
            std::shared_ptr<eng::Mesh> mesh = CarMesh(kind, skin);
            eng::Resources::RegisterPrefab(CarModelPath(skin.name, kind.name),
                                           [&kind, mesh, material] { return BuildCar(kind, mesh, material); });
        }
    }
}
