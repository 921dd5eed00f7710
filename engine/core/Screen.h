#pragma once
// The size of the screen in pixels; origin bottom-left, y up.
namespace eng {

struct Screen {
    static inline int width = 1080;
    static inline int height = 1920;
    static inline int vSyncCount = 0;  // frames per vertical refresh the game asks for
    static void Reset() {
        width = 1080;
        height = 1920;
        vSyncCount = 0;
    }
};

} // namespace eng
