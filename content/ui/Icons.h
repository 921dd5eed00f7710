#pragma once
// The icons of the user interface, drawn as shapes (see ShapeRaster) and registered as sprites
// under "UI/icon/<name>". White icons are meant for coloured buttons; the others carry their own
// colours (the gold coin, the red magnet and heart, the yellow star).
#include <string>

#include "engine/resources/Sprite.h"

enum class Icon {
    Coin,
    Magnet,
    Magnifier,
    Gear,
    Lock,
    Heart,
    Star,
    House,
    Bag,
    Back,
    SpeakerOn,
    SpeakerOff,
    Vibration,
    VibrationOff,
    Replay,
    Plus,
    Trophy,
    HouseLocked, // the house greyed, for a room not open yet
    Car,         // a car seen from above, facing up
    Hand,        // a hand pointing up
};
inline constexpr int kIconCount = static_cast<int>(Icon::Hand) + 1;

// "coin", "magnet", ...
std::string IconName(Icon icon);
// "UI/icon/" + the name.
std::string IconSprite(Icon icon);
// The icon painted into a square sprite of size pixels.
eng::Sprite DrawIcon(Icon icon, int size);
