#pragma once
// The catalogue in the files LevelLoader reads (see level/LevelLoader.h): one placement per
// line, so that a change to a level shows as a change to a few lines.
#include <filesystem>
#include <string>
#include <vector>

#include "tools/levelgen/CatalogueGenerator.h"

struct CatalogueFiles {
    std::string kinds;  // levels/kinds.json
    std::string main;   // levels/main.json
    std::string normal; // levels/normal.json
    std::string hard;   // levels/hard.json
};

std::string KindsJson(const CatalogueKinds& kinds);
std::string LevelListJson(const std::vector<GeneratedLevel>& levels);
CatalogueFiles CatalogueText(const GeneratedCatalogue& catalogue, const CatalogueKinds& kinds);

// Writes the four files under assetsDir/levels/, each whole; false (logged) when one fails.
bool WriteCatalogue(const std::filesystem::path& assetsDir, const CatalogueFiles& files);
