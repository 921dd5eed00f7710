#pragma once
// The scene object on which plain objects run per-frame work and timed sequences. It survives
// scene changes. Sequences can also be started by name from a registry of routine factories.
#include <any>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"
#include "foundation/framework/Action.h"
#include "foundation/framework/EventConnection.h"

template <class... Args>
class EventHandlers;

class MonoController : public eng::Component {
public:
    // Makes the sequence of a name; the argument is empty for the form without one.
    using SequenceFactory = std::function<eng::Routine(const std::any& argument)>;

    MonoController();
    ~MonoController() override;

    // Called in every Update, in the order added, until its connection goes (keep it as a member
    // of the listener) or RemoveUpdateListener takes it out; the handlers of the event bus work so
    // (foundation/framework/EventCenter.h).
    EventConnection AddUpdateListener(Action<> handler);
    // Takes out one occurrence, the most recently added.
    void RemoveUpdateListener(const ActionId& id);

    void RegisterSequence(const std::string& name, SequenceFactory factory);
    eng::RoutineHandle StartSequence(eng::Routine routine);
    eng::RoutineHandle StartSequence(const std::string& name);
    eng::RoutineHandle StartSequence(const std::string& name, std::any argument);

    void Awake() override;
    void Update() override;

private:
    std::shared_ptr<EventHandlers<>> updateEvent_;
    std::unordered_map<std::string, SequenceFactory> sequences_;
};
