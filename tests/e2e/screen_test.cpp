// The game screen through the real game and the headless driver: the level thresholds of the
// boosters, the room button and the challenge notice; the magnet (armed once, lifting the tapped
// car, waiting for the ambulance, winning with the last car); the offers at an empty stock; the
// booster reward every fourth level; the settings switches across a restart.
#include <algorithm>
#include <fstream>
#include <set>
#include <string>

#include "tests/e2e/CurbsideRun.h"
#include "tests/rules/TestLevels.h"

namespace {

using nlohmann::json;

// Boot, the first tap, and the cars standing.
const char* const kStart = "advance 2.5\ntap 150 1650\nadvance 2.5\n";

// Matches the whole name, so a longer path with the same start is not counted. An empty list gives
// 0, which is how the tests state that a sound was not made.
int Count(const json& list, const std::string& name) {
    return static_cast<int>(std::count(list.begin(), list.end(), name));
}

// Fixture for the tests of the game screen. A test writes the player record, joins a script out of
// pieces that end in a newline, runs the game with it and reads the JSON dumps in the order the
// script asked for them: run.dumps[0] is the first `dump`. What the game saves stays in dataDir
// between two runs, so a loop that wants a new player clears that folder first, while the restart
// test leaves it alone.
class ScreenTest : public CurbsideTest {
protected:
    // The player record the game finds: only the booster stock differs from a new player's.
    void GiveBoosters(int magnets, int magnifiers) {
        // An output stream does not create missing folders and fails without throwing. After a
        // loop has removed dataDir, the record would silently not be written without this step.
        std::filesystem::create_directories(dataDir);
        // The stream is a temporary that closes at the semicolon, so the record is complete on
        // disk before the game starts.
        std::ofstream(dataDir / "UserData.json") << json{{"magnetNum", magnets}, {"magnifierNum", magnifiers}}.dump();
    }
    // Main level `index` of a copy of the assets becomes this one.
    void UseLevel(int index, const json& level) {
        // The order matters: the file named below is overwritten, so the copy has to be in place
        // before its path is built from assetsDir.
        UseAssetsCopy();
        const std::filesystem::path file = assetsDir / "levels" / "main.json";
        // The reading stream is gone at the end of this statement, before the same file is opened
        // for writing and emptied.
        json catalogue = json::parse(std::ifstream(file));
        // `index` counts from 0 and is the number AtLevel takes: UseLevel(3, ...) goes with
        // AtLevel(3). It has to be a level the catalogue already has, since writing past the end
        // of a JSON array pads it with nulls instead of failing.
        catalogue["levels"][index] = level;
        std::ofstream(file) << catalogue.dump(1);
    }
    // The counter starts at 0, so it is one less than the level number used in the comments:
    // AtLevel(15) starts level 16, AtLevel(2) the third level.
    static std::string AtLevel(int index) { return "--start-level " + std::to_string(index); }
    // One magnet per car of the lot, the first car each time, each lift awaited.
    static std::string LiftEveryCar(int cars) {
        std::string script;
        // Car 0 works each time because a lifted car leaves the list and the others move up. The
        // 2.6 seconds let one lift end before the next press. Each round spends one magnet, so the
        // stock given beforehand must be at least `cars`; with none left the press brings up the
        // offer instead of arming the magnet.
        for (int i = 0; i < cars; ++i) script += "click Canvas/GamePanel/btnMagent\ntap-car 0\nadvance 2.6\n";
        return script;
    }
};

// One row of the threshold table: the level counter to start at, and what is expected there. The
// rows stand on both sides of each step, 1 and 2, 5 and 6, 9 and 10, so a threshold moved by one
// level fails a row.
struct Threshold {
    int level;
    bool boostersReact, roomOpen, notice;
};

TEST_F(ScreenTest, TheLevelCounterOpensTheBoostersAtTwoTheRoomAtSixAndTheNoticeAtTen) {
    // The element type is deduced from the first row, which is why that one names Threshold and
    // the rest can be bare braces.
    for (const Threshold t : {Threshold{1, false, false, false}, {2, true, false, false}, {5, true, false, false},
                              {6, true, true, false}, {9, true, true, false}, {10, true, true, true}}) {
        SCOPED_TRACE("level counter " + std::to_string(t.level));
        std::filesystem::remove_all(dataDir);
        GiveBoosters(1, 0);
        // The first dump shows the screen as the level opens, the second the state right after the
        // press. No time passes between the press and its dump, so arming and paying must happen
        // in the press itself.
        RunResult run = Run(std::string(kStart) + "dump\nclick Canvas/GamePanel/btnMagent\ndump\n", AtLevel(t.level));
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const json& screen = run.dumps[0]["gameScreen"];
        EXPECT_EQ(screen["roomLock"], !t.roomOpen);
        EXPECT_EQ(screen["roomSprite"], t.roomOpen ? "UI/icon/house" : "UI/icon/houseLocked");
        EXPECT_EQ(screen["challengeNotice"], t.notice);
        const json& pressed = run.dumps[1];
        EXPECT_EQ(pressed["isUseMagnet"], t.boostersReact);
        EXPECT_EQ(pressed["boosters"]["magnet"], t.boostersReact ? 0 : 1);
        EXPECT_EQ(pressed["boosters"]["magnetText"], t.boostersReact ? "x0" : "x1");
        // A magnet is in stock in every row, so the level counter is what stops the press at level
        // 1. There the stock stays at 1 and the list has no button sound.
        EXPECT_EQ(Count(pressed["sounds"], "Sounds/buttonSound"), t.boostersReact ? 1 : 0)
            << "a press that fails a guard makes no sound";
    }
}

TEST_F(ScreenTest, TheMagnetIsArmedOnceAndLiftsTheTappedCarOutOfTheLot) {
    GiveBoosters(2, 0);
    // Two magnets, so that a second press would have something left to spend: the stock must go
    // from 2 to 1, not to 0. The four dumps follow one lift: armed, the moment of the tap, 0.95
    // seconds later with the magnet over the car, and 2.65 seconds after the tap with the car
    // gone.
    RunResult run = Run(std::string(kStart) +
                            "click Canvas/GamePanel/btnMagent\nclick Canvas/GamePanel/btnMagent\ndump\n"
                            "tap-car 0\ndump\nadvance 0.95\ndump\nadvance 1.7\ndump\n",
                        AtLevel(3));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const json& armed = run.dumps[0];
    EXPECT_TRUE(armed["isUseMagnet"]);
    EXPECT_EQ(armed["boosters"]["magnet"], 1) << "the second press while armed spends nothing";
    EXPECT_EQ(Count(armed["sounds"], "Sounds/buttonSound"), 1);
    EXPECT_EQ(armed["userData"]["magnetNum"], 1) << "paid and saved when armed";

    const json& gripped = run.dumps[1];
    EXPECT_FALSE(gripped["isUseMagnet"]);
    // The position at the moment of the tap is the reference for the later checks as well. The car
    // takes no more input from here on but is still in the list, so the count below is still 4.
    const json car = gripped["cars"][0];
    EXPECT_FALSE(car["interactable"]);
    EXPECT_EQ(gripped["magnetModel"][0], car["pos"][0]) << "the magnet comes over the car";
    EXPECT_EQ(gripped["magnetModel"][2], car["pos"][2]);
    EXPECT_EQ(gripped["cars"].size(), 4u);

    const json& over = run.dumps[2];
    // Height is compared with a tolerance, between 5.2 and 5.8 above the car, while x and z had to
    // match exactly at the tap.
    EXPECT_NEAR(over["magnetModel"][1].get<double>(), car["pos"][1].get<double>() + 5.5, 0.3) << "it holds 5.5 above";
    const json& lifted = run.dumps[3];
    EXPECT_EQ(lifted["cars"].size(), 3u) << "the lifted car has left the lot";
    // The list of cars and the cars on show are counted apart, because a car can be off the list
    // and still be drawn.
    EXPECT_EQ(lifted["carsShown"], 3) << "and is back in its pool, not hanging up there for good";
    EXPECT_GT(lifted["magnetModel"][1].get<double>(), 150);
    EXPECT_EQ(lifted["combo"]["count"], 1) << "a lifted car counts for the combo";
    EXPECT_EQ(lifted["combo"]["text"], "Combo x1");
    EXPECT_FALSE(lifted["stage"]["win"]);
}

// Level 16: car 4 is the VIP car. Lifted out it counts as driven out, and so wins the level at
// once; the level used to go on without it, to be won only by clearing every other car.
TEST_F(ScreenTest, LiftingTheVIPCarWinsTheLevelAsItsExitDoes) {
    GiveBoosters(1, 0);
    // One magnet is enough here, since a single lift has to win. The dump 2.6 seconds after the
    // tap must already have the win, and the one 3 seconds later finds the lot empty.
    RunResult run = Run(std::string(kStart) + "dump\nclick Canvas/GamePanel/btnMagent\ntap-car 4\nadvance 2.6\ndump\nadvance 3\ndump\n",
                        AtLevel(15));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_EQ(run.dumps.size(), 3u);
    // Guards the premise: the test taps by index, so if the level data put another car at index 4,
    // the checks below would say nothing about the VIP car.
    ASSERT_EQ(run.dumps[0]["cars"][4]["shopIndex"], 3) << "the VIP car";
    EXPECT_TRUE(run.dumps[1]["stage"]["win"]);
    EXPECT_FALSE(run.dumps[1]["stage"]["game"]);
    EXPECT_TRUE(run.dumps[2]["cars"].empty()) << "the other cars are cleared one by one";
    EXPECT_EQ(run.dumps[2]["carsShown"], 0);
}

TEST_F(ScreenTest, LiftingTheLastCarWinsTheLevelWithConfetti) {
    GiveBoosters(4, 0);
    // Four magnets for four cars, about 10.4 seconds of lifts. The first dump has the win and the
    // confetti, the second, one second later, the win panel. A combo count of 4 also means that
    // the combo outlasts the 2.6 seconds from one lift to the next.
    RunResult run = Run(std::string(kStart) + LiftEveryCar(4) + "dump\nadvance 1\ndump\n", AtLevel(3));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const json& won = run.dumps[0];
    EXPECT_TRUE(won["stage"]["win"]);
    EXPECT_EQ(won["cars"].size(), 0u);
    EXPECT_EQ(won["combo"]["count"], 4);
    EXPECT_EQ(won["gameScreen"]["winFX"]["plays"], 1);
    EXPECT_GT(won["gameScreen"]["winFX"]["live"], 20) << "the confetti is out";
    EXPECT_TRUE(run.dumps[1]["panels"]["WinPanel"]);
}

TEST_F(ScreenTest, InAnAmbulanceLevelTheMagnetWaitsWhileTheAmbulanceIsParked) {
    UseLevel(3, rules_levels::AmbulanceWithMoves(5));
    GiveBoosters(1, 0);
    // Counter 3 is past the booster threshold and one magnet is in stock, so the parked ambulance
    // is what holds the press back. The magnifier stock is 0, so its press must bring up the
    // offer, which shows that the buttons still react. The last click has no dump after it; the
    // exit code checked below covers it.
    RunResult run = Run(std::string(kStart) +
                            "click Canvas/GamePanel/btnMagent\ndump\n"
                            "click Canvas/GamePanel/btnTip\nadvance 0.2\ndump\n"
                            "click Canvas/GetPropPanel/frame/btnClose\nadvance 0.2\n",
                        AtLevel(3));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_FALSE(run.dumps[0]["isUseMagnet"]) << "the ambulance is still parked";
    EXPECT_EQ(run.dumps[0]["boosters"]["magnet"], 1);
    EXPECT_EQ(Count(run.dumps[0]["sounds"], "Sounds/buttonSound"), 0);
    EXPECT_TRUE(run.dumps[1]["panels"]["GetPropPanel"]) << "the magnifier works as usual";
    EXPECT_EQ(run.dumps[1]["offer"], "Magnifier");
}

// Armed after a car has left, the magnet stays armed across a replay, and the cars placed anew,
// the one that had left among them, show its highlight again until one is tapped.
TEST_F(ScreenTest, AnArmedMagnetKeepsItsHighlightAcrossAReplay) {
    GiveBoosters(1, 0);
    // The swipe gets 1.5 seconds to take car 3 off the lot before the magnet is armed, so the
    // first dump has three cars. The replay then has to bring back a car that was not there when
    // the highlight was first put on.
    RunResult run = Run(std::string(kStart) +
                            "swipe-car 3 -x\nadvance 1.5\nclick Canvas/GamePanel/btnMagent\ndump\n"
                            "click Canvas/GameUI/btnReplay\nadvance 3\ndump\ntap-car 0\nadvance 2.6\ndump\n",
                        AtLevel(3));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // Counts the cars whose `outline` is true. Compared with the size of the list it tells whether
    // every car is highlighted: 3 of 3 when armed, 4 of 4 after the replay, 0 once a car is
    // tapped.
    auto outlined = [](const json& dump) {
        return std::count_if(dump["cars"].begin(), dump["cars"].end(), [](const json& c) { return c["outline"] == true; });
    };
    const json& armed = run.dumps[0];
    ASSERT_TRUE(armed["isUseMagnet"]);
    EXPECT_EQ(armed["cars"].size(), 3u) << "one car has left";
    EXPECT_EQ(outlined(armed), 3);
    const json& replayed = run.dumps[1];
    EXPECT_TRUE(replayed["isUseMagnet"]) << "still armed";
    EXPECT_EQ(replayed["cars"].size(), 4u) << "the replay put every car back";
    EXPECT_EQ(outlined(replayed), 4) << "and every car shows the highlight again";
    EXPECT_EQ(replayed["boosters"]["magnet"], 0) << "nothing paid twice";
    const json& lifted = run.dumps[2];
    EXPECT_FALSE(lifted["isUseMagnet"]);
    EXPECT_EQ(lifted["cars"].size(), 3u);
    EXPECT_EQ(outlined(lifted), 0);
}

// Once the ambulance is on its way out, the magnet arms and lifts another car; the ambulance
// arrives and nothing fails.
TEST_F(ScreenTest, OnceTheAmbulanceLeavesTheMagnetLiftsAnotherCar) {
    UseLevel(3, rules_levels::AmbulanceWithMoves(5));
    GiveBoosters(1, 0);
    // Car 0 is the ambulance at the swipe. It leaves the list as it drives off and the others move
    // up, so the later `tap-car 0` means a different car. The list goes from 3 with the ambulance
    // gone to 2 after the lift.
    RunResult run = Run(std::string(kStart) +
                            "swipe-car 0 +z\nadvance 0.3\nclick Canvas/GamePanel/btnMagent\ndump\n"
                            "tap-car 0\nadvance 2.6\ndump\n",
                        AtLevel(3));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const json& armed = run.dumps[0];
    EXPECT_TRUE(armed["isUseMagnet"]) << "the ambulance is leaving";
    EXPECT_EQ(armed["boosters"]["magnet"], 0);
    EXPECT_EQ(armed["cars"].size(), 3u) << "the ambulance has left the lot's list";
    EXPECT_TRUE(armed["ambulance"]["arrived"]);
    const json& lifted = run.dumps[1];
    EXPECT_FALSE(lifted["isUseMagnet"]);
    EXPECT_EQ(lifted["cars"].size(), 2u) << "the tapped car is lifted out";
    EXPECT_FALSE(lifted["panels"]["FailPanel"]);
    EXPECT_FALSE(lifted["stage"]["win"]);
}

// One booster's names: its button in the game panel, its name in the dump's `offer`, and its keys
// under `boosters`. `count` serves twice, since with "Num" added it is also the key in the saved
// record: "magnet" gives "magnetNum".
struct Offer {
    const char* button;
    const char* type;
    const char* count;
    const char* text;
    const char* badge;
};

TEST_F(ScreenTest, AnEmptyStockOffersOneBoosterThatIsNotUsed) {
    for (const Offer o : {Offer{"btnMagent", "Magnet", "magnet", "magnetText", "magnetAdd"},
                          {"btnTip", "Magnifier", "magnifier", "magnifierText", "magnifierAdd"}}) {
        SCOPED_TRACE(o.button);
        // No record is written afterwards, so the game starts with a new player's stock, which the
        // first dump confirms as x0.
        std::filesystem::remove_all(dataDir);
        const std::string press = std::string("click Canvas/GamePanel/") + o.button + "\nadvance 0.2\n";
        // The offer is opened twice in one run: closed the first time, taken the second. The four
        // dumps are the untouched screen, the open offer, the state after closing, and the state
        // after taking. The 0.2 seconds after each press let the panel come or go before the dump.
        RunResult run = Run(std::string(kStart) + "dump\n" + press + "dump\nclick Canvas/GetPropPanel/frame/btnClose\n"
                                "advance 0.2\ndump\n" + press + "click Canvas/GetPropPanel/frame/btnGetProp\nadvance 0.2\ndump\n",
                            AtLevel(3));
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.dumps[0]["boosters"][o.text], "x0");
        EXPECT_TRUE(run.dumps[0]["boosters"][o.badge]) << "the plus badge at 0";
        EXPECT_TRUE(run.dumps[1]["panels"]["GetPropPanel"]);
        EXPECT_EQ(run.dumps[1]["offer"], o.type);
        EXPECT_EQ(run.dumps[1]["boosters"][o.count], 0) << "never below 0";
        EXPECT_FALSE(run.dumps[2]["panels"]["GetPropPanel"]);
        EXPECT_EQ(run.dumps[2]["boosters"][o.count], 0) << "closing grants nothing";
        const json& taken = run.dumps[3];
        EXPECT_FALSE(taken["panels"]["GetPropPanel"]);
        EXPECT_EQ(taken["boosters"][o.count], 1);
        EXPECT_EQ(taken["boosters"][o.text], "x1");
        EXPECT_FALSE(taken["boosters"][o.badge]);
        EXPECT_FALSE(taken["isUseMagnet"]) << "the booster is granted, not used";
        EXPECT_EQ(taken["userData"][std::string(o.count) + "Num"], 1);
    }
}

TEST_F(ScreenTest, EveryFourthLevelTheRewardDrawsABoosterThatFliesInAndTheCoinsArePaid) {
    // Level counter 4: five cars, lifted by magnets; then the win screen's collect or double.
    std::set<std::string> drawn;
    for (int seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::filesystem::remove_all(dataDir);
        // Five magnets for five cars leave both stocks at 0 when the level is won. The counts
        // after the reward therefore hold for whichever booster is drawn.
        GiveBoosters(5, 0);
        // The six seeds cover the four pairs of choices: seed 1 doubles the coins and takes two
        // boosters, 2 doubles and takes one, 3 and 5 take two without doubling, 4 and 6 take one
        // without doubling.
        const bool doubled = seed <= 2, takeTwo = seed % 2 == 1;
        // The seed is set after the lifts, right before the press that brings up the reward, so
        // random numbers used during play do not change the draw. The stock is read 0.9 seconds
        // after the reward button, with the icon still flying, and again at 1.1 seconds, when it
        // has landed.
        const std::string script = std::string(kStart) + LiftEveryCar(5) + "advance 1.2\nseed " + std::to_string(seed) +
                                   "\nclick Canvas/WinPanel/frame/" + (doubled ? "btnDoubleReward" : "btnClose") +
                                   "\nadvance 0.2\ndump\nclick Canvas/RewardProppanel/frame/" +
                                   (takeTwo ? "btnAds" : "btnClose") + "\nadvance 0.9\ndump\nadvance 0.2\ndump\nadvance 3\ndump\n";
        RunResult run = Run(script, AtLevel(4));
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const json& shown = run.dumps[0];
        ASSERT_TRUE(shown["panels"]["RewardProppanel"]);
        EXPECT_FALSE(shown["panels"]["WinPanel"]);
        EXPECT_TRUE(shown["reward"]["demonstration"]);
        EXPECT_EQ(shown["reward"]["coins"], doubled ? 20 : 10);
        const std::string type = shown["reward"]["type"];
        drawn.insert(type);
        const char* stock = type == "Magnet" ? "magnet" : "magnifier";
        EXPECT_EQ(run.dumps[1]["boosters"][stock], 0) << "not before the icon lands";
        EXPECT_EQ(run.dumps[2]["boosters"][stock], takeTwo ? 2 : 1);
        EXPECT_EQ(run.dumps[2]["userData"][std::string(stock) + "Num"], takeTwo ? 2 : 1);
        const json& next = run.dumps[3];
        EXPECT_EQ(next["currentLevelId"], 5);
        EXPECT_EQ(next["coins"], doubled ? 20 : 10) << "the level's coins with either button";
        EXPECT_FALSE(next["panels"]["RewardProppanel"]);
    }
    // A set drops repeats, so this asks for both types to turn up at least once in the six seeds.
    // A change in how the game uses its random numbers may call for other seeds.
    EXPECT_EQ(drawn, (std::set<std::string>{"Magnet", "Magnifier"})) << "both boosters are drawn";
}

TEST_F(ScreenTest, AfterLevelFiveTheNextCounterOpensTheRoom) {
    GiveBoosters(5, 0);
    // The win panel's button leads straight to the next level here, with no reward panel to answer
    // as after counter 4. Counter 5 is the last one with the room locked.
    RunResult run = Run(std::string(kStart) + LiftEveryCar(5) +
                            "advance 1.2\nclick Canvas/WinPanel/frame/btnClose\nadvance 3\ndump\n",
                        AtLevel(5));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.LastDump()["currentLevelId"], 6);
    EXPECT_FALSE(run.LastDump()["gameScreen"]["roomLock"]);
    EXPECT_EQ(run.LastDump()["gameScreen"]["roomSprite"], "UI/icon/house");
}

TEST_F(ScreenTest, SoundAndVibrationOffAreObeyedAtOnceAndAfterARestart) {
    GiveBoosters(4, 0);
    RunResult first = Run(std::string(kStart) +
                              "click Canvas/GamePanel/btnSetting\nadvance 0.2\ndump\n"
                              "click Canvas/SettingPanel/frame/btnSound\ndump\n"
                              "click Canvas/SettingPanel/frame/btnVibration\n"
                              "click Canvas/SettingPanel/frame/btnClose\nadvance 0.2\ndump\n" +
                              LiftEveryCar(4) + "dump\n",
                          AtLevel(3));
    ASSERT_EQ(first.exitCode, 0) << first.err;
    EXPECT_TRUE(first.dumps[0]["panels"]["SettingPanel"]);
    EXPECT_TRUE(first.dumps[0]["settings"]["sound"]);
    EXPECT_EQ(Count(first.dumps[1]["sounds"], "Sounds/buttonSound"), 1) << "the click of the switch, before the sound goes";
    EXPECT_FALSE(first.dumps[1]["settings"]["sound"]);
    // The click listed in the dump before does not show up again: sounds do not carry over from
    // one dump to the next. The presses on the vibration switch and the close button fall in this
    // stretch and must be silent.
    EXPECT_TRUE(first.dumps[2]["sounds"].empty()) << first.dumps[2]["sounds"];
    EXPECT_FALSE(first.dumps[2]["settings"]["vibration"]);
    EXPECT_FALSE(first.dumps[2]["panels"]["SettingPanel"]);
    const json& won = first.dumps[3];
    EXPECT_TRUE(won["stage"]["win"]);
    EXPECT_TRUE(won["sounds"].empty()) << "a whole level without a sound: " << won["sounds"];
    EXPECT_TRUE(won["vibrations"].empty());

    // The same dataDir is used with nothing rewritten, so both switches must come from what the
    // first run saved.
    RunResult again = Run(std::string(kStart) + "dump\nclick Canvas/GamePanel/btnSetting\nadvance 0.2\ndump\n"
                                                "click Canvas/SettingPanel/frame/btnSound\ndump\n",
                          AtLevel(3));
    ASSERT_EQ(again.exitCode, 0) << again.err;
    EXPECT_FALSE(again.dumps[0]["settings"]["sound"]);
    EXPECT_FALSE(again.dumps[0]["settings"]["vibration"]);
    EXPECT_TRUE(again.dumps[0]["sounds"].empty()) << "no music after the restart: " << again.dumps[0]["sounds"];
    EXPECT_TRUE(again.dumps[1]["sounds"].empty());
    EXPECT_TRUE(again.dumps[2]["settings"]["sound"]) << "and back on";
    // The switch is heard in both directions: turning the sound off still lets its own click
    // through, and turning it on already does.
    EXPECT_EQ(Count(again.dumps[2]["sounds"], "Sounds/buttonSound"), 1);
}

} // namespace

// On the third level the tutorial shows the way with the hand: a press on the magnifier keeps the
// booster and says why in the tip banner, which goes after its five seconds.
TEST_F(ScreenTest, TheMagnifierInTheTutorialSaysWhyItWaits) {
    // Counter 2 is where the boosters start to react, and two magnifiers are in stock. That leaves
    // the tutorial as the reason for the refusal.
    GiveBoosters(0, 2);
    // The `expect` line checks inside the run that the tutorial is on before the press. The last
    // dump comes 5.2 seconds after the press, just past the banner's five.
    RunResult run = Run(std::string(kStart) +
                            "expect tutorial.active == true\nclick Canvas/GamePanel/btnTip\nadvance 0.2\ndump\n"
                            "advance 5\ndump\n",
                        AtLevel(2));
    ASSERT_EQ(run.exitCode, 0) << run.err << run.out;
    const json& pressed = run.dumps[0];
    EXPECT_TRUE(pressed["objective"]["tip"]["shown"]);
    EXPECT_EQ(pressed["objective"]["tip"]["text"], "Follow the hand to finish the <color=#FDFD00>tutorial</color> first!");
    EXPECT_EQ(pressed["boosters"]["magnifier"], 2) << "nothing spent";
    EXPECT_FALSE(pressed["isUseMagnifier"]);
    EXPECT_TRUE(pressed["tutorial"]["active"]);
    EXPECT_FALSE(run.dumps[1]["objective"]["tip"]["shown"]);
}

// The settings button on the third level, where the tutorial shows the way and an empty stock
// offers the magnifier: the offer asks for an answer, and until its frame has closed its backdrop
// keeps every press from the game screen under it (a second press on its close button lands
// nowhere), which the driver names; once closed the settings open as usual.
TEST_F(ScreenTest, TheSettingsOpenOnceTheMagnifierOfferHasClosed) {
    struct Case {
        const char* when;
        const char* before; // after the magnifier press
        bool opens;
    };
    // The second and third rows differ only in the 0.2 seconds after the close button: without
    // them the frame is still closing and covers the settings button. In the last row the stock is
    // 1 at the second magnifier press, so no new offer comes up to cover it.
    const Case cases[] = {
        {"the offer standing", "advance 0.3\n", false},
        {"the offer closing", "advance 0.3\nclick Canvas/GetPropPanel/frame/btnClose\n", false},
        {"the offer closed", "advance 0.3\nclick Canvas/GetPropPanel/frame/btnClose\nadvance 0.2\n", true},
        {"the offer taken and the magnifier pressed again",
         "advance 0.3\nclick Canvas/GetPropPanel/frame/btnGetProp\nadvance 0.2\nclick Canvas/GamePanel/btnTip\nframes 1\n", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.when);
        std::filesystem::remove_all(dataDir);
        GiveBoosters(0, 0);
        RunResult run = Run(std::string(kStart) + "expect tutorial.active == true\nclick Canvas/GamePanel/btnTip\n" + c.before +
                                "click Canvas/GamePanel/btnSetting\nadvance 0.3\nexpect panels.SettingPanel == true\n",
                            AtLevel(2));
        if (c.opens) {
            EXPECT_EQ(run.exitCode, 0) << run.err << run.out;
            continue;
        }
        EXPECT_EQ(run.exitCode, 2) << run.err << run.out;
        // The exit code says that the run failed; the message ties the failure to the settings
        // button and to the panel covering it, so a script that broke elsewhere does not pass.
        EXPECT_NE(run.err.find("btnSetting does not get the press at its centre; Canvas/GetPropPanel covers it and takes no press"),
                  std::string::npos)
            << run.err;
    }
}
