#pragma once
// A bot that plays the real game scene as a player would, through the same pointer events: it
// waits for the opening zoom, taps to start, and for each move reads the lot as it stands, asks
// the solver for the next swipe, waits until every car stands still and the swipe's lane is
// clear, and swipes. On the win it presses the win screen's collect button and goes on with the
// next level. It reports one line per level and a summary:
//     level 3 moves 4 seconds 9.6 won
//     4 won, 0 failed
// With a challenge list it opens the challenge screen from the start screen, plays the entries of
// the range one after another through their play buttons (scrolling the list with the wheel), and
// goes back to the screen through the win screen's collect button, or the game screen's back
// button after a level it could not win; its lines then name the list: "hard 7 moves 12 ...".
// Headless runs step the frames as fast as they go; in the window it plays at real-time speed.
#include <iosfwd>
#include <string>
#include <vector>

#include "app/autoplay/AutoplayOptions.h"
#include "app/autoplay/LaneCheck.h"
#include "app/autoplay/LotPuzzle.h"
#include "app/driver/PointerGesture.h"
#include "engine/core/Component.h"
#include "engine/routine/Routine.h"
#include "tools/solver/Solver.h"

namespace eng {
class Button;
}

class Autoplay : public eng::Component {
public:
    // Game seconds from a level's start to its win before it counts as failed.
    static constexpr float kLevelTimeLimit = 300;
    // Game seconds for the start screen, the win screen or a skipped level to come.
    static constexpr float kScreenTimeLimit = 30;
    static constexpr int kExitLevelFailed = 1;
    // Restarts of one level, with the replay button, when the solver finds no way on.
    static constexpr int kReplays = 3;
    // Wheel notches tried to bring a challenge entry into view.
    static constexpr int kScrollTurns = 60;

    // Puts the bot into the built game scene, which must start on the first level of the range.
    // Null, with the reason in err, when the range is not in the level catalogue.
    static Autoplay* Create(const AutoplayOptions& options, std::ostream& out, std::ostream& err);

    // The range is played, or the bot could not go on.
    bool Finished() const;
    // 0 when every level was won, kExitLevelFailed otherwise.
    int ExitCode() const;

    void Start() override;
    void Update() override;

private:
    eng::Routine Play();
    eng::Routine PlayChallenges();
    // Brings the entry into view and presses its play button (taking the offered life if none is left).
    eng::Routine StartEntry(int index);
    void BeginLevel();
    // Until the win, the time limit, or a position the bot cannot go on from.
    eng::Routine PlayLevel();
    // The win screen's collect button, then the next level comes.
    eng::Routine CollectReward();
    // The developer panel's skip, after a failed level.
    eng::Routine SkipLevel();
    eng::Routine Perform(PointerGesture gesture);
    // Waits up to kScreenTimeLimit for the button to take a press, and presses it.
    eng::Routine Press(eng::Button* button);
    eng::Routine WaitForNextLevel();

    // The button a failure screen that is up offers to go on.
    static eng::Button* FailureButton();
    // The next gesture of play, or none to wait a frame.
    PointerGesture NextGesture();
    bool CarsStandStill() const;
    const SolveResult& Plan(const LotPuzzle& lot);
    void Report(bool won);

    AutoplayOptions options_;
    std::ostream* out_ = nullptr;
    std::ostream* err_ = nullptr;
    LaneCheck lanes_;
    eng::RoutineHandle play_;
    bool started_ = false;
    bool finished_ = false;
    bool stuck_ = false; // a screen did not come or could not be pressed: the run ends
    int won_ = 0, failed_ = 0;

    // The level being played.
    int levelCounter_ = 0; // the counter shown to the player
    int levelId_ = 0;      // its main level id
    float levelStart_ = 0;
    float levelEnd_ = 0;
    int moves_ = 0;
    int replays_ = 0;
    bool swipePending_ = false;
    float bollardSettled_ = 0; // game time at which the bollard has acted on the last even move
    std::string waitingFor_;   // why the last frame made no move; the reason for a failure
    std::string gaveUp_;       // why the level cannot be won

    // The last plan, kept while the lot stays as it was.
    std::vector<int> planKey_;
    SolveResult plan_;
};
