#pragma once
// Everything a renderer has to walk in one scene: the live cameras, mesh renderers, lights,
// particle systems and outlines. Each component puts itself in when it is enabled and takes
// itself out when it is disabled or destroyed, so the lists hold exactly the live ones, in the
// order they became live.
#include <algorithm>
#include <vector>

#include "engine/core/Scene.h"

namespace eng {

class Camera;
class MeshRenderer;
class Light;
class ParticleSystem;
class Outline;
class Component;

class RenderRegistry : public SceneSystem {
public:
    explicit RenderRegistry(Scene&) {}
    // The registry of the scene the component lives in.
    static RenderRegistry& Of(const Component& component);

    const std::vector<Camera*>& Cameras() const { return cameras_; }
    // Cameras by rising depth (drawn first to last); equal depths keep their order.
    std::vector<Camera*> CamerasInDrawOrder() const;
    const std::vector<MeshRenderer*>& Renderers() const { return renderers_; }
    const std::vector<Light*>& Lights() const { return lights_; }
    const std::vector<ParticleSystem*>& ParticleSystems() const { return particles_; }
    const std::vector<Outline*>& Outlines() const { return outlines_; }

    void Add(Camera* c) { Insert(cameras_, c); }
    void Remove(Camera* c) { Erase(cameras_, c); }
    void Add(MeshRenderer* r) { Insert(renderers_, r); }
    void Remove(MeshRenderer* r) { Erase(renderers_, r); }
    void Add(Light* l) { Insert(lights_, l); }
    void Remove(Light* l) { Erase(lights_, l); }
    void Add(ParticleSystem* p) { Insert(particles_, p); }
    void Remove(ParticleSystem* p) { Erase(particles_, p); }
    void Add(Outline* o) { Insert(outlines_, o); }
    void Remove(Outline* o) { Erase(outlines_, o); }

private:
    template <class T>
    static void Insert(std::vector<T*>& list, T* item) {
        if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
    }
    template <class T>
    static void Erase(std::vector<T*>& list, T* item) {
        list.erase(std::remove(list.begin(), list.end(), item), list.end());
    }

    std::vector<Camera*> cameras_;
    std::vector<MeshRenderer*> renderers_;
    std::vector<Light*> lights_;
    std::vector<ParticleSystem*> particles_;
    std::vector<Outline*> outlines_;
};

} // namespace eng
