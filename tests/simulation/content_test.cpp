// Every car and obstacle kind of the catalogue has a model with the structure the simulation
// relies on: layers, colliders inside the footprint, bodies, parts and authored values.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "SimulationFixture.h"
#include "content/meshes/MeshCache.h"
#include "content/meshes/Meshes.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "engine/render/ParticleSystem.h"
#include "simulation/GameLayers.h"

using eng::Vec3;

namespace {

using ContentTest = SimulationTest;

// Builds each kind of the catalogue in turn, with its name in the trace. A failed ASSERT ends the
// whole test, so the kinds after it go unchecked; a failed EXPECT lets the loop go on.
TEST_F(ContentTest, EveryCarKindHasAModel) {
    // Lives outside the loop because it carries the first kind's detail material over to the kinds
    // that follow.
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
        EXPECT_NEAR(collider->Size().x, kind.Size().x - 0.1f, 1e-5);
        // The footprint is two-dimensional, so its y is the length along the model's z. Car1x2 has
        // a footprint of 1 by 2, which gives a collider of 0.9 by 1.9.
        EXPECT_NEAR(collider->Size().z, kind.Size().y - 0.1f, 1e-5);

        ASSERT_NE(car->collidablePart, nullptr);
        EXPECT_EQ(car->collidablePart->Parent(), &root->GetTransform());
        // Zero is the rest pose: a tilt writes these local angles and puts them back to zero when
        // it ends, so a part authored at another angle would jump after the first hit.
        EXPECT_EQ(car->collidablePart->LocalEulerAngles(), Vec3(0));
        ASSERT_NE(car->movableRenderer, nullptr);
        // The visible body sits on the tilting part while the collider stays on the root, so an
        // impact leans the picture and leaves the contact shape level.
        EXPECT_EQ(car->movableRenderer->GetGameObject(), car->collidablePart->GetGameObject());
        const auto& materials = car->movableRenderer->SharedMaterials();
        // Must hold before the sub-mesh constants are used as indices below.
        ASSERT_EQ(materials.size(), 2u);
        if (!shared) shared = materials[kCarDetailSubMesh];
        EXPECT_EQ(materials[kCarDetailSubMesh], shared) << "one material for the details of every car of the skin";
        ASSERT_NE(materials[kCarPaintSubMesh], nullptr);
        ASSERT_NE(car->exhaustParticle, nullptr);
        ASSERT_NE(car->hitParticle, nullptr);
        // Local +Z is the way the car faces at angle 0, so a positive z puts the effect ahead of
        // the root.
        EXPECT_GT(car->hitParticle->GetTransform()->LocalPosition().z, 0) << "at the front";
        ASSERT_NE(car->outline, nullptr);
        EXPECT_FALSE(car->outline->Enabled());
    }
}

// The renderer draws the cars of a kind at once only if they share their model: the paint that
// tells neighbours apart is the base colour of the painted sub-mesh's material, one per paint.
TEST_F(ContentTest, CarsOfAKindShareTheirModelAndTakeTheirPaintFromAMaterialPerPaint) {
    const std::string path = CarModelPath("Classic", "Car1x2");
    std::vector<eng::MeshRenderer*> cars;
    // Twelve copies of one kind, kept in the order they were made, since the comparison of
    // neighbours further down relies on it.
    for (int i = 0; i < 12; ++i) cars.push_back(eng::Resources::Instantiate(path)->GetComponent<MovableController>()->movableRenderer);
    std::map<std::string, std::shared_ptr<eng::Material>> byPaint;
    for (eng::MeshRenderer* car : cars) {
        EXPECT_EQ(car->mesh, cars.front()->mesh) << "one model for the kind";
        // Goes through the indices of the painted sub-mesh, so vertices used only by the details
        // may have other colours.
        for (uint32_t i : car->mesh->Indices(kCarPaintSubMesh))
            ASSERT_EQ(car->mesh->Colors()[i], (eng::Color{1, 1, 1, 1})) << "the model's paint is white";
        const std::shared_ptr<eng::Material>& paint = car->SharedMaterials()[kCarPaintSubMesh];
        // emplace keeps an entry that is already there, so it->second is the first material seen
        // with this colour. A second material of equal colour would fail the next check.
        auto [it, fresh] = byPaint.emplace(ColorKey(paint->GetColor("_BaseColor")), paint);
        EXPECT_EQ(it->second, paint) << "one material per paint";
    }
    EXPECT_NE(cars[0]->SharedMaterials()[kCarPaintSubMesh]->GetColor("_BaseColor"),
              cars[1]->SharedMaterials()[kCarPaintSubMesh]->GetColor("_BaseColor"))
        << "neighbours differ";
    // Together with the next check this allows 3 to 11 different paints among the 12 cars.
    EXPECT_GT(byPaint.size(), 2u);
    EXPECT_LT(byPaint.size(), cars.size()) << "the skin's paints come round again";
}

// Unlike the cars, obstacles have no fixed margin to keep: each collider only has to be strictly
// smaller than the footprint, below 1 for a side of one cell.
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
            EXPECT_LT(collider->Size().x, static_cast<float>(kind.Size().x));
            EXPECT_LT(collider->Size().z, static_cast<float>(kind.Size().y));
        }
        // The loop above passes when it finds no collider, so this is what demands one.
        ASSERT_NE(obstacle->blockingCollider, nullptr);
        ASSERT_NE(obstacle->collidablePart, nullptr);
        // As a direct child of the root, the part can lean without turning the colliders.
        EXPECT_EQ(obstacle->collidablePart->Parent(), &root->GetTransform());
    }
}

TEST_F(ContentTest, TheSpecialKindsCarryTheirMovingParts) {
    ObstacleController* bollard = SpawnObstacle("SpecialBollard", {2, 2}, 0);
    EXPECT_TRUE(bollard->isSpecialBollard);
    ASSERT_NE(bollard->movablePart, nullptr);
    // Guards the indexing of steps 0 and 1 below, which the vector does not check itself.
    ASSERT_GE(bollard->movementData.size(), 2u);
    EXPECT_FALSE(bollard->movementData[0].IsSnteractable()) << "step 0 sinks and lets cars pass";
    EXPECT_TRUE(bollard->movementData[1].IsSnteractable()) << "step 1 rises and blocks";
    EXPECT_EQ(bollard->movablePart->LocalPosition(), bollard->movementData[1].Position()) << "built standing up";

    ObstacleController* gate = SpawnObstacle("BoomGate", {4, 2}, 0);
    // No frame has run since the spawn, so the gate has to be moving from the start.
    EXPECT_TRUE(gate->isMoving);
    EXPECT_NE(gate->movablePart, nullptr);
    // Needed beside the loop below, which would pass on an empty list.
    EXPECT_FALSE(gate->movementData.empty());
    for (const ObstacleController::MovementData& step : gate->movementData) EXPECT_GT(step.Duration(), 0);

    ObstacleController* grandma = SpawnObstacle("Grandma", {6, 2}, 0);
    EXPECT_TRUE(grandma->isRobot);
}

} // namespace
