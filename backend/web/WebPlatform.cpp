#include "backend/web/WebPlatform.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <map>
#include <utility>

#include "engine/io/AtomicFile.h"

// The page's side of the folder copy (curbside-pre.js): starts one FS.syncfs towards IndexedDB
// and calls curbside_persisted(ok) when it has finished.
EM_JS(void, curbside_start_persist, (), { Module.curbsidePersist(); });
// Suspends the audio context of the current OpenAL context until the page's first press or key:
// every browser then starts the sound at the same moment, whatever its own rule for autoplay.
EM_JS(void, curbside_hold_audio, (), {
    var context = (typeof AL !== 'undefined' && AL.currentCtx) ? AL.currentCtx.audioCtx : null;
    if (!context) return;
    context.suspend();
    var events = ['pointerdown', 'touchstart', 'keydown'];
    var start = function() {
        context.resume();
        events.forEach(function(name) { document.removeEventListener(name, start, true); });
    };
    events.forEach(function(name) { document.addEventListener(name, start, true); });
});
// The page's status line (index.html) says why the game stopped; so does the console.
EM_JS(void, curbside_show_failure, (const char* text), {
    var message = UTF8ToString(text);
    console.error('curbside: ' + message);
    var status = document.getElementById('status');
    if (status) status.textContent = message;
});
EM_JS(int, curbside_audio_running, (), {
    return (typeof AL !== 'undefined' && AL.currentCtx && AL.currentCtx.audioCtx.state === 'running') ? 1 : 0;
});

namespace eng::web {
namespace {

struct State {
    std::function<void(float)> frame;
    double lastFrameMs = 0;
    std::function<void(bool)> visibility;
    bool changed = false;   // a save since the last copy started
    bool copying = false;   // a copy is under way
    PersistState persist;
    std::map<std::string, std::function<std::string(const std::string&)>> calls;
    std::string result;     // the last call's result, read by the page before the next call
};

State& TheState() {
    static State state;
    return state;
}

void Frame() {
    State& s = TheState();
    const double now = emscripten_get_now();
    const float elapsed = s.lastFrameMs > 0 ? static_cast<float>((now - s.lastFrameMs) / 1000.0) : 0.0f;
    s.lastFrameMs = now;
    s.frame(elapsed);
}

EM_BOOL VisibilityChanged(int, const EmscriptenVisibilityChangeEvent* event, void*) {
    State& s = TheState();
    // The time hidden is no frame time: the loop starts counting again when the tab shows.
    if (!event->hidden) s.lastFrameMs = 0;
    if (s.visibility) s.visibility(!event->hidden);
    return EM_FALSE;
}

void StartCopy() {
    State& s = TheState();
    s.changed = false;
    s.copying = true;
    s.persist.pending = true;
    curbside_start_persist();
}

} // namespace

void RunOnAnimationFrames(std::function<void(float elapsed)> frame) {
    TheState().frame = std::move(frame);
    // 0 frames per second: the browser's animation frame paces the loop; main returns at once.
    emscripten_set_main_loop(Frame, 0, false);
}

void OnVisibilityChange(std::function<void(bool visible)> changed) {
    TheState().visibility = std::move(changed);
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, VisibilityChanged);
}

void WatchPlayerFolder() {
    SetFolderSyncedHook([](const std::filesystem::path& folder) {
        const std::string text = folder.lexically_normal().string();
        const std::string root = kPlayerFolder;
        if (text.compare(0, root.size(), root) != 0) return;
        State& s = TheState();
        s.changed = true;
        s.persist.pending = true;
    });
}

void PersistChanges() {
    State& s = TheState();
    if (s.changed && !s.copying) StartCopy();
}

PersistState Persistence() { return TheState().persist; }

void ShowFailure(const std::string& message) { curbside_show_failure(message.c_str()); }

void HoldAudioUntilFirstGesture() { curbside_hold_audio(); }

bool AudioRunning() { return curbside_audio_running() != 0; }

void ExposeCall(const std::string& name, std::function<std::string(const std::string& argument)> call) {
    TheState().calls[name] = std::move(call);
}

} // namespace eng::web

extern "C" {

// A copy to IndexedDB has finished; a change made meanwhile starts the next one.
EMSCRIPTEN_KEEPALIVE void curbside_persisted(int ok) {
    using eng::web::TheState;
    auto& s = TheState();
    s.copying = false;
    if (ok)
        ++s.persist.persisted;
    else
        ++s.persist.failed;
    if (s.changed)
        eng::web::StartCopy();
    else
        s.persist.pending = !ok;
}

// The page's curbside.call: the result stays valid until the next call. An unknown name gives an
// error object.
EMSCRIPTEN_KEEPALIVE const char* curbside_call(const char* name, const char* argument) {
    auto& s = eng::web::TheState();
    auto found = s.calls.find(name);
    s.result = found == s.calls.end() ? std::string("{\"error\":\"no call named ") + name + "\"}"
                                      : found->second(argument);
    return s.result.c_str();
}
}
