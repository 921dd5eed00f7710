/*
 * Finds the candidate files for a record and deals with unreadable ones. LoadData walks the list
 * from Sources and calls Reject for each file it cannot use, then goes on to the next.
 */
#include "foundation/save/JsonMgr.h"

#include <system_error>

#include "engine/core/Log.h"
#include "engine/io/DataPaths.h"

JsonMgr& JsonMgr::Instance() {
    static JsonMgr instance;
    return instance;
}

std::filesystem::path JsonMgr::SavePath(const std::string& fileName) {
    return eng::DataPaths::PlayerDataDir() / (fileName + ".json");
}

bool JsonMgr::IsKnown(JsonType type) {
    if (type == JsonType::BuiltIn || type == JsonType::Mapper) return true;
    eng::Log::Error("Unknown JSON type " + std::to_string(static_cast<int>(type)));
    return false;
}

std::vector<JsonMgr::Source> JsonMgr::Sources(const std::string& fileName) {
    std::vector<Source> found;
    // The save comes last, so when Reject handles it there is nothing left to try but the
    // defaults.
    for (const Source& source : {Source{eng::DataPaths::AssetsDir() / (fileName + ".json"), true},
                                 Source{SavePath(fileName), false}}) {
        if (eng::SaveFileExists(source.path)) found.push_back(source);
    }
    return found;
}

void JsonMgr::Reject(const Source& source, const std::string& reason) {
    std::string message = "Cannot load " + source.path.string() + " (" + reason + ")";
    if (source.readOnly) {
        eng::Log::Error(message);
        return;
    }
    // Once renamed, the broken save is no longer found by later loads, and the next SaveData
    // cannot overwrite it.
    std::optional<std::filesystem::path> aside = eng::MoveAsideAsBad(source.path);
    eng::Log::Error(message + (aside ? "; kept it as " + aside->string() : std::string()) + "; using the defaults");
}
