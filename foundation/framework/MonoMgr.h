#pragma once
// Lets plain objects (not components) run per-frame work and timed sequences, on one
// "MonoController" scene object that survives scene changes.
#include <any>
#include <string>

#include "engine/core/Object.h"
#include "foundation/framework/BaseManager.h"
#include "foundation/framework/MonoController.h"

class MonoMgr : public BaseManager<MonoMgr> {
public:
    eng::Handle<MonoController> controller;

    MonoMgr();

    // The handler runs every frame while its connection lasts; keep it as a member of the owner.
    template <class Owner, class C>
    EventConnection AddUpdateListener(Owner* owner, void (C::*operation)()) {
        return Controller()->AddUpdateListener(Action<>::Of(owner, operation));
    }
    EventConnection AddUpdateListener(const void* ownerKey, std::function<void()> fn) {
        return Controller()->AddUpdateListener(Action<>::Keyed(ownerKey, std::move(fn)));
    }
    template <class Owner, class C>
    void RemoveUpdateListener(Owner* owner, void (C::*operation)()) {
        Controller()->RemoveUpdateListener(Action<>::Of(owner, operation).Id());
    }
    void RemoveUpdateListener(const void* ownerKey) {
        Controller()->RemoveUpdateListener(Action<>::Keyed(ownerKey, nullptr).Id());
    }

    void RegisterSequence(const std::string& name, MonoController::SequenceFactory factory) {
        Controller()->RegisterSequence(name, std::move(factory));
    }
    eng::RoutineHandle StartSequence(eng::Routine routine) { return Controller()->StartSequence(std::move(routine)); }
    eng::RoutineHandle StartSequence(const std::string& name) { return Controller()->StartSequence(name); }
    eng::RoutineHandle StartSequence(const std::string& name, std::any argument) {
        return Controller()->StartSequence(name, std::move(argument));
    }

private:
    // Made again if something destroyed it.
    MonoController* Controller();
};
