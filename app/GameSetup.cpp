#include "app/GameSetup.h"

#include <charconv>
#include <ostream>
#include <vector>

#include "content/GameScene.h"
#include "engine/io/DataPaths.h"
#include "engine/io/SaveBatch.h"
#include "foundation/save/PrefsSettings.h"
#include "game/GameController.h"
#include "level/LevelDatabase.h"

int BuildGame(const GameSetup& setup, std::ostream& err) {
    eng::DataPaths::SetAssetsDir(setup.assetsDir);
    eng::DataPaths::SetPlayerDataDir(setup.dataDir);

    // The saves of the start (a first launch owns and selects the default skins one by one) are
    // one action: a kill in between must not leave half of them.
    std::vector<std::string> errors;
    {
        eng::SaveBatch start;
        errors = GameScene::Build();
    }
    if (!errors.empty()) {
        err << "curbside: the game cannot start, its assets in " << setup.assetsDir << " are broken:\n";
        for (const std::string& e : errors) err << "  " << e << '\n';
        return kExitCannotStart;
    }
    if (setup.startLevel) {
        const std::string& text = *setup.startLevel;
        const int count = GameController::GetLevelDatabase()->LevelsCount();
        int level = -1;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), level);
        if (ec != std::errc() || end != text.data() + text.size() || level < 0 || level >= count) {
            err << "curbside: --start-level " << text << " is not a level (0 to " << count - 1 << ")\n";
            return kExitBadOption;
        }
        // Stored before the first frame, when the game controller reads the saved level.
        eng::SaveBatch position;
        PrefsSettings::SetInt(PrefsSettings::Key::CurrentLevelID, level);
        PrefsSettings::SetInt(PrefsSettings::Key::ActualLevelID, level);
    }
    return 0;
}
