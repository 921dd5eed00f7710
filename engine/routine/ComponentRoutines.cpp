// The routine part of Component, kept with the scheduler it talks to.
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/routine/RoutineScheduler.h"

namespace eng {

RoutineHandle Component::StartRoutine(Routine routine) {
    // Tested here because the scheduler does not test it, and being disabled is what ends a
    // component's routines.
    if (!IsActiveAndEnabled()) {
        Log::Error("StartRoutine on '" + gameObject_->name + "': the component is not active and enabled");
        return {};
    }
    return gameObject_->GetScene()->System<RoutineScheduler>().Start(this, std::move(routine));
}

void Component::StopRoutine(const RoutineHandle& handle) {
    auto task = handle.task_.lock();
    // The lock fails once the scheduler has dropped the task; the owner test leaves another
    // component's routine running.
    if (task && task->owner == this) task->scheduler->Stop(*task);
}

void Component::StopAllRoutines() {
    if (auto* scheduler = gameObject_->GetScene()->FindSystem<RoutineScheduler>()) scheduler->StopAll(this);
}

} // namespace eng
