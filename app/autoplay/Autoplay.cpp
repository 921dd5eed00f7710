/*
 * Plays a range of levels by pushing pointer steps into the game, and reports each result. Start
 * launches the Play routine, which hands every level to PlayLevel, directly or through
 * PlayChallenges. There NextGesture reads the lot, takes the first step of the solver's plan and
 * gives a swipe once the lane is clear; Perform then pushes it frame by frame. BeginLevel has to
 * run before PlayLevel, because it resets the counters, times and reasons they share. A gaveUp_
 * reason ends one level, while stuck_ ends the whole run.
 */
#include "app/autoplay/Autoplay.h"

#include <algorithm>
#include <cstdio>
#include <iomanip>
#include <ostream>
#include <sstream>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "game/GameController.h"
#include "game/GameUIController.h"
#include "game/LevelController.h"
#include "game/UIController.h"
#include "level/LevelDatabase.h"
#include "level/LevelObjectsSpawner.h"
#include "engine/ui/RectTransform.h"
#include "foundation/save/UserDataManager.h"
#include "rules/ChallengeManager.h"
#include "rules/GameManager.h"
#include "screens/ChallengePanel.h"
#include "screens/GamePanel.h"
#include "screens/GetLivePanel.h"
#include "screens/LevelUIItem.h"
#include "screens/FailPanel.h"
#include "screens/FailRetryPanel.h"
#include "screens/RewardProppanel.h"
#include "screens/WinPanel.h"
#include "simulation/MovableController.h"
#include "simulation/ObstacleController.h"
#include "simulation/UITouchHandler.h"

namespace {

// A pop-up's button is pressed once it has stood still this long: its frame opens with a tween.
constexpr float kButtonSettle = 0.2f;
// After the bollard's step, before the next move may count on it.
constexpr float kBollardSpare = 0.1f;

float Now() { return eng::Time::time; }

template <class Panel>
bool Shown(Panel* panel) {
    // A panel that is closing counts as hidden, so that its buttons are not waited for. Panel
    // types without IsClosing are judged by their active state alone.
    if constexpr (requires { panel->IsClosing(); })
        return panel && panel->GetGameObject()->ActiveInHierarchy() && !panel->IsClosing();
    else
        return panel && panel->GetGameObject()->ActiveInHierarchy();
}

const char* ListName(AutoplayList list) {
    switch (list) {
    case AutoplayList::Normal: return "normal";
    case AutoplayList::Hard: return "hard";
    case AutoplayList::Main: break;
    }
    return "level";
}

PointerGesture TapOn(eng::Button* button) {
    eng::Vec2 point;
    std::string error;
    // An empty gesture stands for a missing button as well as for one with no point to press;
    // callers test for empty instead of handling errors.
    if (!button || !ButtonPressPoint(*eng::Scene::Current(), *button->GetGameObject(), point, error)) return {};
    return TapGesture(point);
}

// Seconds from an even move until the special bollard has finished the step that move released.
float BollardSettleSeconds() {
    for (ObstacleController* obstacle : LevelObjectsSpawner::obstacles) {
        if (!obstacle->isSpecialBollard) continue;
        float longest = 0;
        // Which step was released is not looked up, so the longest one is assumed: steps of 0.5
        // and 0.8 s wait 0.8 s plus the delay and the spare.
        for (const auto& step : obstacle->movementData) longest = std::max(longest, step.duration);
        return ObstacleController::kBollardDelay + longest + kBollardSpare;
    }
    // Without a special bollard an even move needs no wait.
    return 0;
}

// The world axis a solver step drives its car along.
eng::Vec3 StepDirection(const SolverCar& car, CarDirection direction) {
    // For a car along Z with forward 1, driving Forward gives (0, 0, -1) and the other way (0, 0,
    // 1).
    const float sign = static_cast<float>(direction == CarDirection::Forward ? car.forward : -car.forward);
    // Columns grow along +X, rows along -Z.
    return car.alongX ? eng::Vec3(sign, 0, 0) : eng::Vec3(0, 0, -sign);
}

} // namespace

bool ParseLevelRange(const std::string& text, AutoplayOptions& options) {
    int first = 0, last = 0;
    char dash = 0, extra = 0;
    // The count of items read tells the forms apart: "7" reads one and "3-9" three, while "3-"
    // reads two and "3-9x" four, and both are refused. The last %c is there only to catch trailing
    // text.
    const int read = std::sscanf(text.c_str(), "%d%c%d%c", &first, &dash, &last, &extra);
    if (read == 1) last = first;
    // On failure the options are left untouched, also for a reversed range such as "9-3".
    if (!(read == 1 || (read == 3 && dash == '-')) || first < 0 || last < first) return false;
    options.firstLevel = first;
    options.lastLevel = last;
    return true;
}

bool ParseChallengeList(const std::string& list, AutoplayOptions& options) {
    if (list != "normal" && list != "hard") return false;
    options.list = list == "hard" ? AutoplayList::Hard : AutoplayList::Normal;
    // Asks for the full list; Create checks later whether the catalogue holds that many entries.
    options.firstLevel = 0;
    options.lastLevel = kChallengeEntries - 1;
    return true;
}

Autoplay* Autoplay::Create(const AutoplayOptions& options, std::ostream& out, std::ostream& err) {
    const LevelDatabase* levels = GameController::GetLevelDatabase();
    const bool main = options.list == AutoplayList::Main;
    // Without a database the count is 0, so a range ending at 0 or above is refused.
    const int inCatalogue = !levels                                  ? 0
                            : main                                   ? levels->LevelsCount()
                            : options.list == AutoplayList::Hard     ? static_cast<int>(levels->hardLevels.size())
                                                                     : static_cast<int>(levels->normalLevels.size());
    // Challenge entries are bounded by the shorter of the two: 40 levels in the list with a
    // maximum of 30 leave entries 0 to 29.
    const int count =
        main ? inCatalogue : std::min(inCatalogue, UserDataManager::GetInstance()->userData.maxChallengeLevelNum);
    if (options.lastLevel >= count) {
        err << "curbside: " << (main ? "--levels " : "--challenges ") << options.firstLevel << "-" << options.lastLevel
            << " goes past the " << (main ? "main levels" : "entries of the list") << " (0 to " << count - 1 << ")\n";
        return nullptr;
    }
    auto* bot = eng::GameObject::Create("Autoplay")->AddComponent<Autoplay>();
    // The streams are kept by address, so they must outlive the bot.
    bot->options_ = options;
    bot->out_ = &out;
    bot->err_ = &err;
    return bot;
}

// A routine that stopped before its end counts as finished too, otherwise the window loop would
// wait for it forever. started_ covers the time before Start, when no routine runs yet.
bool Autoplay::Finished() const { return finished_ || (started_ && !play_.IsRunning()); }

// Success needs the routine to have reached its end; a run cut short gives kExitLevelFailed even
// if no level was lost.
int Autoplay::ExitCode() const { return finished_ && failed_ == 0 && !stuck_ ? 0 : kExitLevelFailed; }

void Autoplay::Start() {
    started_ = true;
    play_ = StartRoutine(Play());
}

// Gates are watched in every frame, also while no move is planned: LaneCheck times a closure from
// the frame in which it sees the gate turn blocking, and without that time it reports the gate as
// a blocker.
void Autoplay::Update() { lanes_.Watch(Now()); }

eng::Routine Autoplay::Play() {
    // The opening zoom ends by showing the start panel, which switches the swipe input on.
    const float deadline = Now() + kScreenTimeLimit;
    while (!(GameController::StartStage && UITouchHandler::Enabled) && Now() < deadline) co_await eng::Wait::Frame();
    // The lists have a loop of their own, because their levels are picked from a screen instead of
    // following one another.
    if (options_.list != AutoplayList::Main) {
        if (GameController::StartStage && UITouchHandler::Enabled)
            co_await PlayChallenges();
        else {
            *err_ << "autoplay: the start screen did not come\n";
            stuck_ = true;
        }
        *out_ << won_ << " won, " << failed_ << " failed\n" << std::flush;
        // Set even when stuck, so that the caller's loop ends; ExitCode tells the difference
        // through stuck_.
        finished_ = true;
        co_return;
    }
    eng::Vec2 tap;
    // The conditions are tested again, since the wait above also ends when its time runs out.
    if (!(GameController::StartStage && UITouchHandler::Enabled) || !FreeTouchPoint(*eng::Scene::Current(), tap)) {
        *err_ << "autoplay: the start screen did not take a tap\n";
        stuck_ = true;
    } else {
        // Comes before the tap, so that the tap's frames count towards the level's time.
        BeginLevel();
        co_await Perform(TapGesture(tap));
    }

    while (!stuck_) {
        co_await PlayLevel();
        // A level given up stays a loss, even if the win stage is on by now.
        const bool won = GameController::WinStage && gaveUp_.empty();
        Report(won);
        // Only the end of the range is looked at here; play begins at whichever level the game has
        // current.
        const bool last = levelCounter_ >= options_.lastLevel;
        if (won)
            co_await CollectReward();
        else if (!last)
            co_await SkipLevel();
        // Tested after the reward, so the win screen of the last level is closed as well, and
        // failing to get past it fails the run.
        if (last || stuck_) break;
        BeginLevel();
    }
    *out_ << won_ << " won, " << failed_ << " failed\n" << std::flush;
    finished_ = true;
}

eng::Routine Autoplay::PlayChallenges() {
    // The bot plays the range whatever the player has reached: its entries open as they would for
    // a player who has passed the ones before and reached their main levels.
    ChallengeManager* challenges = ChallengeManager::GetInstance();
    const bool hard = options_.list == AutoplayList::Hard;
    // Null entries are skipped here; StartEntry reports one the screen does not have.
    for (int i = options_.firstLevel; i <= options_.lastLevel; ++i)
        if (LevelData* entry = hard ? challenges->GetHardLevelData(i) : challenges->GetNormalLevelData(i))
            entry->isUnLock = true;
    GamePanel* game = GamePanel::GetInstance();
    // A missing panel or button goes to Press as null: it waits out the time limit, prints the
    // error and sets stuck_, so every such case ends the same way.
    co_await Press(game ? game->btnChallenge : nullptr);
    ChallengePanel* screen = ChallengePanel::GetInstance();
    if (!stuck_ && hard) co_await Press(screen ? screen->btnHard : nullptr);

    for (int i = options_.firstLevel; i <= options_.lastLevel && !stuck_ && screen; ++i) {
        co_await StartEntry(i);
        if (stuck_) break;
        BeginLevel();
        // Replaces the id BeginLevel took from the game, so that reports name the entry's index in
        // the list.
        levelId_ = i;
        co_await PlayLevel();
        const bool won = GameController::WinStage && gaveUp_.empty();
        Report(won);
        // The win screen, or giving up the level through the game screen's back button, brings
        // the challenge screen back.
        WinPanel* win = WinPanel::GetInstance();
        if (won)
            co_await Press(win ? win->btnClose : nullptr);
        else
            co_await Press(game ? game->btnBack : nullptr);
        const float deadline = Now() + kScreenTimeLimit;
        while (!stuck_ && !Shown(screen) && Now() < deadline) co_await eng::Wait::Frame();
        // The panel is asked again instead of the clock, so that a screen arriving right at the
        // deadline still counts.
        if (!stuck_ && !Shown(screen)) {
            *err_ << "autoplay: the challenge screen did not come back after entry " << i << "\n";
            stuck_ = true;
        }
    }
}

eng::Routine Autoplay::StartEntry(int index) {
    ChallengePanel* screen = ChallengePanel::GetInstance();
    if (!screen || index >= static_cast<int>(screen->items.size())) {
        *err_ << "autoplay: the challenge screen has no entry " << index << "\n";
        stuck_ = true;
        co_return;
    }
    eng::Button* play = screen->items[static_cast<size_t>(index)]->btnPlay;
    // The wheel over the list brings the entry into view, a notch at a time.
    for (int turn = 0; turn < kScrollTurns; ++turn) {
        // Worked out afresh for each notch, as the list has moved since the last one. If the turns
        // run out first, Press below decides whether the button can be reached.
        PointerGesture notch =
            ScrollTowardGesture(*screen->levelScroll, *play->GetGameObject()->GetComponent<eng::RectTransform>());
        if (notch.empty()) break;
        co_await Perform(std::move(notch));
    }
    co_await Press(play);
    // Without a life the offer comes first: take the life and play again.
    if (GetLivePanel* offer = GetLivePanel::GetInstance(); !stuck_ && Shown(offer)) {
        co_await Press(offer->btnGetLive);
        co_await eng::Wait::Seconds(kButtonSettle);
        if (!stuck_) co_await Press(play);
    }
}

// Clearing planKey_ forces a new solve, because a real key has at least four entries and never
// equals an empty one. levelCounter_ is kept to notice when the game moves on, levelId_ to name
// the level in reports.
void Autoplay::BeginLevel() {
    levelCounter_ = GameController::CurrentLevelId();
    levelId_ = GameController::ActualLevelId();
    levelStart_ = Now();
    moves_ = 0;
    replays_ = 0;
    swipePending_ = false;
    bollardSettled_ = 0;
    waitingFor_.clear();
    gaveUp_.clear();
    planKey_.clear();
}

eng::Routine Autoplay::PlayLevel() {
    // Counted from levelStart_, so waiting for the previous win stage to pass uses up this level's
    // time too.
    const float deadline = levelStart_ + kLevelTimeLimit;
    // The win screen's stage lasts until the next level has come in.
    while (GameController::WinStage && Now() < deadline) co_await eng::Wait::Frame();
    while (!GameController::WinStage && gaveUp_.empty() && !stuck_ && Now() < deadline) {
        // Failure pop-ups are dealt with before any move; the loop then starts over, since the
        // press may have changed the stage or set stuck_.
        if (eng::Button* button = FailureButton()) {
            co_await Press(button);
            continue;
        }
        PointerGesture gesture = NextGesture();
        if (gesture.empty()) {
            co_await eng::Wait::Frame();
            continue;
        }
        // NextGesture also returns taps on the replay button. The flag is taken and cleared in one
        // go, so that such a tap is never counted as a move.
        const bool swipe = std::exchange(swipePending_, false);
        const GameManager* rules = GameManager::GetInstance();
        const int before = rules->nowMove;
        co_await Perform(std::move(gesture));
        if (!swipe) continue;
        // A swipe the game did not accept leaves the counter as it was and counts as nothing.
        // Should the counter drop meanwhile, say from 5 to 0, the max below adds 0 instead of
        // taking moves away.
        const int made = rules->nowMove - before;
        moves_ += std::max(made, 0);
        // Going from move 3 to 4 sets the wait, going from 4 to 5 does not.
        if (made > 0 && rules->nowMove % 2 == 0) bollardSettled_ = Now() + BollardSettleSeconds();
    }
    // Taken before any win or skip screen is handled, so the reported seconds cover the level
    // alone.
    levelEnd_ = Now();
}

eng::Button* Autoplay::FailureButton() {
    // A hit grandma: try the same position again. Out of moves: give up, and the level restarts.
    if (FailRetryPanel* retry = FailRetryPanel::GetInstance(); Shown(retry)) return retry->btnRetry;
    if (FailPanel* fail = FailPanel::GetInstance(); Shown(fail)) return fail->btncontinue;
    return nullptr;
}

// Returns an empty gesture when there is nothing to do in this frame, and PlayLevel asks again in
// the next. The waits leave their reason in waitingFor_, which Report prints if the time runs out;
// gaveUp_ is set only when no plan and no replay is left.
PointerGesture Autoplay::NextGesture() {
    if (!UITouchHandler::Enabled || !GameController::GameStage || LevelController::isReplaying) {
        waitingFor_ = "the swipe input";
        return {};
    }
    if (Now() < bollardSettled_) {
        waitingFor_ = "the bollard";
        return {};
    }
    // The lot is read only with all cars at rest, because the plan counts in whole cells.
    if (!CarsStandStill()) {
        waitingFor_ = "the cars to stand still";
        return {};
    }

    LotPuzzle lot;
    if (!LotPuzzle::Read(lot, waitingFor_)) return {};
    const SolveResult& plan = Plan(lot);
    // A solved plan without steps is treated like a failed one, as there would be no front step to
    // take.
    if (plan.status != SolveStatus::Solved || plan.steps.empty()) {
        // A player starts the level again, after a few tries no more; before the first move there
        // is nothing to restart.
        if (replays_ < kReplays && UITouchHandler::CanReplay && UIController::gameUI)
            if (PointerGesture replay = TapOn(UIController::gameUI->replayButton); !replay.empty()) {
                // Only a replay that can really be tapped is counted; without one the code falls
                // through to giving up.
                ++replays_;
                return replay;
            }
        gaveUp_ = std::string("the solver finds no way on from here (") + StatusName(plan.status) + ")";
        return {};
    }

    // Just the first step is driven. The lot is read again before the next, so the plan follows
    // where the cars really ended up.
    const SolverStep& step = plan.steps.front();
    const SolverCar& solverCar = lot.puzzle.cars[static_cast<size_t>(step.car)];
    MovableController* car = lot.cars[static_cast<size_t>(step.car)];
    PlannedDrive drive;
    drive.car = car;
    drive.direction = StepDirection(solverCar, step.direction);
    drive.cells = step.cells;
    drive.leaves = step.leaves;
    if (const char* blocker = lanes_.Blocker(drive, Now())) {
        waitingFor_ = blocker;
        return {};
    }
    PointerGesture swipe = CarSwipeGesture(*eng::Scene::Current(), *car, drive.direction, waitingFor_);
    // Set only for a real swipe: it tells PlayLevel to compare the move counter before and after.
    swipePending_ = !swipe.empty();
    return swipe;
}

bool Autoplay::CarsStandStill() const {
    // A car that is listed but switched off holds the bot back as well; an empty list counts as
    // standing still.
    return std::all_of(LevelObjectsSpawner::movables.begin(), LevelObjectsSpawner::movables.end(),
                       [](const MovableController* car) {
                           return car->GetGameObject()->ActiveInHierarchy() && !car->isMoving &&
                                  !car->isCollisionMovement && !car->IsTilting() && !car->IsFinishing();
                       });
}

// NextGesture may ask in every frame while it waits for a lane, so the solver runs only when the
// key has changed. The result refers to plan_ and is overwritten by the next solve.
const SolveResult& Autoplay::Plan(const LotPuzzle& lot) {
    const SolverPuzzle& p = lot.puzzle;
    // Moves go in modulo 4, so 2 and 6 moves done share a plan if all else is equal. A field the
    // key leaves out does not trigger a new solve.
    std::vector<int> key{p.movesDone % 4, p.moveLimit, p.escortLimit, p.goalCar};
    for (const SolverCar& car : p.cars) {
        key.push_back(car.start);
        key.push_back(car.laneFrom);
        key.push_back(car.alongX);
        key.push_back(car.length);
    }
    if (key != planKey_) {
        plan_ = Solve(p);
        planKey_ = std::move(key);
    }
    return plan_;
}

eng::Routine Autoplay::CollectReward() {
    WinPanel* panel = WinPanel::GetInstance();
    co_await Press(panel ? panel->btnClose : nullptr);
    // Every fourth level the booster reward comes between; taking one booster goes on.
    RewardProppanel* reward = RewardProppanel::GetInstance();
    if (!stuck_ && reward && WinPanel::IsRewardLevel(GameController::CurrentLevelId()))
        co_await Press(reward->btnClose);
    // Waits here so that the following BeginLevel reads the ids of the new level and not those of
    // the one just won.
    if (!stuck_) co_await WaitForNextLevel();
}

eng::Routine Autoplay::SkipLevel() {
    // RunWindowed leaves the developer panel on for the bot, because this button is its way past a
    // lost level.
    co_await Press(UIController::gameUI ? UIController::gameUI->skipButton : nullptr);
    if (!stuck_) co_await WaitForNextLevel();
}

// The gesture is taken by value, since the routine must own the steps across its waits. Each step
// gets a frame of its own, the last one too, so the game has run once more before the caller looks
// at the outcome.
eng::Routine Autoplay::Perform(PointerGesture gesture) {
    for (const PointerStep& step : gesture) {
        PushPointer(step);
        co_await eng::Wait::Frame();
    }
}

eng::Routine Autoplay::Press(eng::Button* button) {
    const float deadline = Now() + kScreenTimeLimit;
    // Negative while the button cannot be pressed. Any interruption restarts the count: pressable
    // at 3.0 s, covered at 3.1 and free again at 3.2, it is pressed at about 3.4.
    float pressableSince = -1;
    while (Now() < deadline) {
        // Asked anew in every frame, so the tap goes to where the button is now and not to where
        // it was when the wait began.
        PointerGesture tap = TapOn(button);
        if (tap.empty()) {
            pressableSince = -1;
        } else if (pressableSince < 0) {
            pressableSince = Now();
        } else if (Now() - pressableSince >= kButtonSettle) {
            co_await Perform(std::move(tap));
            co_return;
        }
        co_await eng::Wait::Frame();
    }
    *err_ << "autoplay: level " << levelId_ << ": "
          << (button ? button->GetGameObject()->Path() : std::string("the button")) << " could not be pressed\n";
    stuck_ = true;
}

eng::Routine Autoplay::WaitForNextLevel() {
    // Relies on levelCounter_ still holding the finished level, so BeginLevel must not run before
    // this returns.
    const float deadline = Now() + kScreenTimeLimit;
    while (GameController::CurrentLevelId() == levelCounter_ && Now() < deadline) co_await eng::Wait::Frame();
    if (GameController::CurrentLevelId() != levelCounter_) co_return;
    *err_ << "autoplay: the level after " << levelId_ << " did not come\n";
    stuck_ = true;
}

void Autoplay::Report(bool won) {
    (won ? won_ : failed_) += 1;
    // A stream of its own keeps the fixed one-digit format from sticking to the caller's output;
    // 12.34 is printed as 12.3.
    std::ostringstream seconds;
    seconds << std::fixed << std::setprecision(1) << levelEnd_ - levelStart_;
 *out_ << ListName(options_.list) << " " << levelId_ << " moves " << moves_ << " seconds " << seconds.str() << (won ? " won" : " failed")
          << '\n'
          << std::flush;
    // A loss also gets its cause on the error stream: the reason for giving up, or else the time
    // limit with what the bot was last waiting for.
    if (won) return;
    *err_ << "autoplay: " << ListName(options_.list) << " " << levelId_ << " failed: "
          << (gaveUp_.empty() ? "no win within " + std::to_string(static_cast<int>(kLevelTimeLimit)) +
                                    " s of game time, waiting for " + (waitingFor_.empty() ? "nothing" : waitingFor_)
                              : gaveUp_)
          << '\n'
          << std::flush;
}
