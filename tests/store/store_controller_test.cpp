// Ownership and selection on a small catalogue of our own, in a fresh world and player folder per
// case, and the record's byte form against damage.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/io/DataPaths.h"
#include "store/CarSkinProduct.h"
#include "store/CommingSoonProduct.h"
#include "store/EnvironmentSkinProduct.h"
#include "store/StoreController.h"
#include "store/StoreDatabase.h"
#include "store/StoreSaveData.h"
#include "tests/support/TempPlayerFolder.h"

namespace {

// Holds the products and the database as members, because the database and the store refer to them
// by pointer. Nothing starts by itself: each test calls Start when its save file is ready.
class StoreControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder.emplace("store");
        dataDir = folder->Path();
        // A (car, default), B (car), C (environment, default), D (environment), and a placeholder.
        a.id = 1, b.id = 2, c.id = 3, d.id = 4, soon.id = 9;
        a.isDefault = c.isDefault = true;
        database.products = {&a, &b, &c, &d, &soon};
        database.characterSkinPrice = 500;
        database.environmentSkinPrice = 800;
    }
    void TearDown() override { folder.reset(); }

    // A store controller starting in the current world, as the scene makes it.
    void Start() {
        // The object is inactive while the component is added, so the database is already assigned
        // when the store becomes active. Activating it first would start the store without its
        // products.
        eng::GameObject* o = eng::GameObject::Create("StoreController");
        o->SetActive(false);
        o->AddComponent<StoreController>()->storeDatabase = &database;
        o->SetActive(true);
    }
    void CountSelections() {
        // Records the id of each announced selection in order. Tests call this after Start, so the
        // list covers only what they do themselves.
        StoreController::AddProductSelectedListener(StoreCallBack::Keyed(this, [this](const StoreProduct* p) {
            selections.push_back(p->id);
        }));
    }
    // Reads the record back from disk, so a change held only in memory does not pass for a saved
    // one.
    StoreSaveData Saved() const { return store_file::Load(dataDir / StoreController::SAVE_FILE_NAME); }

    eng::World world;
    std::optional<TempPlayerFolder> folder;
    std::filesystem::path dataDir;
    CarSkinProduct a, b;
    EnvironmentSkinProduct c, d;
    CommingSoonProduct soon;
    StoreDatabase database;
    std::vector<int> selections;
};

TEST_F(StoreControllerTest, AFirstLaunchOwnsAndSelectsTheDefaultsAndSavesThem) {
    Start();
    // The fields are the owned ids, the selected car skin and the selected environment. The
    // defaults are 1 and 3, so both are owned and both selected.
    const StoreSaveData expected{{1, 3}, 1, 3};
    EXPECT_EQ(StoreController::savedData, expected);
    EXPECT_EQ(Saved(), expected);
    EXPECT_EQ(StoreController::GetSelectedProduct(StoreProductType::CharacterSkin), &a);
    EXPECT_EQ(StoreController::GetSelectedProduct(StoreProductType::EnvironmentSkin), &c);
    EXPECT_TRUE(eng::Log::Contains("[Store Module] Default skins initialization."));
}

TEST_F(StoreControllerTest, OnlyAnOwnedProductNotYetSelectedIsSelectedAndAnnouncedOnce) {
    Start();
    CountSelections();
    EXPECT_FALSE(StoreController::TryToSelectProduct(&b)) << "locked";
    EXPECT_FALSE(StoreController::TryToSelectProduct(&a)) << "already selected";
    EXPECT_TRUE(selections.empty());
    // Unlocking also selects the product and announces it, which is why 2 is in the list without a
    // call to select it.
    StoreController::UnlockProduct(&b);
    EXPECT_EQ(selections, std::vector<int>{2});
    // Selecting by id takes the same path as selecting by pointer: product 1 is owned but no
    // longer selected, so it is accepted and announced.
    EXPECT_TRUE(StoreController::TryToSelectProduct(1));
    EXPECT_EQ(selections, (std::vector<int>{2, 1}));
    EXPECT_EQ(StoreController::SelectedCharacterSkinId(), 1);
    EXPECT_EQ(StoreController::SelectedEnvironmentSkinId(), 3) << "the other type keeps its selection";
}

TEST_F(StoreControllerTest, APlaceholderCanNeitherBeBoughtNorWonAndNothingIsLeftOnceAllIsOwned) {
    Start();
    EXPECT_FALSE(StoreController::TryToBuyProduct(&soon));
    EXPECT_EQ(StoreController::savedData.unlockedProductsIds, (std::vector<int>{1, 3}));
    // Product 2 is the only car skin left to win, so the draw must give it under each of the 20
    // seeds and never the placeholder.
    for (uint32_t seed = 0; seed < 20; ++seed) {
        eng::Random::Seed(seed);
        EXPECT_EQ(database.GetRandomLockedProduct(StoreProductType::CharacterSkin), &b);
    }
    StoreController::UnlockProduct(&b);
    // With both car skins owned the draw gives null, while the environments still have product 4
    // to give.
    EXPECT_EQ(database.GetRandomLockedProduct(StoreProductType::CharacterSkin), nullptr);
    EXPECT_EQ(database.GetRandomLockedProduct(StoreProductType::EnvironmentSkin), &d);
}

TEST_F(StoreControllerTest, AnUnknownIdFallsBackToTheFirstProductWithAnError) {
    Start();
    // The fallback is the first entry in the database's list, here product 1, and not null.
    EXPECT_EQ(StoreController::GetProduct(77), &a);
    EXPECT_TRUE(eng::Log::Contains("Product with id: 77 is not found."));
}

TEST_F(StoreControllerTest, ASavedSelectionComesBackAndOneOfNoOwnedProductGetsTheDefault) {
    const std::filesystem::path file = dataDir / StoreController::SAVE_FILE_NAME;
    // The record must be on disk before Start, which loads it.
    ASSERT_TRUE(store_file::Save(file, {{1, 3, 2, 4}, 2, 4}));
    Start();
    EXPECT_EQ(StoreController::savedData, (StoreSaveData{{1, 3, 2, 4}, 2, 4}));
    // A sound record is used as it is, so no copy is put aside.
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".bad"));

    // The second half needs a store that starts afresh, so it gets a new world with the same
    // player folder. The log is cleared so that the count at the end covers this start only.
    eng::World next;
    eng::DataPaths::SetPlayerDataDir(dataDir);
    eng::Log::Clear();
    // An environment selected as the car skin, and a duplicate.
    const StoreSaveData stored{{1, 3, 3, 4}, 4, 4};
    ASSERT_TRUE(store_file::Save(file, stored));
    Start();
    // The second 3 is dropped, giving 1, 3, 4. Product 4 is an environment, so as a car skin it
    // gives way to the default 1, but as the environment it is valid and owned, and stays.
    EXPECT_EQ(StoreController::savedData, (StoreSaveData{{1, 3, 4}, 1, 4}));
    EXPECT_EQ(Saved(), StoreController::savedData) << "the mended record is written";
    EXPECT_EQ(store_file::Load(file.string() + ".bad"), stored) << "the stored record is kept aside as it was";
    int said = 0;
    // Each comparison adds 0 or 1, so the sum is the number of log lines that name the file.
    for (const eng::LogLine& line : eng::Log::Lines()) said += line.message.find(file.string()) != std::string::npos;
    EXPECT_EQ(said, 1) << "one line names the file";
}

TEST(StoreFileTest, EveryCutOfARecordAndAnAbsurdCountAreDamage) {
    const StoreSaveData data{{0, 20, 5, 21}, 5, 21};
    const std::string bytes = store_file::Encode(data);
    std::string reason;
    ASSERT_EQ(store_file::Decode(bytes, reason), data);
    // Tries each shorter length, from the empty string to one byte short of the whole; none may
    // decode to a partial record.
    for (size_t n = 0; n < bytes.size(); ++n)
        EXPECT_FALSE(store_file::Decode(bytes.substr(0, n), reason)) << "cut at " << n;
    // A single extra byte is damage as well: a record must end exactly where its contents do.
    EXPECT_FALSE(store_file::Decode(bytes + "x", reason));
    EXPECT_EQ(reason, "it goes on past its end");
    // The count follows the tag and the layout: claim four billion ids.
    std::string huge = bytes;
    // Bytes 9 to 12 hold the count. With all four at 0xff it reads as 4294967295, and the reason
    // must name that claim rather than a record that ends too soon.
    for (size_t i = 9; i < 13; ++i) huge[i] = '\xff';
    EXPECT_FALSE(store_file::Decode(huge, reason));
    EXPECT_EQ(reason, "it claims 4294967295 owned products");
}

} // namespace
