#pragma once
// The guidance layer of the game canvas: the objective panel and the tip banner of the tips
// manager, the tutorial's own overlay canvas with the pointing hand and the two arrows, and the
// finger prefab. Nothing on it takes presses: the swipes must reach the lot beneath.
namespace eng {
class GameObject;
}
struct TutorialDatabase;

// Registers the finger prefab and the guidance pictures with the resource store.
void RegisterGuidanceContent();
// Builds the layer on the game canvas; it keeps the tutorials for as long as the scene lives.
void BuildGuidanceLayer(eng::GameObject* canvas, TutorialDatabase tutorials);
