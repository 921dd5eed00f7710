#pragma once
// The resource store: assets reached by a path such as "Music/click" or "StarFX".
// Text assets are data files under the assets folder (the extension may be left out: the exact
// name, then ".json", then ".txt" is tried). Prefabs, sprites, audio clips and scenes are made by
// content code and registered under their path.
//
// The store belongs to one game world: a fresh world empties it. Content that every world needs
// is added once with AddContent; the store runs those registration functions again the first
// time it is used in each new world, so no world sees another world's registrations.
#include <functional>
#include <memory>
#include <string>
#include <variant>

#include "engine/audio/AudioClip.h"
#include "engine/resources/AsyncOperation.h"
#include "engine/resources/Sprite.h"
#include "engine/resources/TextAsset.h"

namespace eng {

class GameObject;

// Creates a new object (with its children) in the current scene and returns its root.
using PrefabBuilder = std::function<GameObject*()>;
// Creates the objects of a scene in the current scene.
using SceneBuilder = std::function<void()>;

class Prefab {
public:
    Prefab(std::string path, PrefabBuilder builder) : path_(std::move(path)), builder_(std::move(builder)) {}
    const std::string& Path() const { return path_; }
    // A new instance in the current scene; none (with an error) if the builder made nothing.
    GameObject* Instantiate() const;

private:
    std::string path_;
    PrefabBuilder builder_;
};

// Whatever sits at a path: a prefab (a template, not an instance), a text, a sprite or a clip.
using Asset = std::variant<std::monostate, Prefab*, TextAsset*, Sprite*, AudioClip*>;

class ResourceRequest : public AsyncOperation {
public:
    explicit ResourceRequest(std::string path) : path_(std::move(path)) {}
    const std::string& Path() const { return path_; }
    // None until done; then the asset at the path, looked up the first time it is asked for.
    Asset GetAsset() const;

private:
    std::string path_;
    mutable Asset asset_;
    mutable bool resolved_ = false;
};

class Resources {
public:
    using ContentFn = void (*)();
    // Registers content for this and every later world; adding the same function again does nothing.
    static void AddContent(ContentFn registerContent);

    // Registering a path again replaces the asset in place: pointers handed out stay valid.
    static void RegisterPrefab(const std::string& path, PrefabBuilder builder);
    static void RegisterSprite(const std::string& path, Sprite sprite);
    // The sprite is made when it is first loaded (or found) in the world, as a lazily made clip.
    static void RegisterSprite(const std::string& path, std::function<Sprite()> make);
    static void RegisterAudioClip(const std::string& path, AudioClip clip);
    // The clip is made when it is first loaded (or found) in the world, not when registered:
    // content that takes long to make costs nothing until it is used.
    static void RegisterAudioClip(const std::string& path, std::function<AudioClip()> make);
    static void RegisterScene(const std::string& name, SceneBuilder builder);

    // The T at path (TextAsset, Sprite, AudioClip or Prefab); none, with an error, if there is none.
    template <class T>
    static T* Load(const std::string& path);
    // Whatever is at path, tried in the order prefab, sprite, audio clip, text; none, with an error.
    static Asset Find(const std::string& path);
    static GameObject* Instantiate(const std::string& path);
    // Done on a later frame; the asset is looked up as by Find.
    static ResourceRequest LoadAsync(const std::string& path);
    static const SceneBuilder* FindScene(const std::string& name);
};

template <>
TextAsset* Resources::Load<TextAsset>(const std::string& path);
template <>
Sprite* Resources::Load<Sprite>(const std::string& path);
template <>
AudioClip* Resources::Load<AudioClip>(const std::string& path);
template <>
Prefab* Resources::Load<Prefab>(const std::string& path);

} // namespace eng
