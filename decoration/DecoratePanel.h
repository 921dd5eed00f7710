#pragma once
// The screen over the decoration room: the coins, the room's name and progress, the coin box's
// collect button with its countdown, the button that cycles which furniture icons show, the
// buttons to the room before and after (among the rooms open to the player), the way back to the
// lot, and the choice window that comes up when a furniture icon is touched.
//
// Set up on its first frame shown (the first opening of the room): the texts, the bindings, the
// coin listener and the room itself.
#include "foundation/framework/BasePanel.h"
#include "foundation/framework/EventConnection.h"

namespace eng {
class Button;
class GameObject;
class Image;
class Text;
} // namespace eng

class CollectRefresh;
class DecorateWindow;

class DecoratePanel : public BasePanel<DecoratePanel> {
public:
    eng::Button* btnBack = nullptr;
    eng::Button* btnforward = nullptr; // the next room; shown while there is one, locked until it opens
    eng::Button* btnbehind = nullptr;  // the room before; shown while there is one
    eng::GameObject* forwardLock = nullptr; // on btnforward while the next room is closed
    eng::Text* txtCoinNum = nullptr;
    eng::Text* txtRoomName = nullptr;
    eng::Text* txtRoomProcess = nullptr; // places bought "/" places
    eng::Image* imageRoomProcess = nullptr; // filled by the share bought
    eng::Text* txtCollectCoin = nullptr;    // coins in the box "/" the box's size
    eng::Text* txtBtnCollectCoin = nullptr; // coins in the box, on the collect button
    eng::Text* txtRefreshTime = nullptr;    // the time to a full box
    eng::Button* btnStore = nullptr;        // cycles the furniture icons shown
    eng::Button* btnCollectCoin = nullptr;
    DecorateWindow* decorateWindow = nullptr;
    CollectRefresh* collectRefresh = nullptr;
    eng::GameObject* txtContent = nullptr; // the hint's caption over the choice window

    // Shows the screen with its coin texts fresh; the room's first hint comes with it.
    void ShowMe() override;
    // The room's name and progress, then the coin texts.
    void Init();
    void UpdateCoinText();
    // After a confirmed choice: the progress and the coins.
    void UpdateProcess();
    void CreateCurrentRoom();
    void ShowDecorateWindow();
    // The record was reset under the room: a choice under way is given up, the room (once built)
    // is built again from the record and the texts follow it.
    void ReloadRoom();

    void Awake() override;
    void Start() override;
    // The countdown follows the clock.
    void Update() override;

private:
    void Back();
    void CycleIcons();
    void Collect();
    // Moves to the nearest open room that way (+1 forward, -1 behind).
    void SwitchRoom(int step);
    void ShowRoomButtons();
    void ShowProgress();

    EventConnection updateCoin_;
};
