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
    };

    ProgramKind ProgramFor(const Material& material);
    void AddObject(const std::shared_ptr<Material>& material, const MaterialPropertyBlock& properties, GpuMesh* mesh,
                   int subMesh, const Mat4& model, bool receiveShadows, const CameraView& view, const Bounds& bounds);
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
    };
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
