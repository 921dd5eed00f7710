#pragma once
// The tutorials of the game, read from assets/tutorial.json:
//   {"tutorials": [{"level": main level index, "steps": [{"carId": car index, "direction": 0-3}...]}...]}
// direction: 0 Left, 1 Top, 2 Right, 3 Down. Every entry is checked against the level catalogue
// (the level exists, each car index names one of its cars, a tutorial has at least one step);
// a file with any problem is not returned at all.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/io/DataPaths.h"
#include "guidance/TutorialInfo.h"

struct LevelDatabase;

struct TutorialDatabase {
    std::vector<TutorialInfo> tutorials;

    // The first tutorial that belongs to that very level asset, or none.
    const TutorialInfo* GetTutorial(const ::Level* level) const;
};

struct TutorialDatabaseLoadResult {
    std::optional<TutorialDatabase> database; // present exactly when errors is empty
    std::vector<std::string> errors;
};

class TutorialDatabaseLoader {
public:
    static constexpr const char* kFileName = "tutorial.json";

    // The tutorials point into levels.levels: the catalogue must outlive them, and may be moved
    // (a moved vector keeps its elements where they are) but not copied.
    static TutorialDatabaseLoadResult Load(const LevelDatabase& levels,
                                           const std::filesystem::path& assetsDir = eng::DataPaths::AssetsDir());
    // From a document already read; name is used in the messages, which are also logged.
    static TutorialDatabaseLoadResult Parse(const std::string& name, const std::string& text,
                                            const LevelDatabase& levels);
};
