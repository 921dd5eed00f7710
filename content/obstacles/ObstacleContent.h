#pragma once
// The obstacle models of every environment skin, one per obstacle kind of the level catalogue,
// registered with the resource store as "Obstacles/<skin>/<kind>".
#include <string>

// The prefab path of a kind's model in a skin.
std::string ObstacleModelPath(const std::string& skin, const std::string& kind);

void RegisterObstacleContent();
