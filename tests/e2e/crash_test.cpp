// The game killed at every save step of a game action: each next start finds a whole state, the
// one before the action or the one after it, never a level paid twice or a split position, never
// coins paid without the product or a product without its coins.
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "tests/e2e/CurbsideRun.h"

namespace {

using nlohmann::json;

class CrashTest : public CurbsideTest {
protected:
    // Runs the game once per save step N from 1, in a fresh player folder set up by freshPlayer,
    // killed before its Nth step, until a run ends by itself; after each run the game is started
    // again and check(its dump, whether the run was killed) is called. Returns the kills.
    int KillAtEverySaveStep(const std::function<void()>& freshPlayer, const std::string& script,
                            const std::string& args, const std::function<void(const json&, bool)>& check) {
        int kills = 0;
        for (int step = 1; step <= 300; ++step) {
            SCOPED_TRACE("killed before save step " + std::to_string(step));
            std::filesystem::remove_all(dataDir);
            freshPlayer();
            environment = "env CURBSIDE_KILL_AT_SAVE_STEP=" + std::to_string(step);
            RunResult played = Run(script, args, !script.empty());
            environment = "env";
            const bool killed = played.exitCode == -1 || played.exitCode == 128 + 9; // SIGKILL, as the shell tells it
            if (!killed) {
                EXPECT_EQ(played.exitCode, 0) << played.out << played.err;
            }

            RunResult restarted = Run("dump\n");
            EXPECT_EQ(restarted.exitCode, 0) << restarted.err;
            if (restarted.dumps.empty()) return kills;
            check(restarted.LastDump(), killed);
            for (const auto& entry : std::filesystem::directory_iterator(dataDir)) {
                const std::string name = entry.path().filename().string();
                EXPECT_TRUE(name.find(".tmp-") == std::string::npos && name.find(".bad") == std::string::npos) << name;
            }
            if (!killed || testing::Test::HasFailure()) return kills;
            ++kills;
        }
        ADD_FAILURE() << "the run was still killed after 300 save steps";
        return kills;
    }
};

const int kCoinsPerWin = 10;

TEST_F(CrashTest, AKillAtEverySaveStepOfTheFirstWinsLeavesAWholeState) {
    int wonBeforeLastKill = -1;
    const int kills = KillAtEverySaveStep([] {}, "", "--headless --autoplay --levels 0-2", [&](const json& state, bool killed) {
        const int current = state["currentLevelId"].get<int>();
        EXPECT_EQ(current, state["actualLevelId"].get<int>());
        EXPECT_EQ(state["coins"].get<int>(), kCoinsPerWin * current) << "levels won: " << current;
        EXPECT_GE(current, wonBeforeLastKill) << "a later kill never loses an earlier win";
        if (!killed) {
            EXPECT_EQ(current, 3) << "the run that was never killed won all three levels";
        }
        wonBeforeLastKill = current;
    });
    EXPECT_GE(kills, 15) << "every win's write, flush and rename was a kill point";
}

// A random car skin (500 coins) and then a random environment (800), bought through the store's
// buttons with exactly the coins for both. The store record, the coins and the purchase counters
// live in two files.
TEST_F(CrashTest, AKillAtEverySaveStepOfTwoPurchasesLeavesEachBoughtWholeOrNotAtAll) {
    const int kCarPrice = 500, kEnvironmentPrice = 800, kDefaultCar = 0, kDefaultEnvironment = 20;
    const std::string script = "seed 5\nadvance 2.5\nclick Canvas/GameUI/btnShop\nadvance 0.3\n"
                               "click Canvas/StorePanel/btnRandomGet\nadvance 0.3\n"
                               "click Canvas/StoreRewardPanel/frame/btnClose\nadvance 0.3\n"
                               "click Canvas/StorePanel/btnTabEnvironments\nadvance 0.1\n"
                               "click Canvas/StorePanel/btnRandomGet\nadvance 0.3\ndump\n";
    const auto freshPlayer = [&] {
        std::filesystem::create_directories(dataDir);
        std::ofstream(dataDir / "preferences.json") << json{{"settings_CoinsCountID", kCarPrice + kEnvironmentPrice}}.dump();
    };
    int boughtBeforeLastKill = 0;
    const int kills = KillAtEverySaveStep(freshPlayer, script, "", [&](const json& state, bool killed) {
        const json& store = state["store"];
        int cars = 0, environments = 0;
        for (int id : store["owned"]) {
            cars += id != kDefaultCar && id < kDefaultEnvironment;
            environments += id != kDefaultEnvironment && id >= kDefaultEnvironment;
        }
        ASSERT_LE(cars, 1);
        ASSERT_LE(environments, 1);
        EXPECT_EQ(state["coins"], kCarPrice * (1 - cars) + kEnvironmentPrice * (1 - environments))
            << "cars bought " << cars << ", environments bought " << environments << ": " << store.dump();
        EXPECT_EQ(store["counters"]["SkinCount"], cars);
        EXPECT_EQ(store["counters"]["EnviornmentCount"], environments);
        EXPECT_EQ(store["selected"]["car"] != kDefaultCar, cars == 1) << "a bought skin is the one selected";
        EXPECT_EQ(store["selected"]["environment"] != kDefaultEnvironment, environments == 1);
        EXPECT_GE(cars + environments, boughtBeforeLastKill) << "a later kill never loses an earlier purchase";
        if (!killed) {
            EXPECT_EQ(cars + environments, 2) << "the run that was never killed bought both";
        }
        boughtBeforeLastKill = cars + environments;
    });
    EXPECT_GE(kills, 10) << "each purchase's write, flush and rename was a kill point";
}

// Two places of the living room bought through the decoration room's buttons (the sofa for 40
// coins, then the next place for 50) with one coin more than both: the coins and the room
// record live in two files.
TEST_F(CrashTest, AKillAtEverySaveStepOfTwoFurniturePurchasesLeavesEachBoughtWholeOrNotAtAll) {
    const int kPrices[] = {40, 50}, kCoins = 40 + 50 + 1;
    const std::string window = "Canvas/DecoratePanel/DecorateWindow/frame/";
    std::string script = "advance 2.5\ntap 150 1650\nadvance 2.5\nclick Canvas/GamePanel/btnRoom\nframes 3\n";
    for (int place : {0, 1})
        script += "click-place " + std::to_string(place) + "\nadvance 0.6\nclick " + window + "item1\nadvance 0.6\nclick " +
                  window + "btnSure\nadvance 0.6\n";
    const auto freshPlayer = [&] {
        std::filesystem::create_directories(dataDir);
        std::ofstream(dataDir / "preferences.json") << json{{"settings_CoinsCountID", kCoins}}.dump();
    };
    int boughtBeforeLastKill = 0;
    const int kills = KillAtEverySaveStep(freshPlayer, script + "dump\n", "--start-level 6", [&](const json& state, bool killed) {
        const json& places = state["room"]["places"];
        int bought = 0, paid = 0;
        for (int place : {0, 1}) {
            const bool owned = places[place]["bought"];
            bought += owned;
            paid += owned ? kPrices[place] : 0;
            if (owned) {
                EXPECT_EQ(places[place]["chosen"], 1) << "a bought place keeps the variant chosen with it";
            }
        }
        EXPECT_EQ(state["coins"], kCoins - paid) << "places bought: " << places.dump();
        EXPECT_EQ(state["room"]["progress"], std::to_string(bought) + "/9");
        EXPECT_GE(bought, boughtBeforeLastKill) << "a later kill never loses an earlier purchase";
        if (!killed) {
            EXPECT_EQ(bought, 2) << "the run that was never killed bought both";
        }
        boughtBeforeLastKill = bought;
    });
    EXPECT_GE(kills, 10) << "each purchase's write, flush and rename was a kill point";
}

} // namespace
