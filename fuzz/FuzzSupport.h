#pragma once
// What the fuzz targets share: the shipped assets folder and a private scratch folder for the
// files a target writes. Every target keeps one world for the whole run and clears the log per
// input, so memory stays flat over millions of inputs.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/io/AtomicFile.h"

namespace fuzz {

// CURBSIDE_ASSETS overrides the folder the target was built beside.
inline std::filesystem::path AssetsDir() {
    if (const char* dir = std::getenv("CURBSIDE_ASSETS"); dir && *dir) return dir;
    return CURBSIDE_ASSETS_DIR;
}

inline const std::filesystem::path& ScratchDir() {
    static const std::filesystem::path dir = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "curbside-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        return std::filesystem::path(pattern);
    }();
    return dir;
}

inline std::string Shipped(const char* relative) {
    std::optional<std::string> text = eng::ReadWholeFile(AssetsDir() / relative);
    if (!text) std::abort();
    return *text;
}

} // namespace fuzz
