// The challenge progress record: the shipped first-start record, the frontier of each list, best
// scores, unlocking in order as the main progression advances, the damaged-file fallback.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/ui/Input.h"
#include "foundation/save/PrefsSettings.h"
#include "foundation/save/UserDataManager.h"
#include "game/GameController.h"
#include "rules/ChallengeManager.h"
#include "tests/rules/RulesFixture.h"

namespace {

// Drives the challenge record through its manager and checks both what it holds in memory and what
// reaches the player folder. Two states work together: the entries of the normal and hard lists,
// and a frontier index per list in the user data. Pass wins an entry and may move the frontier;
// UpdateUnLock then opens entries by frontier and main level. Restart makes a new world on the
// same folder, so whatever is still there afterwards was read from disk.
class ChallengeTest : public RulesTest {
protected:
    void SetUp() override {
        RulesTest::SetUp();
        // The base set-up comes first because it creates the folder that later puts the former
        // assets path back.
        UseShippedAssets();
    }

    ChallengeManager& Challenges() { return *ChallengeManager::GetInstance(); }
    UserData& User() { return UserDataManager::GetInstance()->userData; }
    std::filesystem::path File() const { return dataDir / "ChallengeData.json"; }

    // Plays entry `index` of the list and wins it with `movesLeft` moves to spare.
    void Pass(E_LVType list, int index, int movesLeft) {
        // Choosing the entry comes first, since SetCurDataPass marks whichever one is current.
        // Call this before Restart, which does not build the rules object again.
        if (list == E_LVType::Hard)
            Challenges().SetCurHardData(index);
        else
            Challenges().SetCurNormalData(index);
        // The score is taken from the moves left, so they must be set before the pass is recorded.
        rules->canMoveNum = movesLeft;
        Challenges().SetCurDataPass();
    }
};

TEST_F(ChallengeTest, AFirstStartUsesTheShippedRecordAndWritesItWhenTheScreenFirstOpens) {
    ASSERT_EQ(Challenges().challengeData.normalList.size(), 30u);
    ASSERT_EQ(Challenges().challengeData.hardList.size(), 30u);
    for (const LevelData& entry : Challenges().challengeData.normalList) EXPECT_FALSE(entry.isUnLock);
    EXPECT_FALSE(std::filesystem::exists(File())) << "nothing written before the first save";
    // CheckPlay is true when no open entry is waiting to be passed, so it turns false below once
    // normal 0 opens.
    EXPECT_TRUE(Challenges().CheckPlay()) << "nothing unlocked, nothing to play";

    GameController::SetCurrentLevelId(10);
    Challenges().UpdateUnLock();
    EXPECT_TRUE(Challenges().GetNormalLevelData(0)->isUnLock) << "normal 0 opens at main level 10";
    EXPECT_FALSE(Challenges().GetHardLevelData(0)->isUnLock) << "hard 0 waits for level 20";
    EXPECT_TRUE(std::filesystem::exists(File()));
    EXPECT_FALSE(Challenges().CheckPlay()) << "an unlocked entry is not passed yet";
}

TEST_F(ChallengeTest, OnlyAPassOfTheFrontierMovesItOnAndNeverPastTheLastEntry) {
    // Entries count from 0, so 29 is the last of 30: passing 28 moves the frontier to 29, and
    // passing 29 leaves it there. Passing 3 with the frontier at 5 is a replay and changes
    // nothing.
    struct Case {
        int frontier, passed, expected;
    } cases[] = {{0, 0, 1}, {5, 3, 5}, {27, 27, 28}, {28, 28, 29}, {29, 29, 29}};
    for (const Case& c : cases)
        for (E_LVType list : {E_LVType::Normal, E_LVType::Hard}) {
            // Being a reference, it writes the stored frontier directly and shows after Pass what
            // the manager made of it.
            int& frontier = list == E_LVType::Hard ? User().nowHardLevelIndex : User().nowNormalLevelIndex;
            frontier = c.frontier;
            Pass(list, c.passed, 4);
            EXPECT_EQ(frontier, c.expected) << "frontier " << c.frontier << ", passed " << c.passed;
        }
    // The loop leaves both frontiers at 29; only the normal one is set back, so the last check can
    // show that the hard one was not touched.
    User().nowNormalLevelIndex = 3;
    Pass(E_LVType::Normal, 3, 1);
    Pass(E_LVType::Normal, 3, 1);
    EXPECT_EQ(User().nowNormalLevelIndex, 4) << "passing the old frontier again moves nothing";
    EXPECT_EQ(User().nowHardLevelIndex, 29) << "the other list's frontier is its own";
}

TEST_F(ChallengeTest, TheBestScoreIsTheMostMovesLeftAtAPassAndSurvivesARestart) {
    // The 3 is below the best of 7 and is ignored; the 12 replaces it.
    const int passes[] = {7, 3, 12};
    const int best[] = {7, 7, 12};
    for (int i = 0; i < 3; ++i) {
        Pass(E_LVType::Normal, 2, passes[i]);
        EXPECT_EQ(Challenges().GetNormalLevelData(2)->bestScores, best[i]);
    }
    const LevelData* entry = Challenges().GetNormalLevelData(2);
    EXPECT_TRUE(entry->isPass && entry->isPlay);
    Restart();
    // The entry is fetched again, as the earlier pointer was taken before the restart.
    EXPECT_EQ(Challenges().GetNormalLevelData(2)->bestScores, 12);
    EXPECT_TRUE(Challenges().GetNormalLevelData(2)->isPass);
}

TEST_F(ChallengeTest, AnEntryUnlocksOnceTheOneBeforeIsPassedAndItsMainLevelReached) {
    // Level 12 is enough for normal 0, which needs 10, but not for normal 1, so after the pass
    // only the main level holds entry 1 back.
    GameController::SetCurrentLevelId(12);
    Challenges().UpdateUnLock();
    Pass(E_LVType::Normal, 0, 5);
    Challenges().UpdateUnLock();
    EXPECT_FALSE(Challenges().GetNormalLevelData(1)->isUnLock) << "normal 1 needs main level 13";
    GameController::SetCurrentLevelId(13);
    Challenges().UpdateUnLock();
    EXPECT_TRUE(Challenges().GetNormalLevelData(1)->isUnLock);
    EXPECT_FALSE(Challenges().GetNormalLevelData(2)->isUnLock) << "one entry at a time";
    User().nowNormalLevelIndex = 500; // a damaged record
    Challenges().UpdateUnLock();
    EXPECT_FALSE(Challenges().GetNormalLevelData(29)->isUnLock) << "a frontier out of the list unlocks nothing early";
}

TEST_F(ChallengeTest, ADamagedRecordFallsBackToTheShippedOneAndIsKeptAside) {
    // Three kinds of damage: JSON cut short, a list of the wrong type, and valid JSON without
    // either list.
    for (const char* damaged : {"{\"normalList\": [1, 2", "{\"normalList\": 5}", "{}"}) {
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the restart.
        std::ofstream(File()) << damaged;
        Restart();
        EXPECT_EQ(Challenges().challengeData.normalList.size(), 30u) << damaged;
        EXPECT_TRUE(std::filesystem::exists(dataDir / "ChallengeData.json.bad")) << damaged;
        // Removed so that the next round has to produce its own copy.
        std::filesystem::remove(dataDir / "ChallengeData.json.bad");
    }
}

TEST_F(ChallengeTest, APassInAShortenedRecordIsKept) {
    std::ofstream(File()) << R"({"normalList":[{"id":0,"isUnLock":true,"isPlay":true,"isPass":true,"unLockLevel":10,)"
                             R"("bestScores":9}],"hardList":[]})";
    Restart();
    const LevelData* first = Challenges().GetNormalLevelData(0);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isPass);
    EXPECT_EQ(first->bestScores, 9);
    EXPECT_EQ(Challenges().challengeData.normalList.size(), 30u) << "the rest comes from the shipped record";
    EXPECT_EQ(Challenges().challengeData.hardList.size(), 30u);
}

} // namespace

namespace {

TEST_F(ChallengeTest, TheDevelopersKeyWPutsTheChallengeRecordBackToTheShippedOne) {
    Pass(E_LVType::Normal, 0, 6);
    ASSERT_TRUE(Challenges().GetNormalLevelData(0)->isPass);
    eng::Input::PushKeyDown("W");
    // The key takes effect during a frame, so one must run before the release.
    world->Frame(kDt);
    eng::Input::PushKeyUp("W");
    EXPECT_FALSE(Challenges().GetNormalLevelData(0)->isPass);
    EXPECT_EQ(User().nowNormalLevelIndex, 0);
    Restart();
    EXPECT_FALSE(Challenges().GetNormalLevelData(0)->isPass) << "saved at once";
}

} // namespace
