// The pop-ups' shared frame animation and shine, and the buttons of the retry screen.
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "foundation/framework/EventCenter.h"
#include "screens/FailPanel.h"
#include "screens/FailRetryPanel.h"
#include "screens/WinPanel.h"
#include "simulation/UITouchHandler.h"
#include "tests/rules/RulesFixture.h"

namespace {

// Shows and hides the panels directly or through their buttons, advances the world by fractions of
// the animation time, and reads the frame's vertical scale to see how far it has got. A panel's
// active flag and its frame's height are checked apart, because a closing panel stays active until
// the frame has shut. Times are chosen just before or just after the tenth of a second, so exact
// values are compared only once the movement is over.
class PopupTest : public RulesTest {
protected:
    static bool Shown(const eng::Component* panel) { return panel->GetGameObject()->ActiveSelf(); }
    static float Height(const eng::Transform* frame) { return frame->LocalScale().y; }
};

TEST_F(PopupTest, EveryPopupIsHiddenAfterTheFirstFrame) {
    // No time is advanced here: the panels must already be hidden when the set-up ends, and still
    // be reachable through GetInstance.
    EXPECT_FALSE(Shown(WinPanel::GetInstance()));
    EXPECT_FALSE(Shown(FailPanel::GetInstance()));
    EXPECT_FALSE(Shown(FailRetryPanel::GetInstance()));
}

TEST_F(PopupTest, TheFrameOpensInATenthOfASecond) {
    FailPanel* panel = FailPanel::GetInstance();
    panel->ShowMe();
    EXPECT_TRUE(Shown(panel)) << "visible in the same frame";
    EXPECT_EQ(Height(panel->frame), 0);
    Advance(0.05f);
    EXPECT_GT(Height(panel->frame), 0.5f) << "eased out: ahead of a linear opening at half time";
    EXPECT_LT(Height(panel->frame), 1);
    // Brings the total to 0.11 seconds, just past the end, so the height can be compared with
    // exactly 1.
    Advance(0.06f);
    EXPECT_EQ(Height(panel->frame), 1);
    EXPECT_EQ(panel->frame->LocalScale().x, 1) << "only the height moves";
}

TEST_F(PopupTest, TheFrameClosesInATenthOfASecondBeforeThePanelHides) {
    FailRetryPanel* panel = FailRetryPanel::GetInstance();
    panel->ShowMe();
    // Lets the opening finish, so the closing starts from full height.
    Advance(0.2f);
    panel->HideMe();
    EXPECT_EQ(Height(panel->frame), 1);
    Advance(0.09f);
    EXPECT_TRUE(Shown(panel)) << "still closing";
    EXPECT_LT(Height(panel->frame), 0.2f);
    Advance(0.02f);
    EXPECT_FALSE(Shown(panel));
    EXPECT_EQ(Height(panel->frame), 0);
}

TEST_F(PopupTest, ShowingAgainWhileClosingKeepsThePanelOpen) {
    FailPanel* panel = FailPanel::GetInstance();
    panel->ShowMe();
    Advance(0.2f);
    panel->HideMe();
    // Half way through closing. If the hide under way were not called off, it would still switch
    // the panel off a twentieth of a second after it was shown again.
    Advance(0.05f);
    panel->ShowMe();
    Advance(0.3f);
    EXPECT_TRUE(Shown(panel));
    EXPECT_EQ(Height(panel->frame), 1);
}

TEST_F(PopupTest, TheWinShineTurnsOnceEveryFiveSecondsAndStandsUprightWhenHidden) {
    WinPanel* panel = WinPanel::GetInstance();
    panel->ShowMe();
    EXPECT_EQ(panel->txtCoin->text, "+10");
    Advance(1);
    EXPECT_NEAR(panel->shineLight->LocalEulerAngles().z, 72, 0.5f) << "linear: a fifth of a turn";
    Advance(1);
    EXPECT_NEAR(panel->shineLight->LocalEulerAngles().z, 144, 0.5f);
    Advance(4);
    // Six seconds in all: 6 times 72 is 432 degrees, which is 72 past a full turn.
    EXPECT_NEAR(panel->shineLight->LocalEulerAngles().z, 72, 0.5f) << "the turn starts over";
    panel->HideMe();
    // Checked without advancing time: hiding puts the angle back at once and does not wait for the
    // frame to close.
    EXPECT_EQ(panel->shineLight->LocalEulerAngles().z, 0);
    Advance(1);
    EXPECT_EQ(panel->shineLight->LocalEulerAngles().z, 0) << "the shine stops";
}

TEST_F(PopupTest, AButtonOfAClosingPopupDoesNothing) {
    // With no moves at all the very first swipe is refused, which is the shortest way to open the
    // fail screen.
    UseBudgets(0);
    rules->isMoveNumOut();
    Advance(0.2f);
    Press(FailPanel::GetInstance()->btnAds);
    // No time passes between the presses, so the panel is still closing. Were this one accepted
    // too, the budget would be 8.
    Press(FailPanel::GetInstance()->btnAds);
    EXPECT_EQ(rules->canMoveNum, 4) << "a second press in the closing tenth of a second is ignored";
}

TEST_F(PopupTest, RetryPutsThePositionBackAndGivesInputBack) {
    int retries = 0;
    // The connection is kept in a named variable so that it lasts until the end of the test. The
    // count it writes to is declared earlier and so outlives it.
    const EventConnection counting =
        EventCenter::GetInstance()->AddEventListener("Retry", this, std::function<void()>([&] { ++retries; }));
    FailRetryPanel* panel = FailRetryPanel::GetInstance();
    // Input is switched off by hand, so finding it on again after the press shows that the retry
    // button did it.
    UITouchHandler::Enabled = false;
    panel->ShowMe();
    Advance(0.2f);
    Press(panel->btnRetry);
    EXPECT_EQ(retries, 1);
    EXPECT_TRUE(UITouchHandler::Enabled);
    Advance(0.2f);
    EXPECT_FALSE(Shown(panel));
}

} // namespace
