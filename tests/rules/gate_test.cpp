// The move gate: the count, the "MoveNum" signal, the level's move budget and the ambulance's,
// which failure screen a refused move opens, the extra moves it grants, and the view switch.
#include <vector>

#include "engine/ui/Input.h"
#include "engine/ui/Text.h"
#include "foundation/framework/EventCenter.h"
#include "foundation/save/JsonMgr.h"
#include "foundation/save/UserDataManager.h"
#include "screens/FailPanel.h"
#include "simulation/Amburlance.h"
#include "tests/rules/RulesFixture.h"

namespace {

// Drives the gate by calling isMoveNumOut once per swipe and then reads back what it left behind.
// A call counts the swipe, signals it, and either spends a move and returns false or returns true
// and opens the fail screen. UseBudgets comes before the swipes, and an ambulance is placed after
// the budgets are set. The listener added in the set-up collects the signalled counts, so a test
// can compare the signals with the counters.
class GateTest : public RulesTest {
protected:
    void SetUp() override {
        RulesTest::SetUp();
        recording = EventCenter::GetInstance()->AddEventListener<int>("MoveNum", this,
                                                                      [this](const int& n) { raised.push_back(n); });
    }

    // An ambulance of the level on the lot, registered with the rules as its car set-up does.
    Amburlance* PlaceAmbulance() {
        // Init is called by hand because nothing else here sets the car up. The tests call this
        // after UseBudgets, so the ambulance starts with its budget already in place.
        auto* ambulance = eng::GameObject::Create("Ambulance")->AddComponent<Amburlance>();
        ambulance->Init();
        return ambulance;
    }

    bool FailShown() const { return FailPanel::GetInstance()->GetGameObject()->ActiveSelf(); }
    std::string FailText() const { return FailPanel::GetInstance()->txtContent->text; }

    // Declared before the connection, so it is destroyed after it: the listener writes into this
    // vector.
    std::vector<int> raised;
    EventConnection recording;
};

TEST_F(GateTest, ABudgetOfThreeAcceptsThreeSwipesAndRefusesTheFourth) {
    UseBudgets(3);
    std::vector<int> left;
    // The counter is read after each accepted swipe, so a budget of 3 must read 2, 1, 0. Reaching
    // 0 is not yet a failure; the next swipe is.
    for (int swipe = 1; swipe <= 3; ++swipe) {
        EXPECT_FALSE(rules->isMoveNumOut()) << "swipe " << swipe;
        left.push_back(rules->canMoveNum);
    }
    EXPECT_EQ(left, (std::vector<int>{2, 1, 0}));
    EXPECT_FALSE(FailShown());

    EXPECT_TRUE(rules->isMoveNumOut());
    EXPECT_EQ(raised, (std::vector<int>{1, 2, 3, 4})) << "the refused swipe is signalled too";
    // The count includes the refused swipe while the budget stays at 0 and does not go negative.
    EXPECT_EQ(rules->nowMove, 4);
    EXPECT_EQ(rules->canMoveNum, 0);
    EXPECT_TRUE(FailShown());
    EXPECT_EQ(FailText(), "Out of moves!");
    EXPECT_EQ(FailPanel::GetInstance()->Type(), E_FailType::MoveNumOut);
}

TEST_F(GateTest, AnUnlimitedLevelNeverRefusesAndKeepsItsBudget) {
    UseBudgets(kUnlimitedMoves);
    // An assertion rather than an expectation, so a broken gate stops at the first wrong swipe
    // instead of reporting up to 500.
    for (int swipe = 0; swipe < 500; ++swipe) ASSERT_FALSE(rules->isMoveNumOut()) << "swipe " << swipe;
    EXPECT_EQ(rules->canMoveNum, kUnlimitedMoves);
    EXPECT_EQ(rules->nowMove, 500);
    EXPECT_FALSE(FailShown());
}

TEST_F(GateTest, TheAmbulanceMustLeaveWithinItsBudget) {
    UseBudgets(kUnlimitedMoves, true, 2);
    Amburlance* ambulance = PlaceAmbulance();
    EXPECT_FALSE(rules->isMoveNumOut());
    EXPECT_FALSE(rules->isMoveNumOut());
    EXPECT_EQ(rules->canAmburlanceMoveNum, 0);
    // Two swipes take the ambulance's budget from 2 to 0, yet the flag is still down. It is the
    // third, refused swipe that raises it.
    EXPECT_FALSE(ambulance->isOutNum);

    EXPECT_TRUE(rules->isMoveNumOut());
    EXPECT_TRUE(ambulance->isOutNum);
    EXPECT_EQ(FailText(), "Failed to save the Ambulance!");
    EXPECT_EQ(FailPanel::GetInstance()->Type(), E_FailType::AmburlanceMoveNum);
}

TEST_F(GateTest, AnAmbulanceThatHasLeftStopsCounting) {
    UseBudgets(5, true, 1);
    Amburlance* ambulance = PlaceAmbulance();
    // Set by hand in place of driving the car out. With a budget of 1 a waiting ambulance would
    // refuse the second swipe; here five pass, its budget stays 1 and the level's runs from 5 to
    // 0.
    ambulance->isArrive = true;
    for (int swipe = 0; swipe < 5; ++swipe) EXPECT_FALSE(rules->isMoveNumOut());
    EXPECT_EQ(rules->canAmburlanceMoveNum, 1);
    EXPECT_EQ(rules->canMoveNum, 0) << "only the level's budget counts";
    EXPECT_TRUE(rules->isMoveNumOut());
    EXPECT_EQ(FailText(), "Out of moves!");
    EXPECT_FALSE(ambulance->isOutNum);
}

TEST_F(GateTest, WithBothBudgetsSpentTheAmbulanceMessageWins) {
    UseBudgets(1, true, 1);
    PlaceAmbulance();
    // One accepted swipe brings both budgets to 0 together, so the next could be refused on either
    // account. The text shows which one is checked for first.
    EXPECT_FALSE(rules->isMoveNumOut());
    EXPECT_EQ(rules->canMoveNum, 0);
    EXPECT_EQ(rules->canAmburlanceMoveNum, 0);
    EXPECT_TRUE(rules->isMoveNumOut());
    EXPECT_EQ(FailText(), "Failed to save the Ambulance!");
}

TEST_F(GateTest, ResetRestoresTheCountersOfTheLevel) {
    UseBudgets(3, true, 2);
    PlaceAmbulance();
    // The results are ignored because the third swipe is already refused: the ambulance had only 2
    // moves. The reset therefore starts from a failed level, not just from a partly used one.
    for (int swipe = 0; swipe < 3; ++swipe) rules->isMoveNumOut();
    EventCenter::GetInstance()->EventTrigger("Reset");
    EXPECT_EQ(rules->nowMove, 0);
    EXPECT_EQ(rules->canMoveNum, 3);
    EXPECT_EQ(rules->canAmburlanceMoveNum, 2);
}

TEST_F(GateTest, ExtraMovesGoToTheBudgetThatRanOut) {
    struct Case {
        int moves, ambulanceMoves;
        int wantMoves, wantAmbulance;
    };
    // A level budget of 2 runs out first; an ambulance budget of 1 runs out first.
    for (const Case& c : {Case{2, 10, 4, 8}, Case{10, 1, 9, 4}}) {
        UseBudgets(c.moves, true, c.ambulanceMoves);
        Amburlance* ambulance = PlaceAmbulance();
        // The condition does the swiping, so the body is empty. It ends only because a budget is
        // finite: after 3 calls in the first case and 2 in the second.
        while (!rules->isMoveNumOut()) {
        }
        // Gives the fail screen time to finish opening before its button is pressed.
        Advance(0.2f);
        Press(FailPanel::GetInstance()->btnAds);
        // With 2 and 10 moves, two accepted swipes leave 0 and 8, and the grant makes that 4 and
        // 8. With 10 and 1, one swipe leaves 9 and 0, which becomes 9 and 4. The refused swipe
        // costs neither budget anything.
        EXPECT_EQ(rules->canMoveNum, c.wantMoves) << c.moves << "/" << c.ambulanceMoves;
        EXPECT_EQ(rules->canAmburlanceMoveNum, c.wantAmbulance) << c.moves << "/" << c.ambulanceMoves;
        if (c.ambulanceMoves < c.moves) {
            EXPECT_EQ(ambulance->CanmoveNum(), 4) << "the badge re-reads the budget";
        }
        Advance(0.2f);
        EXPECT_FALSE(FailShown());
        EXPECT_FALSE(rules->isMoveNumOut()) << "play goes on";
        // The next case places its own ambulance, so this one is removed and time passes before
        // the budgets are set again.
        eng::GameObject::Destroy(ambulance->GetGameObject());
        Advance(kDt);
    }
}

TEST_F(GateTest, DecorationAndParkingViewsSwitch) {
    // A child of the parking view, whose own active flag is never touched here. It shows that
    // switching views hides and restores what lies beneath them.
    eng::GameObject* lot = eng::GameObject::Create("Lot", game);
    rules->OpenDecorate();
    EXPECT_TRUE(decorate->ActiveSelf());
    EXPECT_FALSE(lot->ActiveInHierarchy());
    rules->OpenGame();
    EXPECT_FALSE(decorate->ActiveSelf());
    EXPECT_TRUE(game->ActiveSelf());
    EXPECT_TRUE(lot->ActiveInHierarchy());
}

TEST_F(GateTest, KeyWResetsThePlayerRecord) {
    // A non-zero value is saved first, so a zero read from the file afterwards can only come from
    // the reset.
    UserDataManager::GetInstance()->userData.magnetNum = 3;
    UserDataManager::GetInstance()->SaveData();
    eng::Input::PushKeyDown("W");
    world->Frame(kDt);
    eng::Input::PushKeyUp("W");
    EXPECT_EQ(UserDataManager::GetInstance()->userData.magnetNum, 0);
    // Loads the record afresh instead of asking the manager, whose copy in memory would not prove
    // that anything was written.
    EXPECT_EQ(JsonMgr::Instance().LoadData<UserData>("UserData", JsonType::Mapper).magnetNum, 0) << "saved at once";
}

} // namespace
