#pragma once
// Reads and writes the game's JSON save files: whole files, one record each.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/JsonMapper.h"
#include "engine/io/JsonText.h"
#include "engine/io/SaveBatch.h"
#include "engine/resources/TextAsset.h"

// BuiltIn and Mapper both write the record's CURBSIDE_JSON_MAPPER form: one line, no spaces,
// keys in declaration order.
enum class JsonType { BuiltIn = 0, Mapper = 1 };

class JsonMgr {
public:
    static JsonMgr& Instance();
    JsonMgr(const JsonMgr&) = delete;
    JsonMgr& operator=(const JsonMgr&) = delete;

    // Replaces player data folder/fileName.json whole. An unknown type writes an empty file.
    template <class T>
    void SaveData(const T& data, const std::string& fileName, JsonType type) {
        eng::SaveFile(SavePath(fileName), IsKnown(type) ? eng::DumpJsonText(nlohmann::ordered_json(data)) : std::string());
    }

    // Reads fileName.json from the assets folder, else from the player data folder. A record
    // with all its defaults when neither has it or the type is unknown. A file that cannot be
    // read as a T is reported and skipped; a broken save is kept aside as ".bad".
    template <class T>
    T LoadData(const std::string& fileName, JsonType type) {
        if (!IsKnown(type)) return T{};
        for (const Source& source : Sources(fileName)) {
            std::optional<std::string> text = eng::ReadSaveFile(source.path);
            if (!text) continue;
            std::string error;
            std::optional<nlohmann::ordered_json> parsed = eng::ParseJsonText<nlohmann::ordered_json>(*text, error);
            if (!parsed) {
                Reject(source, error);
                continue;
            }
            try {
                return parsed->template get<T>();
            } catch (const nlohmann::json::exception& e) {
                Reject(source, e.what());
            }
        }
        return T{};
    }

    // A record shipped with the game as a text asset (a first-start record), in the Mapper form.
    // A record with its defaults, and an error in the log, when the asset cannot be read: the
    // game's own data is broken.
    template <class T>
    static T LoadShipped(const eng::TextAsset* asset, const std::string& what) {
        std::string error;
        if (std::optional<T> record = ReadShipped<T>(asset, error)) return std::move(*record);
        eng::Log::Error("The shipped " + what + " cannot be read: " + error);
        return T{};
    }
    // The same without the log: none, with the reason, when the asset is missing or not a T.
    template <class T>
    static std::optional<T> ReadShipped(const eng::TextAsset* asset, std::string& error) {
        if (!asset) {
            error = "it is missing";
            return std::nullopt;
        }
        std::optional<nlohmann::ordered_json> json = eng::ParseJsonText<nlohmann::ordered_json>(asset->text, error);
        try {
            if (json) return json->template get<T>();
        } catch (const nlohmann::json::exception& e) {
            error = e.what();
        }
        return std::nullopt;
    }

    static std::filesystem::path SavePath(const std::string& fileName);

private:
    struct Source {
        std::filesystem::path path;
        bool readOnly; // an asset: never renamed
    };

    JsonMgr() = default;

    static bool IsKnown(JsonType type);
    // The files of that name that exist, in the order they are preferred.
    static std::vector<Source> Sources(const std::string& fileName);
    static void Reject(const Source& source, const std::string& reason);
};
