// Every car and obstacle kind of the catalogue has a model with the structure the simulation
// relies on: layers, colliders inside the footprint, bodies, parts and authored values.
#include <memory>
#include <string>

#include "SimulationFixture.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "engine/render/ParticleSystem.h"
#include "simulation/GameLayers.h"

using eng::Vec3;

namespace {

using ContentTest = SimulationTest;

TEST_F(ContentTest, EveryCarKindHasAModel) {
    std::shared_ptr<eng::Material> shared;
    for (const MovableObject& kind : Catalogue().movableObjects) {
        SCOPED_TRACE(kind.name);
        eng::GameObject* root = eng::Resources::Instantiate(CarModelPath("Classic", kind.name));
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(root->layer, GameLayers::kMoveable);
        MovableController* car = root->GetComponent<MovableController>();
        ASSERT_NE(car, nullptr);
        EXPECT_GT(car->acceleration, 0);
        EXPECT_GT(car->maxSpeed, 0);

        eng::Rigidbody* body = root->GetComponent<eng::Rigidbody>();
        ASSERT_NE(body, nullptr);
        EXPECT_TRUE(body->isKinematic);
        eng::BoxCollider* collider = root->GetComponent<eng::BoxCollider>();
        ASSERT_NE(collider, nullptr);
        EXPECT_FALSE(collider->isTrigger);
        // Smaller than the footprint, so parked neighbours do not touch.
        EXPECT_NEAR(collider->size.x, kind.Size().x - 0.1f, 1e-5);
        EXPECT_NEAR(collider->size.z, kind.Size().y - 0.1f, 1e-5);

        ASSERT_NE(car->collidablePart, nullptr);
        EXPECT_EQ(car->collidablePart->Parent(), &root->GetTransform());
        EXPECT_EQ(car->collidablePart->LocalEulerAngles(), Vec3(0));
        ASSERT_NE(car->movableRenderer, nullptr);
        EXPECT_EQ(car->movableRenderer->GetGameObject(), car->collidablePart->GetGameObject());
        if (!shared) shared = car->movableRenderer->SharedMaterial();
        EXPECT_EQ(car->movableRenderer->SharedMaterial(), shared) << "one material for every car of the skin";
        ASSERT_NE(car->exhaustParticle, nullptr);
        ASSERT_NE(car->hitParticle, nullptr);
        EXPECT_GT(car->hitParticle->GetTransform()->LocalPosition().z, 0) << "at the front";
        ASSERT_NE(car->outline, nullptr);
        EXPECT_FALSE(car->outline->Enabled());
    }
}

TEST_F(ContentTest, EveryObstacleKindHasAModel) {
    for (const Obstacle& kind : Catalogue().obstacles) {
        SCOPED_TRACE(kind.name);
        eng::GameObject* root = eng::Resources::Instantiate(ObstacleModelPath("City", kind.name));
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(root->layer, GameLayers::kObstacle);
        ObstacleController* obstacle = root->GetComponent<ObstacleController>();
        ASSERT_NE(obstacle, nullptr);
        // The colliders sit on the controller's object, so a contact names the obstacle.
        for (eng::BoxCollider* collider : root->GetComponentsInChildren<eng::BoxCollider>()) {
            EXPECT_EQ(collider->GetGameObject(), root);
            EXPECT_LT(collider->size.x, static_cast<float>(kind.Size().x));
            EXPECT_LT(collider->size.z, static_cast<float>(kind.Size().y));
        }
        ASSERT_NE(obstacle->blockingCollider, nullptr);
        ASSERT_NE(obstacle->collidablePart, nullptr);
        EXPECT_EQ(obstacle->collidablePart->Parent(), &root->GetTransform());
    }
}

TEST_F(ContentTest, TheSpecialKindsCarryTheirMovingParts) {
    ObstacleController* bollard = SpawnObstacle("SpecialBollard", {2, 2}, 0);
    EXPECT_TRUE(bollard->isSpecialBollard);
    ASSERT_NE(bollard->movablePart, nullptr);
    ASSERT_GE(bollard->movementData.size(), 2u);
    EXPECT_FALSE(bollard->movementData[0].IsSnteractable()) << "step 0 sinks and lets cars pass";
    EXPECT_TRUE(bollard->movementData[1].IsSnteractable()) << "step 1 rises and blocks";
    EXPECT_EQ(bollard->movablePart->LocalPosition(), bollard->movementData[1].Position()) << "built standing up";

    ObstacleController* gate = SpawnObstacle("BoomGate", {4, 2}, 0);
    EXPECT_TRUE(gate->isMoving);
    EXPECT_NE(gate->movablePart, nullptr);
    EXPECT_FALSE(gate->movementData.empty());
    for (const ObstacleController::MovementData& step : gate->movementData) EXPECT_GT(step.Duration(), 0);

    ObstacleController* grandma = SpawnObstacle("Grandma", {6, 2}, 0);
    EXPECT_TRUE(grandma->isRobot);
}

} // namespace
