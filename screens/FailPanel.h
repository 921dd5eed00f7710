#pragma once
// The pop-up of a refused move: the level's move limit or the ambulance's budget has run out. It
// grants a few more moves of the budget that ran out, or gives up and plays the level again.
#include "screens/PopupPanel.h"

namespace eng {
class Button;
class Text;
} // namespace eng

enum class E_FailType { MoveNumOut = 0, AmburlanceMoveNum = 1 };

class FailPanel : public PopupPanel<FailPanel> {
public:
    static constexpr int kExtraMoves = 4;

    eng::Button* btnAds = nullptr;      // more moves
    eng::Button* btncontinue = nullptr; // give up
    eng::Text* txtContent = nullptr;

    // Binds the buttons and hides the panel.
    void Start() override;
    // Keeps the reason and shows its message; an unknown reason leaves the message as it was.
    void Init(E_FailType failType);
    E_FailType Type() const { return type; }

private:
    void AddMoves();
    void GiveUp();

    E_FailType type = E_FailType::MoveNumOut;
};
