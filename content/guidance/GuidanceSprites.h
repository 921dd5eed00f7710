#pragma once
// The pictures of the guidance layer, painted from shapes when first shown: the pointing hand
// (its fingertip at 30% across and 95% up), the arrow (pointing toward -x, white, to be tinted),
// and the VIP car and the ambulance seen from above for the objective panel.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/resources/Sprite.h"

inline constexpr const char* kHandSprite = "UI/guidance/hand";
inline constexpr const char* kArrowSprite = "UI/guidance/arrow";
inline constexpr const char* kVipCarSprite = "UI/guidance/vipCar";
inline constexpr const char* kAmbulanceSprite = "UI/guidance/ambulance";

// Each picture's name and its painter.
const std::vector<std::pair<std::string, std::function<eng::Sprite()>>>& GuidanceSprites();
