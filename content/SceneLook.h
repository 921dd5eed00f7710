#pragma once
// The finish of the game scene: the outline effect (the renderer feature, its global volume,
// post-processing on the game camera). The sun comes with the environment of the selected skin.
namespace eng {
class Camera;
class GameObject;
} // namespace eng

// The outline of the game: dark lines around every shape, drawn by the outline volume.
inline constexpr float kOutlineScale = 1;

// Adds the outline volume under `parent`, the outline feature to the current scene's
// pipeline, and turns post-processing on for `camera`.
void BuildSceneLook(eng::GameObject* parent, eng::Camera* camera);
