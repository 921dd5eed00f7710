#pragma once
// The browser's side of the game program (built with emscripten only): the frame loop on the
// page's animation frames, the player's folder kept in IndexedDB, the tab's visibility, and the
// calls the page makes into the game. The page (index.html, curbside-pre.js beside this file)
// mounts the player's folder and loads it from IndexedDB before main runs.
#include <functional>
#include <string>

namespace eng::web {

// The folder the page keeps in IndexedDB.
inline constexpr const char* kPlayerFolder = "/player";

// Calls frame(seconds since the previous frame; 0 the first time) on every animation frame of
// the page, from after main has returned. The browser stops calling while the tab is hidden.
void RunOnAnimationFrames(std::function<void(float elapsed)> frame);

// Called with false when the tab is hidden and true when it shows again.
void OnVisibilityChange(std::function<void(bool visible)> changed);

// From now on every save in the player's folder marks it changed (through the engine's folder
// sync hook); PersistChanges then copies the folder to IndexedDB in one transaction. A change
// made while a copy is under way is copied by the next one, so at most one runs at a time and
// the last state always arrives.
void WatchPlayerFolder();
void PersistChanges();
struct PersistState {
    bool pending = false; // a change not yet in IndexedDB
    int persisted = 0;    // copies finished
    int failed = 0;       // copies IndexedDB refused (the next change tries again)
};
PersistState Persistence();

// Tells the player, on the page and in the console, why the game cannot go on.
void ShowFailure(const std::string& message);

// Holds the sound of the current OpenAL context until the page's first press or key, as
// browsers ask (a browser that would let it play earlier holds it too).
void HoldAudioUntilFirstGesture();
// Whether the current OpenAL context's sound runs.
bool AudioRunning();

// A call the page can make: curbside.call(name, argument) returns what `call` returns. The
// argument and the result are plain text (JSON where they carry structure).
void ExposeCall(const std::string& name, std::function<std::string(const std::string& argument)> call);

} // namespace eng::web
