/*
 * Adds the `keyboard` section to a StateDump and turns UI rectangles into JSON arrays. The section
 * is a callback that looks up KeyboardPlay::instance and the car list anew whenever it runs, so
 * nothing is kept between dumps. Without an instance the section has the same keys, with -1, null
 * and false for the selection, the focus and the pause screen.
 */
#include "app/driver/KeyboardDump.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/KeyboardPlay.h"
#include "level/LevelObjectsSpawner.h"

namespace {

// "Canvas/WinPanel/frame/btnClose": the names from the root down, as `click` takes them.
std::string PathOf(const eng::Transform* transform) {
    std::string path = transform->GetGameObject()->name;
    // Climbs to the root and puts the parent's name in front at every step, so the root ends up
    // first.
    for (const eng::Transform* up = transform->Parent(); up; up = up->Parent())
        path = up->GetGameObject()->name + "/" + path;
    return path;
}

} // namespace

DumpJson ScreenRectOf(const eng::RectTransform* rect) {
    if (!rect) return nullptr;
    const eng::Rect r = rect->ScreenRect();
    return DumpJson::array({DumpNumber(r.x), DumpNumber(r.y), DumpNumber(r.width), DumpNumber(r.height)});
}

void AddKeyboardSections(StateDump& dump) {
    dump.Add("keyboard", [] {
        const KeyboardPlay* keyboard = KeyboardPlay::instance;
        int selected = -1;
        DumpJson focus = nullptr, focusRect = nullptr;
        if (keyboard) {
            const auto& cars = LevelObjectsSpawner::movables;
            // Cars are matched by pointer, so a selected car that is not in the list leaves -1.
            for (size_t i = 0; i < cars.size(); ++i)
                if (cars[i] == keyboard->Selected()) selected = static_cast<int>(i);
            if (const eng::Button* button = keyboard->Focused()) {
                focus = PathOf(button->GetTransform());
                focusRect = ScreenRectOf(button->GetGameObject()->GetComponent<eng::RectTransform>());
            }
        }
        return DumpJson{{"selected", selected},
                        {"focus", focus},
                        {"focusRect", focusRect},
                        {"pauseScreen", keyboard && keyboard->PauseScreen()},
                        {"timeScale", DumpNumber(eng::Time::timeScale)}};
    });
}
