#pragma once
// The challenge screen and the extra-life offer (children of the game canvas, hidden on their
// first frame):
//   ChallengePanel   opaque, over the game screen:
//     levelScroll    the list from under the top bar to the bottom edge (ScrollRect), holding
//       content        levelContentPos: LevelItem0 .. LevelItem29 ("LevelItem" clones)
//     top            the bar drawn over the list as it scrolls up: btnBack, title, the lives
//                    (txtLive, txtTime, btnAddLive) and the tabs btnNormal / btnHard
//   GetLivePanel     frame: title, shineLight, heart, btnGetLive, btnClose
// The entry template "LevelItem": btnPlay (face: UnLockNotPlay, UnLockFail, UnLockPass with
// txtMoveNum), then Lock over it (it takes the presses, with txtUnLocklevel), then txtNumber.
namespace eng {
class GameObject;
}

void RegisterChallengeScreenContent();
void BuildChallengeScreens(eng::GameObject* canvas);
