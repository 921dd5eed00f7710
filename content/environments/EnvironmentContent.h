#pragma once
// The environment models, registered with the resource store as "Environments/<skin>".
inline constexpr const char* kCityEnvironmentPath = "Environments/City";

void RegisterEnvironmentContent();
