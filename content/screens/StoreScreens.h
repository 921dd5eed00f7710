#pragma once
// The store screens, children of the game canvas under the pop-ups (so the coin offer opens over
// the store):
//   StorePanel         btnBack, title, coins (txtNowCoins), tabs btnTabCars and btnTabEnvironments
//                      (each with its mark), scrollview/page with the tiles, btnRandomGet (its
//                      price labels unlockRandomPriceText1 and 2), btnAdsGetCoin
//   StoreRewardPanel   frame: title, shineLight, imageCar, btnClose
// and the tile template "UI/StoreItem": the outline, the card, productImage, lockImage, and the
// "SOON" label of the placeholder tiles.
namespace eng {
class GameObject;
}

inline constexpr const char* kStoreItemPrefab = "UI/StoreItem";

void RegisterStoreScreenContent();
void BuildStoreScreens(eng::GameObject* canvas);
