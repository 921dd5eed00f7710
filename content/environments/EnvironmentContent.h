#pragma once
// The environment models of every environment skin ("City", "Beach"), registered with the
// resource store as "Environments/<skin>".
#include <string>

inline constexpr const char* kCityEnvironmentPath = "Environments/City";

// The prefab path of a skin's environment.
std::string EnvironmentModelPath(const std::string& skin);

void RegisterEnvironmentContent();
