#pragma once
// The pop-ups that end or interrupt a level, each a full-screen dimmer that takes the presses
// behind it, with a frame in the middle (children of the game canvas, hidden on their first frame):
//   WinPanel         frame: title, shineLight, txtCoin, btnDoubleReward, btnClose
//   FailPanel        frame: txtContent, btnAds, btncontinue
//   FailRetryPanel   frame: title, btnRetry, btncontinue
// and the reward and settings pop-ups of RewardScreens.h.
namespace eng {
class GameObject;
}

void BuildPopupScreens(eng::GameObject* canvas);
