// The choice window through the real game and real pointer events: buying with more coins than
// the price and refusing it with the price or less, confirming on a bought place, cancelling, the
// window's fingers, and a purchase killed at every save step.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/e2e/CurbsideRun.h"

namespace {

using nlohmann::json;

// Plays the furniture choice window with scripts glued together from small fragments, then checks
// the game's dumps and the saved RoomData.json. A script opens the room, touches a place to bring
// up the window, tries a tile, and confirms or cancels; the order matters because each click needs
// what the one before it brought up. The fixture writes coins and room records into dataDir before
// a run. Runs on the same folder share that state, so a test either wipes it for a new case or
// keeps it to play a restart.
const char* const kStartAtRoom = "advance 2.5\ntap 150 1650\nadvance 2.5\nclick Canvas/GamePanel/btnRoom\nframes 3\n";
const std::string kWindow = "Canvas/DecoratePanel/DecorateWindow/frame/";
// Built from kWindow while the program's globals are initialised, which happens in the order they
// are defined in this file. kWindow has to stay above this line and the next.
const std::string kSure = "click " + kWindow + "btnSure\nadvance 0.6\n";
const std::string kCancel = "click " + kWindow + "btnBack\nadvance 0.6\n";
// The icon mode goes from Lock (icons over places not bought only) to All.
const char* const kAllIcons = "click Canvas/DecoratePanel/btnStore\nadvance 0.3\n";
const int kSofaPrice = 40; // place 0 of the living room
// The index counts from zero, and the room button refuses to open the room below 6. Restarts pass
// it too when they go back into the room.
const char* const kRoomLevel = "--start-level 6";

// Every fragment ends with a newline so that they can be joined with a plain +. Touch(0) gives
// "click-place 0", then a wait of 0.6 before the next click.
std::string Touch(int place) { return "click-place " + std::to_string(place) + "\nadvance 0.6\n"; }
std::string Tile(int variant) { return "click " + kWindow + "item" + std::to_string(variant) + "\nadvance 0.6\n"; }

int Count(const json& list, const std::string& name) {
    // Counts the elements equal to the whole name, not those that merely contain it.
    return static_cast<int>(std::count(list.begin(), list.end(), name));
}

class DecorationChoiceTest : public CurbsideTest {
protected:
    void GiveCoins(int coins) {
        // Needed after a test has removed dataDir, because the ofstream would not create the
        // folder. The write replaces the whole preferences file, so anything an earlier run stored
        // in it is gone.
        std::filesystem::create_directories(dataDir);
        std::ofstream(dataDir / "preferences.json") << json{{"settings_CoinsCountID", coins}}.dump();
    }
    // The living room's sofa bought, with that variant chosen.
    void StoreSofa(int variant) {
        std::filesystem::create_directories(dataDir);
        // The record holds one room with a single furniture entry, index 0, the sofa. In this JSON
        // library a brace list made only of string-keyed pairs becomes an object and other lists
        // become arrays, so the extra brace levels are what make roomList and furnitures arrays.
        std::ofstream(dataDir / "RoomData.json")
            << json{{"nowRoomIndex", 0},
                    {"roomList", {{{"isUnLock", true}, {"furnitures", {{{"isUnLock", true}, {"nowIndex", variant}}}}}}}}
                   .dump();
    }
    std::filesystem::path RoomFile() const { return dataDir / "RoomData.json"; }
    // Reads the file on disk rather than a dump, so it shows what was really saved. Parsing throws
    // if the file is missing, so call it only where a purchase or StoreSofa has written one.
    json SavedSofa() const {
        return json::parse(std::ifstream(RoomFile()))["roomList"][0]["furnitures"][0];
    }
};

} // namespace

TEST_F(DecorationChoiceTest, APurchaseNeedsMoreCoinsThanThePrice) {
    // The border lies on the price itself: 39 and 40 coins are refused, 41 buys the sofa and
    // leaves 1, and 100 buys it and leaves 60.
    struct Case {
        int coins;
        bool buys;
    } cases[] = {{kSofaPrice - 1, false}, {kSofaPrice, false}, {kSofaPrice + 1, true}, {kSofaPrice + 60, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.coins) + " coins for a price of " + std::to_string(kSofaPrice));
        std::filesystem::remove_all(dataDir);
        GiveCoins(c.coins);
        // Variant 2 is tried because 0 is what an untouched place shows; finding 2 afterwards
        // proves that the tile press took effect.
        RunResult run = Run(std::string(kStartAtRoom) + Touch(0) + Tile(2) + kSure + "dump\n", kRoomLevel);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const json& dump = run.LastDump();
        const json& sofa = dump["room"]["places"][0];
        EXPECT_EQ(dump["panels"]["GetCoinPanel"], !c.buys) << "too few coins bring up the coin offer";
        EXPECT_EQ(dump["decoration"]["window"]["open"], !c.buys) << "a refusal leaves the window open";
        EXPECT_FALSE(dump["decoration"]["window"]["corner"]) << "across the bottom of a tall screen";
        EXPECT_EQ(sofa["shown"], 2) << "with the tried variant";
        EXPECT_EQ(sofa["bought"], c.buys);
        EXPECT_EQ(dump["coins"], c.buys ? c.coins - kSofaPrice : c.coins);
        EXPECT_EQ(dump["room"]["progress"], c.buys ? "1/9" : "0/9");
        EXPECT_EQ(dump["decoration"]["texts"]["progress"], c.buys ? "1/9" : "0/9");
        EXPECT_EQ(dump["decoration"]["texts"]["coins"], std::to_string(dump["coins"].get<int>()));
        EXPECT_EQ(std::filesystem::exists(RoomFile()), c.buys) << "nothing is written before a confirmed choice";
        // The refused cases end here, as they have no RoomData.json for SavedSofa to read.
        if (!c.buys) continue;
        EXPECT_EQ(SavedSofa()["isUnLock"], true);
        EXPECT_EQ(SavedSofa()["nowIndex"], 2);
        EXPECT_FALSE(sofa["grey"]);

        // Same folder, no wipe: this run sees only what the purchase saved.
        RunResult restarted = Run(std::string(kStartAtRoom) + "dump\n", kRoomLevel);
        ASSERT_EQ(restarted.exitCode, 0) << restarted.err;
        const json& kept = restarted.LastDump();
        EXPECT_EQ(kept["coins"], c.coins - kSofaPrice);
        EXPECT_EQ(kept["room"]["places"][0]["shown"], 2) << "the restart shows the bought variant";
        EXPECT_FALSE(kept["room"]["places"][0]["grey"]);
        EXPECT_EQ(kept["decoration"]["texts"]["progress"], "1/9");
    }
}

TEST_F(DecorationChoiceTest, TheCoinOfferCoversTheMissingCoinsAndTheWindowBuysAfterwards) {
    GiveCoins(kSofaPrice);
    // With exactly 40 coins the first confirm is refused and brings up the offer, which grants 50.
    // The second confirm then pays from 90 and leaves 50. No tile is pressed, so the sofa is
    // bought as variant 0.
    RunResult run = Run(std::string(kStartAtRoom) + Touch(0) + kSure + "click Canvas/GetCoinPanel/frame/btnAdsGet\nadvance 0.3\ndump\n" +
                            kSure + "dump\n",
                        kRoomLevel);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const json &offered = run.dumps[0], &bought = run.dumps[1];
    EXPECT_EQ(offered["coins"], kSofaPrice + 50);
    EXPECT_EQ(offered["decoration"]["texts"]["coins"], std::to_string(kSofaPrice + 50)) << "the label follows the offer";
    EXPECT_TRUE(offered["decoration"]["window"]["open"]);
    EXPECT_EQ(bought["coins"], 50);
    EXPECT_TRUE(bought["room"]["places"][0]["bought"]);
    EXPECT_EQ(bought["room"]["places"][0]["chosen"], 0);
}

TEST_F(DecorationChoiceTest, ConfirmingOnABoughtPlaceChargesNothingAndCancelBringsTheSavedVariantBack) {
    // The chosen variant is the confirmed one, and shown is the one standing in the room. The
    // bought sofa starts at variant 1: confirming tile 0 moves both to 0, while trying 2 and then
    // 0 and cancelling brings shown back to 1. The coins stay at 100 in every row, since none of
    // them completes a purchase.
    struct Case {
        const char* name;
        bool bought;
        std::string choice; // after the touch on the sofa's icon
        int coins, chosen, shown;
        bool grey;
    } cases[] = {
        {"a bought place, confirmed", true, Tile(0) + kSure, 100, 0, 0, false},
        {"a bought place, cancelled", true, Tile(2) + Tile(0) + kCancel, 100, 1, 1, false},
        {"a place not bought, cancelled", false, Tile(2) + kCancel, 100, 0, 0, true},
        {"the room left with the window open, and opened again", false,
         Tile(2) + "click Canvas/DecoratePanel/btnBack\nadvance 0.6\nclick Canvas/GamePanel/btnRoom\nframes 2\n", 100, 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(dataDir);
        GiveCoins(100);
        // Without this record the sofa counts as not bought, and confirming would charge its
        // price.
        if (c.bought) StoreSofa(1);
        // The icons have to be switched to All first, because a bought place has no icon to touch
        // in the Lock mode.
        RunResult run = Run(std::string(kStartAtRoom) + kAllIcons + Touch(0) + c.choice + "dump\n", kRoomLevel);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const json& dump = run.LastDump();
        const json& sofa = dump["room"]["places"][0];
        EXPECT_EQ(dump["coins"], c.coins);
        EXPECT_EQ(sofa["bought"], c.bought);
        EXPECT_EQ(sofa["chosen"], c.chosen);
        EXPECT_EQ(sofa["shown"], c.shown);
        EXPECT_EQ(sofa["grey"], c.grey);
        EXPECT_FALSE(dump["decoration"]["window"]["open"]);
        EXPECT_EQ(dump["decoration"]["window"]["y"], 0) << "back at its lowered place";
        EXPECT_FALSE(dump["decoration"]["caption"]);
        // Only these rows are sure to have a room file, the one StoreSofa wrote. After a cancel it
        // must still hold variant 1.
        if (c.bought) {
            EXPECT_EQ(SavedSofa()["nowIndex"], c.chosen);
        }
    }
}

TEST_F(DecorationChoiceTest, TheTileOfTheVariantTriedAlreadyDoesNothing) {
    // No coins are needed, since trying a variant is free and nothing is confirmed here.
    GiveCoins(0);
    RunResult run = Run(std::string(kStartAtRoom) + Touch(0) + "dump\n" + Tile(0) + "dump\n" + Tile(1) + "dump\n", kRoomLevel);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // A dump lists the sounds played since the dump before it. The press on the room button falls
    // into the first dump, so it does not spoil this zero.
    EXPECT_EQ(Count(run.dumps[1]["sounds"], "Sounds/buttonSound"), 0);
    EXPECT_EQ(run.dumps[1]["room"]["places"][0]["shown"], 0);
    EXPECT_EQ(Count(run.dumps[2]["sounds"], "Sounds/buttonSound"), 1);
    EXPECT_EQ(run.dumps[2]["room"]["places"][0]["shown"], 1);
    const json& tiles = run.dumps[2]["decoration"]["window"]["tiles"];
    EXPECT_EQ(tiles[0]["framed"], false);
    EXPECT_EQ(tiles[1]["framed"], true) << "the frame follows the variant tried";
    EXPECT_EQ(tiles[1]["sprite"], "Rooms/LivingRoom/Sofa1");
}

TEST_F(DecorationChoiceTest, TheWindowsFingersShowOncePerInstallation) {
    GiveCoins(kSofaPrice + 1);
    // The three dumps follow the touch on the sofa, the first tile press, and the touch on the
    // next place after the purchase. The extra coin lets the confirm go through instead of raising
    // the coin offer.
    const std::string visit = std::string(kStartAtRoom) + Touch(0) + "dump\n" + Tile(1) + "dump\n" + kSure + Touch(1) + "dump\n";
    RunResult first = Run(visit, kRoomLevel);
    ASSERT_EQ(first.exitCode, 0) << first.err;
    ASSERT_EQ(first.dumps.size(), 3u);
    // The size is asserted before indexing, because reading element 0 of an empty const array is
    // undefined in this JSON library.
    ASSERT_EQ(first.dumps[0]["fingers"].size(), 1u);
    EXPECT_EQ(first.dumps[0]["fingers"][0]["name"], "fingerChangeFurniture");
    EXPECT_EQ(first.dumps[0]["fingers"][0]["parent"], "item1");
    EXPECT_TRUE(first.dumps[0]["decoration"]["caption"]) << "with its caption";
    ASSERT_EQ(first.dumps[1]["fingers"].size(), 1u);
    EXPECT_EQ(first.dumps[1]["fingers"][0]["name"], "fingerBuyFurniture");
    EXPECT_EQ(first.dumps[1]["fingers"][0]["parent"], "btnSure");
    EXPECT_EQ(first.dumps[2]["fingers"].size(), 0u) << "the next touch on an icon takes it";

    // The folder is kept, so this start knows that the fingers were already shown. It touches a
    // place not bought yet and tries a tile, the same steps that brought both fingers up in the
    // first run.
    RunResult second = Run(std::string(kStartAtRoom) + Touch(2) + Tile(2) + "dump\n", kRoomLevel);
    ASSERT_EQ(second.exitCode, 0) << second.err;
    EXPECT_EQ(second.LastDump()["fingers"].size(), 0u) << "never again";
    EXPECT_FALSE(second.LastDump()["decoration"]["caption"]);
}

TEST_F(DecorationChoiceTest, APurchaseKilledAtAnySaveStepLeavesItWholeOrNotAtAll) {
    int kills = 0;
    // Each round kills the game one save step later, until the script has fewer steps than the
    // number asked for and the run ends by itself. The limit of 200 only keeps the loop from going
    // on forever.
    for (int step = 1; step <= 200; ++step) {
        SCOPED_TRACE("killed before save step " + std::to_string(step));
        // Every round needs the same start, a fresh folder with 41 coins; otherwise a purchase
        // saved in one round would change the next.
        std::filesystem::remove_all(dataDir);
        GiveCoins(kSofaPrice + 1);
        environment = "env CURBSIDE_KILL_AT_SAVE_STEP=" + std::to_string(step);
        RunResult played = Run(std::string(kStartAtRoom) + Touch(0) + Tile(1) + kSure + "dump\n", kRoomLevel);
        // The kill setting must be cleared before the restart below, or that run would be killed
        // as well.
        environment = "env";
        // SIGKILL is signal 9, and a shell reports a child killed by a signal as 128 plus its
        // number, so 137.
        const bool killed = played.exitCode == -1 || played.exitCode == 128 + 9;
        if (!killed) {
            ASSERT_EQ(played.exitCode, 0) << played.err;
        }

        RunResult restarted = Run("dump\n", kRoomLevel);
        ASSERT_EQ(restarted.exitCode, 0) << restarted.err;
        const json& state = restarted.LastDump();
        const bool bought = state["room"]["places"][0]["bought"];
        // Only two pairs are allowed: the sofa with 1 coin left, or no sofa with all 41. Any other
        // sum means that just one of the two files took the change.
        EXPECT_EQ(state["coins"], bought ? 1 : kSofaPrice + 1) << "the coins and the room are one change";
        EXPECT_EQ(state["room"]["progress"], bought ? "1/9" : "0/9");
        if (bought) {
            EXPECT_EQ(state["room"]["places"][0]["chosen"], 1);
        }
        if (!killed) {
            EXPECT_TRUE(bought) << "the run that was never killed bought the sofa";
            break;
        }
        ++kills;
    }
    // Guards the test itself: if the kill setting had no effect, the first round would end
    // normally and the checks above would pass without a single kill.
    EXPECT_GE(kills, 3) << "the purchase's writes were kill points";
}

TEST_F(DecorationChoiceTest, TheArrowsGoToTheNextRoomOnceEveryPlaceHereIsBought) {
    // The living room bought but for its ninth place, which the player buys now.
    std::filesystem::create_directories(dataDir);
    json places = json::array();
    // Indexes 0 to 7 are bought and index 8 is not, so the room stands one purchase short of
    // unlocking the arrow.
    for (int i = 0; i < 8; ++i) places.push_back({{"isUnLock", true}, {"nowIndex", 0}});
    places.push_back({{"isUnLock", false}, {"nowIndex", 0}});
    std::ofstream(RoomFile()) << json{{"nowRoomIndex", 0}, {"roomList", {{{"isUnLock", true}, {"furnitures", places}}}}}.dump();
    // Plenty for the ninth place, so that the confirm cannot end in the coin offer.
    GiveCoins(1000);
    const std::string forward = "click Canvas/DecoratePanel/btnforward\nadvance 0.3\n";
    const std::string behind = "click Canvas/DecoratePanel/btnbehind\nadvance 0.3\n";
    // The same arrow is pressed twice, before and after the last purchase, with a dump around each
    // step. Only the purchase lies between the refused press and the one that works.
    RunResult run = Run(std::string(kStartAtRoom) + "dump\n" + forward + "dump\n" + Touch(8) + kSure + "dump\n" + forward +
                            "dump\n",
                        kRoomLevel);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_EQ(run.dumps.size(), 4u);
    const json &locked = run.dumps[0], &refused = run.dumps[1], &complete = run.dumps[2], &next = run.dumps[3];
    EXPECT_FALSE(locked["decoration"]["behind"]) << "the first room has none before it";
    EXPECT_TRUE(locked["decoration"]["forward"]);
    EXPECT_TRUE(locked["decoration"]["forwardLocked"]);
    // Staying at index 0 without a button sound shows that the press was refused, not that the
    // room was left and entered again.
    EXPECT_EQ(refused["room"]["index"], 0) << "a locked arrow does nothing";
    EXPECT_EQ(Count(refused["sounds"], "Sounds/buttonSound"), 0);

    EXPECT_EQ(complete["decoration"]["texts"]["progress"], "9/9");
    EXPECT_FALSE(complete["decoration"]["forwardLocked"]) << "the last purchase opens the way";

    EXPECT_EQ(next["room"]["index"], 1);
    EXPECT_EQ(next["decoration"]["texts"]["name"], next["room"]["name"]);
    EXPECT_EQ(next["decoration"]["texts"]["progress"], "0/9");
    EXPECT_TRUE(next["decoration"]["behind"]);
    // Read after the game has ended, so the switch must have been written by then. The next room
    // is also marked unlocked in the file, not only shown.
    const json saved = json::parse(std::ifstream(RoomFile()));
    EXPECT_EQ(saved["nowRoomIndex"], 1) << "the room switched to is saved";
    EXPECT_EQ(saved["roomList"][1]["isUnLock"], true);

    // Starts from the files of the run above. Going back must find the first room still complete,
    // including the ninth place bought there.
    RunResult restarted = Run(std::string(kStartAtRoom) + "dump\n" + behind + "dump\n", kRoomLevel);
    ASSERT_EQ(restarted.exitCode, 0) << restarted.err;
    EXPECT_EQ(restarted.dumps[0]["room"]["index"], 1) << "a restart comes back to the room left";
    const json& back = restarted.dumps[1];
    EXPECT_EQ(back["room"]["index"], 0);
    EXPECT_EQ(back["decoration"]["texts"]["progress"], "9/9");
    EXPECT_EQ(back["room"]["places"][8]["bought"], true);
    EXPECT_EQ(json::parse(std::ifstream(RoomFile()))["nowRoomIndex"], 0);
}

TEST_F(DecorationChoiceTest, OnAWideScreenTheWindowStandsInTheCornerAndBuysAsWell) {
    // One coin more than the price, so the purchase leaves 1. The usual opening script cannot be
    // used on this screen: it taps at y 1650, and the screen is only 1080 high.
    GiveCoins(kSofaPrice + 1);
    // The first tap lands on the start screen's free middle.
    RunResult run = Run("advance 2.5\ntap 960 540\nadvance 2.5\nclick Canvas/GamePanel/btnRoom\nframes 3\n" + Touch(0) +
                            "dump\n" + Tile(1) + kSure + "dump\n",
                        std::string(kRoomLevel) + " --screen 1920x1080");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(run.dumps[0]["decoration"]["window"]["open"]);
    EXPECT_EQ(run.dumps[0]["decoration"]["window"]["y"], 640);
    EXPECT_TRUE(run.dumps[0]["decoration"]["window"]["corner"]);
    EXPECT_EQ(run.dumps[1]["room"]["places"][0]["chosen"], 1);
    EXPECT_EQ(run.dumps[1]["coins"], 1);
}
