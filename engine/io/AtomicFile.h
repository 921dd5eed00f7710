#pragma once
// Whole-file reads and writes. A write goes to a temporary file beside the target, is flushed to
// disk and then renamed over the target, so a crash leaves either the old file or the new one.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace eng {

// The bytes of the file; none when it does not exist or cannot be read (the latter is logged).
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path);

// Replaces the file whole (creating its folder when missing). On failure the error is logged,
// the old file is left as it was, no temporary file remains, and the result is false.
bool WriteWholeFile(const std::filesystem::path& path, const std::string& text);

// The two halves of WriteWholeFile, for a commit of several files. WriteTempBeside writes the
// text to a new temporary file in the target's folder and flushes it to disk (none, logged, on
// failure; nothing is left behind). ReplaceWithTemp renames it over the target (on failure the
// temporary file is removed and the error logged).
std::optional<std::filesystem::path> WriteTempBeside(const std::filesystem::path& path, const std::string& text);
bool ReplaceWithTemp(const std::filesystem::path& temp, const std::filesystem::path& path);
// Makes the renames done in a folder durable.
void SyncFolder(const std::filesystem::path& folder);
// For a platform whose files reach lasting storage only through a step of its own (the browser
// keeps them in memory and copies them to IndexedDB): called at the end of every SyncFolder,
// with the folder whose changes are now to be kept. It must not write files itself. Empty: none.
void SetFolderSyncedHook(std::function<void(const std::filesystem::path& folder)> hook);
// A file name WriteTempBeside makes for a target of this name (".NAME.tmp-XXXXXX").
bool IsTempNameOf(const std::string& tempName, const std::string& targetName);
bool IsTempName(const std::string& name);

// Keeps an unreadable file for inspection by renaming it to path + ".bad" (replacing an older
// copy). Returns the new path, or none (logged) when the rename fails.
std::optional<std::filesystem::path> MoveAsideAsBad(const std::filesystem::path& path);
// The same for a file that stays in use (its good parts are kept): a copy as path + ".bad".
std::optional<std::filesystem::path> CopyAsideAsBad(const std::filesystem::path& path);

} // namespace eng
