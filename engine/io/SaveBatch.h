#pragma once
// One game action's save files reach the disk together. While a SaveBatch is open (the scene
// opens one around every frame; an action outside a frame opens its own), SaveFile only collects
// the new texts, the latest per file, and ReadSaveFile sees them. When the outermost batch
// closes, the collected files are committed:
//   - one file: written beside the target, flushed and renamed over it (one atomic replace);
//   - several in one folder: each written beside its target and flushed, then a journal naming
//     the renames is written atomically (the commit point), the renames done, the journal
//     removed. A crash before the journal exists leaves every old file; after it, the next
//     start (RecoverSaveFolder) finishes the renames.
// A kill at any moment thus leaves either every file before the action or every file after it.
// Every save file of the game goes through SaveFile/ReadSaveFile; a new save file needs nothing
// more than that.
#include <filesystem>
#include <optional>
#include <string>

namespace eng {

class SaveBatch {
public:
    SaveBatch();
    ~SaveBatch(); // the outermost batch commits
    SaveBatch(const SaveBatch&) = delete;
    SaveBatch& operator=(const SaveBatch&) = delete;
};

// Replaces the file whole, at once or with the open batch. False when an immediate write failed
// (a failed commit is logged once per file and run).
bool SaveFile(const std::filesystem::path& path, const std::string& text);

// What the file holds for the game: the open batch's pending text, else the file's bytes.
std::optional<std::string> ReadSaveFile(const std::filesystem::path& path);

// True when ReadSaveFile would find something (pending or on disk).
bool SaveFileExists(const std::filesystem::path& path);

// Before a folder's save files are read: finishes a commit that a crash interrupted after its
// journal was written, and removes the temporary files of interrupted writes.
void RecoverSaveFolder(const std::filesystem::path& folder);

} // namespace eng
