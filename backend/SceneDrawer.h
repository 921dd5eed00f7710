#pragma once
// Draws the mesh renderers of a scene for one camera: the shadow map of the main directional
// light (from each mesh's shadow caster where it has one), the opaque objects instanced by (mesh, sub-mesh, shader, shared properties) so that
// cars sharing a material cost one draw, the hulls of per-object outlines, and the transparent
// objects (base colour alpha below 1) back to front.
#include "backend/GlApi.h"

#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "backend/CameraView.h"
#include "backend/GlProgram.h"
#include "backend/MeshCache.h"
#include "backend/RenderStats.h"
#include "backend/SceneLighting.h"
#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace eng {

// Pixels [x0, x1) x [y0, y1) of a camera's target, counted from its lower left corner.
struct PixelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool Empty() const { return x1 <= x0 || y1 <= y0; }
    bool Meets(const PixelRect& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
    void Add(const PixelRect& o);
};

class MeshRenderer;
class Scene;
class TextureCache;

class SceneDrawer {
public:
    explicit SceneDrawer(TextureCache& textures) : textures_(textures) {}
    SceneDrawer(const SceneDrawer&) = delete;
    SceneDrawer& operator=(const SceneDrawer&) = delete;
    ~SceneDrawer();

    bool Init();
    SceneLighting lighting;

    // Gathers what the camera sees, the shadow casters and the lights.
    void Collect(Scene& scene, const CameraView& view);
    // Leaves the shadow framebuffer bound.
    void DrawShadows(RenderStats& stats);
    // Into the bound scene target: objects writing colour and normals, then outline hulls.
    void DrawOpaques(const CameraView& view, RenderStats& stats);
    // The GL state the opaque stage draws in and leaves behind (depth test and writes, back faces culled).
    static void OpaqueState();
    // What DrawOpaques would draw from, bit for bit, after Collect and DrawShadows: the camera,
    // its lights and shadow map, and every opaque and hull batch with its instances, over a
    // target cleared to `background`. The same inputs draw the same colour, normals and depth.
    const std::vector<uint32_t>& OpaqueInputs(const CameraView& view, const Color& background);
    // After OpaqueInputs, given the inputs of the images the target holds: where this frame's
    // opaque images differ from those, the pixels reached by every object that came, went or
    // changed and by the shadows of every caster that moved, before and after. False when they
    // may differ anywhere (the camera, a light, an outline hull, a shadow map that changed in
    // another way) or when the images held are not the last ones this drawer drew.
    bool ChangedSince(const std::vector<uint32_t>& held, const CameraView& view, PixelRect& changed);
    // Into the bound scene target holding the images of before around `within` and the cleared
    // images inside it: draws every object that reaches into it again there, in the order of a
    // drawing of the whole, so that the pixels come out the same.
    void DrawOpaquesWithin(const CameraView& view, const PixelRect& within, RenderStats& stats);
    // The opaque images were drawn (whole or in part) or put back from `inputs`, which
    // OpaqueInputs gave.
    void RememberOpaques(const std::vector<uint32_t>& inputs);
    // Into the bound scene target, colour only.
    void DrawTransparents(const CameraView& view, RenderStats& stats);

    // Frees GPU copies of meshes that are gone.
    void EndFrame() { meshes_.Purge(); }

private:
    enum ProgramKind { kLit, kParking, kProgramCount };

    struct Batch {
        ProgramKind program = kLit;
        GpuMesh* mesh = nullptr;
        GpuMesh::Range range;
        bool mirrored = false;            // a negative scale turns the winding round
        MaterialPropertyBlock properties; // the shared (not per-instance) values
        std::vector<InstanceData> instances;
        size_t offset = 0;                // bytes into the instance buffer once uploaded
        float distance = 0;               // transparent objects: from the camera
        float reach = 0;                  // opaque objects: the largest size of any of them
        std::vector<PixelRect> rects;     // opaque objects: the pixels each instance may reach
    };

    ProgramKind ProgramFor(const Material& material);
    void AddObject(const std::shared_ptr<Material>& material, const MaterialPropertyBlock& properties, GpuMesh* mesh,
                   int subMesh, const Mat4& model, bool receiveShadows, const CameraView& view, const Bounds& bounds,
                   const PixelRect& rect);
    // Counts what it shades into the shadow pass's figures or the scene's.
    static void Draw(const Batch& batch, size_t count, RenderStats& stats, bool shadow = false);
    static Batch& Add(std::vector<Batch>& batches, std::unordered_map<uint64_t, size_t>& index, uint64_t key,
                      const Batch& prototype, const InstanceData& instance);
    void Upload(std::vector<Batch>& batches);
    void DrawLitBatches(const std::vector<Batch>& batches, const CameraView& view, bool instanced,
                        RenderStats& stats);
    void SetCameraUniforms(const GlProgram& program, const CameraView& view) const;
    void SetMaterial(ProgramKind kind, const MaterialPropertyBlock& properties);
    void ComputeLightMatrix(const CameraView& view);
    void CollectCasters(const std::array<Vec4, 6>& viewPlanes);
    void MakeShadowMaps();
    // The light's box, then each batch's mesh and instance count followed by its instances' models.
    void ShadowInputs(const std::vector<Batch>& casters, std::vector<uint32_t>& inputs) const;
    void DrawCasters(std::vector<Batch>& casters, RenderStats& stats);

    struct ShadowCandidate {
        const MeshRenderer* owner;
        GpuMesh* mesh;
        Mat4 model;
        Bounds bounds;
    };
    std::vector<ShadowCandidate> shadowCandidates_; // every caster the camera's layers hold

    // Where each caster stood at the last collection: one that stands there again is still, the
    // others move. While only a few move, the still ones' depths are kept in a map of their own,
    // copied into the shadow map before the moving ones are drawn over them: depths are kept
    // by the nearest, so the map is the same as one drawn whole.
    struct CasterPlace {
        uint64_t serial;
        Mat4 model;
        Bounds bounds;
    };
    std::vector<Bounds> movedCasters_; // where casters that moved, came or went stand and stood
    std::unordered_map<const MeshRenderer*, CasterPlace> casterPlaces_, lastCasterPlaces_;
    std::vector<Batch> stillCasters_, movingCasters_;
    std::unordered_map<uint64_t, size_t> stillIndex_, movingIndex_;
    std::vector<uint32_t> stillDrawn_, stillInputs_; // as shadowDrawn_, of the still casters' map
    GLuint stillMap_ = 0, stillFbo_ = 0;

    // What the shadow map was last drawn from, bit for bit: the light's box, then each caster
    // batch's mesh and instance count followed by its instances' models. The same again would
    // draw the same map.
    std::vector<uint32_t> shadowDrawn_;
    std::vector<uint32_t> shadowInputs_;
    uint64_t shadowMapsDrawn_ = 0;
    std::vector<uint32_t> opaqueInputs_;

    // Each opaque instance of a drawing: the hash of its words (its batch's and its own), which
    // words, and the pixels it reaches. Sorted by hash.
    struct Piece {
        uint64_t hash;
        size_t first, count; // into the drawing's words
        PixelRect rect;
    };
    struct OpaqueDrawing {
        std::vector<uint32_t> inputs, globals, words;
        std::vector<Piece> pieces;
        uint64_t collection = 0, shadowMap = 0;
        bool hulls = false; // outline hulls reach past their objects' boxes
    };
    void GlobalInputs(const CameraView& view, const Color& background, std::vector<uint32_t>& words) const;
    void BatchInputs(const Batch& batch, std::vector<uint32_t>& words);
    PixelRect ScreenRect(const CameraView& view, const Bounds& bounds) const;
    OpaqueDrawing current_, remembered_;
    bool remembers_ = false;
    uint64_t collections_ = 0;
    std::vector<Batch> within_;

    TextureCache& textures_;
    MeshCache meshes_;
    GlProgram programs_[kProgramCount];
    MaterialPropertyBlock defaults_[kProgramCount];
    GlProgram shadowProgram_, hullProgram_;
    GLuint instanceBuffer_ = 0;
    GLuint shadowMap_ = 0, shadowFbo_ = 0;
    int shadowMapSize_ = 0;

    std::vector<Batch> opaque_, casters_, hulls_, transparent_;
    std::unordered_map<uint64_t, size_t> opaqueIndex_, casterIndex_, hullIndex_;
    std::unordered_set<std::string> reported_;

    // Lights of the current camera.
    bool hasSun_ = false;
    Vec3 sunDirection_{0, -1, 0};
    Vec3 sunColor_{0, 0, 0};
    int shadowMode_ = 0;
    bool shadowReady_ = false; // the shadow map holds this camera's casters
    float shadowStrength_ = 1;
    Mat4 lightViewProj_{1};
    float normalBias_ = 0;
    int pointCount_ = 0;
    Vec4 pointPosition_[4];
    Vec3 pointColor_[4];
    bool haveBounds_ = false;
    Vec3 boundsMin_{0}, boundsMax_{0};
};

} // namespace eng
