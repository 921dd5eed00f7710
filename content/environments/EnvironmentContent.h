#pragma once
// The environment models of every environment skin, registered with the resource store as
// "Environments/<skin>". Each carries the light of its skin: the sun, and the lamps of those that
// have them.
#include <string>

inline constexpr const char* kCityEnvironmentPath = "Environments/City";

// The prefab path of a skin's environment.
std::string EnvironmentModelPath(const std::string& skin);

void RegisterEnvironmentContent();
