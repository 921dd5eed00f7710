#pragma once
// The decoration screens on the game canvas, in reference units (1080 wide):
//   DecoratePanel          DecoratePanel, hidden until the room is opened; it has no image of its
//                          own, so presses between its widgets reach the room's floating icons
//     btnBack              back to the lot (top left)
//     txtRoomName, progress (track, imageRoomProcess, txtRoomProcess "n/m")
//     coins/txtCoinNum     the coins (top right)
//     btnbehind, btnforward  the rooms before and after (the forward one with forwardLock)
//     collect              coinBox (txtCollectCoin "n/100", txtRefreshTime) over btnCollectCoin
//                          (txtBtnCollectCoin) in the lower left
//     btnStore             cycles the furniture icons (lower right)
//     DecorateWindow       the choice window, lowered just under the bottom edge (in the lower
//                          right corner, smaller, on a wide screen): frame with costText/txtCost,
//                          item0..item2 (DecorateUIItem: selectFrame, card, imageFurniture),
//                          btnBack (cancel) and btnSure (confirm); txtContent, the hint's
//                          caption, over it
namespace eng {
class GameObject;
}

class CollectRefresh;

void BuildDecorateScreens(eng::GameObject* canvas, CollectRefresh* coinBox);
