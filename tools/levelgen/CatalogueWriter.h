#pragma once
// The catalogue in the files LevelLoader reads (see level/LevelLoader.h): one placement per
// line, so that a change to a level shows as a change to a few lines. With it go the records
// made from the same levels: the tutorials and the first-start challenge progress.
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "tools/levelgen/CatalogueGenerator.h"

struct CatalogueFiles {
    std::string kinds;  // levels/kinds.json
    std::string main;   // levels/main.json
    std::string normal; // levels/normal.json
    std::string hard;   // levels/hard.json
    std::string tutorial;      // tutorial.json
    std::string challengeData; // Challenge/ChallengeData.json
};

// Every file with its path under the assets folder, in writing order.
std::vector<std::pair<std::filesystem::path, const std::string*>> FileList(const CatalogueFiles& files);

std::string KindsJson(const CatalogueKinds& kinds);
std::string LevelListJson(const std::vector<GeneratedLevel>& levels);
CatalogueFiles CatalogueText(const GeneratedCatalogue& catalogue, const CatalogueKinds& kinds);

// Writes every file of FileList under assetsDir, each whole; false (logged) when one fails.
bool WriteCatalogue(const std::filesystem::path& assetsDir, const CatalogueFiles& files);
