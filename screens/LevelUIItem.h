#pragma once
// One entry of the challenge screen's list: its number, and exactly one of four faces (locked,
// not played yet, played and failed, passed with its best moves left). The lock face covers the
// play button and takes its presses, so a locked entry cannot be started.
#include "engine/core/Component.h"

namespace eng {
class Button;
class GameObject;
class Text;
} // namespace eng

struct LevelData;

class LevelUIItem : public eng::Component {
public:
    int id = 0;
    eng::GameObject* Lock = nullptr;
    eng::GameObject* UnLockNotPlay = nullptr;
    eng::GameObject* UnLockFail = nullptr;
    eng::GameObject* UnLockPass = nullptr;
    eng::Text* txtUnLocklevel = nullptr; // on the lock face: "Require level " and the main level
    eng::Text* txtNumber = nullptr;
    eng::Text* txtMoveNum = nullptr; // on the pass face: the best moves left
    eng::Button* btnPlay = nullptr; // the template binds it to ButtonPlay

    // Shows the entry's face.
    void Init(const LevelData& levelData);
    // The play button: without a life the extra-life offer opens instead.
    void ButtonPlay();
};
