#pragma once
// Where the HUD stands round the lot, in overlay canvas units (which follow the screen's shorter
// side). In a portrait screen the HUD keeps bands at the top (the level label, the corner buttons
// and the objective panels) and the bottom (the booster row), with a margin at the sides; in a
// landscape screen its columns stand in bands at the sides (the corner buttons, the objective
// panels, the combo and the tip on the left; the coins, replay, challenge and the boosters on the
// right), with the level label at the top and the developer's row at the bottom. The camera frames
// the lot into what the bands leave free; the HUD's layout puts every widget inside them.
#include "engine/core/Screen.h"

struct HudBands {
    float top, bottom, left, right;
};

inline constexpr HudBands kPortraitHudBands{460, 560, 30, 30};
inline constexpr HudBands kLandscapeHudBands{200, 170, 420, 320};

// Whether the HUD stands in its landscape arrangement: on a screen wider than it is tall.
inline bool LandscapeHud() { return eng::Screen::width > eng::Screen::height; }
inline HudBands CurrentHudBands() { return LandscapeHud() ? kLandscapeHudBands : kPortraitHudBands; }
