// What a new player sees of the guidance in the real window: the hand and the two arrows of level
// 1's tutorial over the lot, and the moves left on level 26. Pictures are kept under build/play/.
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/save/PrefsSettings.h"
#include "guidance/TipDataManager.h"
#include "guidance/TutorialController.h"
#include "screens/SettingPanel.h"
#include "tests/play/PlayFixture.h"

using namespace play_test;

namespace {

// The hand's skin and the arrows' yellow, as the layer paints them.
bool Skin(const FrameImage::Rgba& p) { return p.r > 230 && p.g > 195 && p.g < 235 && p.b > 160 && p.b < 205; }
bool ArrowYellow(const FrameImage::Rgba& p) { return p.r > 230 && p.g > 190 && p.g < 235 && p.b < 80; }
bool Ink(const FrameImage::Rgba& p) { return Luma(p) < 90; }

using pixels::CountIn;

// A square of `half` pixels around the element's pivot on the screen.
eng::Rect AroundPivot(const eng::RectTransform* rect, float half) {
    const eng::Vec3 p = rect->GetTransform()->Position();
    return {p.x - half, p.y - half, 2 * half, 2 * half};
}

class GuidanceLook : public PlayFixture {};

TEST_F(GuidanceLook, AFreshPlayerSeesTheHandAndBothArrowsOverTheFirstStepsCar) {
    StartPlaying();
    eng::Image* hand = TutorialController::PointerImage();
    ASSERT_TRUE(TutorialController::Active);
    // Wait for the hand to stand fully shown at one end of its swipe.
    for (int i = 0; i < 240 && hand->GetAlpha() < 1; ++i) Advance(kDt);
    ASSERT_FLOAT_EQ(hand->GetAlpha(), 1);
    FrameImage frame = Render("tutorial_level_1");

    const eng::Rect handRect = hand->Rect()->ScreenRect();
    EXPECT_GT(CountIn(frame, handRect, Skin), static_cast<int>(handRect.width * handRect.height * 0.2f))
        << "the hand is drawn where the pointer stands";
    EXPECT_GT(CountIn(frame, AroundPivot(TutorialController::ArrowForward(), 4), ArrowYellow), 20) << "front arrow";
    EXPECT_GT(CountIn(frame, AroundPivot(TutorialController::ArrowBack(), 4), ArrowYellow), 20) << "back arrow";
    // The hand points at the step's car: its fingertip is over the car's front or back end.
    const MovableController* car = TutorialController::steps[0].movable.Get();
    const eng::Vec3 tip = hand->GetTransform()->Position();
    const eng::Vec3 front = CameraController::MainCamera->WorldToScreenPoint(car->ForwardPosition() + Vec3(0, 1, 0));
    const eng::Vec3 back = CameraController::MainCamera->WorldToScreenPoint(car->BackPosition() + Vec3(0, 1, 0));
    EXPECT_LT(std::min(glm::length(eng::Vec2(tip - front)), glm::length(eng::Vec2(tip - back))), 2.0f);
}

// The settings pop-up opened during the first level's tutorial: its dimmer and frame lie over
// the hand, which no longer shows in its own colours.
TEST_F(GuidanceLook, APopUpOpenedDuringTheTutorialCoversTheHand) {
    StartPlaying();
    eng::Image* hand = TutorialController::PointerImage();
    ASSERT_TRUE(TutorialController::Active);
    SettingPanel::GetInstance()->ShowMe();
    Advance(0.2f);
    for (int i = 0; i < 240 && hand->GetAlpha() < 1; ++i) Advance(kDt);
    ASSERT_FLOAT_EQ(hand->GetAlpha(), 1) << "the hand goes on showing under the pop-up";
    FrameImage frame = Render("tutorial_under_settings");
    const eng::Rect handRect = hand->Rect()->ScreenRect();
    EXPECT_LT(CountIn(frame, handRect, Skin), static_cast<int>(handRect.width * handRect.height * 0.01f))
        << "the dimmer darkens the hand";
}

TEST_F(GuidanceLook, LevelTwentySixShowsTheMovesLeft) {
    PrefsSettings::SetInt(PrefsSettings::Key::CurrentLevelID, 25);
    PrefsSettings::SetInt(PrefsSettings::Key::ActualLevelID, 25);
    StartPlaying();
    TipDataManager* tips = TipDataManager::GetInstance();
    ASSERT_EQ(tips->txtCanMoveNum->text, "30");
    FrameImage frame = Render("moves_level_26");
    const eng::Rect number = tips->txtCanMoveNum->Rect()->ScreenRect();
    EXPECT_GT(CountIn(frame, number, Ink), 60) << "the number stands in dark ink on its panel";
    const eng::Rect panel = tips->movesPart->GetComponent<eng::RectTransform>()->ScreenRect();
    const eng::Rect inside{panel.x + panel.width * 0.45f, panel.y + panel.height * 0.1f, 4, 4};
    EXPECT_GT(CountIn(frame, inside, [](const FrameImage::Rgba& p) { return Luma(p) > 220; }), 12)
        << "on the light panel";
}

} // namespace
