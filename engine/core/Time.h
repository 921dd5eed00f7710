#pragma once
// Game time of the current world. The frame loop advances it; tests pick a fixed frame time.
namespace eng {

struct Time {
    static inline float time = 0;          // seconds of game time since the world began
    static inline float deltaTime = 0;     // duration of the current frame
    static inline float fixedTime = 0;     // game time of the last fixed step
    static inline float realtimeSinceStartup = 0;
    static inline long frameCount = 0;
    static constexpr float fixedDeltaTime = 0.02f;
    static inline bool inFixedStep = false;
    // Game time per second of the frame's own time: 0 stops the game's time (a pause screen)
    // while input, the UI and every frame's hooks still run, with a delta time of 0.
    static inline float timeScale = 1;

    static void Reset() {
        time = deltaTime = fixedTime = realtimeSinceStartup = 0;
        timeScale = 1;
        frameCount = 0;
        inFixedStep = false;
    }
};

} // namespace eng
