#include "foundation/framework/MonoController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

void MonoController::RemoveUpdateListener(const ActionId& id) { RemoveLast(updateEvent, id); }

void MonoController::RegisterSequence(const std::string& name, SequenceFactory factory) {
    sequences_[name] = std::move(factory);
}

eng::RoutineHandle MonoController::StartSequence(eng::Routine routine) { return StartRoutine(std::move(routine)); }

eng::RoutineHandle MonoController::StartSequence(const std::string& name) { return StartSequence(name, std::any()); }

eng::RoutineHandle MonoController::StartSequence(const std::string& name, std::any argument) {
    auto it = sequences_.find(name);
    if (name.empty() || it == sequences_.end() || !it->second) {
        eng::Log::Error("MonoController has no sequence named '" + name + "'");
        return {};
    }
    return StartRoutine(it->second(argument));
}

// Set on creation rather than on the first frame, so that a scene change in the very frame the
// controller was made does not take it away.
void MonoController::Awake() { GetGameObject()->dontDestroyOnLoad = true; }

void MonoController::Update() {
    // A copy: handlers may add or remove handlers.
    for (const Action<>& handler : std::vector<Action<>>(updateEvent)) handler();
}
