#pragma once
// Runs the real `curbside` binary (headless on a script, or not) in a fresh player data folder per
// test, and reads back its exit code, its dump lines and what it wrote to stdout and stderr.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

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
        std::string pattern = (std::filesystem::temp_directory_path() / "curbside-e2e-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
        dataDir = root / "data";
    }
    void TearDown() override { std::filesystem::remove_all(root); }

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
    void UseAssetsCopy() {
        std::filesystem::path copy = root / "assets";
        std::filesystem::copy(CURBSIDE_ASSETS_DIR, copy, std::filesystem::copy_options::recursive);
        assetsDir = copy;
    }

    static std::string Read(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    std::filesystem::path root;
    std::filesystem::path dataDir;
    std::filesystem::path assetsDir = CURBSIDE_ASSETS_DIR;
    std::string environment = "env"; // the command that starts the binary, with its variables
};
