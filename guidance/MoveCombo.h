#pragma once
// The move combo on the game screen: every car that leaves the lot raises the count (at most
// kMaxCombo) and fills the bar, which then drains over combofreshTime seconds; when it runs out
// before the next car leaves, the combo ends and its label hides. Feedback only: it grants nothing.
#include "engine/core/Component.h"

namespace eng {
class Image;
class Text;
} // namespace eng

class MoveCombo : public eng::Component {
public:
    static constexpr int kMaxCombo = 9;
    static constexpr float kPopScale = 1.2f;
    static constexpr float kPopDuration = 0.3f;

    eng::Text* comboText = nullptr;     // "Combo x" and the count, shown while a combo runs
    eng::Image* comboProcess = nullptr; // the draining bar (its fill amount)
    int comboNum = 0;
    float combofreshTime = 5;
    float tempTime = 0;

    // A car has left the lot (driven out or lifted by the magnet).
    void UpdateCombo();
    // Drains the window; the combo ends when it is empty.
    void Update() override;
};
