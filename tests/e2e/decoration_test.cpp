// The decoration screens through the real game and real pointer events: the room button's level
// and lot guards, the two views, the coin box's collect button and the game screen's badge, the
// room's fingers once per installation.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/e2e/CurbsideRun.h"

namespace {

using nlohmann::json;

// Boot, the first tap, and the cars standing.
const char* const kStart = "advance 2.5\ntap 150 1650\nadvance 2.5\n";
const char* const kOpenRoom = "click Canvas/GamePanel/btnRoom\nframes 2\n";
const char* const kCollect = "click Canvas/DecoratePanel/btnCollectCoin\nframes 2\n";
const char* const kBack = "click Canvas/DecoratePanel/btnBack\nframes 2\n";

int Count(const json& list, const std::string& name) {
    return static_cast<int>(std::count(list.begin(), list.end(), name));
}

std::string AtLevel(int index) { return "--start-level " + std::to_string(index); }

json FingerNames(const json& dump) {
    json names = json::array();
    for (const json& finger : dump["fingers"]) names.push_back(finger["name"]);
    return names;
}

class DecorationTest : public CurbsideTest {
protected:
    // A player who collected the coin box at 10:00, not for the first time, with these coins.
    void StoreCollection(int coins) {
        std::filesystem::create_directories(dataDir);
        std::ofstream(dataDir / "UserData.json") << R"({"lastCollectTime":"12/24/2026 10:00:00"})";
        std::ofstream(dataDir / "preferences.json") << json{{"FirstCollect", 1}, {"settings_CoinsCountID", coins}}.dump();
    }
};

} // namespace

TEST_F(DecorationTest, TheRoomButtonOpensTheRoomFromTheSeventhLevelOn) {
    struct Case {
        int level;
        bool opens;
    } cases[] = {{0, false}, {5, false}, {6, true}, {12, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE("level counter " + std::to_string(c.level));
        std::filesystem::remove_all(dataDir);
        RunResult run = Run(std::string(kStart) + kOpenRoom + "dump\n", AtLevel(c.level));
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const json& dump = run.LastDump();
        EXPECT_EQ(dump["decoration"]["view"], c.opens ? "decorate" : "game");
        EXPECT_EQ(dump["decoration"]["shown"], c.opens);
        EXPECT_EQ(dump["gameScreen"]["shown"], !c.opens);
        EXPECT_EQ(Count(dump["sounds"], "Sounds/buttonSound"), c.opens ? 1 : 0) << "a refused press is silent";
    }
}

TEST_F(DecorationTest, TheRoomStaysShutWhileACarDrivesAway) {
    // Car 1 of level 7 faces a free lane to the road. The lot would sleep with it halfway along.
    RunResult run = Run(std::string(kStart) + "swipe-car 1 +z\n" + kOpenRoom + "dump\nadvance 4\n" + kOpenRoom + "dump\n",
                        AtLevel(6));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.dumps[0]["decoration"]["view"], "game") << "refused while the car is on its way out";
    EXPECT_EQ(run.dumps[0]["cars"].size(), 4u);
    EXPECT_EQ(run.dumps[1]["carsShown"], 4) << "the car is gone";
    EXPECT_EQ(run.dumps[1]["decoration"]["view"], "decorate") << "and now the room opens";
}

TEST_F(DecorationTest, TheRoomStaysShutWhileACarBumps) {
    // Level 7: car 3 is swiped into car 1 right ahead of it, and again while car 1 still tilts from
    // the first hit, so car 1 does not tilt anew. Four frames later car 1 stands still and car 3
    // is in the middle of its bump: the lot used to sleep there, and car 3 woke up between two
    // cells, its bump never ending and every later swipe refused.
    const std::string bumpTwice = "swipe-car 3 +z\nframes 14\nswipe-car 3 +z\nframes 4\n";
    RunResult run = Run(std::string(kStart) + "dump\n" + bumpTwice + kOpenRoom + "dump\nadvance 1\n" + kOpenRoom + kBack +
                            "dump\nswipe-car 3 -z\nadvance 2\ndump\n",
                        AtLevel(6));
    ASSERT_GE(run.dumps.size(), 2u) << run.err;
    EXPECT_EQ(run.dumps[1]["decoration"]["view"], "game") << "refused during the bump";
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_EQ(run.dumps.size(), 4u);
    EXPECT_EQ(run.dumps[2]["cars"], run.dumps[0]["cars"]) << "car 3 is back on its cells, the room came and went";
    EXPECT_EQ(run.dumps[3]["cars"].size(), 4u) << "and it still drives: out at the bottom";
}

TEST_F(DecorationTest, TheRoomStaysShutWhileAReplayGrowsTheCarsIn) {
    // The lot used to sleep in the middle of the replay's grow-in: the cars came back from the room
    // at the size they had then, their colliders as small, and others drove into them unseen.
    // Level 7: a first move (car 3 bumps into car 1) makes the replay button work.
    const std::string replay = "swipe-car 3 +z\nadvance 1\nclick Canvas/GameUI/btnReplay\nadvance 1.1\ndump\n";
    RunResult run = Run(std::string(kStart) + replay + kOpenRoom + "dump\nadvance 3\n" + kOpenRoom + "dump\n" + kBack +
                            "dump\n",
                        AtLevel(6));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_EQ(run.dumps.size(), 4u);
    auto smallest = [](const json& dump) {
        double least = 1;
        for (const json& car : dump["cars"]) least = std::min(least, car["scale"].get<double>());
        return least;
    };
    ASSERT_LT(smallest(run.dumps[0]), 0.99) << "the cars are growing in";
    EXPECT_EQ(run.dumps[1]["decoration"]["view"], "game") << "refused during the replay";
    EXPECT_EQ(run.dumps[2]["decoration"]["view"], "decorate") << "and open once it is over";
    EXPECT_EQ(run.dumps[3]["cars"].size(), 5u);
    EXPECT_EQ(smallest(run.dumps[3]), 1) << "every car back at its full size";
}

TEST_F(DecorationTest, TheLotSleepsWhileTheRoomIsOpenAndWakesAsItWas) {
    RunResult run = Run(std::string(kStart) + "dump\n" + kOpenRoom + "advance 3\ndump\n" + kBack + "dump\n", AtLevel(6));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const json &before = run.dumps[0], &room = run.dumps[1], &after = run.dumps[2];
    EXPECT_EQ(room["decoration"]["view"], "decorate");
    EXPECT_FALSE(room["gameScreen"]["shown"]);
    EXPECT_EQ(after["decoration"]["view"], "game");
    EXPECT_FALSE(after["decoration"]["shown"]);
    EXPECT_TRUE(after["gameScreen"]["shown"]);
    EXPECT_EQ(after["cars"], before["cars"]) << "the lot is as it was left";
    EXPECT_EQ(after["level"], before["level"]);
    EXPECT_EQ(after["texts"]["level"], before["texts"]["level"]);
}

TEST_F(DecorationTest, TheFirstCollectionPaysTheFullBoxThenTheBoxRefills) {
    RunResult run = Run(std::string("clock-set 12/24/2026 10:00:00\n") + kStart + "dump\n" + kOpenRoom + "dump\n" + kCollect +
                            "dump\n" + kCollect + "dump\nclock-advance 14400\nframes 2\ndump\n" + kCollect + "dump\n",
                        AtLevel(6));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_EQ(run.dumps.size(), 6u);
    const json &lot = run.dumps[0], &opened = run.dumps[1], &first = run.dumps[2], &again = run.dumps[3],
               &later = run.dumps[4], &second = run.dumps[5];
    EXPECT_TRUE(lot["gameScreen"]["roomCollect"]) << "a new player's box is full: the badge shows";
    const int coins = lot["coins"];
    EXPECT_EQ(opened["decoration"]["texts"]["collect"], "100/100");
    EXPECT_EQ(opened["decoration"]["texts"]["collectButton"], "100");
    EXPECT_EQ(opened["decoration"]["texts"]["refresh"], "00:00:00");

    EXPECT_EQ(first["coins"], coins + 100);
    EXPECT_EQ(first["decoration"]["texts"]["coins"], std::to_string(coins + 100));
    EXPECT_EQ(first["decoration"]["texts"]["collect"], "0/100");
    EXPECT_EQ(first["decoration"]["texts"]["refresh"], "08:00:00");
    EXPECT_EQ(first["coinBox"]["firstCollect"], false);
    EXPECT_EQ(first["userData"]["lastCollectTime"], "12/24/2026 10:00:00") << "the collection is saved";

    EXPECT_EQ(again["coins"], coins + 100) << "an empty box grants nothing";
    EXPECT_EQ(Count(again["sounds"], "Sounds/buttonSound"), 0) << "and makes no sound";

    EXPECT_EQ(later["decoration"]["texts"]["refresh"], "04:00:00") << "the countdown follows the clock";
    EXPECT_EQ(later["decoration"]["texts"]["collectButton"], "0") << "the amount labels wait for a collection";
    EXPECT_EQ(second["coins"], coins + 150);
    EXPECT_EQ(second["decoration"]["texts"]["collect"], "0/100");
}

TEST_F(DecorationTest, TheBadgeShowsWhileTheBoxIsFullAndGoesWithTheCollectButton) {
    StoreCollection(0);
    RunResult run = Run(std::string("clock-set 12/24/2026 17:59:59\n") + kStart + "dump\nclock-advance 1\nframes 2\ndump\n" +
                            kOpenRoom + kCollect + kBack + "dump\n" + kOpenRoom + kCollect + kBack + "dump\n",
                        AtLevel(6));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_EQ(run.dumps.size(), 4u);
    EXPECT_FALSE(run.dumps[0]["gameScreen"]["roomCollect"]) << "99 coins in the box";
    EXPECT_TRUE(run.dumps[1]["gameScreen"]["roomCollect"]) << "full after eight hours";
    EXPECT_EQ(run.dumps[2]["coins"], 100);
    EXPECT_FALSE(run.dumps[2]["gameScreen"]["roomCollect"]);
    EXPECT_FALSE(run.dumps[3]["gameScreen"]["roomCollect"]) << "an empty collection hides it as well";
    EXPECT_EQ(run.dumps[3]["coins"], 100);

    // Below the room's level the full box lights nothing.
    std::filesystem::remove_all(dataDir);
    RunResult locked = Run(std::string(kStart) + "dump\n", AtLevel(5));
    ASSERT_EQ(locked.exitCode, 0) << locked.err;
    EXPECT_FALSE(locked.LastDump()["gameScreen"]["roomCollect"]);
    EXPECT_EQ(locked.LastDump()["coinBox"]["amount"], 100);
}

TEST_F(DecorationTest, TheRoomsFirstFingersShowOncePerInstallation) {
    const std::string visit = std::string(kStart) + kOpenRoom + "dump\n" + kCollect + "dump\n" + kBack + kOpenRoom + "dump\n";
    RunResult first = Run(visit, AtLevel(6));
    ASSERT_EQ(first.exitCode, 0) << first.err;
    ASSERT_EQ(first.dumps.size(), 3u);
    EXPECT_EQ(FingerNames(first.dumps[0]), json::array({"fingerEnterRoom"}));
    EXPECT_EQ(first.dumps[0]["fingers"][0]["parent"], "btnCollectCoin");
    EXPECT_EQ(first.dumps[0]["fingers"][0]["type"], "ButtonClick");
    EXPECT_EQ(FingerNames(first.dumps[1]), json::array({"fingerChooseFurniture"})) << "the collect press takes the first";
    EXPECT_EQ(first.dumps[1]["fingers"][0]["parent"], "DecoratePanel");
    EXPECT_EQ(FingerNames(first.dumps[2]), json::array()) << "the room button's press takes the second";

    RunResult second = Run(visit);
    ASSERT_EQ(second.exitCode, 0) << second.err;
    for (const json& dump : second.dumps) EXPECT_EQ(FingerNames(dump), json::array()) << "never again";
}
