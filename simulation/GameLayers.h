#pragma once
// The game's physics layers: the one table of their numbers and names. GameScene names them for
// the engine's LayerMask when it registers the game's content.
struct GameLayers {
    static constexpr int kMoveable = 8;      // the cars
    static constexpr int kObstacle = 9;      // the obstacles, the grandma's body included
    static constexpr int kWorldButtons = 10; // 3D buttons of the lot's win panel
    static constexpr int kProps = 13;        // tappable decorations of the environment

    static void RegisterNames();
};
