#pragma once
// The screen-space canvas of the game scene, in reference units (1080 wide):
//   Canvas                 UIController
//     TouchHandler         full-screen, invisible swipe surface (UITouchHandler), behind the rest
//     GameUI               GameUIController: levelText, btnShop (opens the store), btnReplay
//                          (dimmed until the first move, hidden on the start screen), the start screen's title, and devPanel
//                          with the level jumps btnFirst, btnPrev, btnNext, btnSkip and btnHide
//     GamePanel            the game screen's buttons, boosters, combo and coins (GamePanelLayout.h)
//     BlackFade            the start-up fade, drawn over everything
namespace eng {
class GameObject;
}

eng::GameObject* BuildGameCanvas();
