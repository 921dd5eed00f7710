/*
 * Fills a table of function pointers with the backend's functions and the two that open and pause
 * sound devices, and hands out its address through one function with C linkage. An entry added to
 * the struct has to be assigned here as well, or it stays null.
 */
#include "backend/BackendModule.h"

#include "backend/audio/SoundDevice.h"
#include "engine/audio/AudioBackend.h"

extern "C" const eng::BackendModule* curbside_backend_module() {
    using eng::Backend;
    // Filled on the first call and kept in static storage, so later calls return the same address.
    static const eng::BackendModule table = [] {
        eng::BackendModule t;
        t.open = &Backend::Open;
        t.isOpen = &Backend::IsOpen;
        t.close = &Backend::Close;
        t.pumpEvents = &Backend::PumpEvents;
        t.resizeWindow = &Backend::ResizeWindow;
        t.render = &Backend::Render;
        t.present = &Backend::Present;
        t.refreshRate = &Backend::RefreshRate;
        t.saveScreenshot = &Backend::SaveScreenshot;
        t.readFrame = &Backend::ReadFrame;
        t.finish = &Backend::Finish;
        t.setFullscreen = &Backend::SetFullscreen;
        t.isFullscreen = &Backend::IsFullscreen;
        t.placement = &Backend::Placement;
        t.isShown = &Backend::IsShown;
        t.setFocusCallbacks = &Backend::SetFocusCallbacks;
        t.stats = &Backend::Stats;
        t.keyName = &Backend::KeyName;
        t.lighting = &Backend::Lighting;
        t.openSoundDevice = &eng::OpenSoundDevice;
        t.pauseSoundDevice = &eng::PauseSoundDevice;
        return t;
    }();
    return &table;
}
