#pragma once
// The scene object on which plain objects run per-frame work and timed sequences. It survives
// scene changes. Sequences can also be started by name from a registry of routine factories.
#include <any>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"
#include "foundation/framework/Action.h"

class MonoController : public eng::Component {
public:
    // Makes the sequence of a name; the argument is empty for the form without one.
    using SequenceFactory = std::function<eng::Routine(const std::any& argument)>;

    std::vector<Action<>> updateEvent;

    void AddUpdateListener(Action<> handler) { updateEvent.push_back(std::move(handler)); }
    // Takes out one occurrence, the most recently added.
    void RemoveUpdateListener(const ActionId& id);

    void RegisterSequence(const std::string& name, SequenceFactory factory);
    eng::RoutineHandle StartSequence(eng::Routine routine);
    eng::RoutineHandle StartSequence(const std::string& name);
    eng::RoutineHandle StartSequence(const std::string& name, std::any argument);

    void Awake() override;
    void Update() override;

private:
    std::unordered_map<std::string, SequenceFactory> sequences_;
};
