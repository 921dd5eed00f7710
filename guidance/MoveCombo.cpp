/*
 * Counts cars that leave in quick succession: UpdateCombo raises the count and refills the time
 * window, and Update drains it and ends the combo.
 */
#include "guidance/MoveCombo.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void MoveCombo::UpdateCombo() {
    // At 9 the count stays, but the window still refills.
    comboNum = std::min(comboNum + 1, kMaxCombo);
    tempTime = combofreshTime;
    if (!comboText) return;
    comboText->GetGameObject()->SetActive(true);
    comboText->text = "Combo x" + std::to_string(comboNum);
    // A new car while the label still grows starts the pop again from the scale it has reached.
    eng::Transform* label = comboText->GetTransform();
    eng::Tweens::Kill(label);
    eng::Tweens::Scale(label, kPopScale, kPopDuration).OnComplete([label] {
        eng::Tweens::Scale(label, 1.0f, kPopDuration);
    });
}

void MoveCombo::Update() {
    if (comboNum <= 0) return;
    tempTime -= eng::Time::deltaTime;
    if (tempTime <= 0) {
        comboNum = 0;
        // Keeps the fill below from going negative; 2.5 of 5 seconds left fills half the bar.
        tempTime = 0;
        if (comboText) comboText->GetGameObject()->SetActive(false);
    }
    if (comboProcess && combofreshTime > 0) comboProcess->SetFillAmount(tempTime / combofreshTime);
}
