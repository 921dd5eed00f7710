/*
 * Turns the window placement into JSON and back, with two grades of damage on reading. Without a
 * usable width and height the whole file is set aside and the fallback returned. A bad position or
 * flag costs only that value, and the rest is used.
 */
#include "app/WindowMemory.h"

#include <algorithm>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/DataPaths.h"

namespace WindowMemory {
namespace {

// A whole number within the bounds, or none.
std::optional<int> Whole(const nlohmann::json& value, int low, int high) {
    if (!value.is_number_integer()) return std::nullopt;
    // Compared as 64 bits before narrowing: 3000000000 is refused here instead of wrapping into
    // some valid int.
    const auto n = value.get<int64_t>();
    if (n < low || n > high) return std::nullopt;
    return static_cast<int>(n);
}

eng::WindowPlacement SetAside(const std::string& why, const eng::WindowPlacement& fallback) {
    eng::Log::Warning("the window placement in " + File().string() + " is " + why + "; it is kept aside and the " +
                      "window opens where it would by default");
    eng::MoveAsideAsBad(File());
    return fallback;
}

} // namespace

std::filesystem::path File() { return eng::DataPaths::PlayerDataDir() / "window.json"; }

eng::WindowPlacement Load(const eng::WindowPlacement& fallback) {
    const std::optional<std::string> text = eng::ReadWholeFile(File());
    // A file that cannot be read gives the fallback without a warning, unlike a damaged one.
    if (!text) return fallback;
    // Four numbers and a flag take a few dozen bytes.
    if (text->size() > kMaxFileBytes) return SetAside("too large", fallback);
    // The false turns exceptions off: broken text gives a discarded value, which is no object and
    // so fails the next check.
    const nlohmann::json json = nlohmann::json::parse(*text, nullptr, false);
    if (!json.is_object()) return SetAside("not a JSON object", fallback);
    // Sizes up to 262144 are accepted and clamped below: 20000 becomes 16384 and 100 becomes 240,
    // while 0 or 300000 sets the file aside.
    const std::optional<int> width = json.contains("width") ? Whole(json["width"], 1, kMaxSize * 16) : std::nullopt;
    const std::optional<int> height = json.contains("height") ? Whole(json["height"], 1, kMaxSize * 16) : std::nullopt;
    if (!width || !height) return SetAside("missing a whole-number width and height", fallback);

    eng::WindowPlacement placement;
    placement.width = std::clamp(*width, kMinSize, kMaxSize);
    placement.height = std::clamp(*height, kMinSize, kMaxSize);
    if (json.contains("x") && json.contains("y")) {
        placement.x = Whole(json["x"], -kMaxOffset, kMaxOffset);
        placement.y = Whole(json["y"], -kMaxOffset, kMaxOffset);
        // A position counts only as a pair: x 40000 is out of range, so a good y of 100 is dropped
        // with it.
        if (!placement.x || !placement.y) placement.x = placement.y = std::nullopt;
    }
    // The type is tested before get, which throws on anything but a boolean.
    placement.fullscreen = json.contains("fullscreen") && json["fullscreen"].is_boolean() && json["fullscreen"].get<bool>();
    // A position or a flag of the wrong kind is damage too: the rest is used, and a copy of the
    // file as it was is kept (the file itself is written again when the window closes).
    const auto wrongKind = [&json](const char* key, bool (nlohmann::json::*is)() const noexcept) {
        // A missing key is not damage; only a present one of another type is.
        return json.contains(key) && !(json[key].*is)();
    };
    if (wrongKind("x", &nlohmann::json::is_number_integer) || wrongKind("y", &nlohmann::json::is_number_integer) ||
        wrongKind("fullscreen", &nlohmann::json::is_boolean)) {
        eng::Log::Warning("the window placement in " + File().string() + " holds a position or a fullscreen flag " +
                          "that is not a whole number or a flag; a copy is kept aside and the rest used");
        eng::CopyAsideAsBad(File());
    }
    return placement;
}

bool Save(const eng::WindowPlacement& placement) {
    nlohmann::ordered_json json;
    // Half a position is never written, since Load would ignore it.
    if (placement.x && placement.y) {
        json["x"] = *placement.x;
        json["y"] = *placement.y;
    }
    json["width"] = placement.width;
    json["height"] = placement.height;
    json["fullscreen"] = placement.fullscreen;
    return eng::WriteWholeFile(File(), json.dump() + "\n");
}

} // namespace WindowMemory
