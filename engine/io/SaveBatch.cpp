/*
 * Writes save texts at once or, while g_depth is above zero, collects them in g_pending, where
 * ReadSaveFile and SaveFileExists look before the disk. The outermost SaveBatch destructor passes
 * the list to Commit, which splits it by folder and uses a plain whole-file write for one file and
 * a journal for several. RecoverSaveFolder is the other half of the journal: it has to run before
 * a folder's files are read, replaying the renames first and only then clearing temporary files.
 */
#include "engine/io/SaveBatch.h"

#include <set>
#include <system_error>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/JsonText.h"
#include "engine/io/SaveStep.h"

namespace eng {
namespace {

const char* const kJournalName = ".save-journal";

// SaveFile keeps at most one entry for a path, so a commit never writes the same path twice.
struct Pending {
    std::filesystem::path path;
    std::string text;
};

// Number of open batches; nested ones only raise it, and the commit waits until it is back at
// zero.
int g_depth = 0;
std::vector<Pending> g_pending;

// A broken disk should not fill the log with one line per frame.
bool FirstFailureOf(const std::filesystem::path& path) {
    static std::set<std::filesystem::path> reported;
    return reported.insert(path).second;
}

void ReportCommitFailure(const std::filesystem::path& path) {
    if (FirstFailureOf(path))
        Log::Error("Progress is not being saved to " + path.string() + "; later failures of this file are not logged");
}

std::filesystem::path FolderOf(const std::filesystem::path& path) {
    // A bare name such as "a.json" has an empty parent; "." gives it a folder that can be joined
    // and synced.
    return path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
}

// Several files of one folder through the journal.
void CommitTogether(const std::filesystem::path& folder, const std::vector<Pending>& files) {
    std::vector<std::pair<std::filesystem::path, std::filesystem::path>> renames;
    // Allowed only while no journal exists: after that the temporary files hold the texts that a
    // replay needs.
    auto dropTemps = [&] {
        for (const auto& [temp, target] : renames) {
            std::error_code ec;
            std::filesystem::remove(temp, ec);
        }
    };
    // No target is touched until every text has its temporary file. If the third of three fails,
    // the first two temporary files are removed, all three targets keep their old text, and all
    // three are reported.
    for (const Pending& file : files) {
        std::optional<std::filesystem::path> temp = WriteTempBeside(file.path, file.text);
        if (!temp) {
            dropTemps();
            for (const Pending& each : files) ReportCommitFailure(each.path);
            return;
        }
        renames.emplace_back(*temp, file.path);
    }
    nlohmann::json journal = nlohmann::json::array();
    // Only the file names are recorded; ReplayJournal joins them to the folder and refuses names
    // with a slash.
    for (const auto& [temp, target] : renames)
        journal.push_back({{"temp", temp.filename().string()}, {"target", target.filename().string()}});
    const std::filesystem::path journalPath = folder / kJournalName;
    if (!WriteWholeFile(journalPath, journal.dump())) {
        dropTemps();
        for (const Pending& each : files) ReportCommitFailure(each.path);
        return;
    }
    for (const auto& [temp, target] : renames)
        if (!ReplaceWithTemp(temp, target)) ReportCommitFailure(target);
    // The renames are synced before the journal is removed. If the removal reached the disk first,
    // a crash could leave some targets old with nothing left to finish them.
    SyncFolder(folder);
    // A kill here leaves a journal whose finished renames ReplayJournal skips, because their
    // temporary files are gone.
    SaveStep();
    std::error_code ec;
    std::filesystem::remove(journalPath, ec);
    SyncFolder(folder);
}

void Commit(std::vector<Pending> files) {
    // Grouped by folder: a journal renames inside its own folder only.
    while (!files.empty()) {
        // Each round takes at least the front file, so the loop ends. With a/x, b/y and a/z, the
        // first round commits a/x and a/z through a journal and the second writes b/y alone.
        const std::filesystem::path folder = FolderOf(files.front().path);
        std::vector<Pending> group, rest;
        for (Pending& file : files) (FolderOf(file.path) == folder ? group : rest).push_back(std::move(file));
        files = std::move(rest);
        if (group.size() == 1) {
            if (!WriteWholeFile(group.front().path, group.front().text)) ReportCommitFailure(group.front().path);
        } else {
            CommitTogether(folder, group);
        }
    }
}

// Joined to the folder, an empty name, "." or ".." would mean the folder itself or its parent, and
// a slash could lead elsewhere.
bool IsPlainName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos;
}

// The renames of a complete journal; entries that would reach outside the folder or rename
// anything but a temporary file of its target are ignored.
void ReplayJournal(const std::filesystem::path& folder, const std::string& text) {
    std::string error;
    // Text that does not parse becomes a null value, so the array test below covers both broken
    // text and a wrong top level.
    nlohmann::json journal = ParseJsonText(text, error).value_or(nlohmann::json());
    if (!journal.is_array()) {
        Log::Error("Ignoring an unreadable save journal in " + folder.string());
        return;
    }
    // Counts only the renames done now: if one of three was done before the crash, this ends at 2.
    int finished = 0;
    for (const nlohmann::json& entry : journal) {
        // The order matters: the keys must exist before a const object is indexed, and be strings
        // before get, which throws on another type.
        if (!entry.is_object() || !entry.contains("temp") || !entry.contains("target") || !entry["temp"].is_string() ||
            !entry["target"].is_string())
            continue;
        const std::string temp = entry["temp"].get<std::string>(), target = entry["target"].get<std::string>();
        if (!IsPlainName(temp) || !IsPlainName(target) || !IsTempNameOf(temp, target)) continue;
        std::error_code ec;
        if (!std::filesystem::is_regular_file(folder / temp, ec)) continue; // renamed before the crash
        if (ReplaceWithTemp(folder / temp, folder / target)) ++finished;
    }
    SyncFolder(folder);
    if (finished > 0)
        Log::Info("Finished an interrupted save in " + folder.string() + " (" + std::to_string(finished) + " files)");
}

} // namespace

SaveBatch::SaveBatch() { ++g_depth; }

SaveBatch::~SaveBatch() {
    if (--g_depth > 0 || g_pending.empty()) return;
    // The list is emptied before the commit, so the next batch starts with nothing pending.
    Commit(std::exchange(g_pending, {}));
}

bool SaveFile(const std::filesystem::path& path, const std::string& text) {
    if (g_depth == 0) {
        if (WriteWholeFile(path, text)) return true;
        ReportCommitFailure(path);
        return false;
    }
    // A file saved again in the same batch keeps its place and takes the newer text. Paths are
    // compared as written, so "a/b" and "a/./b" count as two files.
    for (Pending& pending : g_pending)
        if (pending.path == path) {
            pending.text = text;
            return true;
        }
    g_pending.push_back({path, text});
    // True means only that the text was collected; a failure at the commit is logged, not
    // returned.
    return true;
}

std::optional<std::string> ReadSaveFile(const std::filesystem::path& path) {
    for (const Pending& pending : g_pending)
        if (pending.path == path) return pending.text;
    return ReadWholeFile(path);
}

bool SaveFileExists(const std::filesystem::path& path) {
    for (const Pending& pending : g_pending)
        if (pending.path == path) return true;
    std::error_code ec;
    return std::filesystem::exists(path, ec);
}

void RecoverSaveFolder(const std::filesystem::path& folder) {
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) return;
    const std::filesystem::path journalPath = folder / kJournalName;
    if (std::filesystem::is_regular_file(journalPath, ec)) {
        if (std::optional<std::string> text = ReadWholeFile(journalPath)) ReplayJournal(folder, *text);
        std::filesystem::remove(journalPath, ec);
        SyncFolder(folder);
    }
    // This comes after the replay because the temporary files named by the journal hold the new
    // texts. They are listed first and removed afterwards, so the folder does not change while it
    // is being walked.
    std::vector<std::filesystem::path> stale;
    for (auto it = std::filesystem::directory_iterator(folder, ec); !ec && it != std::filesystem::directory_iterator();
         it.increment(ec))
        if (IsTempName(it->path().filename().string()) && it->is_regular_file(ec)) stale.push_back(it->path());
    for (const std::filesystem::path& file : stale) std::filesystem::remove(file, ec);
    if (!stale.empty())
        Log::Info("Removed " + std::to_string(stale.size()) + " temporary files of interrupted saves in " + folder.string());
}

} // namespace eng
