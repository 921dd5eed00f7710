/*
 * Turns a scene and a camera into instanced draws: a shadow map, lit opaques, outline hulls and
 * sorted transparents, with enough record of the last drawing to redraw just the part that
 * changed. Collect comes first and fills the batch lists, lights and light matrix; DrawShadows
 * then settles whether a shadow map may be sampled. OpaqueInputs describes the opaque picture as
 * words, ChangedSince compares it with what RememberOpaques stored, and DrawOpaques or
 * DrawOpaquesWithin paints. The passes share one instance buffer that Upload overwrites, so a list
 * must be drawn before the next is uploaded.
 */
#include "backend/SceneDrawer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <type_traits>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "backend/Shaders.h"
#include "backend/TextureCache.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "engine/render/RenderRegistry.h"

namespace eng {
namespace {

const int kBaseColor = PropertyId("_BaseColor");
const int kAlbedo = PropertyId("_Albedo");
const int kGrey = PropertyId("_GrayscaleIntensity");
const int kBaseMap = PropertyId("_BaseMap");
constexpr float kHullDepthPull = 0.06f; // world units

using Planes = std::array<Vec4, 6>;

// The six planes of a view-projection, pointing inwards.
Planes FrustumPlanes(const Mat4& m) {
    // glm stores columns, so a row is gathered across them. A point is inside when -w <= x <= w,
    // and likewise for y and z, which makes a plane the last row plus or minus another. The planes
    // are not normalised; Inside needs just the sign.
    Vec4 row[4];
    for (int i = 0; i < 4; ++i) row[i] = Vec4(m[0][i], m[1][i], m[2][i], m[3][i]);
    return {row[3] + row[0], row[3] - row[0], row[3] + row[1], row[3] - row[1], row[3] + row[2], row[3] - row[2]};
}

// Tests the box corner that lies farthest along the plane's inward normal; if even that one is
// outside, the whole box is. A box near a frustum corner can pass without being visible, so the
// answer errs towards drawing.
bool Inside(const Planes& planes, const Bounds& b) {
    for (const Vec4& p : planes) {
        Vec3 n(p);
        if (glm::dot(n, b.center) + glm::dot(glm::abs(n), b.extents) + p.w < 0) return false;
    }
    return true;
}

// Continues a running hash byte by byte, so several values can be chained into one key and the
// order of the calls matters.
void Hash(uint64_t& h, const void* data, size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) {
        h ^= bytes[i];
        h *= 1099511628211ull;
    }
}

// These properties travel per instance in InstanceData. AddObject leaves them out of the batch's
// properties and key, so objects that differ just in them still share a draw.
bool Instanced(int id) { return id == kBaseColor || id == kAlbedo || id == kGrey; }

Vec4 VectorOr(const MaterialPropertyBlock& p, int id, const Vec4& fallback) {
    const ShaderPropertyValue* v = p.Find(id);
    return v && v->kind == PropertyKind::Vector ? v->vector : fallback;
}

float FloatOr(const MaterialPropertyBlock& p, int id, float fallback) {
    const ShaderPropertyValue* v = p.Find(id);
    return v && v->kind == PropertyKind::Float ? v->value : fallback;
}

// A negative determinant means the transform flips handedness, as a scale of (-1, 1, 1) does,
// which reverses the winding of the triangles.
bool Mirrors(const Mat4& model) { return glm::determinant(glm::mat3(model)) < 0; }

// Doubling the address frees the lowest bit for the mirror flag, so a mesh and its mirrored twin
// get separate batches.
uint64_t HullKey(const GpuMesh* mesh, bool mirrored) { return reinterpret_cast<uintptr_t>(mesh) * 2 + mirrored; }

// Appends the bits of a value of whole 32-bit words.
template <class T>
void Put(std::vector<uint32_t>& words, const T& value) {
    // Copying by bytes needs a trivially copyable type, and a size in whole words leaves no unset
    // tail in the list.
    static_assert(sizeof(T) % sizeof(uint32_t) == 0 && std::is_trivially_copyable_v<T>);
    const size_t at = words.size();
    words.resize(at + sizeof(T) / sizeof(uint32_t));
    std::memcpy(words.data() + at, &value, sizeof(T));
}

} // namespace

void SceneDrawer::Draw(const Batch& b, size_t count, RenderStats& stats, bool shadow) {
    GLenum front = b.mesh->frontFace;
    // A mirrored instance has its winding reversed, so the front face is swapped; otherwise
    // back-face culling would remove the visible side. One draw has one winding, which is why
    // AddObject keeps mirrored and plain instances in separate batches.
    if (b.mirrored) front = front == GL_CW ? GL_CCW : GL_CW;
    glFrontFace(front);
    glDrawElementsInstanced(GL_TRIANGLES, b.range.count, GL_UNSIGNED_INT, reinterpret_cast<const void*>(b.range.offset),
                            static_cast<GLsizei>(count));
    ++stats.drawCalls;
    const int instances = static_cast<int>(count);
    (shadow ? stats.shadowVertices : stats.vertices) += b.range.count * instances;
    (shadow ? stats.shadowDistinctVertices : stats.distinctVertices) += b.range.vertices * instances;
}

SceneDrawer::~SceneDrawer() {
    if (instanceBuffer_) glDeleteBuffers(1, &instanceBuffer_);
    if (shadowFbo_) glDeleteFramebuffers(1, &shadowFbo_);
    if (shadowMap_) glDeleteTextures(1, &shadowMap_);
    if (stillFbo_) glDeleteFramebuffers(1, &stillFbo_);
    if (stillMap_) glDeleteTextures(1, &stillMap_);
}

bool SceneDrawer::Init() {
    // Every program drawn from the instance buffer reads the same per-instance inputs.
    const std::string instanced = shaders::kInstanceInputs;
    const std::string litVertex = instanced + shaders::kLitVertex;
    bool ok = programs_[kLit].Build("Lit", litVertex, shaders::kLitFragment);
    // Build stands before "&& ok" so that it runs even after an earlier failure, and the remaining
    // programs still get built and checked.
    ok = programs_[kParking].Build("ParkingPattern", litVertex, shaders::kLitFragment,
                                   "#define PARKING_PATTERN 1\n") && ok;
    ok = shadowProgram_.Build("ShadowCaster", instanced + shaders::kShadowVertex, shaders::kShadowFragment) && ok;
    ok = hullProgram_.Build("OutlineHull", instanced + shaders::kHullVertex, shaders::kHullFragment) && ok;
    if (!ok) return false;
    // Used where a material sets no value of its own: SetMaterial sends these first and the
    // batch's properties over them.
    defaults_[kParking].SetVector("_Tiling", Vec4(1, 1, 0, 0));
    defaults_[kParking].SetFloat("_BlendCoef", 1);
    defaults_[kParking].SetColor("_StripeColor", Color{0.95f, 0.95f, 0.92f, 1});
    defaults_[kParking].SetFloat("_StripeWidth", 0.08f);
    glGenBuffers(1, &instanceBuffer_);
    return true;
}

SceneDrawer::ProgramKind SceneDrawer::ProgramFor(const Material& material) {
    if (material.shader == "Lit") return kLit;
    if (material.shader == "ParkingPattern") return kParking;
    // The set holds the names already reported, so a missing shader is logged once rather than for
    // each object in each frame.
    if (reported_.insert(material.shader).second)
        Log::Error("no shader '" + material.shader + "' (material '" + material.name + "'); drawing it with Lit");
    return kLit;
}

// Puts the instance into the batch filed under the key, or starts one from the prototype. The
// prototype counts only when the key is new, so the key must cover whatever sets one batch apart
// from another. The index stores positions in the list and goes stale once the list is sorted;
// Collect adds everything before it sorts.
SceneDrawer::Batch& SceneDrawer::Add(std::vector<Batch>& batches, std::unordered_map<uint64_t, size_t>& index,
                                     uint64_t key, const Batch& prototype, const InstanceData& instance) {
    auto [it, fresh] = index.emplace(key, batches.size());
    if (fresh) batches.push_back(prototype);
    Batch& batch = batches[it->second];
    batch.instances.push_back(instance);
    return batch;
}

void SceneDrawer::AddObject(const std::shared_ptr<Material>& material, const MaterialPropertyBlock& properties,
                            GpuMesh* mesh, int subMesh, const Mat4& model, bool receiveShadows,
                            const CameraView& view, const Bounds& bounds, const PixelRect& rect) {
    InstanceData instance;
    instance.model = model;
    instance.baseColor = VectorOr(properties, kBaseColor, Vec4(1));
    instance.albedo = VectorOr(properties, kAlbedo, Vec4(0));
    // Grey goes in x and the shadow switch in y; hulls use z of the same field for their width.
    instance.params = Vec4(FloatOr(properties, kGrey, 0), receiveShadows ? 1.0f : 0.0f, 0, 0);

    Batch prototype;
    prototype.program = ProgramFor(*material);
    prototype.mesh = mesh;
    prototype.range = mesh->subMeshes[static_cast<size_t>(subMesh)];
    prototype.mirrored = Mirrors(model);
    for (const ShaderPropertyValue& p : properties.Properties()) {
        if (Instanced(p.id)) continue;
        if (p.kind == PropertyKind::Float) prototype.properties.SetFloat(p.id, p.value);
        if (p.kind == PropertyKind::Vector) prototype.properties.SetVector(p.id, p.vector);
        if (p.kind == PropertyKind::Texture) prototype.properties.SetTexture(p.id, p.texture);
    }

    // Slightly less than 1, so rounding does not send a solid object to the transparent path. A
    // transparent object gets a batch of its own, because the batches are sorted by distance and
    // merging would lose that order.
    if (instance.baseColor.w < 0.999f) {
        prototype.instances.push_back(instance);
        prototype.distance = glm::length(Vec3(view.view * Vec4(bounds.center, 1)));
        transparent_.push_back(std::move(prototype));
        return;
    }

    // The key covers what one instanced draw must hold in common: program, mesh, sub-mesh, winding
    // and the properties that are not per instance.
    uint64_t key = 1469598103934665603ull;
    Hash(key, &prototype.program, sizeof(prototype.program));
    Hash(key, &mesh, sizeof(mesh));
    Hash(key, &subMesh, sizeof(subMesh));
    Hash(key, &prototype.mirrored, sizeof(prototype.mirrored));
    for (const ShaderPropertyValue& p : prototype.properties.Properties()) {
        Hash(key, &p.id, sizeof(p.id));
        if (p.kind == PropertyKind::Float) Hash(key, &p.value, sizeof(p.value));
        if (p.kind == PropertyKind::Vector) Hash(key, &p.vector, sizeof(p.vector));
        if (p.kind == PropertyKind::Texture) Hash(key, p.texture.data(), p.texture.size());
    }
    Batch& batch = Add(opaque_, opaqueIndex_, key, prototype, instance);
    // Rects run parallel to instances. OpaqueInputs and DrawOpaquesWithin read both by the same
    // index, so one may not be added without the other.
    batch.rects.push_back(rect);
    // The longest side of the largest member, by which Collect sorts: half sizes of (0.5, 1, 0.25)
    // give 2.
    batch.reach = std::max(batch.reach, 2 * std::max({bounds.extents.x, bounds.extents.y, bounds.extents.z}));
}

// Gathers what one camera needs in a fixed order: renderers, outlines, sorting, lights and finally
// casters. The light's box needs the scene bounds found from the renderers, and the casters are
// tested against that box.
void SceneDrawer::Collect(Scene& scene, const CameraView& view) {
    opaque_.clear();
    casters_.clear();
    hulls_.clear();
    transparent_.clear();
    opaqueIndex_.clear();
    casterIndex_.clear();
    hullIndex_.clear();
    haveBounds_ = false;
    // Stays false until DrawShadows has a usable map; until then shading takes shadow mode 0.
    shadowReady_ = false;
    shadowCandidates_.clear();
    ++collections_;

    const Camera& camera = *view.camera;
    RenderRegistry& registry = scene.System<RenderRegistry>();
    Planes planes = FrustumPlanes(view.projection * view.view);

    for (MeshRenderer* renderer : registry.Renderers()) {
        if (!camera.Sees(renderer->GetGameObject()->layer)) continue;
        GpuMesh* mesh = meshes_.Get(renderer->mesh);
        if (!mesh) continue;
        Bounds bounds = renderer->WorldBounds();
        // The bounds and the shadow candidates are taken before the frustum test, because
        // something out of view can still throw its shadow into it.
        boundsMin_ = haveBounds_ ? glm::min(boundsMin_, bounds.Min()) : bounds.Min();
        boundsMax_ = haveBounds_ ? glm::max(boundsMax_, bounds.Max()) : bounds.Max();
        haveBounds_ = true;
        Mat4 model = renderer->GetTransform()->LocalToWorldMatrix();
        if (renderer->castShadows) {
            const std::shared_ptr<Mesh>& proxy = renderer->mesh->shadowCaster;
            // A caster's own box may reach past the mesh's (a round part's coarse sides).
            const Bounds reach = proxy ? bounds.Joined(proxy->GetBounds().Transformed(model)) : bounds;
            // When a mesh names a shadow proxy that meshes_ cannot supply, the object throws no
            // shadow; the full mesh does not step in.
            if (GpuMesh* caster = proxy ? meshes_.Get(proxy) : mesh)
                shadowCandidates_.push_back({renderer, caster, model, reach});
        }
        if (!Inside(planes, bounds)) continue;
        const PixelRect rect = ScreenRect(view, bounds);
        const auto& materials = renderer->SharedMaterials();
        for (size_t s = 0; s < mesh->subMeshes.size(); ++s) {
            // A sub-mesh without a material of its own is not drawn.
            if (s >= materials.size() || !materials[s] || mesh->subMeshes[s].count == 0) continue;
            AddObject(materials[s], renderer->EffectiveProperties(static_cast<int>(s)), mesh, static_cast<int>(s),
                      model, renderer->receiveShadows, view, bounds, rect);
        }
    }

    for (Outline* outline : registry.Outlines()) {
        for (MeshRenderer* renderer : outline->GetGameObject()->GetComponentsInChildren<MeshRenderer>()) {
            // The search walks the hierarchy rather than the registry, so activity and layer are
            // tested here.
            if (!renderer->IsActiveAndEnabled() || !camera.Sees(renderer->GetGameObject()->layer)) continue;
            GpuMesh* mesh = meshes_.Get(renderer->mesh);
            if (!mesh || !Inside(planes, renderer->WorldBounds())) continue;
            Batch prototype;
            prototype.mesh = mesh;
            prototype.range = mesh->all;
            InstanceData instance;
            instance.model = renderer->GetTransform()->LocalToWorldMatrix();
            prototype.mirrored = Mirrors(instance.model);
            const Color& c = outline->outlineColor;
            instance.baseColor = Vec4(c.r, c.g, c.b, c.a);
            instance.params = Vec4(0, 0, outline->outlineWidth, 0);
            Add(hulls_, hullIndex_, HullKey(mesh, prototype.mirrored), prototype, instance);
        }
    }
    // Blending comes out right from far to near, so the farthest box centre goes first.
    std::sort(transparent_.begin(), transparent_.end(),
              [](const Batch& a, const Batch& b) { return a.distance > b.distance; });
    // Small things first: what stands on the ground and the lot is drawn before them, so the
    // depth test spares them the shading of every pixel it covers.
    std::stable_sort(opaque_.begin(), opaque_.end(), [](const Batch& a, const Batch& b) {
        if (a.reach != b.reach) return a.reach < b.reach;
        // Among equal sizes, the same programs and meshes end up side by side, which saves program
        // changes in DrawLitBatches.
        return a.program != b.program ? a.program < b.program : a.mesh < b.mesh;
    });

    hasSun_ = false;
    pointCount_ = 0;
    for (Light* light : registry.Lights()) {
        Vec3 color = Vec3(light->color.r, light->color.g, light->color.b) * light->intensity;
        // The first directional light becomes the sun and later ones are ignored; of the point
        // lights the first four are used.
        if (light->type == LightType::Directional && !hasSun_) {
            hasSun_ = true;
            sunDirection_ = glm::normalize(light->Direction());
            sunColor_ = color;
            // 0 is no shadow, 1 hard and 2 soft; the shader receives the same numbers.
            shadowMode_ = light->shadows == LightShadows::None ? 0 : light->shadows == LightShadows::Hard ? 1 : 2;
            shadowStrength_ = Clamp01(light->shadowStrength);
        } else if (light->type == LightType::Point && pointCount_ < 4) {
            pointPosition_[pointCount_] = Vec4(light->GetTransform()->Position(), std::max(light->range, 1e-3f));
            pointColor_[pointCount_] = color;
            ++pointCount_;
        }
    }
    // Without a sun its direction keeps the old value, so the black colour is what takes its light
    // away.
    if (!hasSun_) sunColor_ = Vec3(0);
    if (hasSun_ && shadowMode_ != 0) ComputeLightMatrix(view);
    // ComputeLightMatrix may have set the mode to 0 because nothing can be shadowed, hence the
    // second test.
    if (hasSun_ && shadowMode_ != 0) CollectCasters(planes);
}

// Only what lies in the light's box can throw a shadow where the camera looks: a shadow falls
// along the light, so it stays outside the box with its caster. And of those, only a caster whose
// shadow reaches into the view: the box it sweeps along the light down to the lowest thing in
// the scene (below which nothing receives a shadow), grown by the reach of the soft filter, must
// meet the camera's frustum.
void SceneDrawer::CollectCasters(const Planes& view) {
    const Planes light = FrustumPlanes(lightViewProj_);
    const float down = -sunDirection_.y;
    // Three shadow-map texels, since normalBias_ is three quarters of one.
    const Vec3 filterReach(4 * normalBias_);
    stillCasters_.clear();
    movingCasters_.clear();
    stillIndex_.clear();
    movingIndex_.clear();
    std::swap(lastCasterPlaces_, casterPlaces_);
    casterPlaces_.clear();
    movedCasters_.clear();
    // Where a caster's shadow may fall, when the sun is above the horizon.
    auto sweep = [&](const Bounds& b) {
        // Follows the light from the box's top to the lowest level of the scene. With a direction
        // of (0.6, -0.8, 0) and a top 4 units above that level, foot is (3, -4, 0).
        const Vec3 foot = sunDirection_ * ((b.Max().y - boundsMin_.y) / down);
        const Vec3 lo = glm::min(b.Min(), b.Min() + foot) - filterReach;
        const Vec3 hi = glm::max(b.Max(), b.Max() + foot) + filterReach;
        return Bounds::FromMinMax(lo, hi);
    };
    for (const ShadowCandidate& c : shadowCandidates_) {
        const CasterPlace place{c.mesh->serial, c.model, c.bounds};
        // Recorded before any culling, so a caster outside the light's box or the view is still
        // known next time and does not count as new when it enters.
        casterPlaces_.emplace(c.owner, place);
        auto last = lastCasterPlaces_.find(c.owner);
        // Still means the same mesh serial and a bit-for-bit equal matrix. A caster absent from
        // the last collection counts as moving, and one that stops joins the still list at the
        // next collection.
        const bool still = last != lastCasterPlaces_.end() && last->second.serial == place.serial &&
                           std::memcmp(&last->second.model, &place.model, sizeof(Mat4)) == 0;
        // A moved caster alters the picture twice: where its shadow falls now and where it fell
        // before. ChangedSince turns these boxes into pixels.
        if (!still && down > 1e-3f) {
            movedCasters_.push_back(sweep(c.bounds));
            if (last != lastCasterPlaces_.end()) movedCasters_.push_back(sweep(last->second.bounds));
        }
        if (!Inside(light, c.bounds)) continue;
        // With the sun at or below the horizon the sweep would divide by almost nothing or run
        // upwards, so the view test is left out and the caster stays.
        if (down > 1e-3f && !Inside(view, sweep(c.bounds))) continue;
        Batch prototype;
        prototype.mesh = c.mesh;
        prototype.range = c.mesh->all;
        InstanceData instance;
        instance.model = c.model;
        const uint64_t key = reinterpret_cast<uintptr_t>(c.mesh);
        // The full list serves the comparison and the unsplit drawing, the still and moving lists
        // the split one. Winding is left out of the key because shadows are drawn with culling
        // off.
        Add(casters_, casterIndex_, key, prototype, instance);
        if (still)
            Add(stillCasters_, stillIndex_, key, prototype, instance);
        else
            Add(movingCasters_, movingIndex_, key, prototype, instance);
    }
    // Casters that vanished take their shadows with them, so the places they darkened have changed
    // too.
    if (down > 1e-3f)
        for (const auto& [owner, place] : lastCasterPlaces_)
            if (!casterPlaces_.contains(owner)) movedCasters_.push_back(sweep(place.bounds));
}

// An orthographic box along the light around the part of the scene the camera sees up to the
// shadow distance; deep enough to hold every caster.
void SceneDrawer::ComputeLightMatrix(const CameraView& view) {
    if (!haveBounds_) {
        shadowMode_ = 0;
        return;
    }
    // An up vector parallel to the view direction gives the look-at matrix no sideways axis, so a
    // nearly vertical sun uses z instead.
    Vec3 up = std::abs(sunDirection_.y) > 0.99f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
    Mat4 lightView = glm::lookAtLH(Vec3(0), sunDirection_, up);

    const Camera& camera = *view.camera;
    float nearDistance = camera.nearClipPlane;
    // Capping the distance keeps the texels small: a box stretched to a remote far plane would
    // spread the same texels over much more ground.
    float farDistance = std::min(camera.farClipPlane, lighting.shadowDistance);
    Vec3 viewMin(1e30f), viewMax(-1e30f);
    for (float distance : {nearDistance, farDistance})
        for (float u : {0.0f, 1.0f})
            for (float v : {0.0f, 1.0f}) {
                Vec3 world = camera.ScreenToWorldPoint(camera.ViewportToScreenPoint(Vec3(u, v, distance)));
                Vec3 l = Vec3(lightView * Vec4(world, 1));
                viewMin = glm::min(viewMin, l);
                viewMax = glm::max(viewMax, l);
            }
    Vec3 sceneMin(1e30f), sceneMax(-1e30f);
    for (int corner = 0; corner < 8; ++corner) {
        Vec3 world((corner & 1) ? boundsMax_.x : boundsMin_.x, (corner & 2) ? boundsMax_.y : boundsMin_.y,
                   (corner & 4) ? boundsMax_.z : boundsMin_.z);
        Vec3 l = Vec3(lightView * Vec4(world, 1));
        sceneMin = glm::min(sceneMin, l);
        sceneMax = glm::max(sceneMax, l);
    }
    // Sideways the box is where the view and the scene overlap, so fewer texels go to empty space.
    // In depth it spans the scene alone, since a caster between the sun and the view may lie
    // outside the view.
    Vec2 lo = glm::max(Vec2(viewMin), Vec2(sceneMin));
    Vec2 hi = glm::min(Vec2(viewMax), Vec2(sceneMax));
    // No overlap means nothing in view can receive a shadow; mode 0 then spares the casters and
    // the shadow pass.
    if (hi.x <= lo.x || hi.y <= lo.y) {
        shadowMode_ = 0;
        return;
    }
    // One unit of slack at both ends keeps surfaces on the scene's edge from being clipped. The NO
    // variant gives a depth of -1 to 1, the clip range FrustumPlanes assumes.
    Mat4 projection = glm::orthoLH_NO(lo.x, hi.x, lo.y, hi.y, sceneMin.z - 1, sceneMax.z + 1);
    lightViewProj_ = projection * lightView;
    // The wider side decides: 51.2 units over 1,024 texels make a texel of 0.05, and normalBias_
    // becomes 0.0375.
    float texel = std::max(hi.x - lo.x, hi.y - lo.y) / static_cast<float>(lighting.shadowMapSize);
    // Three quarters of a texel of the 1,024-texel map: the push that 1.5 texels of a 2,048-texel
    // map gave, which keeps a shadow's edge where its caster's edge throws it.
    normalBias_ = texel * 0.75f;
}

// Packs the instances of a list end to end and notes in each batch the byte where its own start:
// batches of 3 and 2 get offsets 0 and 3 * sizeof(InstanceData). The offsets hold until the next
// Upload replaces the buffer. An empty list leaves the buffer as it was.
void SceneDrawer::Upload(std::vector<Batch>& batches) {
    size_t total = 0;
    for (const Batch& b : batches) total += b.instances.size();
    if (total == 0) return;
    std::vector<InstanceData> all;
    all.reserve(total);
    for (Batch& b : batches) {
        b.offset = all.size() * sizeof(InstanceData);
        all.insert(all.end(), b.instances.begin(), b.instances.end());
    }
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(all.size() * sizeof(InstanceData)), all.data(),
                 GL_STREAM_DRAW);
}

// A depth map the size of the shadow map, to draw into and to read with comparison.
static void MakeDepthMap(int size, GLuint& texture, GLuint& fbo) {
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // A read returns the result of comparing a reference with the stored depth, and linear
    // filtering can blend neighbouring results into a softer edge.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture, 0);
    // There is no colour attachment, so colour drawing and reading are switched off for this
    // framebuffer.
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
}

void SceneDrawer::MakeShadowMaps() {
    for (GLuint* fbo : {&shadowFbo_, &stillFbo_})
        if (*fbo) glDeleteFramebuffers(1, fbo);
    for (GLuint* map : {&shadowMap_, &stillMap_})
        if (*map) glDeleteTextures(1, map);
    shadowMapSize_ = lighting.shadowMapSize;
    // The new textures hold no picture yet. Emptying the records forces a redraw, because
    // ShadowInputs puts in the light matrix and so never yields an empty list.
    shadowDrawn_.clear();
    stillDrawn_.clear();
    MakeDepthMap(shadowMapSize_, shadowMap_, shadowFbo_);
    MakeDepthMap(shadowMapSize_, stillMap_, stillFbo_);
}

// Writes down what the map's depths depend on: the light matrix and, per batch, the mesh and its
// placements. The instance count comes before the matrices so that different groupings do not read
// as the same list.
void SceneDrawer::ShadowInputs(const std::vector<Batch>& casters, std::vector<uint32_t>& inputs) const {
    inputs.clear();
    Put(inputs, lightViewProj_);
    for (const Batch& b : casters) {
        Put(inputs, b.mesh->serial);
        Put(inputs, static_cast<uint64_t>(b.instances.size()));
        for (const InstanceData& instance : b.instances) Put(inputs, instance.model);
    }
}

// Into the bound depth map.
void SceneDrawer::DrawCasters(std::vector<Batch>& casters, RenderStats& stats) {
    Upload(casters);
    for (const Batch& b : casters) {
        b.mesh->BindInstances(instanceBuffer_, b.offset);
        Draw(b, b.instances.size(), stats, true);
        ++stats.shadowDrawCalls;
    }
}

// Brings the shadow map up to date in the cheapest of three ways: keep it, draw the moving casters
// over a copy of the still ones, or draw all casters. Past the first test the shadow framebuffer
// and its viewport stay bound, so the target has to be bound again before the opaques.
void SceneDrawer::DrawShadows(RenderStats& stats) {
    // Returning here leaves shadowReady_ false, as Collect set it, so shading samples no shadow.
    if (!hasSun_ || shadowMode_ == 0 || casters_.empty()) return;
    if (shadowMapSize_ != lighting.shadowMapSize) MakeShadowMaps();
    // While nothing that throws a shadow moves (parked cars, scenery, the same view), the map
    // drawn last time is the map: it is kept instead of shaded again.
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glViewport(0, 0, shadowMapSize_, shadowMapSize_);
    ShadowInputs(casters_, shadowInputs_);
    if (shadowInputs_ == shadowDrawn_) {
        shadowReady_ = true;
        ++stats.shadowMapsKept;
        return;
    }
    std::swap(shadowDrawn_, shadowInputs_);
    // Numbers this drawing of the map. OpaqueInputs stores the number, so a redrawn map makes the
    // opaque inputs differ.
    ++shadowMapsDrawn_;
    // Clearing depth obeys this mask too, so it must be on before glClear.
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDisable(GL_BLEND);
    // Both faces cast, so that a mesh of either winding and open planes throw their shadow.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depths away from the light, so that a lit surface does not shadow itself
    // through rounding.
    glPolygonOffset(1.5f, 3.0f);
    shadowProgram_.Use();
    shadowProgram_.SetMat4("uLightViewProj", lightViewProj_);

    // Some casters move and the others stand still (a car driving past parked ones): the still
    // ones' map is drawn when they change and copied under the moving ones.
    const bool split = !stillCasters_.empty() && !movingCasters_.empty();
    if (split) {
        ShadowInputs(stillCasters_, stillInputs_);
        if (stillInputs_ == stillDrawn_) {
            ++stats.stillShadowsKept;
        } else {
            std::swap(stillDrawn_, stillInputs_);
            glBindFramebuffer(GL_FRAMEBUFFER, stillFbo_);
            glClear(GL_DEPTH_BUFFER_BIT);
            DrawCasters(stillCasters_, stats);
        }
        glBindFramebuffer(GL_READ_FRAMEBUFFER, stillFbo_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, shadowFbo_);
        // The copy replaces the depth of every texel, which is why this path does not clear
        // shadowFbo_. Depth can be copied just with GL_NEAREST and between equal formats, which
        // MakeDepthMap gives both maps.
        glBlitFramebuffer(0, 0, shadowMapSize_, shadowMapSize_, 0, 0, shadowMapSize_, shadowMapSize_,
                          GL_DEPTH_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
        DrawCasters(movingCasters_, stats);
    } else {
        glClear(GL_DEPTH_BUFFER_BIT);
        DrawCasters(casters_, stats);
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    shadowReady_ = true;
}

// Lists the values that shade the opaque picture as a whole. They mirror what SetCameraUniforms
// sends, plus background and target size; a uniform added there has to be added here, or a kept
// picture would go stale unnoticed.
void SceneDrawer::GlobalInputs(const CameraView& view, const Color& background, std::vector<uint32_t>& in) const {
    in.clear();
    Put(in, background);
    Put(in, view.view);
    Put(in, view.projection);
    Put(in, Vec2(static_cast<float>(view.width), static_cast<float>(view.height)));
    Put(in, lightViewProj_);
    Put(in, Vec4(lighting.ambient.r, lighting.ambient.g, lighting.ambient.b, normalBias_));
    Put(in, Vec4(sunDirection_, shadowStrength_));
    Put(in, sunColor_);
    Put(in, Vec2(static_cast<float>(shadowReady_ ? shadowMode_ : 0), static_cast<float>(shadowMapSize_)));
    Put(in, static_cast<uint32_t>(pointCount_));
    for (int i = 0; i < pointCount_; ++i) {
        Put(in, pointPosition_[i]);
        Put(in, pointColor_[i]);
    }
}

// Lists what the instances of a batch share. Their count is left to the caller, because
// OpaqueInputs copies these words into each piece, and a count among them would make one newcomer
// change the whole batch.
void SceneDrawer::BatchInputs(const Batch& b, std::vector<uint32_t>& in) {
    Put(in, static_cast<uint32_t>(b.program));
    Put(in, b.mesh->serial);
    Put(in, static_cast<uint64_t>(b.range.offset));
    Put(in, static_cast<uint32_t>(b.range.count));
    Put(in, static_cast<uint32_t>(b.mirrored));
    for (const ShaderPropertyValue& p : b.properties.Properties()) {
        Put(in, p.id);
        if (p.kind == PropertyKind::Float) Put(in, p.value);
        if (p.kind == PropertyKind::Vector) Put(in, p.vector);
        if (p.kind == PropertyKind::Texture) {
            // Both the texture's name and its Upload value go in, so a change of either shows as a
            // difference.
            Put(in, static_cast<uint32_t>(textures_.Get(p.texture)));
            Put(in, textures_.Upload(p.texture));
        }
    }
}

// Builds two descriptions of the same picture: a flat list to test for equality, and a piece per
// opaque instance to find where it differs. DrawShadows must have run, since the map's number
// depends on shadowReady_. The returned reference is to a member that the next call overwrites.
const std::vector<uint32_t>& SceneDrawer::OpaqueInputs(const CameraView& view, const Color& background) {
    std::vector<uint32_t>& in = opaqueInputs_;
    GlobalInputs(view, background, current_.globals);
    in = current_.globals;
    // The map's contents: which drawing of it, when it is used.
    current_.shadowMap = shadowReady_ ? shadowMapsDrawn_ : 0;
    Put(in, current_.shadowMap);
    current_.collection = collections_;
    current_.hulls = !hulls_.empty();
    current_.words.clear();
    current_.pieces.clear();
    for (const std::vector<Batch>* list : {&opaque_, &hulls_}) {
        Put(in, static_cast<uint64_t>(list->size()));
        for (const Batch& b : *list) {
            const size_t header = in.size();
            BatchInputs(b, in);
            const size_t headerEnd = in.size();
            Put(in, static_cast<uint64_t>(b.instances.size()));
            for (size_t i = 0; i < b.instances.size(); ++i) {
                Put(in, b.instances[i]);
                if (list != &opaque_) continue;
                // A piece: its batch's words and its own.
                Piece piece{1469598103934665603ull, current_.words.size(), 0, b.rects[i]};
                // The batch's words are repeated in each piece, so pieces can be compared
                // regardless of the batch position they came from.
                current_.words.insert(current_.words.end(), in.begin() + static_cast<std::ptrdiff_t>(header),
                                      in.begin() + static_cast<std::ptrdiff_t>(headerEnd));
                Put(current_.words, b.instances[i]);
                piece.count = current_.words.size() - piece.first;
                Hash(piece.hash, current_.words.data() + piece.first, piece.count * sizeof(uint32_t));
                current_.pieces.push_back(piece);
            }
        }
    }
    // Sorted by hash, the pieces of two drawings can be matched in a single walk, whatever order
    // the batches came in.
    std::sort(current_.pieces.begin(), current_.pieces.end(),
              [](const Piece& a, const Piece& b) { return a.hash < b.hash; });
    return in;
}

// Grows the rectangle to hold both. Empty ones are handled apart, because taking the minimum with
// an empty rectangle at 0, 0 would drag the result to the corner.
void PixelRect::Add(const PixelRect& o) {
    if (o.Empty()) return;
    if (Empty()) {
        *this = o;
        return;
    }
    x0 = std::min(x0, o.x0);
    y0 = std::min(y0, o.y0);
    x1 = std::max(x1, o.x1);
    y1 = std::max(y1, o.y1);
}

// The pixels a box may cover, grown by two for the rasteriser's rounding; the whole target when
// the box reaches behind the camera.
PixelRect SceneDrawer::ScreenRect(const CameraView& view, const Bounds& b) const {
    const PixelRect whole{0, 0, view.width, view.height};
    const Mat4 viewProjection = view.projection * view.view;
    Vec2 lo(1e30f), hi(-1e30f);
    for (int corner = 0; corner < 8; ++corner) {
        const Vec3 world((corner & 1) ? b.Max().x : b.Min().x, (corner & 2) ? b.Max().y : b.Min().y,
                         (corner & 4) ? b.Max().z : b.Min().z);
        const Vec4 clip = viewProjection * Vec4(world, 1);
        // Dividing by a w that is negative or near zero would throw the corner to a false place.
        if (clip.w < 1e-4f) return whole;
        const Vec2 ndc = Vec2(clip) / clip.w;
        lo = glm::min(lo, ndc);
        hi = glm::max(hi, ndc);
    }
    const Vec2 size(static_cast<float>(view.width), static_cast<float>(view.height));
    // From -1..1 to pixels: on a target 200 wide, -0.5 to 0.5 becomes 50 to 150, and with the
    // margin 48 to 152. Clamping leaves no width for a box well off to one side.
    const Vec2 from = glm::clamp((lo * 0.5f + 0.5f) * size - 2.0f, Vec2(0), size);
    const Vec2 to = glm::clamp((hi * 0.5f + 0.5f) * size + 2.0f, Vec2(0), size);
    return {static_cast<int>(std::floor(from.x)), static_cast<int>(std::floor(from.y)),
            static_cast<int>(std::ceil(to.x)), static_cast<int>(std::ceil(to.y))};
}

// Finds the rectangle in which the picture held by the caller differs from the current one. False
// means it must be drawn whole, and changed is then not to be relied on. True with an empty
// rectangle means the held pixels still stand.
bool SceneDrawer::ChangedSince(const std::vector<uint32_t>& held, const CameraView& view, PixelRect& changed) {
    const OpaqueDrawing& was = remembered_;
    // A partial redraw needs the held picture to be the remembered one, with equal camera, lights
    // and background. Hulls on either side rule it out, as DrawOpaquesWithin draws none.
    if (!remembers_ || was.inputs != held || was.hulls || current_.hulls || was.globals != current_.globals)
        return false;
    changed = {};
    if (was.shadowMap != current_.shadowMap) {
        // The map was drawn again since: what moved between the two collections explains it.
        if (current_.shadowMap == 0 || was.collection + 1 != current_.collection || -sunDirection_.y <= 1e-3f)
            return false;
        // These boxes cover a single step from one collection to the next and are filled just when
        // the sun stands above the horizon, which is what the test before ensures.
        for (const Bounds& shadow : movedCasters_) changed.Add(ScreenRect(view, shadow));
    }
    // Pieces found in one drawing and not the other, walking both in the order of their hashes.
    auto same = [&](const Piece& a, const Piece& b) {
        // Equal hashes are checked word by word, so a collision counts as a change.
        return a.count == b.count && std::equal(current_.words.begin() + static_cast<std::ptrdiff_t>(a.first),
                                                current_.words.begin() + static_cast<std::ptrdiff_t>(a.first + a.count),
                                                was.words.begin() + static_cast<std::ptrdiff_t>(b.first));
    };
    size_t i = 0, j = 0;
    const std::vector<Piece>& now = current_.pieces;
    const std::vector<Piece>& then = was.pieces;
    while (i < now.size() || j < then.size()) {
        // The smaller hash has no partner in the other list: 3, 7 against 3, 9 pairs the 3s and
        // marks 7 and 9 as changed. A moved object shows up as two such pieces, one at its new
        // place and one at its old.
        if (j == then.size() || (i < now.size() && now[i].hash < then[j].hash)) {
            changed.Add(now[i++].rect);
        } else if (i == now.size() || then[j].hash < now[i].hash) {
            changed.Add(then[j++].rect);
        } else if (same(now[i], then[j]) && now[i].rect.x0 == then[j].rect.x0 && now[i].rect.y0 == then[j].rect.y0 &&
                   now[i].rect.x1 == then[j].rect.x1 && now[i].rect.y1 == then[j].rect.y1) {
            ++i;
            ++j;
        } else {
            changed.Add(now[i++].rect);
            changed.Add(then[j++].rect);
        }
    }
    // Drawing most of the target again saves little over drawing it whole.
    const long area = static_cast<long>(changed.x1 - changed.x0) * (changed.y1 - changed.y0);
    // Up to half the target qualifies: at 1000 by 800 a rectangle of 800 by 500 just passes. It is
    // one box around all changes, so two small ones in opposite corners fail.
    return changed.Empty() || 2 * area <= static_cast<long>(view.width) * view.height;
}

void SceneDrawer::DrawOpaquesWithin(const CameraView& view, const PixelRect& within, RenderStats& stats) {
    // Set even when there is nothing to draw, so that later passes find the same state as after
    // DrawOpaques.
    OpaqueState();
    if (within.Empty()) return;
    // Objects may reach past the rectangle; the scissor confines them to it, and pixels outside
    // keep their colour and depth. The inside must be cleared beforehand, since GL_LESS rejects a
    // surface at its own old depth.
    glEnable(GL_SCISSOR_TEST);
    glScissor(within.x0, within.y0, within.x1 - within.x0, within.y1 - within.y0);
    within_.clear();
    for (const Batch& b : opaque_) {
        Batch part;
        for (size_t i = 0; i < b.instances.size(); ++i) {
            if (!b.rects[i].Meets(within)) continue;
            if (part.instances.empty()) {
                // Takes over the batch's shared settings once, at its first instance that counts,
                // then collects just the instances that meet the rectangle. The drawing order of
                // opaque_ carries over.
                part = b;
                part.instances.clear();
                part.rects.clear();
            }
            part.instances.push_back(b.instances[i]);
        }
        if (!part.instances.empty()) within_.push_back(std::move(part));
    }
    Upload(within_);
    DrawLitBatches(within_, view, true, stats);
    glDisable(GL_SCISSOR_TEST);
}

void SceneDrawer::RememberOpaques(const std::vector<uint32_t>& inputs) {
    // The old drawing's storage goes to current_ for OpaqueInputs to refill. Afterwards current_
    // no longer describes this frame, so ChangedSince has to be asked before.
    std::swap(remembered_, current_);
    remembered_.inputs = inputs;
    remembers_ = true;
}

// The program must be in use already, because the glUniform calls below write to the active one.
void SceneDrawer::SetCameraUniforms(const GlProgram& p, const CameraView& view) const {
    p.SetMat4("uView", view.view);
    p.SetMat4("uProjection", view.projection);
    p.SetMat4("uLightViewProj", lightViewProj_);
    p.SetFloat("uNormalBias", normalBias_);
    p.SetVec3("uAmbient", Vec3(lighting.ambient.r, lighting.ambient.g, lighting.ambient.b));
    p.SetVec3("uLightDirection", sunDirection_);
    p.SetVec3("uLightColor", sunColor_);
    p.SetInt("uShadowMode", shadowReady_ ? shadowMode_ : 0);
    p.SetFloat("uShadowStrength", shadowStrength_);
    // The guard avoids a division by zero while shadowMapSize_ is 0.
    p.SetVec2("uShadowTexel", Vec2(1.0f / static_cast<float>(std::max(shadowMapSize_, 1))));
    p.SetInt("uShadowMap", 1);
    p.SetInt("_BaseMap", 0);
    p.SetInt("uPointCount", pointCount_);
    if (pointCount_ > 0) {
        glUniform4fv(p.Location("uPointPosition"), pointCount_, glm::value_ptr(pointPosition_[0]));
        glUniform3fv(p.Location("uPointColor"), pointCount_, glm::value_ptr(pointColor_[0]));
    }
    // The shadow map lives on unit 1 and the base map on unit 0, matching the two sampler values
    // above. Unit 0 is left active for later texture calls.
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowMap_);
    glActiveTexture(GL_TEXTURE0);
}

void SceneDrawer::SetMaterial(ProgramKind kind, const MaterialPropertyBlock& properties) {
    const GlProgram& program = programs_[kind];
    program.SetProperties(defaults_[kind]);
    program.SetProperties(properties);
    const ShaderPropertyValue* map = properties.Find(kBaseMap);
    GLuint texture = map && map->kind == PropertyKind::Texture ? textures_.Get(map->texture) : 0;
    program.SetInt("uHasBaseMap", texture ? 1 : 0);
    glActiveTexture(GL_TEXTURE0);
    // White stands in for a missing texture, so the sampler has something valid bound even when
    // uHasBaseMap is 0.
    glBindTexture(GL_TEXTURE_2D, texture ? texture : textures_.White());
}

// Sets each switch outright instead of trusting the last pass, since DrawShadows, for one, leaves
// culling off.
void SceneDrawer::OpaqueState() {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
}

void SceneDrawer::DrawOpaques(const CameraView& view, RenderStats& stats) {
    OpaqueState();

    Upload(opaque_);
    DrawLitBatches(opaque_, view, true, stats);

    if (hulls_.empty()) return;
    // The hull is the back of the object grown outwards: only its rim shows past the object.
    const GLenum colorOnly[] = {GL_COLOR_ATTACHMENT0, GL_NONE};
    // Hulls write colour to the first attachment and leave the second as the opaques made it.
    glDrawBuffers(2, colorOnly);
    glCullFace(GL_FRONT);
    // Hulls are tested against the scene's depth but not written into it, so they do not hide what
    // is drawn later.
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // This replaces the opaque instances in the shared buffer, so the opaque draws above have to
    // be issued first.
    Upload(hulls_);
    hullProgram_.Use();
    hullProgram_.SetMat4("uView", view.view);
    hullProgram_.SetMat4("uProjection", view.projection);
    hullProgram_.SetVec2("uViewportSize", Vec2(static_cast<float>(view.width), static_cast<float>(view.height)));
    hullProgram_.SetFloat("uDepthPull", kHullDepthPull);
    for (const Batch& b : hulls_) {
        b.mesh->BindInstances(instanceBuffer_, b.offset);
        Draw(b, b.instances.size(), stats);
        ++stats.outlineDrawCalls;
    }
    const GLenum both[] = {GL_COLOR_ATTACHMENT0, GL_COLOR_ATTACHMENT1};
    glDrawBuffers(2, both);
    glCullFace(GL_BACK);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void SceneDrawer::DrawTransparents(const CameraView& view, RenderStats& stats) {
    if (transparent_.empty()) return;
    glEnable(GL_DEPTH_TEST);
    // Depth is tested but not written, so one transparent surface does not block another; their
    // order comes from the sort in Collect.
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    Upload(transparent_);
    DrawLitBatches(transparent_, view, false, stats);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

// Transparent objects come one per batch, back to front, and are drawn one at a time.
void SceneDrawer::DrawLitBatches(const std::vector<Batch>& batches, const CameraView& view, bool instanced,
                                 RenderStats& stats) {
    // -1 matches no program, so the first batch sets one up. Camera uniforms are sent again at
    // each change of program, which can happen often among transparents, sorted as they are by
    // distance alone.
    int current = -1;
    for (const Batch& b : batches) {
        if (b.program != current) {
            current = b.program;
            programs_[current].Use();
            SetCameraUniforms(programs_[current], view);
        }
        SetMaterial(b.program, b.properties);
        // The offset comes from the last Upload, which must have been given this same list.
        b.mesh->BindInstances(instanceBuffer_, b.offset);
        const size_t count = instanced ? b.instances.size() : 1;
        Draw(b, count, stats);
        stats.objects += static_cast<int>(count);
        if (instanced) ++stats.batches;
    }
}

} // namespace eng
