#pragma once
// The pictures of the store's tiles, drawn from the models themselves: a car of the skin, a corner
// of the environment's lot, and a plain grey car for the tiles of what is still to come. Each is
// made the first time it is asked for.
#include <string>

inline constexpr const char* kComingSoonIconPath = "StoreIcons/ComingSoon";
inline constexpr int kStoreIconSize = 192;

std::string CarSkinIconPath(const std::string& skin);
std::string EnvironmentSkinIconPath(const std::string& skin);

void RegisterStoreIcons();
