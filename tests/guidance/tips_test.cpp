// The objective panel, the level tips and the feature fingers through the real binary.
#include <string>

#include "tests/e2e/CurbsideRun.h"
#include "tests/rules/TestLevels.h"

namespace {

// Commands run line by line, and each dump adds one entry to the run's dumps. This script gives
// dumps[0], and whatever a case appends gives dumps[1] onwards.
const char* kStart = R"(
advance 2
tap 150 1650
advance 1.5
dump
)";

// A skip through the developer panel brings the next level in with its transition, which is when
// the introductions are shown.
const char* kSkipToNext = R"(
advance 2
tap 150 1650
advance 1.5
click Canvas/GameUI/devPanel/btnSkip
advance 5
dump
)";

TEST_F(CurbsideTest, EachLevelShowsItsObjectiveAndItsTipForFiveSeconds) {
    struct Case {
        // The number given to --start-level counts from zero, one less than the label on screen.
        int level; // 0-based; "LEVEL 26" is 25
        bool moves;
        std::string movesText;
        bool process;
        std::string car;
        std::string tip; // empty: no banner
    };
    // The rows cover the combinations: nothing, a tip alone, a car goal without a move limit, both
    // together, and a limit alone. Where there is a limit, the number in the tip equals the one on
    // the label, 12 or 30.
    const Case cases[] = {
        {0, false, "", false, "", ""},
        {11, false, "", false, "", "Avoid the <color=#FDFD00>Grandma!</color>"},
        {15, false, "", true, "UI/guidance/vipCar",
         "You just need to free the <color=#FDFD00>VIP car</color> to complete this level"},
        {20, true, "12", true, "UI/guidance/ambulance", "Release the ambulance in <color=#FDFD00>12</color> steps!"},
        {25, true, "30", false, "", "You only have <color=#FDFD00>30</color> moves,use it wisely!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        // The first dump catches the banner while it is up. The second comes 5.1 s later, just
        // past its lifetime.
        RunResult run = Run(std::string(kStart) + "advance 5.1\ndump\n", "--start-level " + std::to_string(c.level));
        ASSERT_EQ(run.exitCode, 0) << run.err << run.out;
        const auto& objective = run.dumps[0]["objective"];
        EXPECT_EQ(objective["moves"]["shown"], c.moves);
        // Texts are compared only for parts that are shown; what a hidden label holds is left
        // open.
        if (c.moves) {
            EXPECT_EQ(objective["moves"]["text"], c.movesText);
        }
        EXPECT_EQ(objective["process"]["shown"], c.process);
        if (c.process) {
            EXPECT_EQ(objective["process"]["text"], "1/1");
            EXPECT_EQ(objective["process"]["car"], c.car);
        }
        EXPECT_EQ(objective["tip"]["shown"], !c.tip.empty());
        if (!c.tip.empty()) {
            EXPECT_EQ(objective["tip"]["text"], c.tip);
        }
        EXPECT_FALSE(run.dumps[1]["objective"]["tip"]["shown"]) << "the banner goes after 5 s";
        // Clears the player's data, so nothing saved in one round reaches the next.
        std::filesystem::remove_all(dataDir);
    }
}

TEST_F(CurbsideTest, TheMovesLeftCountDownWithEachMove) {
    // One swipe along +z uses one move of the level's 30, so the label goes to 29.
    RunResult run = Run(std::string(kStart) + "swipe-car 0 +z\nadvance 0.5\ndump\n", "--start-level 25");
    ASSERT_EQ(run.exitCode, 0) << run.err << run.out;
    EXPECT_EQ(run.dumps[0]["objective"]["moves"]["text"], "30");
    EXPECT_EQ(run.dumps[1]["objective"]["moves"]["text"], "29");
    EXPECT_EQ(run.dumps[1]["level"]["label"], "LEVEL 26");
}

// The label counts the ambulance's budget while it waits; once it is out, the level's own budget,
// or nothing when that is unlimited.
TEST_F(CurbsideTest, TheMovesLabelOfAnAmbulanceLevelFollowsTheAmbulanceUntilItLeaves) {
    struct Case {
        int maxMoveNum;
        bool shownAfter;
        std::string textAfter;
    };
    // The ambulance starts with 3 moves and the first swipe leaves 2. The second takes it out, and
    // the label turns to the level's own budget, from which both swipes were counted: 10 - 2 = 8.
    // With 99999 the budget counts as unlimited and the label is hidden.
    for (const Case& c : {Case{10, true, "8"}, Case{99999, false, ""}}) {
        SCOPED_TRACE("maxMoveNum " + std::to_string(c.maxMoveNum));
        // The level list is overwritten below, so the run works on a copy of the assets.
        UseAssetsCopy();
        nlohmann::json level = rules_levels::AmbulanceWithMoves(3);
        level["maxMoveNum"] = c.maxMoveNum;
        rules_levels::WriteMainLevels(assetsDir, {level});
        // Car 1 goes first to spend a move while the ambulance, car 0, still waits. With no
        // --start-level the run begins at the only level written.
        RunResult run = Run(std::string(kStart) + R"(
swipe-car 1 +z
advance 1
dump
swipe-car 0 +z
advance 1.5
dump
)");
        ASSERT_EQ(run.exitCode, 0) << run.err << run.out;
        // One dump from the start script and two from the lines added here. Stops the case if one
        // is lacking, because the third is indexed below.
        ASSERT_EQ(run.dumps.size(), 3u);
        EXPECT_EQ(run.dumps[0]["objective"]["moves"]["text"], "3");
        EXPECT_EQ(run.dumps[0]["objective"]["process"]["text"], "1/1");
        EXPECT_EQ(run.dumps[1]["objective"]["moves"]["text"], "2") << "the ambulance's budget, not the level's";
        const auto& out = run.dumps[2]["objective"];
        EXPECT_FALSE(out["process"]["shown"]) << "the ambulance is out";
        EXPECT_EQ(out["moves"]["shown"], c.shownAfter);
        if (c.shownAfter) {
            EXPECT_EQ(out["moves"]["text"], c.textAfter);
        }
        // Both the changed assets and the saved progress go, so the second budget starts from a
        // clean copy.
        std::filesystem::remove_all(root / "assets");
        std::filesystem::remove_all(dataDir);
    }
}

TEST_F(CurbsideTest, EachFeatureIsIntroducedOnceByAFingerThatGoesAfterFiveSeconds) {
    struct Case {
        int from; // the level before; the skip reaches from + 1
        const char* finger;
        const char* flag;
        bool tipDown;
    };
    // Each start is the level before the one that introduces the feature, since introductions come
    // with the transition after a skip. Starting at 9 reaches level 10, for example. Only the
    // challenge finger comes with the banner in its lowered place.
    const Case cases[] = {
        {9, "fingerChallenge", "UnLockChallenge", true},
        {10, "fingerGrandma", "UnLockGrandma", false},
        {14, "fingerVIPCar", "UnLockVIPCar", false},
        {19, "fingerAmburlanceCar", "UnLockAmburlanceCar", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.finger);
        const std::string start = "--start-level " + std::to_string(c.from);
        RunResult first = Run(std::string(kSkipToNext) + "advance 5.1\ndump\n", start);
        ASSERT_EQ(first.exitCode, 0) << first.err << first.out;
        const auto& shown = first.dumps[0];
        EXPECT_EQ(shown["currentLevelId"], c.from + 1);
        ASSERT_EQ(shown["fingers"].size(), 1u) << "level 11 has one grandma";
        EXPECT_EQ(shown["fingers"][0]["name"], c.finger);
        EXPECT_EQ(shown["fingers"][0]["type"], "CarMove");
        EXPECT_EQ(shown["objective"]["tipDown"], c.tipDown);
        if (c.tipDown) {
            EXPECT_EQ(shown["objective"]["tip"]["text"],
                      "<color=#FDFD00>CHALLENGES</color>\n Try out new level with increased difficuity");
        }
        EXPECT_TRUE(first.dumps[1]["fingers"].empty()) << "a CarMove finger lives 5 s";
        // Read once the program has exited, so it shows that the flag reached the disk and not
        // just memory.
        const nlohmann::json prefs = nlohmann::json::parse(Read(dataDir / "preferences.json"));
        EXPECT_EQ(prefs[c.flag], 1);

        // Uses the same data folder on purpose: the stored flag is what keeps the finger away this
        // time. The folder is removed only after this run.
        RunResult again = Run(kSkipToNext, start);
        ASSERT_EQ(again.exitCode, 0) << again.err << again.out;
        EXPECT_TRUE(again.LastDump()["fingers"].empty()) << "once per installation";
        std::filesystem::remove_all(dataDir);
    }
}

TEST_F(CurbsideTest, AFingerOverACarGoesWithTheNextSwipeAndTakesTheBannerWithIt) {
    // The script waits no time between the two dumps, so it is the swipe that removes the finger
    // and the banner, not their five-second limit.
    RunResult run = Run(std::string(kSkipToNext) + "swipe-car 0 +z\ndump\n", "--start-level 14");
    ASSERT_EQ(run.exitCode, 0) << run.err << run.out;
    EXPECT_EQ(run.dumps[0]["fingers"].size(), 1u);
    EXPECT_TRUE(run.dumps[0]["objective"]["tip"]["shown"]);
    EXPECT_TRUE(run.dumps[1]["fingers"].empty());
    EXPECT_FALSE(run.dumps[1]["objective"]["tip"]["shown"]);
}

} // namespace
