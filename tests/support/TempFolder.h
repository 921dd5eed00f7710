#pragma once
// A folder of one test's own: a fresh folder under the system's temporary folder, removed with
// everything in it when the helper goes. Beside it, the reads a test makes of the files its code
// wrote there.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

class TempFolder {
public:
    // name goes into the folder's name, so that a folder left behind says whose it was. A folder
    // that cannot be made is a test failure, and Path() is then empty.
    explicit TempFolder(const std::string& name) {
        std::string pattern = (std::filesystem::temp_directory_path() / ("curbside-" + name + "-XXXXXX")).string();
        if (!mkdtemp(pattern.data())) {
            ADD_FAILURE() << "cannot make a temporary folder like " << pattern;
            return;
        }
        path_ = pattern;
    }
    ~TempFolder() {
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }

    // A copy of the shipped assets at Path() / "assets", for a test that changes them; its path.
    std::filesystem::path CopyShippedAssets() const {
        const std::filesystem::path copy = path_ / "assets";
        std::filesystem::copy(CURBSIDE_ASSETS_DIR, copy, std::filesystem::copy_options::recursive);
        return copy;
    }

private:
    std::filesystem::path path_;
};

namespace test_files {

// Writes the text as it is, bytes and all.
inline void Write(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

// The whole file as it is on disk; empty when it cannot be read.
inline std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The names of what the folder holds, sorted.
inline std::vector<std::string> Names(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace test_files
