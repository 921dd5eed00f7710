// The ambulance's move badge: it counts down with the rules' budget until the ambulance has left,
// stays at 0 on the refused swipe, shows the failure screen's extra moves, only counts while the
// car is on the lot, and faces the game camera.
#include <string>

#include "SpecialsFixture.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "rules/CameraManager.h"
#include "simulation/Amburlance.h"

using eng::Vec3;

namespace {

// Keeps the spawned car beside the badge, since the tests swipe, hide and turn the car but read
// the counts from the badge.
class AmbulanceTest : public SpecialsTest {
protected:
    // An ambulance level with this budget; the rules take it from the level before the car is placed.
    Amburlance* PlaceAmbulance(int budget) {
        // Both level fields must be set before Init, which takes the budget from them, and Init
        // must run before the car is spawned.
        level.hasEscortCar = true;
        level.EscortCarMoveNum = budget;
        rules->Init();
        ambulance = SpawnCar("Ambulance", {3, 6}, 0);
        return ambulance->GetGameObject()->GetComponent<Amburlance>();
    }

    // Compares the badge's own count, its text and its fill. The fill is the moves left divided by
    // the budget and may pass 1, while the image is capped: 4 moves on a budget of 2 give a fill
    // of 2 but an image at 1.
    static void ExpectBadge(const Amburlance* badge, int moves, float fill) {
        EXPECT_EQ(badge->CanmoveNum(), moves);
        EXPECT_EQ(badge->txtMoveNum->text, std::to_string(moves));
        EXPECT_FLOAT_EQ(badge->Fill(), fill);
        EXPECT_FLOAT_EQ(badge->imageProcess->FillAmount(), std::min(fill, 1.0f)) << "the image shows at most full";
    }

    MovableController* ambulance = nullptr;
};

TEST_F(AmbulanceTest, BadgeCountsWithTheBudgetAndStaysAtZeroOnTheRefusedSwipe) {
    struct Case {
        int budget;
        int swipes;
        int shown;
        float fill;
        bool refused; // the last swipe
    };
    // Three swipes on a budget of 5 leave 2, a fill of 2 / 5 = 0.4. Using up a budget of 2 exactly
    // is still accepted; it is the third swipe that is refused, and the count stays at 0 instead
    // of going negative.
    const Case cases[] = {
        {5, 0, 5, 1.0f, false},
        {5, 3, 2, 0.4f, false},
        {2, 2, 0, 0.0f, false},
        {2, 3, 0, 0.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("budget " + std::to_string(c.budget) + ", swipes " + std::to_string(c.swipes));
        Fresh();
        Amburlance* badge = PlaceAmbulance(c.budget);
        ASSERT_NE(badge, nullptr);
        EXPECT_EQ(rules->amburlanceCar, badge) << "the ambulance registers itself with the rules";
        bool refused = false;
        // Only the answer to the last swipe is kept; with no swipes it stays false.
        for (int i = 0; i < c.swipes; ++i) refused = rules->isMoveNumOut();
        ExpectBadge(badge, c.shown, c.fill);
        // The badge and the rules each hold a count, and the two must agree after every case.
        EXPECT_EQ(badge->CanmoveNum(), rules->canAmburlanceMoveNum);
        EXPECT_EQ(refused, c.refused);
        EXPECT_EQ(badge->isOutNum, c.refused);
    }
}

TEST_F(AmbulanceTest, ExtraMovesOfTheFailureScreenShowFourWithTheFillAtTwo) {
    Amburlance* badge = PlaceAmbulance(2);
    // A budget of 2 takes two swipes; the third is refused and brings up the failure screen.
    for (int i = 0; i < 3; ++i) rules->isMoveNumOut();
    FailPanel* fail = FailPanel::GetInstance();
    ASSERT_TRUE(Shown(fail));

    fail->btnAds->onClick.Invoke();
    // The fill is still measured against the budget of 2, so 4 moves give 4 / 2 = 2 and the next
    // swipe gives 3 / 2 = 1.5.
    ExpectBadge(badge, 4, 2.0f);
    EXPECT_FALSE(rules->isMoveNumOut()) << "the next swipe is accepted";
    ExpectBadge(badge, 3, 1.5f);
}

TEST_F(AmbulanceTest, BadgeStopsCountingOnceTheAmbulanceHasLeft) {
    Amburlance* badge = PlaceAmbulance(3);
    ASSERT_FALSE(rules->isMoveNumOut());
    ambulance->TryMove(kSwipeUp);
    ASSERT_TRUE(RunUntil([&] { return ambulance->IsFinishing(); }, 3));
    EXPECT_TRUE(badge->isArrive);

    for (int i = 0; i < 4; ++i) EXPECT_FALSE(rules->isMoveNumOut()) << "no ambulance failure after it left";
    // One swipe was counted before the ambulance left, so 3 - 1 = 2 remain and the fill is 2 / 3.
    // The four later swipes would have passed the budget had they counted.
    ExpectBadge(badge, 2, 2.0f / 3);
    EXPECT_EQ(rules->canAmburlanceMoveNum, 2);
}

TEST_F(AmbulanceTest, PutAwayAmbulanceDoesNotCount) {
    Amburlance* badge = PlaceAmbulance(3);
    ambulance->GetGameObject()->SetActive(false);
    // Moves 1 and 2 are raised while the car is inactive and are not made up for later. Only move
    // 3 counts, so the badge goes from 3 to 2.
    RaiseMoves(1, 2);
    ambulance->GetGameObject()->SetActive(true);
    RaiseMoves(3, 3);
    EXPECT_EQ(badge->CanmoveNum(), 2);
}

TEST_F(AmbulanceTest, BadgeFacesTheGameCamera) {
    eng::GameObject* view = eng::GameObject::Create("Main Camera");
    view->tag = "MainCamera";
    eng::Camera* camera = view->AddComponent<eng::Camera>();
    view->GetTransform().SetEulerAngles({55, -15, 0});
    eng::GameObject::Create("CameraManager")->AddComponent<CameraManager>()->GameMainCamera = camera;

    Amburlance* badge = PlaceAmbulance(3);
    Frames(1);
    const eng::GameObject* ui = badge->countUI;
    EXPECT_EQ(ui->GetComponent<eng::Canvas>()->worldCamera.Get(), camera);
    EXPECT_GT(ui->GetTransform().Position().y, 1) << "it floats over the car";

    // Two camera angles are tried in turn, so a rotation set once when the badge is made would not
    // pass.
    for (const Vec3& euler : {Vec3(55, -15, 0), Vec3(40, 0, 0)}) {
        view->GetTransform().SetEulerAngles(euler);
        ambulance->SetEuler({0, 90, 0});
        Frames(1);
        const eng::Quat seen = ui->GetTransform().Rotation();
        const eng::Quat wanted = view->GetTransform().Rotation();
        // A quaternion and its negative are the same rotation, so the absolute value of the dot
        // product is compared with 1.
        EXPECT_NEAR(std::abs(glm::dot(seen, wanted)), 1, 1e-5) << "the car's own yaw does not turn it away";
    }
}

} // namespace
