// Each obstacle: a root on the obstacle layer with its controller and a box collider inside its
// cells, and a tilting part holding the model. Some kinds add a hit animation or a hit burst; the
// special bollard and the boom gate carry a moving part with its schedule, and the grandma is the
// body of the walking pedestrian, with a body, legs and an arm that her gait moves.
//
// A model is built inactive and switched on when complete, so that its components wake with
// their authored values in place, as when a template is instantiated.
#include "content/obstacles/ObstacleContent.h"

#include <memory>
#include <vector>

#include "content/meshes/MeshBuilder.h"
#include "content/obstacles/GrandmaGait.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Animator.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/resources/Resources.h"
#include "simulation/MovableController.h"
#include "simulation/ObstacleCollisionAnimation.h"
#include "simulation/ObstacleCollisionParticle.h"
#include "simulation/ObstacleController.h"
#include "simulation/RobotController.h"

using eng::Color;
using eng::Ease;
using eng::Vec3;
using MovementData = ObstacleController::MovementData;

namespace {

// Gap between an obstacle's collider and the edge of its cells, on every side.
constexpr float kColliderInset = 0.1f;
constexpr float kColliderHeight = 1.0f;

enum class HitEffect { None, Animation, Burst, Both };

// What the controller does beyond being hit.
enum class Role { Plain, SpecialBollard, MovingGate, Robot };

struct ObstacleKind;
using Model = void (*)(MeshBuilder&, const ObstacleKind&);

struct ObstacleKind {
    const char* name;
    int width;  // cells across
    int length; // cells along the facing
    HitEffect hitEffect;
    Role role;
    Model model;
    Model movingModel; // the part moved by the schedule, for the roles that have one
};

const Color kOrange{0.95f, 0.45f, 0.1f, 1};
const Color kWhite{0.95f, 0.95f, 0.95f, 1};
const Color kBark{0.45f, 0.3f, 0.18f, 1};
const Color kLeaves{0.25f, 0.6f, 0.25f, 1};
const Color kConcrete{0.7f, 0.7f, 0.68f, 1};
const Color kSoil{0.35f, 0.25f, 0.15f, 1};
const Color kSteel{0.55f, 0.57f, 0.6f, 1};
const Color kRed{0.85f, 0.15f, 0.15f, 1};
const Color kSkin{0.95f, 0.8f, 0.65f, 1};
const Color kCardigan{0.6f, 0.4f, 0.65f, 1};
const Color kHair{0.85f, 0.85f, 0.88f, 1};
const Color kStocking{0.35f, 0.3f, 0.3f, 1};
const Color kHandbag{0.55f, 0.2f, 0.25f, 1};

// The grandma's joints, in her own frame, and her walking pace.
const Vec3 kHipLeft{-0.08f, 0.3f, 0};
const Vec3 kHipRight{0.08f, 0.3f, 0};
const Vec3 kShoulder{0.2f, 0.68f, 0};
constexpr float kLegLength = 0.3f;
constexpr float kArmLength = 0.32f;
constexpr float kGrandmaSpeed = 1.2f;

Vec3 HalfFootprint(const ObstacleKind& kind, float inset) {
    return {kind.width * 0.5f - inset, 0, kind.length * 0.5f - inset};
}

void ConeModel(MeshBuilder& b, const ObstacleKind&) {
    b.Box({-0.3f, 0, -0.3f}, {0.3f, 0.06f, 0.3f}, kOrange);
    b.Tube({0, 0.06f, 0}, {0, 1, 0}, 0.64f, 0.24f, 0.04f, 12, kOrange);
    b.Tube({0, 0.3f, 0}, {0, 1, 0}, 0.1f, 0.16f, 0.135f, 12, kWhite);
}

void TreeModel(MeshBuilder& b, const ObstacleKind&) {
    b.Tube({0, 0, 0}, {0, 1, 0}, 0.5f, 0.09f, 0.07f, 8, kBark);
    b.Ball({0, 0.85f, 0}, {0.38f, 0.45f, 0.38f}, kLeaves);
}

void BarrierModel(MeshBuilder& b, const ObstacleKind& kind) {
    const Vec3 half = HalfFootprint(kind, 0.12f);
    b.BevelBox({-half.x, 0, -0.2f}, {half.x, 0.55f, 0.2f}, 0.05f, kConcrete);
    b.Box({-half.x, 0.4f, -0.21f}, {half.x, 0.48f, 0.21f}, kRed);
}

void PlanterModel(MeshBuilder& b, const ObstacleKind& kind) {
    const Vec3 half = HalfFootprint(kind, 0.12f);
    b.BevelBox({-half.x, 0, -half.z}, {half.x, 0.45f, half.z}, 0.06f, kConcrete);
    b.Box({-half.x + 0.08f, 0.45f, -half.z + 0.08f}, {half.x - 0.08f, 0.5f, half.z - 0.08f}, kSoil);
    b.Ball({0, 0.8f, 0}, {half.x * 0.7f, 0.4f, half.z * 0.7f}, kLeaves);
}

void HedgeModel(MeshBuilder& b, const ObstacleKind& kind) {
    const Vec3 half = HalfFootprint(kind, 0.12f);
    b.BevelBox({-half.x, 0, -half.z}, {half.x, 0.8f, half.z}, 0.12f, kLeaves);
}

void BollardBaseModel(MeshBuilder& b, const ObstacleKind&) {
    b.Tube({0, 0, 0}, {0, 1, 0}, 0.04f, 0.3f, 0.3f, 12, kSteel);
}

void BollardPostModel(MeshBuilder& b, const ObstacleKind&) {
    b.Tube({0, 0, 0}, {0, 1, 0}, 0.9f, 0.18f, 0.18f, 12, kSteel);
    b.Tube({0, 0.65f, 0}, {0, 1, 0}, 0.12f, 0.185f, 0.185f, 12, kRed);
}

// Skirt and cardigan from the hips up; the legs and the arm are parts of their own.
void GrandmaModel(MeshBuilder& b, const ObstacleKind&) {
    b.Tube({0, 0.25f, 0}, {0, 1, 0}, 0.5f, 0.24f, 0.16f, 10, kCardigan);
    b.Ball({0, 0.95f, 0}, {0.17f, 0.19f, 0.17f}, kSkin);
    b.Ball({0, 1.08f, -0.05f}, {0.15f, 0.1f, 0.14f}, kHair);
}

// Hanging from the hip joint at the origin.
void GrandmaLegModel(MeshBuilder& b, const ObstacleKind&) {
    b.Tube({0, -kLegLength, 0}, {0, 1, 0}, kLegLength, 0.045f, 0.05f, 8, kStocking);
    b.Box({-0.045f, -kLegLength, -0.04f}, {0.045f, -kLegLength + 0.05f, 0.09f}, kSoil);
}

// Hanging from the shoulder joint at the origin, the handbag in her hand.
void GrandmaArmModel(MeshBuilder& b, const ObstacleKind&) {
    b.Tube({0, -kArmLength, 0}, {0, 1, 0}, kArmLength, 0.04f, 0.05f, 8, kCardigan);
    b.BevelBox({-0.05f, -kArmLength - 0.14f, -0.09f}, {0.05f, -kArmLength + 0.02f, 0.09f}, 0.02f, kHandbag);
}

void BoomGatePostsModel(MeshBuilder& b, const ObstacleKind& kind) {
    const Vec3 half = HalfFootprint(kind, 0.15f);
    b.Box({-half.x, 0, -0.15f}, {-half.x + 0.3f, 1.0f, 0.15f}, kConcrete);
    b.Box({half.x - 0.3f, 0, -0.15f}, {half.x, 1.0f, 0.15f}, kConcrete);
}

void BoomGateBarModel(MeshBuilder& b, const ObstacleKind& kind) {
    const Vec3 half = HalfFootprint(kind, 0.15f);
    b.Box({-half.x + 0.3f, 0.55f, -0.06f}, {half.x - 0.3f, 0.7f, 0.06f}, kWhite);
    b.Box({-0.2f, 0.55f, -0.065f}, {0.2f, 0.7f, 0.065f}, kRed);
}

eng::MeshRenderer* AddModel(eng::GameObject* node, const std::shared_ptr<eng::Mesh>& mesh,
                            const std::shared_ptr<eng::Material>& material) {
    eng::MeshRenderer* renderer = node->AddComponent<eng::MeshRenderer>();
    renderer->mesh = mesh;
    renderer->SetSharedMaterial(material);
    return renderer;
}

std::shared_ptr<eng::Mesh> BuildMesh(const std::string& name, const ObstacleKind& kind, Model model) {
    MeshBuilder b;
    model(b, kind);
    return b.Build(name);
}

// The shared parts: the root with its collider and controller, and the tilting part with the model.
ObstacleController* BuildBase(const ObstacleKind& kind, const std::shared_ptr<eng::Mesh>& mesh,
                              const std::shared_ptr<eng::Material>& material) {
    eng::GameObject* root = eng::GameObject::Create(kind.name);
    root->SetActive(false);
    root->layer = MovableController::kObstacleLayer;
    eng::BoxCollider* collider = root->AddComponent<eng::BoxCollider>();
    collider->size = {kind.width - 2 * kColliderInset, kColliderHeight, kind.length - 2 * kColliderInset};
    collider->center = {0, kColliderHeight / 2, 0};

    eng::GameObject* part = eng::GameObject::Create("collidablePart", root);
    AddModel(part, mesh, material);

    ObstacleController* obstacle = root->AddComponent<ObstacleController>();
    obstacle->collidablePart = &part->GetTransform();
    obstacle->blockingCollider = collider;

    const bool animated = kind.hitEffect == HitEffect::Animation || kind.hitEffect == HitEffect::Both;
    const bool burst = kind.hitEffect == HitEffect::Burst || kind.hitEffect == HitEffect::Both;
    if (animated) {
        part->AddComponent<eng::Animator>();
        obstacle->collisionAnimation = part->AddComponent<ObstacleCollisionAnimation>();
    }
    if (burst) {
        // Authored facing back along the obstacle, so that turned to a car's heading it sprays
        // back toward the car.
        eng::GameObject* node = eng::GameObject::Create("collisionParticle", root);
        node->GetTransform().SetLocalPosition({0, 0.5f, 0});
        node->GetTransform().SetLocalEulerAngles({0, 180, 0});
        eng::ParticleSystem* particle = node->AddComponent<eng::ParticleSystem>();
        particle->loop = false;
        particle->duration = 0.15f;
        particle->startLifetime = 0.5f;
        particle->startSpeed = 2.5f;
        particle->startSize = 0.08f;
        particle->rateOverTime = 80;
        ObstacleCollisionParticle* hit = node->AddComponent<ObstacleCollisionParticle>();
        hit->changeRotation = true;
        obstacle->collisionParticle = hit;
    }
    return obstacle;
}

// The special bollard's post sinks into the ground and rises again; it stands up when built.
// The boom gate's bar drops into the posts' slots and comes back up on a loop of its own.
std::vector<MovementData> Schedule(Role role) {
    switch (role) {
    case Role::SpecialBollard:
        return {
            {Ease::QuadIn, 0.3f, {0, -0.88f, 0}, false},
            {Ease::BackOut, 0.35f, {0, 0, 0}, true},
        };
    case Role::MovingGate:
        return {
            {Ease::QuadOutIn, 0.6f, {0, -0.5f, 0}, false},
            {Ease::Linear, 1.4f, {0, -0.5f, 0}, false},
            {Ease::QuadOutIn, 0.6f, {0, 0, 0}, true},
            {Ease::Linear, 1.4f, {0, 0, 0}, true},
        };
    case Role::Plain:
    case Role::Robot: return {};
    }
    return {};
}

// The meshes of one kind in one skin.
struct KindMeshes {
    std::shared_ptr<eng::Mesh> model;
    std::shared_ptr<eng::Mesh> moving; // the part moved by the schedule, if any
    std::shared_ptr<eng::Mesh> leg;    // the grandma's limbs
    std::shared_ptr<eng::Mesh> arm;
};

eng::Transform* Limb(const char* name, eng::GameObject* parent, const Vec3& joint,
                     const std::shared_ptr<eng::Mesh>& mesh, const std::shared_ptr<eng::Material>& material) {
    eng::GameObject* limb = eng::GameObject::Create(name, parent);
    limb->GetTransform().SetLocalPosition(joint);
    AddModel(limb, mesh, material);
    return &limb->GetTransform();
}

// She walks on a body of her own: stopped (kinematic) until she sets off, and she animates her
// limbs inside the tilting part, so a hit leans her whole.
void AddWalker(ObstacleController* obstacle, const KindMeshes& meshes, const std::shared_ptr<eng::Material>& material) {
    eng::GameObject* root = obstacle->GetGameObject();
    eng::Rigidbody* body = root->AddComponent<eng::Rigidbody>();
    body->isKinematic = true;
    eng::Animator* animator = root->AddComponent<eng::Animator>();
    // Her default state is the walk; the attack stops it.
    animator->SetBool("Walking", true);

    eng::GameObject* part = obstacle->collidablePart->GetGameObject();
    GrandmaGait* gait = root->AddComponent<GrandmaGait>();
    gait->animator = animator;
    gait->leftLeg = Limb("leftLeg", part, kHipLeft, meshes.leg, material);
    gait->rightLeg = Limb("rightLeg", part, kHipRight, meshes.leg, material);
    gait->arm = Limb("arm", part, kShoulder, meshes.arm, material);

    RobotController* robot = root->AddComponent<RobotController>();
    robot->moveSpeed = kGrandmaSpeed;
}

eng::GameObject* BuildObstacle(const ObstacleKind& kind, const KindMeshes& meshes,
                               const std::shared_ptr<eng::Material>& material) {
    ObstacleController* obstacle = BuildBase(kind, meshes.model, material);
    if (meshes.moving) {
        eng::GameObject* moving = eng::GameObject::Create("movablePart", obstacle->collidablePart->GetGameObject());
        AddModel(moving, meshes.moving, material);
        obstacle->movablePart = &moving->GetTransform();
    }
    obstacle->isSpecialBollard = kind.role == Role::SpecialBollard;
    obstacle->isMoving = kind.role == Role::MovingGate;
    obstacle->isRobot = kind.role == Role::Robot;
    obstacle->movementData = Schedule(kind.role);
    if (kind.role == Role::Robot) AddWalker(obstacle, meshes, material);
    obstacle->GetGameObject()->SetActive(true);
    return obstacle->GetGameObject();
}

// The kinds of assets/levels/kinds.json.
const ObstacleKind kObstacleKinds[] = {
    {"Cone", 1, 1, HitEffect::Burst, Role::Plain, ConeModel, nullptr},
    {"Tree", 1, 1, HitEffect::Animation, Role::Plain, TreeModel, nullptr},
    {"Barrier", 2, 1, HitEffect::None, Role::Plain, BarrierModel, nullptr},
    {"Planter", 2, 2, HitEffect::Both, Role::Plain, PlanterModel, nullptr},
    {"Hedge", 3, 1, HitEffect::Burst, Role::Plain, HedgeModel, nullptr},
    {"SpecialBollard", 1, 1, HitEffect::None, Role::SpecialBollard, BollardBaseModel, BollardPostModel},
    {"Grandma", 1, 1, HitEffect::None, Role::Robot, GrandmaModel, nullptr},
    {"BoomGate", 2, 1, HitEffect::None, Role::MovingGate, BoomGatePostsModel, BoomGateBarModel},
};

const char* const kEnvironmentSkins[] = {"City"};

} // namespace

std::string ObstacleModelPath(const std::string& skin, const std::string& kind) {
    return "Obstacles/" + skin + "/" + kind;
}

void RegisterObstacleContent() {
    for (const char* skin : kEnvironmentSkins) {
        auto material = std::make_shared<eng::Material>("Lit", std::string(skin) + " Obstacle");
        material->SetColor("_BaseColor", {1, 1, 1, 1});
        for (const ObstacleKind& kind : kObstacleKinds) {
            const std::string path = ObstacleModelPath(skin, kind.name);
            KindMeshes meshes;
            meshes.model = BuildMesh(path, kind, kind.model);
            if (kind.movingModel) meshes.moving = BuildMesh(path + " moving", kind, kind.movingModel);
            if (kind.role == Role::Robot) {
                meshes.leg = BuildMesh(path + " leg", kind, GrandmaLegModel);
                meshes.arm = BuildMesh(path + " arm", kind, GrandmaArmModel);
            }
            eng::Resources::RegisterPrefab(path, [&kind, meshes, material] { return BuildObstacle(kind, meshes, material); });
        }
    }
}
