#pragma once
// The ambulance's move badge: a small world-space canvas over the car that shows how many moves
// the ambulance may still wait before it must have left the lot, as a number and an emptying
// fill. It keeps its own copy of the budget and counts it down on the player's moves until the
// ambulance reaches the road; the rules keep the real budget.
#include "engine/core/Component.h"
#include "foundation/framework/EventConnection.h"

namespace eng {
class GameObject;
class Image;
class Text;
} // namespace eng

class Amburlance : public eng::Component {
public:
    eng::GameObject* countUI = nullptr; // the badge canvas
    eng::Image* imageProcess = nullptr;  // fill = remaining / budget
    eng::Text* txtMoveNum = nullptr;
    bool isArrive = false; // reached the road; the badge stops counting
    bool isOutNum = false; // the budget ran out before it arrived

    int CanmoveNum() const { return canmoveNum; }
    int MaxNum() const { return maxNum; }
    // remaining / budget as computed; above 1 after extra moves (the image shows that as full).
    float Fill() const { return fill_; }

    // Takes the budget of the level and registers itself with the rules as this level's ambulance.
    void Init();
    // Re-reads the budget after the failure screen has granted extra moves.
    void ResetMoveNum();
    // A decided swipe of the player; the count itself is not needed.
    void UpdateMoveNum(int num);

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void LateUpdate() override;

private:
    // Takes the budget left and the level's budget, and shows them.
    void ShowBudget();
    void ShowMoveNum();

    EventConnection moveNumConnection_;
    int canmoveNum = 0;
    int maxNum = 0;
    float fill_ = 0;
};
