#pragma once
// What the last rendered frame cost, for tests, benchmarks and the curious.
namespace eng {

struct RenderStats {
    int cameras = 0;
    int drawCalls = 0;       // every draw command sent to the GPU, of every kind below
    int objects = 0;         // renderer sub-meshes drawn (opaque and transparent)
    int batches = 0;         // instanced draws of opaque objects
    int shadowDrawCalls = 0;
    int outlineDrawCalls = 0; // hulls of per-object outlines
    int particles = 0;
    int blits = 0;           // full-screen copies, composition included
    int uiDrawCalls = 0;
    int vertices = 0;        // shaded by the scene's lit, transparent and outline-hull draws
    int shadowVertices = 0;  // shaded into the shadow map
};

} // namespace eng
