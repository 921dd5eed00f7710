#pragma once
// Whole-file reads and writes. A write goes to a temporary file beside the target, is flushed to
// disk and then renamed over the target, so a crash leaves either the old file or the new one.
#include <filesystem>
#include <optional>
#include <string>

namespace eng {

// The bytes of the file; none when it does not exist or cannot be read (the latter is logged).
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path);

// Replaces the file whole (creating its folder when missing). On failure the error is logged,
// the old file is left as it was, no temporary file remains, and the result is false.
bool WriteWholeFile(const std::filesystem::path& path, const std::string& text);

// Keeps an unreadable file for inspection by renaming it to path + ".bad" (replacing an older
// copy). Returns the new path, or none (logged) when the rename fails.
std::optional<std::filesystem::path> MoveAsideAsBad(const std::filesystem::path& path);

} // namespace eng
