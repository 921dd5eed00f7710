#pragma once
// The game scene: every content builder registered, the level catalogue and the game
// configuration read from the assets folder, and the scene objects of the game made in the
// current scene. Start-up itself (building the saved level, the opening zoom) happens on the
// first frames, in the components' Start.
#include <string>
#include <vector>

class GameScene {
public:
    // Registers the builders of every content folder with the resource store; once per program.
    static void RegisterContent();
    // Builds the scene in the current, fresh world. When the level catalogue or the game
    // configuration cannot be read nothing is built and their problems are returned (they are in
    // the log too); an empty list means the scene is ready for its first frame.
    static std::vector<std::string> Build();
};
