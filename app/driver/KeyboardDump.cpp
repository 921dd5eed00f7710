#include "app/driver/KeyboardDump.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "game/KeyboardPlay.h"
#include "level/LevelObjectsSpawner.h"

namespace {

// "Canvas/WinPanel/frame/btnClose": the names from the root down, as `click` takes them.
std::string PathOf(const eng::Transform* transform) {
    std::string path = transform->GetGameObject()->name;
    for (const eng::Transform* up = transform->Parent(); up; up = up->Parent())
        path = up->GetGameObject()->name + "/" + path;
    return path;
}

} // namespace

void AddKeyboardSections(StateDump& dump) {
    dump.Add("keyboard", [] {
        const KeyboardPlay* keyboard = KeyboardPlay::instance;
        int selected = -1;
        DumpJson focus = nullptr;
        if (keyboard) {
            const auto& cars = LevelObjectsSpawner::movables;
            for (size_t i = 0; i < cars.size(); ++i)
                if (cars[i] == keyboard->Selected()) selected = static_cast<int>(i);
            if (const eng::Button* button = keyboard->Focused()) focus = PathOf(button->GetTransform());
        }
        return DumpJson{{"selected", selected},
                        {"focus", focus},
                        {"pauseScreen", keyboard && keyboard->PauseScreen()},
                        {"timeScale", DumpNumber(eng::Time::timeScale)}};
    });
}
