/*
 * Both ways of loading look up the builder, clear the current scene, build and then call back; the
 * asynchronous one first runs a progress loop as a sequence on the MonoMgr controller.
 */
#include "foundation/framework/ScenesMgr.h"

#include "engine/core/Scene.h"
#include "engine/resources/AsyncOperation.h"
#include "engine/resources/Resources.h"
#include "foundation/framework/EventCenter.h"
#include "foundation/framework/MonoMgr.h"

namespace {
void SwitchTo(const eng::SceneBuilder& build) {
    eng::Scene::Current()->DestroyAllExceptPersistent();
    build();
}
} // namespace

void ScenesMgr::LoadScene(const std::string& name, std::function<void()> callback) {
    const eng::SceneBuilder* build = eng::Resources::FindScene(name);
    // Checked before anything is destroyed, so the current scene survives an unknown name.
    if (!build) return;
    SwitchTo(*build);
    if (callback) callback();
}

void ScenesMgr::LoadSceneAsyn(const std::string& name, std::function<void()> callback) {
    MonoMgr::GetInstance()->StartSequence(ReallyLoadSceneAsyn(name, std::move(callback)));
}

// Parameters are taken by value because the routine outlives the call that started it.
eng::Routine ScenesMgr::ReallyLoadSceneAsyn(std::string name, std::function<void()> callback) {
    eng::AsyncOperation load;
    while (!load.IsDone()) {
        EventCenter::GetInstance()->EventTrigger("进度条更新", load.Progress());
        co_await eng::Wait::Frame();
    }
    const eng::SceneBuilder* build = eng::Resources::FindScene(name);
    if (!build) co_return;
    SwitchTo(*build);
    if (callback) callback();
}
