#pragma once
// Loads assets by resource path. A prefab gives a new instance on every load; any other asset
// (text, sprite, audio clip) is handed out as it is.
#include <functional>
#include <string>
#include <type_traits>
#include <variant>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/routine/Routine.h"
#include "foundation/framework/BaseManager.h"
#include "foundation/framework/MonoMgr.h"

class ResMgr : public BaseManager<ResMgr> {
public:
    // None if nothing is at path or it is not a T.
    template <class T>
    T* Load(const std::string& path) {
        return As<T>(path, eng::Resources::Find(path));
    }

    // Returns at once; callback gets the result, by the rule of Load, on a later frame.
    template <class T>
    void LoadAsync(const std::string& path, std::function<void(T*)> callback) {
        MonoMgr::GetInstance()->StartSequence(ReallyLoadAsync<T>(path, std::move(callback)));
    }

private:
    template <class T>
    static T* As(const std::string& path, const eng::Asset& asset) {
        if (std::holds_alternative<std::monostate>(asset)) return nullptr; // already reported
        if constexpr (std::is_same_v<T, eng::GameObject>) {
            if (auto* prefab = std::get_if<eng::Prefab*>(&asset)) return (*prefab)->Instantiate();
        } else if (auto* found = std::get_if<T*>(&asset)) {
            return *found;
        }
        eng::Log::Error("The resource at '" + path + "' is not of the kind asked for");
        return nullptr;
    }

    template <class T>
    static eng::Routine ReallyLoadAsync(std::string path, std::function<void(T*)> callback) {
        eng::ResourceRequest request = eng::Resources::LoadAsync(path);
        co_await eng::Wait::Until([&request] { return request.IsDone(); });
        T* result = As<T>(path, request.GetAsset());
        if (callback) callback(result);
    }
};
