#pragma once
// What the fuzz targets share: the shipped assets folder and a private scratch folder for the
// files a target writes. Every target keeps one world for the whole run and clears the log per
// input, so memory stays flat over millions of inputs.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/io/AtomicFile.h"

namespace fuzz {

// CURBSIDE_ASSETS overrides the folder the target was built beside.
inline std::filesystem::path AssetsDir() {
    if (const char* dir = std::getenv("CURBSIDE_ASSETS"); dir && *dir) return dir;
    return CURBSIDE_ASSETS_DIR;
}

// Made on first use and removed with what it holds when the run ends (libFuzzer ends a run with
// exit()). A run that crashes leaves it: scripts/fuzz gives every run a TMPDIR of its own and
// removes that.
class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "curbside-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        path_ = pattern;
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

inline const std::filesystem::path& ScratchDir() {
    static const ScratchFolder folder;
    return folder.Path();
}

inline std::string Shipped(const char* relative) {
    std::optional<std::string> text = eng::ReadWholeFile(AssetsDir() / relative);
    if (!text) std::abort();
    return *text;
}

} // namespace fuzz
