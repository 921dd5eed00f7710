#pragma once
// The heads-up panel: the level label and the hidden developer panel with its level jumps.
// The buttons set here are bound to their handlers on the first frame.
#include "engine/core/Component.h"

namespace eng {
class Button;
class GameObject;
class Text;
}

class GameUIController : public eng::Component {
public:
    eng::Text* levelText = nullptr;
    eng::GameObject* devPanel = nullptr;

    eng::Button* replayButton = nullptr;
    eng::Button* skipButton = nullptr;
    eng::Button* firstLevelButton = nullptr;
    eng::Button* nextLevelButton = nullptr;
    eng::Button* previousLevelButton = nullptr;
    eng::Button* hideButton = nullptr;

    void Start() override;

    // Restarts the level once the player has moved a car in it.
    void ReplayButton();
    void SkipButton();
    // The developer jumps do nothing while a finished level is shown.
    void FirstLevelButton();
    void NextLevelButton();
    void PreviousLevel();
    void HideButton();
};
