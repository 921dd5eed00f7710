#pragma once
// Reads and checks the level catalogue. The files under assets/levels/:
//   kinds.json   {"movableObjects": [kind...], "obstacles": [kind...]}
//                kind = {"name", "shopIndex", "size": [x, y], optional "horizontalOffset",
//                        "verticalOffset", "texture"}
//   main.json, normal.json, hard.json   {"levels": [level...]}
//                level = {"size": [columns, rows], "movableObjects": [placement...], optional
//                         "obstacles": [placement...], "hasVIPCar", "hasEscortCar",
//                         "EscortCarMoveNum", "maxMoveNum" (99999 = no limit)}
//                placement = {"kind": kind name, "position": [column, row], "angle"}
// Unknown fields are errors too (a misspelt optional field would otherwise go unnoticed). Every
// problem is reported with its file, level and object; a catalogue with any problem is not
// returned at all, so the game never plays half a level.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/io/DataPaths.h"
#include "level/LevelDatabase.h"

// One document of the catalogue: a name for the messages (its path) and its text.
struct LevelSource {
    std::string name;
    std::string text;
};

struct LevelSources {
    LevelSource kinds;
    LevelSource main;
    LevelSource normal;
    LevelSource hard;
};

struct LevelLoadResult {
    std::optional<LevelDatabase> database; // present exactly when errors is empty
    std::vector<std::string> errors;
};

class LevelLoader {
public:
    static constexpr int kMinMainLevels = 100;     // every level id of the ordered sequence exists
    static constexpr int kMinChallengeLevels = 30; // the challenge screen lists 30 of each

    // Reads levels/kinds.json, main.json, normal.json and hard.json under assetsDir.
    static LevelLoadResult Load(const std::filesystem::path& assetsDir = eng::DataPaths::AssetsDir());
    // Checks and builds the catalogue from documents already read. Errors are also logged.
    static LevelLoadResult Parse(const LevelSources& sources);
};
