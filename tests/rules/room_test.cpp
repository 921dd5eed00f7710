// The decoration record and the room's coin box: the shipped rooms and what they must be, a
// purchase saved and read back, a damaged or out-of-step file, the box's first collection.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <numeric>

#include "decoration/CollectRefresh.h"
#include "decoration/RoomManager.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "foundation/save/UserDataManager.h"
#include "tests/rules/RulesFixture.h"

namespace {

// Reads the decoration record through its manager, changes it or writes the file by hand, and then
// restarts to see what a new run makes of it. The shipped assets supply the rooms that damaged or
// incomplete files are measured against. The clock is held at one moment and moves only when a
// test advances it, so the coin box's countdown can be compared to the second.
class RoomTest : public RulesTest {
protected:
    static constexpr eng::DateTime kNow{2026, 12, 24, 10, 0, 0};

    void SetUp() override {
        // The clock is fixed before the common set-up, so whatever reads the time while that runs
        // gets the same moment.
        eng::Clock::SetFixed(kNow);
        RulesTest::SetUp();
        UseShippedAssets();
    }
    void TearDown() override {
        RulesTest::TearDown();
        // The clock is shared by the whole program, so it is given back for the tests that follow,
        // after the common tear-down has finished under the fixed time.
        eng::Clock::UseRealClock();
    }
    // Looks the manager up at every call instead of keeping it, since some tests restart midway.
    // References into the record should likewise be taken after a restart.
    RoomManager& Rooms() { return *RoomManager::GetInstance(); }
    std::filesystem::path File() const { return dataDir / "RoomData.json"; }
};

// What the decoration screens rely on, and what makes the rooms worth playing for.
TEST_F(RoomTest, TheShippedRoomsAreWhatTheDecorationGameNeeds) {
    const RoomData& data = Rooms().roomData;
    // An assertion, because the checks below index into the list.
    ASSERT_EQ(data.roomList.size(), 3u);
    EXPECT_EQ(data.maxRoomNum, 3);
    EXPECT_EQ(data.nowRoomIndex, 0);
    EXPECT_TRUE(data.roomList[0].isUnLock) << "the first room is open from the start";
    for (size_t r = 0; r < data.roomList.size(); ++r) {
        const Room& room = data.roomList[r];
        EXPECT_GE(room.furnitures.size(), 9u) << room.roomName << ": a finger points at place 8";
        EXPECT_EQ(room.nowRoomProcess, 0);
        EXPECT_FALSE(room.prefabPath.empty());
        for (size_t f = 0; f < room.furnitures.size(); ++f) {
            const FurnitureData& place = room.furnitures[f];
            // A place's id is also its position in the room, which is what lets a test use the
            // same number for both.
            EXPECT_EQ(place.furnitureID, static_cast<int>(f));
            EXPECT_FALSE(place.isUnLock);
            EXPECT_GE(place.nowIndex, 0);
            EXPECT_LT(place.nowIndex, RoomManager::kVariants);
            EXPECT_FALSE(place.spritePath.empty() || place.iconPath.empty());
            if (f > 0) {
                EXPECT_GT(place.unLockCost, room.furnitures[f - 1].unLockCost) << "prices rise along the room";
            }
        }
    }
    // Buying needs strictly more coins than the price: a player who collected the 10 coins of
    // each of the 100 main levels furnishes the first room.
    const auto& first = data.roomList[0].furnitures;
    const int cost = std::accumulate(first.begin(), first.end(), 0,
                                     [](int sum, const FurnitureData& place) { return sum + place.unLockCost; });
    // The extra one stands for the coin that must remain after the last purchase: the whole room
    // may cost at most 998 of the 1000 coins.
    EXPECT_LT(cost + 1, 100 * 10);
}

TEST_F(RoomTest, NothingIsWrittenBeforeTheFirstSaveAndAPurchaseIsReadBack) {
    EXPECT_EQ(Rooms().GetNowRoomProcess(), 0);
    EXPECT_EQ(Rooms().GetNowRoomAllProcessNum(), 9);
    EXPECT_EQ(Rooms().GetNowRoomName(), "Living Room");
    // Nine places have ids 0 to 8, so 9 is the first one past the end and gives null.
    EXPECT_EQ(Rooms().GetFurnitureData(9), nullptr);
    // Checked after the reads above and before any save: looking at the record must not create the
    // file.
    EXPECT_FALSE(std::filesystem::exists(File()));

    FurnitureData* sofa = Rooms().GetFurnitureData(0);
    sofa->isUnLock = true;
    sofa->nowIndex = 2;
    // The progress is stored separately from the places' own flags, so a purchase has to change
    // both before it is saved.
    ++Rooms().GetNowRoom().nowRoomProcess;
    Rooms().SaveData();
    Restart();
    EXPECT_EQ(Rooms().GetNowRoomProcess(), 1);
    EXPECT_TRUE(Rooms().GetFurnitureData(0)->isUnLock);
    EXPECT_EQ(Rooms().GetFurnitureData(0)->nowIndex, 2);
}

TEST_F(RoomTest, ADamagedRecordFallsBackToTheShippedOneAndIsKeptAside) {
    // Three kinds of damage: text cut off in the middle, a number where the list belongs, and
    // valid JSON with no rooms in it.
    for (const char* damaged : {"{\"roomList\": [", "{\"roomList\": 3}", "{}"}) {
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // disk before the restart reads it.
        std::ofstream(File()) << damaged;
        Restart();
        EXPECT_EQ(Rooms().roomData.roomList.size(), 3u) << damaged;
        EXPECT_TRUE(std::filesystem::exists(dataDir / "RoomData.json.bad")) << damaged;
        // Removed so that the next round finds this file only if its own damaged record was set
        // aside.
        std::filesystem::remove(dataDir / "RoomData.json.bad");
    }
}

TEST_F(RoomTest, AnOutOfStepRecordKeepsItsPurchasesInsideTheRooms) {
    // The file knows one room with two places, and its numbers are out of range: current room 9,
    // variant 7, and a progress of 5 with one place bought. Loading must bring these to 2, the
    // last variant and 1, and fill the room up to nine places from the shipped record.
    std::ofstream(File()) << R"({"nowRoomIndex":9,"roomList":[{"nowRoomProcess":5,"furnitures":[)"
                             R"({"isUnLock":true,"nowIndex":7},{"isUnLock":false,"nowIndex":1}]}]})";
    Restart();
    EXPECT_EQ(Rooms().roomData.nowRoomIndex, 2) << "the last room, not past the list";
    const Room& living = Rooms().roomData.roomList[0];
    EXPECT_TRUE(living.furnitures[0].isUnLock) << "the purchase is kept";
    EXPECT_EQ(living.furnitures[0].nowIndex, RoomManager::kVariants - 1) << "only variants that exist";
    EXPECT_EQ(living.furnitures[1].nowIndex, 1);
    EXPECT_EQ(living.nowRoomProcess, 1) << "the progress counts the places bought";
    EXPECT_EQ(living.furnitures.size(), 9u);
}

TEST_F(RoomTest, TheFirstCollectionGivesTheWholeBoxThenItRefillsFromNothing) {
    auto* box = eng::GameObject::Create("CollectRefresh")->AddComponent<CollectRefresh>();
    world->Frame(kDt);
    EXPECT_TRUE(box->isFirstCollect);
    EXPECT_EQ(box->nowCanCollectCoin, 100);
    // Collects the box: the 100 coins on offer drop to 0 and the eight-hour wait begins.
    box->Init();
    world->Frame(kDt);
    EXPECT_FALSE(box->isFirstCollect);
    EXPECT_EQ(box->nowCanCollectCoin, 0);
    EXPECT_EQ(box->UpdateText(), "08:00:00");
    // Moves the wall clock only; the frame after it lets the box notice.
    eng::Clock::Advance(1);
    world->Frame(kDt);
    EXPECT_EQ(box->UpdateText(), "07:59:59");
    Restart();
    box = eng::GameObject::Create("CollectRefresh")->AddComponent<CollectRefresh>();
    world->Frame(kDt);
    EXPECT_FALSE(box->isFirstCollect) << "the first collection is stored";
    // The clock already stands a second later, so this is the stored moment of the collection and
    // not the time of the restart.
    EXPECT_EQ(UserDataManager::GetInstance()->userData.lastCollectTime, kNow);
}

} // namespace
