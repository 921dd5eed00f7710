#pragma once
// The game window's place and size between runs, kept in the player's folder as window.json
// ({"x", "y", "width", "height", "fullscreen"}). The file is the player's: whatever it holds is
// checked, a damaged one is set aside as window.json.bad (logged) and the default window used.
#include <cstddef>
#include <filesystem>

#include "backend/WindowPlacement.h"

namespace WindowMemory {

// Window sizes the file may ask for, in points; larger or smaller values are brought inside.
inline constexpr int kMinSize = 240;
inline constexpr int kMaxSize = 16384;
// Positions further off than this are dropped (the window is centred instead).
inline constexpr int kMaxOffset = 1 << 15;
inline constexpr size_t kMaxFileBytes = 4096;

std::filesystem::path File();
// The stored placement, or `fallback` when there is none or it cannot be read.
eng::WindowPlacement Load(const eng::WindowPlacement& fallback);
// Writes the placement whole (atomically); false, logged, when it cannot.
bool Save(const eng::WindowPlacement& placement);

} // namespace WindowMemory
