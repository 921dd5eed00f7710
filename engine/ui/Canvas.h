#pragma once
// The root of a user-interface tree. A screen-space overlay canvas covers the screen and is drawn
// over the 3D view, after everything else; its units are those of the 1080 x 1920 portrait
// reference layout, scaled by the screen's shorter side: a portrait phone keeps its 1080 units
// across, a landscape window gets 1080 units from bottom to top (and more across), so widgets
// never grow with the longer side over the 3D view. A world-space canvas lies in the plane of
// its object in the 3D world and is hit through its event camera; it is part of the scene, hidden
// by what stands in front of it, unless it is drawn over the scene.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {

class Camera;
class RectTransform;

enum class RenderMode { ScreenSpaceOverlay, WorldSpace };

class Canvas : public Component {
public:
    // Canvas units along the screen's shorter side.
    static constexpr float kReferenceShortSide = 1080;
    // Screen pixels per canvas unit of every overlay canvas at the current screen size.
    static float ScreenScale();

    // The event camera of a world-space canvas; when it is gone, the main camera serves.
    Handle<Camera> worldCamera;
    // Higher orders are drawn on top and hit first.
    int sortingOrder = 0;
    // A canvas inside another one draws with its parent's order unless this is set.
    bool overrideSorting = false;
    // World space only: drawn after the camera has finished the scene and its full-screen passes,
    // over everything in the 3D world (a marker that must stay readable over its neighbours).
    bool drawOverScene = false;

    RenderMode GetRenderMode() const { return renderMode_; }
    // Lays the tree out again; a canvas leaving the screen gets back scale 1.
    void SetRenderMode(RenderMode mode);

    // Screen pixels per canvas unit: ScreenScale() for an overlay canvas, 1 in the world.
    float ScaleFactor() const;
    bool IsRootCanvas() const;
    // The outermost canvas above or at this one; its mode and camera hold for the whole tree.
    Canvas* RootCanvas();
    const Canvas* RootCanvas() const;
    int EffectiveSortingOrder() const;
    bool IsOverlay() const;
    // Null for an overlay canvas, or for a world-space canvas with no camera to see it.
    Camera* EventCamera() const;
    RectTransform* Rect() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class EventSystem;
    RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
    // What the event system knows of the last layout of this canvas's tree (when it is a root).
    bool needsLayout_ = true;
    uint64_t laidOutVersion_ = 0; // the transform's Version after that layout
};

} // namespace eng
