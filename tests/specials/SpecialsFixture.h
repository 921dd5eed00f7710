#pragma once
// The simulation lot plus the rules and the pop-ups: a game manager with its move gate, the
// screen canvas with the win, fail and retry pop-ups (hidden after the first frame), and a
// helper that raises the player's move counts the way the gate does.
#include "content/screens/PopupScreens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "foundation/framework/EventCenter.h"
#include "rules/GameManager.h"
#include "screens/FailPanel.h"
#include "screens/FailRetryPanel.h"
#include "tests/simulation/SimulationFixture.h"

class SpecialsTest : public SimulationTest {
protected:
    SpecialsTest() { Fresh(); }

    void Fresh(eng::Vec2Int lotSize = {8, 10}) {
        SimulationTest::Fresh(lotSize);
        level.maxMoveNum = kUnlimitedMoves;
        rules = eng::GameObject::Create("GameManager")->AddComponent<GameManager>();
        eng::GameObject* canvas = eng::GameObject::Create("Canvas");
        canvas->AddComponent<eng::Canvas>();
        BuildPopupScreens(canvas);
        Frames(1);
    }

    // The counts of the next moves of the level, as the gate raises them.
    void RaiseMoves(int from, int to) {
        for (int count = from; count <= to; ++count) EventCenter::GetInstance()->EventTrigger("MoveNum", count);
    }

    static bool Shown(const eng::Component* panel) { return panel && panel->GetGameObject()->ActiveSelf(); }

    GameManager* rules = nullptr;
};
