#pragma once
// Scene changes. A scene is a builder registered with the resource store under its name; loading
// one removes every object not kept across scene changes and then builds the new scene.
#include <functional>
#include <string>

#include "engine/routine/Routine.h"
#include "foundation/framework/BaseManager.h"

class ScenesMgr : public BaseManager<ScenesMgr> {
public:
    // Builds the scene at once, then calls callback. An unknown name is reported and changes nothing.
    void LoadScene(const std::string& name, std::function<void()> callback);
    // Loads in the background: every frame until done raises "进度条更新" with the progress
    // (0 to 1), then builds the scene and calls callback.
    void LoadSceneAsyn(const std::string& name, std::function<void()> callback);

private:
    static eng::Routine ReallyLoadSceneAsyn(std::string name, std::function<void()> callback);
};
