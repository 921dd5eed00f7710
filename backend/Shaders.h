#pragma once
// GLSL sources of the backend's programs, without their version line (GlProgram adds it).
//
// Vertex attributes of meshes: 0 position, 1 normal, 2 uv, 3 colour, 4 smoothed normal (for the
// outline hull); per instance: 5..8 model matrix, 9 base colour, 10 albedo, 11 parameters
// (x grey intensity, y receives shadows, z outline width in pixels).
namespace eng::shaders {

extern const char* const kInstanceInputs; // goes before the lit, shadow and hull vertex shaders
extern const char* const kLitVertex;
extern const char* const kLitFragment;   // "Lit"; with PARKING_PATTERN defined, "ParkingPattern"
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
extern const char* const kHullVertex;
extern const char* const kHullFragment;
extern const char* const kParticleVertex;
extern const char* const kParticleFragment;
extern const char* const kFullScreenVertex;       // a triangle over the viewport
extern const char* const kFullScreenFragmentHead; // goes before every full-screen fragment shader
extern const char* const kCopyFragment;
extern const char* const kOutlintEdge;            // Edge(uv), before the three outline shaders
extern const char* const kOutlintFragment;        // "Outlint": edges from depth and normals
extern const char* const kOutlintEdgeFragment;    // the edges alone, 1 on an edge
extern const char* const kOutlintApplyFragment;   // the outline from edges found before (_Edges)
extern const char* const kUiVertex;
extern const char* const kUiFragment;

} // namespace eng::shaders
