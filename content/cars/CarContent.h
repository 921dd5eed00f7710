#pragma once
// The car models of every car skin, one per car kind of the level catalogue, registered with the
// resource store as "Cars/<skin>/<kind>".
#include <string>

// The prefab path of a kind's model in a skin.
std::string CarModelPath(const std::string& skin, const std::string& kind);

void RegisterCarContent();
