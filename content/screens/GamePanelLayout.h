#pragma once
// The game screen over the lot (GamePanel), a child of the game canvas drawn over the lot:
//   GamePanel
//     btnSetting        top left, beside the shop button (gear)
//     btnChallenge      right, under the replay button (trophy), with challengeNotice; btnBack in
//                       its place (arrow), challenge play only
//     btnRoom           lower left, level with the boosters (house), with roomLock and roomCollect
//     coins             top right: coin icon and txtCoinNum
//     comboBar          under the level label: comboText and the draining bar comboProcess
//     btnMagent         bottom, left of the middle: magnet, magnetText count, magnetAdd badge
//     btnTip            bottom, right of the middle: magnifier, magnifierText count, magnifierAdd
//     winFX             confetti from the lower middle
namespace eng {
class GameObject;
}

void BuildGamePanel(eng::GameObject* canvas);
