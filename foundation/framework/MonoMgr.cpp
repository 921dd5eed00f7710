/*
 * The constructor makes the controller at once; later calls make another if the handle is empty.
 */
#include "foundation/framework/MonoMgr.h"

#include "engine/core/GameObject.h"

MonoMgr::MonoMgr() { Controller(); }

MonoController* MonoMgr::Controller() {
    if (!controller) controller = eng::GameObject::Create("MonoController")->AddComponent<MonoController>();
    return controller.Get();
}
