#pragma once
// A fresh world with the real car and obstacle models, a lot of a chosen size as the current
// level, a game configuration with chosen tilt stages, and four "Road" trigger boxes round the
// lot with their end points, served by a bare environment controller. Nothing else of the game
// scene is there: no pools, no spawner, no level controller object.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "content/cars/CarContent.h"
#include "content/obstacles/ObstacleContent.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/resources/Resources.h"
#include "game/EnvironmentController.h"
#include "game/GameController.h"
#include "game/LevelController.h"
#include "level/GameConfigurations.h"
#include "level/LevelLoader.h"
#include "simulation/MovableController.h"
#include "simulation/ObstacleController.h"

class SimulationTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60;
    // Road pieces reach this far beyond the lot; cars turn onto them 2.5 units out.
    static constexpr float kRoadWidth = 5;

    SimulationTest() { Fresh(); }

    // Starts over in a new world: a 8 × 10 lot and no tilt stages unless told otherwise.
    void Fresh(eng::Vec2Int lotSize = {8, 10}) {
        world.reset();
        placements.clear();
        carPlacements.clear();
        eng::Resources::AddContent(&RegisterCarContent);
        eng::Resources::AddContent(&RegisterObstacleContent);
        world.emplace();

        level.size = lotSize;
        LevelController::CurrentLevel = &level;

        eng::GameObject* game = eng::GameObject::Create("Game");
        GameController* controller = game->AddComponent<GameController>();
        // Holds the configuration only: start-up is not what these cases test.
        controller->SetEnabled(false);
        configurations = GameConfigurations{};
        controller->gameConfigurations = &configurations;

        BuildRoads();
    }

    void SetStages(std::vector<CollisionData> stages) { configurations.collisionData = std::move(stages); }

    // The kinds of the shipped catalogue, loaded once for the whole program.
    static const LevelDatabase& Catalogue() {
        static const LevelDatabase database = [] {
            LevelLoadResult result = LevelLoader::Load(CURBSIDE_ASSETS_DIR);
            EXPECT_TRUE(result.errors.empty());
            return std::move(*result.database);
        }();
        return database;
    }
    static const MovableObject& CarKind(const std::string& name) {
        for (const MovableObject& kind : Catalogue().movableObjects)
            if (kind.name == name) return kind;
        ADD_FAILURE() << "no car kind " << name;
        return Catalogue().movableObjects.front();
    }
    static const Obstacle& ObstacleKind(const std::string& name) {
        for (const Obstacle& kind : Catalogue().obstacles)
            if (kind.name == name) return kind;
        ADD_FAILURE() << "no obstacle kind " << name;
        return Catalogue().obstacles.front();
    }

    MovableController* SpawnCar(const std::string& kind, eng::Vec2Int anchor, int angle) {
        carPlacements.push_back({&CarKind(kind), anchor, angle});
        eng::GameObject* object = eng::Resources::Instantiate(CarModelPath("Classic", kind));
        MovableController* car = object->GetComponent<MovableController>();
        car->Init(&carPlacements.back());
        return car;
    }
    ObstacleController* SpawnObstacle(const std::string& kind, eng::Vec2Int anchor, int angle) {
        placements.push_back({&ObstacleKind(kind), anchor, angle});
        eng::GameObject* object = eng::Resources::Instantiate(ObstacleModelPath("City", kind));
        ObstacleController* obstacle = object->GetComponent<ObstacleController>();
        obstacle->Init(&placements.back());
        return obstacle;
    }

    float W() const { return static_cast<float>(level.size.x); }
    float H() const { return static_cast<float>(level.size.y); }

    void Frames(int count, float dt = kFrame) { world->Frames(count, dt); }
    // Runs frames until condition holds, at most limit seconds; whether it came to hold.
    bool RunUntil(const std::function<bool()>& condition, float limit = 5, float dt = kFrame) {
        const float end = eng::Time::time + limit;
        while (!condition()) {
            if (eng::Time::time > end) return false;
            world->Frame(dt);
        }
        return true;
    }

    std::optional<eng::World> world;
    Level level;
    GameConfigurations configurations;
    std::deque<ObstacleData> placements;
    std::deque<MovableObjectData> carPlacements;
    EnvironmentController* environment = nullptr;

private:
    eng::Transform* Road(const std::string& name, eng::Vec3 centre, eng::Vec3 size, eng::GameObject* parent) {
        eng::GameObject* road = eng::GameObject::Create(name, parent);
        road->tag = "Road";
        road->GetTransform().SetPosition(centre);
        eng::BoxCollider* box = road->AddComponent<eng::BoxCollider>();
        box->isTrigger = true;
        box->SetSize(size);
        return &road->GetTransform();
    }
    eng::Transform* EndPoint(const std::string& name, eng::Vec3 position, eng::GameObject* parent) {
        eng::GameObject* point = eng::GameObject::Create(name, parent);
        point->GetTransform().SetPosition(position);
        return &point->GetTransform();
    }

    // Clockwise round the lot: along +X at the far edge, −Z at the right, −X at the near edge,
    // +Z at the left.
    void BuildRoads() {
        eng::GameObject* root = eng::GameObject::Create("Environment");
        environment = root->AddComponent<EnvironmentController>();
        const float w = W(), h = H(), half = kRoadWidth / 2, across = 2 * kRoadWidth;
        environment->topRoad = Road("topRoad", {w / 2, 0.5f, h + half}, {w + across, 1, kRoadWidth}, root);
        environment->rightRoad = Road("rightRoad", {w + half, 0.5f, h / 2}, {kRoadWidth, 1, h}, root);
        environment->bottomRoad = Road("bottomRoad", {w / 2, 0.5f, -half}, {w + across, 1, kRoadWidth}, root);
        Road("leftRoad", {-half, 0.5f, h / 2}, {kRoadWidth, 1, h}, root);
        environment->topRoadEndPoint = EndPoint("topRoadEndPoint", {w + 10, 0, h + 2.5f}, root);
        environment->rightRoadEndPoint = EndPoint("rightRoadEndPoint", {w + 2.5f, 0, -10}, root);
        environment->bottomRoadEndPoint = EndPoint("bottomRoadEndPoint", {-10, 0, -2.5f}, root);
        environment->leftOutRoadEndPoint = EndPoint("leftOutRoadEndPoint", {-2.5f, 0, h + 10}, root);
        LevelController::Environment = environment;
    }
};

// Swipes in screen pixels: press position minus pointer position, so against the finger.
inline const eng::Vec2 kSwipeUp{0, -100};
inline const eng::Vec2 kSwipeDown{0, 100};
inline const eng::Vec2 kSwipeRight{-100, 0};
inline const eng::Vec2 kSwipeLeft{100, 0};

// An euler angle in (−180, 180], as the transform hands angles back in [0, 360).
inline float Signed(float degrees) { return degrees > 180 ? degrees - 360 : degrees; }
inline eng::Vec3 Signed(const eng::Vec3& euler) { return {Signed(euler.x), Signed(euler.y), Signed(euler.z)}; }
