#pragma once
// The pop-ups that grant coins or boosters, and the settings (children of the game canvas,
// hidden on their first frame):
//   GetCoinPanel     frame: shineLight, title, coin, btnAdsGet (take 50), btnClose
//   GetPropPanel     frame: shineLight, txtTitle, propImage, btnGetProp, btnClose
//   RewardProppanel  frame: title, stage (magnet, finger, moveCar, magnetIcon and magnifierIcon
//                    templates), magnetContent, magnifierContent, btnAds (take two), btnClose
//   SettingPanel     frame: title, btnSound, btnVibration, btnClose
namespace eng {
class GameObject;
}

void BuildRewardScreens(eng::GameObject* canvas);
