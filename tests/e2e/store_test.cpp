// The store through the real game and real pointer events: prices, charges, tiles, skins on the
// lot, and what a restart finds.
#include <filesystem>
#include <fstream>
#include <string>

#include <gmock/gmock.h>

#include "tests/e2e/CurbsideRun.h"

using nlohmann::json;
using testing::HasSubstr;

namespace {

// These script pieces end in a newline so that they can be joined in any order. The short waits
// let a panel open or close before the next press.
const char* const kOpenStore = "advance 2.5\nclick Canvas/GameUI/btnShop\nadvance 0.3\n";
// Contains a dump of its own, so every use adds one entry to run.dumps. Keep that in mind when
// counting the indices in a test.
const char* const kRandom = "click Canvas/StorePanel/btnRandomGet\nadvance 0.3\ndump\n";
const char* const kCloseReward = "click Canvas/StoreRewardPanel/frame/btnClose\nadvance 0.3\n";
// Indexed by car skin id, 0 to 7. Environment ids are a separate range in the same `owned` list,
// with 20 as the first.
const char* const kCarSkinNames[] = {"Classic", "Pastel", "Neon", "Racing", "Taxi", "Camo", "Retro", "Candy"};

// Fixture for the store tests. Coins are set through the preferences file before the game starts,
// the store is worked by clicks, and the checks read the `store` and `skins` parts of the dumps. A
// seed in the script makes a draw repeatable, but the tests read the won id from the dump instead
// of fixing it.
class StoreTest : public CurbsideTest {
protected:
    // The player starts with this many coins.
    void GiveCoins(int coins) {
        std::filesystem::create_directories(dataDir);
        std::ofstream(dataDir / "preferences.json") << json{{"settings_CoinsCountID", coins}}.dump();
    }
    static std::string Tile(int index) { return "Canvas/StorePanel/scrollview/page/item" + std::to_string(index); }
    // Returns a reference into the dump it is given, so the result is valid only as long as that
    // dump lives.
    static const json& Store(const json& dump) { return dump["store"]; }
};

TEST_F(StoreTest, RandomUnlockChargesFiveHundredThenSixHundredAndTheExactPriceLeavesNothing) {
    // 1100 is the first two prices together: 500 leaves 600, and 600 leaves 0. The third press
    // then meets a price of 700 with no coins.
    GiveCoins(1100);
    RunResult run = Run(std::string("seed 7\n") + kOpenStore + "dump\n" + kRandom + kCloseReward + kRandom + kCloseReward +
                        kRandom);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_EQ(run.dumps.size(), 4u);
    const json& before = run.dumps[0];
    EXPECT_EQ(Store(before)["texts"]["price"], "500");
    EXPECT_EQ(Store(before)["owned"], json::array({0, 20})) << "a new player owns the first skins";

    const json& first = run.dumps[1];
    EXPECT_EQ(first["coins"], 600);
    EXPECT_EQ(Store(first)["counters"]["SkinCount"], 1);
    EXPECT_EQ(Store(first)["texts"]["price"], "600");
    EXPECT_EQ(Store(first)["texts"]["coins"], "600");
    ASSERT_TRUE(Store(first)["reward"]["shown"]);
    const int won = Store(first)["selected"]["car"];
    EXPECT_NE(won, 0);
    // Arrays are compared in order. A car id is below 20 and yet has to stand last, so the list
    // keeps the order in which skins were gained.
    EXPECT_EQ(Store(first)["owned"], json::array({0, 20, won}));
    EXPECT_EQ(Store(first)["reward"]["icon"], std::string("StoreIcons/Cars/") + kCarSkinNames[won]);
    EXPECT_EQ(first["skins"]["car"], kCarSkinNames[won]) << "the bought skin is the one applied";

    const json& second = run.dumps[2];
    EXPECT_EQ(second["coins"], 0) << "exactly the price leaves nothing";
    EXPECT_EQ(Store(second)["counters"]["SkinCount"], 2);
    EXPECT_EQ(Store(second)["texts"]["price"], "700");

    const json& third = run.dumps[3];
    EXPECT_EQ(third["coins"], 0) << "too few coins: nothing is charged";
    EXPECT_EQ(Store(third)["owned"].size(), 4u);
    EXPECT_EQ(Store(third)["counters"]["SkinCount"], 2);
    EXPECT_FALSE(Store(third)["reward"]["shown"]);
    EXPECT_TRUE(third["panels"]["GetCoinPanel"]) << "too few coins: the coin offer comes up";
    EXPECT_FALSE(second["panels"]["GetCoinPanel"]);
}

TEST_F(StoreTest, WithEveryCarSkinOwnedTheUnlockChargesNothingAndNoPlaceholderIsEverWon) {
    // Far more than seven unlocks cost, so when the eighth press charges nothing, a lack of coins
    // cannot be the reason.
    GiveCoins(100000);
    std::string script = std::string("seed 3\n") + kOpenStore;
    // Seven draws for the seven car skins a new player lacks. Dump 6 is the state after the last
    // of them, and dump 7 the one after the extra press, which brings up no reward to close.
    for (int i = 0; i < 7; ++i) script += std::string(kRandom) + kCloseReward;
    RunResult run = Run(script + kRandom);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_EQ(run.dumps.size(), 8u);
    const json& allOwned = run.dumps[6];
    json owned = Store(allOwned)["owned"];
    EXPECT_EQ(owned.size(), 9u) << "eight car skins and the first environment";
    for (int id : owned) EXPECT_TRUE(id < 90) << "placeholder " << id << " was won";
    const json& last = run.dumps[7];
    EXPECT_EQ(last["coins"], allOwned["coins"]);
    EXPECT_EQ(Store(last)["counters"]["SkinCount"], 7);
    EXPECT_FALSE(Store(last)["reward"]["shown"]);
    EXPECT_EQ(Store(last)["owned"], owned);
}

TEST_F(StoreTest, TilesSelectOnlyWhatIsOwnedAndMoveTheOutline) {
    GiveCoins(500);
    // 500 coins pay for exactly one unlock. The dumps are a press on the locked tile 8, the
    // unlock, the return to tile 0, and a second press on tile 0 while it is already selected.
    RunResult run = Run(std::string("seed 5\n") + kOpenStore + "click " + Tile(8) + "\nadvance 0.1\ndump\n" + kRandom +
                        kCloseReward + "click " + Tile(0) + "\nadvance 0.1\ndump\nclick " + Tile(0) +
                        "\nadvance 0.1\ndump\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_EQ(run.dumps.size(), 4u);
    // Collects the ids in page order. Comparing with a list of one id checks both that the right
    // tile has the outline and that no other tile kept it.
    auto outlined = [](const json& dump) {
        std::vector<int> ids;
        for (const json& tile : dump["store"]["tiles"])
            if (tile["outline"]) ids.push_back(tile["id"]);
        return ids;
    };
    const json& locked = run.dumps[0];
    EXPECT_EQ(Store(locked)["tiles"].size(), 12u) << "eight skins and four tiles of what is to come";
    EXPECT_TRUE(Store(locked)["tiles"][8]["locked"]);
    EXPECT_EQ(outlined(locked), std::vector<int>{0}) << "a locked tile does nothing";
    EXPECT_EQ(Store(locked)["selected"]["car"], 0);

    const json& bought = run.dumps[1];
    const int won = Store(bought)["selected"]["car"];
    // The won id can index the tiles directly because a car skin's place on the page equals its
    // id.
    EXPECT_FALSE(Store(bought)["tiles"][won]["locked"]) << "the won tile loses its lock";
    EXPECT_EQ(outlined(bought), std::vector<int>{won}) << "and gets the outline";

    const json& back = run.dumps[2];
    EXPECT_EQ(outlined(back), std::vector<int>{0});
    EXPECT_EQ(back["skins"]["car"], "Classic");
    EXPECT_EQ(run.dumps[3]["skins"], back["skins"]) << "the selected tile does nothing";
    EXPECT_EQ(run.dumps[3]["log"].size(), 0u);
}

TEST_F(StoreTest, TheEnvironmentTabChargesItsShownPriceAndCountsItsOwnUnlocks) {
    // 1800 pays 800 and then 900, leaving 100. After two environment unlocks the car price must
    // still be 500, so the two tabs do not share a counter.
    GiveCoins(1800);
    RunResult run = Run(std::string("seed 1\n") + kOpenStore + "click Canvas/StorePanel/btnTabEnvironments\nadvance 0.1\ndump\n" +
                        kRandom + kCloseReward + kRandom);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_EQ(run.dumps.size(), 3u);
    EXPECT_EQ(Store(run.dumps[0])["tab"], "environments");
    EXPECT_EQ(Store(run.dumps[0])["texts"]["price"], "800");
    EXPECT_EQ(Store(run.dumps[0])["tiles"].size(), 4u);
    EXPECT_EQ(run.dumps[1]["coins"], 1000);
    EXPECT_EQ(Store(run.dumps[1])["counters"]["EnviornmentCount"], 1);
    EXPECT_EQ(Store(run.dumps[1])["counters"]["SkinCount"], 0) << "the car tab's price does not rise";
    EXPECT_EQ(Store(run.dumps[1])["texts"]["price"], "900");
    EXPECT_EQ(run.dumps[2]["coins"], 100);
    EXPECT_EQ(Store(run.dumps[2])["prices"]["car"], 500);
    const int environment = Store(run.dumps[2])["selected"]["environment"];
    EXPECT_EQ(run.dumps[2]["skins"]["lot"], run.dumps[2]["skins"]["environment"]);
    EXPECT_NE(environment, 20);
}

TEST_F(StoreTest, TheCoinsButtonGrantsFiftyAndBackClosesTheStore) {
    RunResult run = Run(std::string(kOpenStore) + "click Canvas/StorePanel/btnAdsGetCoin\nadvance 0.1\ndump\n" +
                        "click Canvas/StorePanel/btnBack\nadvance 0.5\ndump\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.dumps[0]["coins"], 50);
    EXPECT_EQ(Store(run.dumps[0])["texts"]["coins"], "50");
    EXPECT_TRUE(Store(run.dumps[0])["shown"]);
    EXPECT_FALSE(Store(run.dumps[1])["shown"]);
}

TEST_F(StoreTest, BuyingDuringPlayPutsTheBoughtSkinsOnEveryCarAndObstacleAndARestartKeepsThem) {
    // Enough for one unlock in each tab, 500 for a car skin and 800 for an environment.
    GiveCoins(1300);
    const std::string play = "advance 2.5\ntap 540 960\nadvance 2.5\n";
    RunResult run = Run("seed 11\n" + play + "click Canvas/GameUI/btnShop\nadvance 0.3\n" + kRandom + kCloseReward +
                            "click Canvas/StorePanel/btnTabEnvironments\nadvance 0.1\n" + kRandom + kCloseReward +
                            "click Canvas/StorePanel/btnBack\nadvance 2\ndump\n",
                        "--start-level 16");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const json& played = run.LastDump();
    const std::string car = played["skins"]["car"], environment = played["skins"]["environment"];
    EXPECT_NE(car, "Classic");
    EXPECT_NE(environment, "City");
    // Without this check an empty lot would make the comparison of the car skins below
    // meaningless.
    ASSERT_FALSE(played["cars"].empty());
    // The list must have a single entry however many cars there are, so one car left in its old
    // skin would show up as a second name.
    EXPECT_EQ(played["skins"]["cars"], json::array({car})) << "every car on the lot wears the bought skin";
    EXPECT_EQ(played["skins"]["obstacles"], json::array({environment}));
    EXPECT_EQ(played["skins"]["lot"], environment);

    // Starts on the same dataDir, with no seed, no purchase and no level given, so the skins can
    // come only from what the first run saved.
    RunResult again = Run("advance 2.5\ndump\n");
    ASSERT_EQ(again.exitCode, 0) << again.err;
    EXPECT_EQ(again.LastDump()["skins"]["car"], car);
    EXPECT_EQ(again.LastDump()["skins"]["lot"], environment);
    EXPECT_EQ(Store(again.LastDump())["owned"], Store(played)["owned"]);
    EXPECT_EQ(Store(again.LastDump())["counters"], Store(played)["counters"]);
}

TEST_F(StoreTest, ADamagedRecordIsKeptAsideAndTheDefaultsAreOwnedAgain) {
    // The lengths are passed because a string built from a plain literal ends at its first zero
    // byte: the third record would shrink from 13 bytes to 6. The first record is the third one
    // cut off after 4 bytes.
    const std::string cases[] = {std::string("\x01\x43\x42\x53", 4), std::string("not a store record at all"),
                                 std::string("\x01\x43\x42\x53\x54\x01\x00\x00\x00\xff\xff\xff\x7f", 13)};
    for (const std::string& bytes : cases) {
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        // Binary mode keeps the bytes unchanged on platforms that translate line ends, which the
        // exact comparison with the .bad copy relies on.
        std::ofstream(dataDir / "StoreData.dat", std::ios::binary) << bytes;
        RunResult run = Run("frames 2\ndump\n");
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(Store(run.LastDump())["owned"], json::array({0, 20}));
        EXPECT_EQ(run.LastDump()["skins"]["lot"], "City");
        // Counts log lines that mention the file. The name of the .bad copy contains the same
        // text, so a separate line about that copy would count as a second report.
        int reported = 0;
        for (const json& line : run.LastDump()["log"])
            reported += std::string(line).find("StoreData.dat") != std::string::npos;
        EXPECT_EQ(reported, 1) << "said once";
        EXPECT_EQ(Read(dataDir / "StoreData.dat.bad"), bytes) << "the bad copy is kept as it was";
        EXPECT_FALSE(Read(dataDir / "StoreData.dat").empty()) << "a good record is written again";
    }
}

} // namespace
