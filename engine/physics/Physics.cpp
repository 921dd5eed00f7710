/*
 * Forwards each static query to the PhysicsWorld of the current scene, and answers as if nothing
 * was hit when no scene is current.
 */
#include "engine/physics/Physics.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"

namespace eng {
namespace {

PhysicsWorld* CurrentWorld() {
    Scene* scene = Scene::Current();
    if (!scene) {
        Log::Error("Physics: a query needs a current scene");
        return nullptr;
    }
    return &scene->System<PhysicsWorld>();
}

} // namespace

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask, bool hitTriggers) {
    PhysicsWorld* world = CurrentWorld();
    // Without a world && stops here, so the result is false and hit keeps its old value, as it
    // does after a miss.
    return world && world->Raycast(ray, hit, maxDistance, layerMask, hitTriggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask, bool hitTriggers) {
    PhysicsWorld* world = CurrentWorld();
    // An empty list can mean no current scene, a rejected ray or simply no hit; the first two are
    // logged.
    return world ? world->RaycastAll(ray, maxDistance, layerMask, hitTriggers) : std::vector<RaycastHit>{};
}

std::vector<Collider*> Physics::OverlapBox(const Vec3& center, const Vec3& halfExtents, const Quat& orientation,
                                           int layerMask, bool hitTriggers) {
    PhysicsWorld* world = CurrentWorld();
    return world ? world->OverlapBox(center, halfExtents, orientation, layerMask, hitTriggers)
                 : std::vector<Collider*>{};
}

} // namespace eng
