/*
 * Keeps the made assets in one map per kind, keyed by path, and the makers of sprites and clips in
 * maps of their own until a first lookup turns them into assets. Access goes through Registered(),
 * which fills an empty store by running the content functions; these call back into the Register
 * methods. Lookups give out raw pointers to objects the maps own, valid until the store is reset.
 * Texts are the exception: they are read from disk when asked for and then kept.
 */
#include "engine/resources/Resources.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unordered_map>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/StaticState.h"
#include "engine/io/DataPaths.h"

namespace eng {
namespace {

// Each value is a heap object of its own, so it keeps its address while the map grows.
template <class T>
using ByPath = std::unordered_map<std::string, std::unique_ptr<T>>;

struct Store {
    ByPath<Prefab> prefabs;
    ByPath<Sprite> sprites;
    ByPath<std::function<Sprite()>> spriteMakers; // sprites not made yet
    ByPath<AudioClip> clips;
    ByPath<std::function<AudioClip()>> clipMakers; // clips not made yet
    ByPath<SceneBuilder> scenes;
    ByPath<TextAsset> texts; // files read so far; assets never change while the game runs
    bool contentRegistered = false;
};

// Built on the first call, so static initialisers elsewhere can use it whatever order they run in.
Store& TheStore() {
    static Store store;
    return store;
}

// Lives for the whole process: content is code, added once.
std::vector<Resources::ContentFn>& Contents() {
    // Kept out of Store because the reset replaces that whole object, and this list is needed to
    // fill the next one.
    static std::vector<Resources::ContentFn> contents;
    return contents;
}

// Assigning an empty Store frees every asset, which ends the life of pointers handed out, and
// clears contentRegistered, so the next use runs the content functions again.
StaticReset g_reset{[] { TheStore() = Store{}; }};

Store& Registered() {
    Store& store = TheStore();
    if (!store.contentRegistered) {
        // Set before the loop: the content functions register assets through Registered(), which
        // would otherwise start the loop again without end.
        store.contentRegistered = true;
        for (Resources::ContentFn fn : Contents()) fn();
    }
    return store;
}

// Applies to prefab paths and scene names too, although only texts are read from files.
bool InsideStore(const std::string& path) {
    if (DataPaths::ResolveInside(DataPaths::AssetsDir(), path)) return true;
    Log::Error("Resource path '" + path + "' leaves the asset store");
    return false;
}

template <class T>
void Put(ByPath<T>& map, const std::string& path, T value) {
    if (!InsideStore(path)) return;
    auto it = map.find(path);
    // Assigns into the existing object instead of swapping the unique_ptr, so whoever holds a
    // pointer for this path sees the new asset.
    if (it != map.end())
        *it->second = std::move(value);
    else
        map.emplace(path, std::make_unique<T>(std::move(value)));
}

template <class T>
T* Get(const ByPath<T>& map, const std::string& path) {
    auto it = map.find(path);
    return it == map.end() ? nullptr : it->second.get();
}

TextAsset* ReadText(Store& store, const std::string& path) {
    // Keyed by the path as it was asked for: "Data/level" and "Data/level.json" may read the same
    // file but become two assets. A miss is not remembered, so the next call looks on disk again.
    if (TextAsset* cached = Get(store.texts, path)) return cached;
    auto resolved = DataPaths::ResolveInside(DataPaths::AssetsDir(), path);
    if (!resolved) return nullptr;
    for (const char* extension : {"", ".json", ".txt"}) {
        std::filesystem::path file = *resolved;
        // Appends rather than replaces: "Data/level" is tried as such, then as "Data/level.json",
        // then "Data/level.txt", and "a.b" becomes "a.b.json". The asset's name drops the last
        // extension, giving "level".
        file += extension;
        std::error_code ec;
        // With the error code, a failed query does not throw but counts as no file, and the next
        // extension is tried.
        if (!std::filesystem::is_regular_file(file, ec)) continue;
        std::ifstream in(file, std::ios::binary);
        if (!in) {
            Log::Error("Cannot read resource file " + file.string());
            // A file that exists but cannot be opened ends the search; a later extension does not
            // stand in for it.
            return nullptr;
        }
        std::ostringstream text;
        text << in.rdbuf();
        auto asset = std::make_unique<TextAsset>(TextAsset{file.stem().string(), text.str()});
        return store.texts.emplace(path, std::move(asset)).first->second.get();
    }
    return nullptr;
}

void ReportMissing(const std::string& path, const char* kind) {
    Log::Error(std::string("No ") + kind + " at resource path '" + path + "'");
}

// An asset made on first use moves from its makers to the made assets.
template <class T>
T* GetMade(ByPath<T>& made, ByPath<std::function<T()>>& makers, const std::string& path) {
    if (T* found = Get(made, path)) return found;
    auto maker = makers.find(path);
    if (maker == makers.end()) return nullptr;
    // The maker is moved out and erased before it is called, so it may itself register or load
    // assets without disturbing this iterator. It runs at most once, and a maker that loads its
    // own path finds nothing instead of recursing.
    std::function<T()> make = std::move(*maker->second);
    makers.erase(maker);
    Put(made, path, make());
    return Get(made, path);
}

AudioClip* GetClip(Store& store, const std::string& path) { return GetMade(store.clips, store.clipMakers, path); }
Sprite* GetSprite(Store& store, const std::string& path) { return GetMade(store.sprites, store.spriteMakers, path); }

// Replacing an asset that was handed out keeps its pointer valid: it is made again at once.
template <class T>
void PutMaker(ByPath<T>& made, ByPath<std::function<T()>>& makers, const std::string& path, std::function<T()> make) {
    if (Get(made, path)) {
        Put(made, path, make());
        return;
    }
    // Nothing was made yet, so no pointer is out: the new maker replaces an earlier one and still
    // waits for the first load.
    Put(makers, path, std::move(make));
}

// For the kinds without makers. The map is named by a member pointer, so the path is checked
// before Registered() is called to fill the store.
template <class T>
T* LoadRegistered(ByPath<T> Store::*map, const std::string& path, const char* kind) {
    if (!InsideStore(path)) return nullptr;
    T* found = Get(Registered().*map, path);
    if (!found) ReportMissing(path, kind);
    return found;
}

} // namespace

GameObject* Prefab::Instantiate() const {
    // An empty builder is treated like one that returned null.
    GameObject* instance = builder_ ? builder_() : nullptr;
    if (!instance) Log::Error("Prefab '" + path_ + "' built nothing");
    return instance;
}

Asset ResourceRequest::GetAsset() const {
    if (!IsDone()) return {};
    // A flag of its own is needed because a missing asset is also empty: without it each call
    // would search and log again. A request made in frame 10 answers empty in frame 10 without
    // searching; the first call from frame 11 on does the lookup.
    if (!resolved_) {
        asset_ = Resources::Find(path_);
        resolved_ = true;
    }
    return asset_;
}

void Resources::AddContent(ContentFn registerContent) {
    auto& contents = Contents();
    if (std::find(contents.begin(), contents.end(), registerContent) != contents.end()) return;
    contents.push_back(registerContent);
    // Once the store is filled, Registered() will not run the list again in this world, so a late
    // function runs now. Otherwise it waits for the first use.
    if (TheStore().contentRegistered) registerContent();
}

void Resources::RegisterPrefab(const std::string& path, PrefabBuilder builder) {
    Put(Registered().prefabs, path, Prefab(path, std::move(builder)));
}
void Resources::RegisterSprite(const std::string& path, Sprite sprite) {
    Store& store = Registered();
    // GetMade looks at made sprites first, so a maker left behind would never run and only hold on
    // to what it captured.
    store.spriteMakers.erase(path);
    Put(store.sprites, path, std::move(sprite));
}
void Resources::RegisterSprite(const std::string& path, std::function<Sprite()> make) {
    Store& store = Registered();
    PutMaker(store.sprites, store.spriteMakers, path, std::move(make));
}
void Resources::RegisterAudioClip(const std::string& path, AudioClip clip) {
    Store& store = Registered();
    store.clipMakers.erase(path);
    Put(store.clips, path, std::move(clip));
}
void Resources::RegisterAudioClip(const std::string& path, std::function<AudioClip()> make) {
    Store& store = Registered();
    PutMaker(store.clips, store.clipMakers, path, std::move(make));
}
void Resources::RegisterScene(const std::string& name, SceneBuilder builder) {
    Put(Registered().scenes, name, std::move(builder));
}

template <>
TextAsset* Resources::Load<TextAsset>(const std::string& path) {
    if (!InsideStore(path)) return nullptr;
    // ReadText does not log a missing file, so that Find can also use it; the report is made here.
    TextAsset* text = ReadText(Registered(), path);
    if (!text) ReportMissing(path, "text");
    return text;
}
template <>
Sprite* Resources::Load<Sprite>(const std::string& path) {
    // A sprite already made passed the store's check when it was put: the UI renderer asks for
    // every image's sprite in every frame, and the check resolves the path.
    if (Sprite* made = Get(Registered().sprites, path)) return made;
    if (!InsideStore(path)) return nullptr;
    Sprite* sprite = GetSprite(Registered(), path);
    if (!sprite) ReportMissing(path, "sprite");
    return sprite;
}
template <>
AudioClip* Resources::Load<AudioClip>(const std::string& path) {
    if (!InsideStore(path)) return nullptr;
    AudioClip* clip = GetClip(Registered(), path);
    if (!clip) ReportMissing(path, "audio clip");
    return clip;
}
template <>
Prefab* Resources::Load<Prefab>(const std::string& path) {
    return LoadRegistered(&Store::prefabs, path, "prefab");
}

Asset Resources::Find(const std::string& path) {
    if (!InsideStore(path)) return {};
    // Uses the quiet lookups instead of Load, which would log an error for each kind that misses.
    // If a path has both a sprite and a clip, the sprite is returned and the clip stays unmade.
    Store& store = Registered();
    if (Prefab* prefab = Get(store.prefabs, path)) return prefab;
    if (Sprite* sprite = GetSprite(store, path)) return sprite;
    if (AudioClip* clip = GetClip(store, path)) return clip;
    if (TextAsset* text = ReadText(store, path)) return text;
    ReportMissing(path, "asset");
    return {};
}

GameObject* Resources::Instantiate(const std::string& path) {
    Prefab* prefab = Load<Prefab>(path);
    return prefab ? prefab->Instantiate() : nullptr;
}

// No work starts here: the request only keeps the path and the frame number. Making the asset or
// reading its file happens inside the first GetAsset call on a later frame.
ResourceRequest Resources::LoadAsync(const std::string& path) { return ResourceRequest(path); }

const SceneBuilder* Resources::FindScene(const std::string& name) {
    return LoadRegistered(&Store::scenes, name, "scene");
}

} // namespace eng
