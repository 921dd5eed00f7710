#pragma once
// The game's collision tuning: the stages of the tilt that a hit car or obstacle plays.
// assets/game_config.json:
//   {"maxSpeed", "acceleration", "collisionData": [{"easeFunction", "duration", "offset"}...]}
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/io/DataPaths.h"
#include "engine/tween/Ease.h"

// One stage of the impact tilt.
struct CollisionData {
    eng::Ease easeFunction = eng::Ease::Linear; // stored by its id: 0 Linear, 1 QuadIn, 2 QuadOut ...
    float duration = 0;                         // seconds, above 0
    float offset = 0;                           // signed tilt angle in degrees at the end of the stage

    eng::Ease EaseFunction() const { return easeFunction; }
    float Duration() const { return duration; }
    float Offset() const { return offset; }
};

struct GameConfigurations {
    float maxSpeed = 0;                         // kept with the record; every car has its own top speed
    float acceleration = 0;                     // the same for acceleration
    std::vector<::CollisionData> collisionData; // played in order; none means no tilt

    float MaxSpeed() const { return maxSpeed; }
    float Acceleration() const { return acceleration; }
    const std::vector<::CollisionData>& CollisionData() const { return collisionData; }
};

struct GameConfigurationsLoadResult {
    std::optional<GameConfigurations> configurations; // present exactly when errors is empty
    std::vector<std::string> errors;
};

class GameConfigurationsLoader {
public:
    // Reads game_config.json under assetsDir.
    static GameConfigurationsLoadResult Load(const std::filesystem::path& assetsDir = eng::DataPaths::AssetsDir());
    // Checks and builds the record from a document already read; name is used in the messages,
    // which are also logged.
    static GameConfigurationsLoadResult Parse(const std::string& name, const std::string& text);
};
