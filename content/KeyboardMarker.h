#pragma once
// The keyboard player's object: KeyboardPlay with its selection frame, a bright low frame of four
// bars on the ground around the selected car.
namespace eng {
class GameObject;
}

// Made in the scene with the overlay canvas whose children are the pop-ups.
void BuildKeyboardPlay(eng::GameObject* canvas);
