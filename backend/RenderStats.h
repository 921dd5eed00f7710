#pragma once
// What the last rendered frame cost, for tests, benchmarks and the curious.
namespace eng {

struct RenderStats {
    int cameras = 0;
    int drawCalls = 0;       // every draw command sent to the GPU, of every kind below
    int objects = 0;         // renderer sub-meshes drawn (opaque and transparent)
    int batches = 0;         // instanced draws of opaque objects
    int shadowDrawCalls = 0;
    int shadowMapsKept = 0;  // shadow maps not drawn again: nothing in them had changed
    int stillShadowsKept = 0; // shadow maps drawn over the kept depths of the casters that stood still
    int opaquesKept = 0;     // cameras whose opaque images were put back, not drawn again
    int edgesKept = 0;       // outline passes drawn from the edges found in an earlier frame
    int edgesInPart = 0;     // outline passes whose edges were found again only where the opaque
                             // images were drawn again in part
    int opaquesInPart = 0;   // cameras whose opaque images were put back and drawn again where things changed
    int outlineDrawCalls = 0; // hulls of per-object outlines
    int particles = 0;
    int blits = 0;           // full-screen copies, composition included
    int uiDrawCalls = 0;
    // Triangle corners (three per triangle, times the instances) of the scene's lit, transparent
    // and outline-hull draws, and of the shadow map; and the distinct vertices among them, what
    // the vertex shader runs on where corners share a vertex.
    int vertices = 0;
    int shadowVertices = 0;
    int distinctVertices = 0;
    int shadowDistinctVertices = 0;
};

} // namespace eng
