#include "foundation/framework/MonoController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "foundation/framework/EventCenter.h"

MonoController::MonoController() : updateEvent_(std::make_shared<EventHandlers<>>()) {}

MonoController::~MonoController() = default;

EventConnection MonoController::AddUpdateListener(Action<> handler) {
    auto slot = std::make_shared<EventSlot<>>();
    slot->action = std::move(handler);
    updateEvent_->actions.push_back(slot);
    return EventConnection(updateEvent_, slot);
}

void MonoController::RemoveUpdateListener(const ActionId& id) { updateEvent_->RemoveLast(id); }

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
    // Reads the list once: handlers may add or remove handlers.
    updateEvent_->Call();
}
