// Each obstacle: a root on the obstacle layer with its controller and a box collider inside its
// cells, and a tilting part holding the model. Some kinds add a hit animation or a hit burst; the
// special bollard and the boom gate carry a moving part with its schedule, and the grandma is the
// body of the walking pedestrian, with a body, legs and an arm that her gait moves. The models
// are the environment skin's art; the grandma, who walks, is jointed and the same everywhere.
//
// A model is built inactive and switched on when complete, so that its components wake with
// their authored values in place, as when a template is instantiated.
#include "content/obstacles/ObstacleContent.h"

#include <memory>
#include <vector>

#include "content/KindTable.h"
#include "content/meshes/MeshBuilder.h"
#include "content/meshes/MeshCache.h"
#include "content/meshes/Meshes.h"
#include "content/obstacles/BoomGateArm.h"
#include "content/obstacles/GrandmaGait.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Animator.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/resources/Resources.h"
#include "simulation/GameLayers.h"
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

// The boom gate's arm is lowered, closed, at a driver height of 0 and stands up, open, once its
// schedule has brought the driver down by kGateDrop.
constexpr float kGateDrop = 0.5f;

const Color kSoil{0.35f, 0.25f, 0.15f, 1};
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

// Skirt and cardigan from the hips up; the legs and the arm are parts of their own.
void GrandmaModel(MeshBuilder& b) {
    b.Tube({0, 0.25f, 0}, {0, 1, 0}, 0.5f, 0.24f, 0.16f, 10, kCardigan);
    b.Ball({0, 0.95f, 0}, {0.17f, 0.19f, 0.17f}, kSkin);
    b.Ball({0, 1.08f, -0.05f}, {0.15f, 0.1f, 0.14f}, kHair);
}

// Hanging from the hip joint at the origin.
void GrandmaLegModel(MeshBuilder& b) {
    b.Tube({0, -kLegLength, 0}, {0, 1, 0}, kLegLength, 0.045f, 0.05f, 8, kStocking);
    b.Box({-0.045f, -kLegLength, -0.04f}, {0.045f, -kLegLength + 0.05f, 0.09f}, kSoil);
}

// Hanging from the shoulder joint at the origin, the handbag in her hand.
void GrandmaArmModel(MeshBuilder& b) {
    b.Tube({0, -kArmLength, 0}, {0, 1, 0}, kArmLength, 0.04f, 0.05f, 8, kCardigan);
    b.BevelBox({-0.05f, -kArmLength - 0.14f, -0.09f}, {0.05f, -kArmLength + 0.02f, 0.09f}, 0.02f, kHandbag);
}

eng::MeshRenderer* AddModel(eng::GameObject* node, const std::shared_ptr<eng::Mesh>& mesh,
                            const std::shared_ptr<eng::Material>& material) {
    eng::MeshRenderer* renderer = node->AddComponent<eng::MeshRenderer>();
    renderer->mesh = mesh;
    renderer->SetSharedMaterial(material);
    return renderer;
}

std::shared_ptr<eng::Mesh> GrandmaMesh(const std::string& name, void (*model)(MeshBuilder&)) {
    return CachedMesh("obstacle/jointed " + name, [&] {
        MeshBuilder b;
        model(b);
        return b.Build(name);
    });
}

// The shared parts: the root with its collider and controller, and the tilting part with the model.
ObstacleController* BuildBase(const ObstacleKindRow& kind, const std::shared_ptr<eng::Mesh>& mesh,
                              const std::shared_ptr<eng::Material>& material) {
    eng::GameObject* root = eng::GameObject::Create(kind.name);
    root->SetActive(false);
    root->layer = GameLayers::kObstacle;
    eng::BoxCollider* collider = root->AddComponent<eng::BoxCollider>();
    collider->SetSize({kind.width - 2 * kColliderInset, kColliderHeight, kind.length - 2 * kColliderInset});
    collider->SetCenter({0, kColliderHeight / 2, 0});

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
        particle->startColor = kind.burst;
        ObstacleCollisionParticle* hit = node->AddComponent<ObstacleCollisionParticle>();
        hit->changeRotation = true;
        obstacle->collisionParticle = hit;
    }
    return obstacle;
}

// The special bollard's post sinks into the ground and rises again; it stands up when built.
// The boom gate's arm swings up and comes back down on a loop of its own.
std::vector<MovementData> Schedule(ObstacleRole role) {
    switch (role) {
    case ObstacleRole::SpecialBollard:
        return {
            {Ease::QuadIn, 0.3f, {0, -0.88f, 0}, false},
            {Ease::BackOut, 0.35f, {0, 0, 0}, true},
        };
    case ObstacleRole::MovingGate:
        return {
            {Ease::QuadOutIn, 0.6f, {0, -kGateDrop, 0}, false},
            {Ease::Linear, 1.4f, {0, -kGateDrop, 0}, false},
            {Ease::QuadOutIn, 0.6f, {0, 0, 0}, true},
            {Ease::Linear, 1.4f, {0, 0, 0}, true},
        };
    case ObstacleRole::Plain:
    case ObstacleRole::Robot: return {};
    }
    return {};
}

// The meshes of one kind in one skin.
struct KindMeshes {
    std::shared_ptr<eng::Mesh> model;
    std::shared_ptr<eng::Mesh> moving; // the part moved by the schedule (the gate's arm), if any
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

eng::GameObject* BuildObstacle(const ObstacleKindRow& kind, const KindMeshes& meshes,
                               const std::shared_ptr<eng::Material>& material) {
    ObstacleController* obstacle = BuildBase(kind, meshes.model, material);
    eng::GameObject* part = obstacle->collidablePart->GetGameObject();
    if (meshes.moving) {
        eng::GameObject* moving = eng::GameObject::Create("movablePart", part);
        obstacle->movablePart = &moving->GetTransform();
        if (kind.role == ObstacleRole::MovingGate) {
            // The schedule lowers an unseen driver; the arm turns up on its hinge as it goes.
            eng::GameObject* arm = eng::GameObject::Create("arm", part);
            arm->GetTransform().SetLocalPosition(BoomGateHinge());
            AddModel(arm, meshes.moving, material);
            BoomGateArm* swing = arm->AddComponent<BoomGateArm>();
            swing->driver = obstacle->movablePart;
            swing->openDrop = kGateDrop;
        } else {
            AddModel(moving, meshes.moving, material);
        }
    }
    obstacle->isSpecialBollard = kind.role == ObstacleRole::SpecialBollard;
    obstacle->isMoving = kind.role == ObstacleRole::MovingGate;
    obstacle->isRobot = kind.role == ObstacleRole::Robot;
    obstacle->movementData = Schedule(kind.role);
    if (kind.role == ObstacleRole::Robot) AddWalker(obstacle, meshes, material);
    obstacle->GetGameObject()->SetActive(true);
    return obstacle->GetGameObject();
}

// The skin's art, except for the grandma: she walks, so her limbs are parts of their own.
KindMeshes MeshesFor(const ObstacleKindRow& kind, const std::string& skin) {
    KindMeshes meshes;
    if (kind.role == ObstacleRole::Robot) {
        meshes.model = GrandmaMesh("Grandma", GrandmaModel);
        meshes.leg = GrandmaMesh("Grandma leg", GrandmaLegModel);
        meshes.arm = GrandmaMesh("Grandma arm", GrandmaArmModel);
        return meshes;
    }
    meshes.model = MakeObstacleMesh(kind.name, skin);
    if (kind.role == ObstacleRole::SpecialBollard) meshes.moving = MakeBollardPostMesh(skin);
    if (kind.role == ObstacleRole::MovingGate) meshes.moving = MakeBoomGateArmMesh(skin);
    return meshes;
}

} // namespace

std::string ObstacleModelPath(const std::string& skin, const std::string& kind) {
    return "Obstacles/" + skin + "/" + kind;
}

void RegisterObstacleContent() {
    for (const std::string& skin : EnvironmentSkinNames()) {
        auto material = std::make_shared<eng::Material>("Lit", skin + " Obstacle");
        material->SetColor("_BaseColor", {1, 1, 1, 1});
        for (const ObstacleKindRow& kind : ObstacleKindTable()) {
            eng::Resources::RegisterPrefab(ObstacleModelPath(skin, kind.name), [&kind, skin, material] {
                return BuildObstacle(kind, MeshesFor(kind, skin), material);
            });
        }
    }
}
