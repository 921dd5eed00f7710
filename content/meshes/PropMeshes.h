#pragma once
// The models of the two tappable props, the same in every environment. A traffic light: a post
// and, on its own, the head that turns (lamps are separate objects, lit or grey). An arrow sign:
// two posts and a board facing +z, and one chevron (pointing up) for each arrow, lit or not, to be
// placed on the board. Ground at y = 0, origin under the post (the sign: between its posts).
#include <memory>

#include "engine/render/Mesh.h"

inline constexpr float kTrafficLightHeadHeight = 2.35f; // the head's middle, on top of the post
inline constexpr float kTrafficLightLampSpacing = 0.27f;
inline constexpr float kArrowSignBoardBottom = 0.75f;
inline constexpr float kArrowSignBoardHeight = 0.7f;
inline constexpr float kArrowSignBoardWidth = 0.9f;
inline constexpr float kArrowSignBoardFront = 0.06f; // the board's face, along +z

std::shared_ptr<eng::Mesh> MakeTrafficLightPostMesh();
// The housing around the origin, lamps facing +z.
std::shared_ptr<eng::Mesh> MakeTrafficLightHeadMesh();
// A lamp disc facing +z, centred on the origin.
std::shared_ptr<eng::Mesh> MakeTrafficLightLampMesh(const eng::Color& color);
std::shared_ptr<eng::Mesh> MakeArrowSignMesh();
// A chevron `size` across, centred on the origin, facing +z.
std::shared_ptr<eng::Mesh> MakeChevronMesh(const eng::Color& color, float size);
