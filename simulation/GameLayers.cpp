/*
 * Registers a name in the engine's LayerMask for each layer number that the header defines.
 */
#include "simulation/GameLayers.h"

#include "engine/physics/LayerMask.h"

void GameLayers::RegisterNames() {
    eng::LayerMask::SetName(kMoveable, "Moveable");
    eng::LayerMask::SetName(kObstacle, "Obstacle");
    eng::LayerMask::SetName(kWorldButtons, "WorldButtons");
    eng::LayerMask::SetName(kProps, "Props");
}
