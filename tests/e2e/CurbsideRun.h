#pragma once
// Runs the real `curbside` binary (headless on a script, or not) in a fresh player data folder per
// test, and reads back its exit code, its dump lines and what it wrote to stdout and stderr.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/TempFolder.h"

struct RunResult {
    int exitCode = -1;
    std::vector<nlohmann::json> dumps; // one per dump line of stdout, in order
    std::string out;
    std::string err;

    const nlohmann::json& LastDump() const { return dumps.back(); }
};

class CurbsideTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder.emplace("e2e");
        root = folder->Path();
        dataDir = root / "data";
    }
    void TearDown() override { folder.reset(); }

    static std::string Binary() { return std::string(CURBSIDE_BINARY_DIR) + "/curbside"; }

    // Runs `curbside ARGS` with the script in a file (none: no --headless --script at all).
    RunResult Run(const std::string& script, const std::string& args = "", bool headless = true) const {
        std::filesystem::path scriptFile = root / "script.txt", outFile = root / "out.txt", errFile = root / "err.txt";
        std::ofstream(scriptFile) << script;
        std::string command = environment + " '" + Binary() + "'";
        if (headless) command += " --headless --script '" + scriptFile.string() + "'";
        command += " --data-dir '" + dataDir.string() + "' --assets '" + assetsDir.string() + "' " + args + " > '" +
                   outFile.string() + "' 2> '" + errFile.string() + "'";
        int status = std::system(command.c_str());
        RunResult result;
        result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        result.out = Read(outFile);
        result.err = Read(errFile);
        std::istringstream lines(result.out);
        for (std::string line; std::getline(lines, line);) {
            auto json = nlohmann::json::parse(line, nullptr, false);
            if (json.is_object()) result.dumps.push_back(std::move(json));
        }
        return result;
    }

    // A copy of the shipped assets that a test may change.
    void UseAssetsCopy() { assetsDir = folder->CopyShippedAssets(); }

    static std::string Read(const std::filesystem::path& file) { return test_files::Read(file); }

    std::optional<TempFolder> folder; // the binary gets its folders on the command line
    std::filesystem::path root;
    std::filesystem::path dataDir;
    std::filesystem::path assetsDir = CURBSIDE_ASSETS_DIR;
    std::string environment = "env"; // the command that starts the binary, with its variables
};
