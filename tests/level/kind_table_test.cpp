// The kind table is the one list of car and obstacle kinds: the shipped kinds.json, every skin's
// models, the store's model lists and the meshes all come from it. A kind added, dropped or moved
// in one of them and not in the others fails here: kinds.json until levelgen has written it again,
// a model list or a prefab that lacks the kind, a kind drawn with another kind's mesh.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "content/KindModels.h"
#include "content/KindTable.h"
#include "content/StoreCatalogue.h"
#include "content/cars/CarContent.h"
#include "content/meshes/Palettes.h"
#include "content/obstacles/ObstacleContent.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/resources/Resources.h"
#include "level/LevelLoader.h"
#include "simulation/Amburlance.h"
#include "simulation/MovableController.h"
#include "simulation/ObstacleController.h"
#include "store/CarSkinProduct.h"
#include "store/EnvironmentSkinProduct.h"
#include "store/StoreDatabase.h"

namespace {

class KindTableTest : public ::testing::Test {
protected:
    KindTableTest() {
        eng::Resources::AddContent(&RegisterCarContent);
        eng::Resources::AddContent(&RegisterObstacleContent);
        LevelLoadResult result = LevelLoader::Load(CURBSIDE_ASSETS_DIR);
        EXPECT_TRUE(result.errors.empty()) << result.errors.front();
        shipped = std::move(result.database);
    }

    template <class Skin>
    static std::vector<const Skin*> SkinsOf() {
        std::vector<const Skin*> skins;
        for (const StoreProduct* product : StoreCatalogue().products)
            if (auto* skin = dynamic_cast<const Skin*>(product)) skins.push_back(skin);
        return skins;
    }

    // The model at path is the kind: its name, its own mesh (not another kind's stand-in), and a
    // collider inside the cells the level file gives the kind that fills most of them.
    template <class Kind>
    static eng::GameObject* ExpectModelOf(const std::string* path, const std::string& expected, const Kind& kind) {
        if (!path) {
            ADD_FAILURE() << "no model";
            return nullptr;
        }
        EXPECT_EQ(*path, expected);
        eng::GameObject* model = eng::Resources::Instantiate(*path);
        if (!model) {
            ADD_FAILURE() << *path << " is not a prefab";
            return nullptr;
        }
        EXPECT_EQ(model->name, kind.name);
        const eng::MeshRenderer* renderer = model->GetComponentInChildren<eng::MeshRenderer>();
        EXPECT_EQ(renderer && renderer->mesh ? renderer->mesh->name : "(none)", kind.name);
        const eng::BoxCollider* collider = model->GetComponent<eng::BoxCollider>();
        const eng::Vec2 footprint{kind.Size().x, kind.Size().y};
        if (!collider) {
            ADD_FAILURE() << "no collider";
            return model;
        }
        EXPECT_LT(collider->Size().x, footprint.x);
        EXPECT_GT(collider->Size().x, footprint.x - 0.5f);
        EXPECT_LT(collider->Size().z, footprint.y);
        EXPECT_GT(collider->Size().z, footprint.y - 0.5f);
        return model;
    }

    eng::World world;
    std::optional<LevelDatabase> shipped;
};

// levelgen writes kinds.json from the table; a table changed without a run of levelgen differs.
TEST_F(KindTableTest, ShippedKindsFileListsTheTableInOrder) {
    ASSERT_TRUE(shipped);
    ASSERT_EQ(shipped->movableObjects.size(), CarKindTable().size());
    for (size_t i = 0; i < CarKindTable().size(); ++i) {
        const MovableObject& kind = shipped->movableObjects[i];
        EXPECT_EQ(kind.name, CarKindTable()[i].name);
        EXPECT_EQ(kind.shopIndex, static_cast<int>(i));
        EXPECT_EQ(kind.Size(), eng::Vec2Int(CarKindTable()[i].width, CarKindTable()[i].length)) << kind.name;
    }
    ASSERT_EQ(shipped->obstacles.size(), ObstacleKindTable().size());
    for (size_t i = 0; i < ObstacleKindTable().size(); ++i) {
        const Obstacle& kind = shipped->obstacles[i];
        EXPECT_EQ(kind.name, ObstacleKindTable()[i].name);
        EXPECT_EQ(kind.shopIndex, static_cast<int>(i));
        EXPECT_EQ(kind.Size(), eng::Vec2Int(ObstacleKindTable()[i].width, ObstacleKindTable()[i].length)) << kind.name;
    }
    EXPECT_TRUE(MissingKindModels(*shipped).empty()) << MissingKindModels(*shipped).front();
}

// Each skin in the store holds one model per kind, in shop order, and each model is that kind,
// with the ambulance's badge and each obstacle's role where the table puts them.
TEST_F(KindTableTest, EverySkinHasEveryKindsOwnModel) {
    ASSERT_TRUE(shipped);
    const auto carSkins = SkinsOf<CarSkinProduct>();
    EXPECT_EQ(carSkins.size(), CarSkinNames().size());
    for (const CarSkinProduct* skin : carSkins) {
        EXPECT_EQ(skin->movableModels.size(), shipped->movableObjects.size()) << skin->productName;
        for (const MovableObject& kind : shipped->movableObjects) {
            SCOPED_TRACE(kind.name + " of " + skin->productName);
            eng::GameObject* model = ExpectModelOf(skin->GetMovableObject(kind.shopIndex),
                                                   CarModelPath(skin->productName, kind.name), kind);
            const MovableController* car = model ? model->GetComponent<MovableController>() : nullptr;
            ASSERT_NE(car, nullptr);
            EXPECT_EQ(car->maxSpeed, CarKindTable()[static_cast<size_t>(kind.shopIndex)].maxSpeed);
            EXPECT_EQ(model->GetComponent<Amburlance>() != nullptr, kind.shopIndex == kAmburlanceShopIndex);
        }
    }
    const auto environmentSkins = SkinsOf<EnvironmentSkinProduct>();
    EXPECT_EQ(environmentSkins.size(), EnvironmentSkinNames().size());
    for (const EnvironmentSkinProduct* skin : environmentSkins) {
        EXPECT_EQ(skin->obstacleModels.size(), shipped->obstacles.size()) << skin->productName;
        for (const Obstacle& kind : shipped->obstacles) {
            SCOPED_TRACE(kind.name + " of " + skin->productName);
            eng::GameObject* model = ExpectModelOf(skin->GetObstacleObject(kind.shopIndex),
                                                   ObstacleModelPath(skin->productName, kind.name), kind);
            const ObstacleController* obstacle = model ? model->GetComponent<ObstacleController>() : nullptr;
            ASSERT_NE(obstacle, nullptr);
            const ObstacleRole role = ObstacleKindTable()[static_cast<size_t>(kind.shopIndex)].role;
            EXPECT_EQ(obstacle->isSpecialBollard, role == ObstacleRole::SpecialBollard);
            EXPECT_EQ(obstacle->isMoving, role == ObstacleRole::MovingGate);
            EXPECT_EQ(obstacle->isRobot, role == ObstacleRole::Robot);
        }
    }
}

} // namespace
