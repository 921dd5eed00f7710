// The move combo's counter and window, on a fixed frame time: each car raises it up to nine and
// restarts the five-second window; a window that runs out ends the combo and hides its label.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "guidance/MoveCombo.h"

namespace {

class ComboTest : public ::testing::Test {
protected:
    // An exact binary fraction, so that 4.9 s and 5 s fall on the frames they name.
    static constexpr float kDt = 1.0f / 1024;

    // Wires the component by hand to a label and a fill image under one bar, in place of a loaded
    // scene.
    void SetUp() override {
        eng::GameObject* bar = eng::GameObject::Create("comboBar");
        combo = bar->AddComponent<MoveCombo>();
        eng::GameObject* label = eng::GameObject::Create("comboText", bar);
        label->AddComponent<eng::RectTransform>();
        combo->comboText = label->AddComponent<eng::Text>();
        // Starts hidden, so a label seen after the first car was shown by the combo itself.
        label->SetActive(false);
        eng::GameObject* fill = eng::GameObject::Create("comboProcess", bar);
        fill->AddComponent<eng::RectTransform>();
        combo->comboProcess = fill->AddComponent<eng::Image>();
        // Runs one frame once both references are set, so the component does not meet its first
        // frame with them null.
        world.Frame(kDt);
    }
    void Advance(float seconds) { world.Advance(seconds, kDt); }
    bool LabelShown() const { return combo->comboText->GetGameObject()->ActiveSelf(); }

    eng::World world;
    MoveCombo* combo = nullptr;
};

TEST_F(ComboTest, TheFirstCarShowsOneAndTenQuickCarsStopAtNine) {
    combo->UpdateCombo();
    EXPECT_EQ(combo->comboNum, 1);
    EXPECT_TRUE(LabelShown());
    EXPECT_EQ(combo->comboText->text, "Combo x1");
    // Nine more cars make ten in all, half a second apart and so well inside the window. The tenth
    // must leave the counter at nine.
    for (int car = 2; car <= 10; ++car) {
        Advance(0.5f);
        combo->UpdateCombo();
    }
    EXPECT_EQ(combo->comboNum, 9);
    EXPECT_EQ(combo->comboText->text, "Combo x9");
}

TEST_F(ComboTest, ACarAfterFourPointNineSecondsGoesOnAndFiveSecondsWithoutOneEndIt) {
    combo->UpdateCombo();
    Advance(4.9f);
    EXPECT_EQ(combo->comboNum, 1);
    // 4.9 of 5 seconds are gone, so a fiftieth of the bar is left: 0.1 / 5 = 0.02.
    EXPECT_NEAR(combo->comboProcess->FillAmount(), 0.1f / 5, 1e-3f) << "the bar drains";
    combo->UpdateCombo();
    EXPECT_EQ(combo->comboNum, 2) << "4.9 s later the combo goes on";
    EXPECT_EQ(combo->comboText->text, "Combo x2");

    // Together with the first wait this is 9.89 s since the first car, yet the combo lives,
    // because the second car restarted the window. The last 0.01 s then completes five seconds.
    Advance(4.99f);
    EXPECT_EQ(combo->comboNum, 2);
    Advance(0.01f);
    EXPECT_EQ(combo->comboNum, 0) << "5 s without a car end it";
    EXPECT_FALSE(LabelShown());
    EXPECT_EQ(combo->comboProcess->FillAmount(), 0);
    combo->UpdateCombo();
    EXPECT_EQ(combo->comboNum, 1) << "and the next car starts again at one";
}

TEST_F(ComboTest, TheLabelPopsAndANewCarRestartsThePopFromWhereItIs) {
    eng::Transform* label = combo->comboText->GetTransform();
    combo->UpdateCombo();
    Advance(MoveCombo::kPopDuration);
    EXPECT_NEAR(label->LocalScale().x, MoveCombo::kPopScale, 1e-3f);
    // Long enough to be on the way back from the peak, but not yet back at 1.
    Advance(0.15f);
    const float shrinking = label->LocalScale().x;
    EXPECT_LT(shrinking, MoveCombo::kPopScale);
    combo->UpdateCombo();
    // One frame is enough to see the direction turn, and too short for a pop that started over
    // from 1 to have overtaken the old scale.
    Advance(kDt);
    EXPECT_GT(label->LocalScale().x, shrinking) << "grows again from its scale";
    // One duration up and one down, after which the label rests at its normal size.
    Advance(2 * MoveCombo::kPopDuration);
    EXPECT_NEAR(label->LocalScale().x, 1, 1e-3f);
}

} // namespace
