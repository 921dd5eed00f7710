/*
 * Runs a text script against the game without a player. Run reads line by line and hands each
 * command to Execute, which checks the arguments and then feeds pointer or key input, moves the
 * clock, prints the dump or checks an expectation. Input goes in as events followed by frames, so
 * the game handles it on its usual path. Errors travel as two exception types that Run turns into
 * exit codes, stopping at the first. The log, vibration and sound sections report what came after
 * their cursors, which PrintDump moves on.
 */
#include "app/driver/HeadlessDriver.h"

#include <charconv>
#include <cmath>
#include <istream>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <vector>

#include "app/FrameCapture.h"
#include "app/driver/Expectation.h"
#include "app/driver/ChallengeDump.h"
#include "app/driver/DecorateDump.h"
#include "app/driver/GameDump.h"
#include "app/driver/GuidanceDump.h"
#include "app/driver/KeyboardDump.h"
#include "app/driver/PropsDump.h"
#include "app/driver/RoomDump.h"
#include "app/driver/PointerGesture.h"
#include "app/driver/RulesDump.h"
#include "app/driver/ScriptWords.h"
#include "app/driver/ScreenDump.h"
#include "app/driver/SpecialsDump.h"
#include "app/driver/StoreDump.h"
#include "backend/Backend.h"
#include "decoration/DecorateManager.h"
#include "decoration/FurnitureItem.h"
#include "decoration/IconItem.h"
#include "decoration/RoomItem.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/Vibration.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "level/LevelObjectsSpawner.h"
#include "rules/ChallengeData.h"
#include "screens/ChallengePanel.h"
#include "screens/LevelUIItem.h"

namespace {

// A line that cannot be run: the script stops with exit code 2.
struct ScriptError : std::runtime_error {
    using std::runtime_error::runtime_error;
};
// An expectation that does not hold: the script stops with exit code 1.
struct ExpectationFailed : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Splits the arguments and checks their number; `usage` ends the message, as in "tap takes X Y".
// The words are views, so they must not outlive the script line.
std::vector<std::string_view> Args(std::string_view command, std::string_view args, size_t min, size_t max,
                                   const char* usage) {
    std::vector<std::string_view> words = Words(args);
    if (words.size() < min || words.size() > max)
        throw ScriptError(std::string(command) + " takes " + usage);
    return words;
}

// from_chars also reads "inf" and "nan", which would spoil positions and times, so isfinite
// refuses them. Trailing characters are refused too.
float Number(std::string_view word, std::string_view what) {
    float value = 0;
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (ec != std::errc() || end != word.data() + word.size() || !std::isfinite(value))
        throw ScriptError(std::string(what) + " must be a number, not \"" + std::string(word) + "\"");
    return value;
}

// "3.5" stops at the point and is refused, and so is a number too large for an int, which
// from_chars reports as an error. Callers pass the least value they accept: 0 for an index, 1 for
// steps.
int Integer(std::string_view word, std::string_view what, int min) {
    int value = 0;
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (ec != std::errc() || end != word.data() + word.size() || value < min)
        throw ScriptError(std::string(what) + " must be a whole number of at least " + std::to_string(min) +
                          ", not \"" + std::string(word) + "\"");
    return value;
}

eng::Vec2 Point(std::string_view x, std::string_view y) { return {Number(x, "X"), Number(y, "Y")}; }

eng::Vec3 WorldDirection(std::string_view word) {
    if (word == "+x") return {1, 0, 0};
    if (word == "-x") return {-1, 0, 0};
    if (word == "+z") return {0, 0, 1};
    if (word == "-z") return {0, 0, -1};
    throw ScriptError("DIR must be one of +x -x +z -z, not \"" + std::string(word) + "\"");
}

// The clock moves by whole seconds held in 64 bits; a century is far more than any test needs.
constexpr double kMaxClockStep = 100.0 * 366 * 24 * 3600;

// Prints without line breaks, so each dump is one line of output. Bytes that are not UTF-8 are
// replaced, where the default handler would throw and end the script.
std::string Json(const DumpJson& json) { return json.dump(-1, ' ', false, DumpJson::error_handler_t::replace); }

} // namespace

HeadlessDriver::HeadlessDriver(eng::World& world, float frameDt, std::ostream& out, std::ostream& err)
    : world_(world), frameDt_(frameDt), out_(out), err_(err),
      focus_([&world](bool focused) { world.SetPaused(!focused); }) {
    // The lambdas below hold `this` and a reference to the world, so both must stay in place as
    // long as the dump is used.
    AddGameSections(dump_);
    AddRulesSections(dump_);
    AddSpecialsSections(dump_);
    AddStoreSections(dump_);
    AddKeyboardSections(dump_);
    AddChallengeSections(dump_);
    AddRoomSections(dump_);
    AddDecorateSections(dump_);
    AddPropsSections(dump_);
    dump_.Add("paused", [&world] { return DumpJson(world.Paused()); });
    AddGuidanceSections(dump_);
    AddScreenSections(dump_);
    dump_.Add("vibrations", [this] {
        return DumpJson(eng::Vibration::Since(vibrationCursor_));
    });
    dump_.Add("sounds", [this] {
        DumpJson sounds = DumpJson::array();
        for (const eng::PlayedSound& sound : eng::AudioBackend::BuiltInNull().PlayedSince(soundCursor_))
            sounds.push_back(sound.clip);
        return sounds;
    });
    dump_.Add("log", [this] {
        DumpJson lines = DumpJson::array();
        // The read goes through a copy of the cursor, so building a dump for `expect` does not use
        // up the lines that the next `dump` command has to show.
        size_t cursor = logCursor_;
        for (const eng::LogLine& line : eng::Log::ReadSince(cursor)) lines.push_back(line.message);
        return lines;
    });
}

// Blank and comment lines count in `number`, so messages match the script file. Other exceptions
// than the two caught here pass through to the caller. An empty script returns kExitOk.
int HeadlessDriver::Run(std::istream& script) {
    std::string line;
    for (int number = 1; std::getline(script, line); ++number) {
        std::string_view args = line;
        std::string_view command = NextWord(args);
        if (command.empty() || command.front() == '#') continue;
        try {
            Execute(command, args);
        } catch (const ScriptError& e) {
            err_ << "line " << number << ": " << e.what() << '\n' << std::flush;
            return kExitScriptError;
        } catch (const ExpectationFailed& e) {
            // The full dump goes to the output stream and the reason to the error stream, so the
            // state at the moment of failure can be studied without running the script again.
            out_ << Json(dump_.Build()) << '\n' << std::flush;
            err_ << "line " << number << ": expectation failed: " << e.what() << '\n' << std::flush;
            return kExitExpectationFailed;
        }
    }
    return kExitOk;
}

void HeadlessDriver::Execute(std::string_view command, std::string_view args) {
    if (command == "frames") {
        auto a = Args(command, args, 1, 1, "N");
        // 0 is allowed and runs nothing.
        int count = Integer(a[0], "N", 0);
        for (int i = 0; i < count; ++i) Frame();
    } else if (command == "advance") {
        auto a = Args(command, args, 1, 1, "SECONDS");
        float seconds = Number(a[0], "SECONDS");
        if (seconds < 0) throw ScriptError("SECONDS must not be negative");
        // The frames eng::World::Advance would run, each through Frame().
        for (int i = 0, frames = eng::World::FramesFor(seconds, frameDt_); i < frames; ++i) Frame();
    } else if (command == "press" || command == "drag" || command == "release" || command == "tap") {
        auto a = Args(command, args, 2, 2, "X Y");
        eng::Vec2 p = Point(a[0], a[1]);
        // A tap is a whole gesture, while press, drag and release are one event and one frame
        // each. A script can thus hold the pointer down, run `frames 30` and release it later.
        if (command == "tap") Play(TapGesture(p));
        if (command == "press") Play({{eng::PointerEventType::Down, p}});
        if (command == "drag") Play({{eng::PointerEventType::Move, p}});
        if (command == "release") Play({{eng::PointerEventType::Up, p}});
    } else if (command == "swipe") {
        auto a = Args(command, args, 4, 5, "X1 Y1 X2 Y2 [STEPS]");
        int steps = a.size() == 5 ? Integer(a[4], "STEPS", 1) : kDefaultSwipeSteps;
        Play(SwipeGesture(Point(a[0], a[1]), Point(a[2], a[3]), steps));
    } else if (command == "scroll") {
        auto a = Args(command, args, 3, 3, "X Y NOTCHES");
        Play(ScrollGesture(Point(a[0], a[1]), Number(a[2], "NOTCHES")));
    } else if (command == "swipe-car") {
        auto a = Args(command, args, 2, 2, "INDEX DIR");
        SwipeCar(Integer(a[0], "INDEX", 0), WorldDirection(a[1]));
    } else if (command == "tap-car") {
        auto a = Args(command, args, 1, 1, "INDEX");
        TapCar(Integer(a[0], "INDEX", 0));
    } else if (command == "click") {
        auto a = Args(command, args, 1, 1, "PATH");
        Click(std::string(a[0]));
    } else if (command == "click-entry") {
        auto a = Args(command, args, 2, 2, "normal|hard INDEX");
        if (a[0] != "normal" && a[0] != "hard")
            throw ScriptError("click-entry takes normal or hard, not \"" + std::string(a[0]) + "\"");
        ClickEntry(a[0] == "hard", Integer(a[1], "INDEX", 0));
    } else if (command == "click-place") {
        auto a = Args(command, args, 1, 1, "ID");
        ClickPlace(Integer(a[0], "ID", 0));
    } else if (command == "key") {
        auto a = Args(command, args, 1, 1, "NAME");
        Key(std::string(a[0]));
    } else if (command == "focus") {
        auto a = Args(command, args, 1, 1, "lost or gained");
        if (a[0] != "lost" && a[0] != "gained") throw ScriptError("focus takes lost or gained, not \"" + std::string(a[0]) + "\"");
        // Without a replacement for focus_, "lost" pauses the world and "gained" resumes it;
        // frames still run through the same commands.
        focus_(a[0] == "gained");
    } else if (command == "clock-advance") {
        auto a = Args(command, args, 1, 1, "SECONDS");
        const float seconds = Number(a[0], "SECONDS");
        // The limit is on the size of the step, so a negative one within it is passed on to the
        // clock as well.
        if (std::fabs(seconds) > kMaxClockStep)
            throw ScriptError("SECONDS must be within a hundred years (" + std::to_string(kMaxClockStep) + "), not \"" +
                              std::string(a[0]) + "\"");
        eng::Clock::Advance(seconds);
    } else if (command == "clock-set") {
        // "12/24/2026 10:00:00": the form of the save files' date-times.
        auto a = Args(command, args, 2, 2, "MM/dd/yyyy HH:mm:ss");
        // The date and the time arrive as two words and are joined by one space again, the form
        // that Parse gets.
        const std::optional<eng::DateTime> when = eng::DateTime::Parse(std::string(a[0]) + " " + std::string(a[1]));
        if (!when) throw ScriptError("clock-set takes MM/dd/yyyy HH:mm:ss, not \"" + std::string(args) + "\"");
        eng::Clock::SetFixed(*when);
    } else if (command == "seed") {
        auto a = Args(command, args, 1, 1, "N");
        // Read as uint32_t because Integer works in int and could not hold the upper half of the
        // range. "-1" and 4294967296 are both refused.
        uint32_t seed = 0;
        auto [end, ec] = std::from_chars(a[0].data(), a[0].data() + a[0].size(), seed);
        if (ec != std::errc() || end != a[0].data() + a[0].size())
            throw ScriptError("N must be a whole number from 0 to 4294967295, not \"" + std::string(a[0]) + "\"");
        eng::Random::Seed(seed);
    } else if (command == "screenshot") {
        auto a = Args(command, args, 1, 1, "FILE");
        std::string error;
        if (!FrameCapture::Save(world_.GetScene(), std::string(a[0]), error)) throw ScriptError("screenshot: " + error);
    } else if (command == "dump") {
        // Called for its check alone: words after `dump` are an error.
        Args(command, args, 0, 0, "no arguments");
        PrintDump();
    } else if (command == "expect") {
        // Passed on unsplit, since the value may be text with spaces in it.
        Expect(args);
    } else {
        throw ScriptError("unknown command \"" + std::string(command) + "\"");
    }
}

// The single way to run a frame: the commands and gestures come through here, so a frame_ that is
// set replaces the plain world step for all of them.
void HeadlessDriver::Frame() {
    if (frame_)
        frame_();
    else
        world_.Frame(frameDt_);
}

// Each step gets a frame of its own, so the game sees the pointer move from point to point rather
// than several events at once. An empty gesture runs no frame.
void HeadlessDriver::Play(const PointerGesture& gesture) {
    for (const PointerStep& step : gesture) {
        PushPointer(step);
        Frame();
    }
}

// Only the upper end is checked, as the callers read the index with a minimum of 0. A lot of 3
// cars takes 0 to 2; an empty lot refuses any index. The car belongs to the spawner, so the
// reference is for use at once.
const MovableController& HeadlessDriver::LotCar(int index) const {
    if (index >= static_cast<int>(LevelObjectsSpawner::movables.size()))
        throw ScriptError("there is no car " + std::to_string(index) + " (the lot has " +
                          std::to_string(LevelObjectsSpawner::movables.size()) + ")");
    return *LevelObjectsSpawner::movables[static_cast<size_t>(index)];
}

void HeadlessDriver::SwipeCar(int index, const eng::Vec3& direction) {
    std::string error;
    PointerGesture swipe = CarSwipeGesture(world_.GetScene(), LotCar(index), direction, error);
    // An empty gesture is how the maker reports that no swipe is possible; the reason is then in
    // `error`, and the script stops.
    if (swipe.empty()) throw ScriptError("swipe-car " + std::to_string(index) + ": " + error);
    Play(swipe);
}

void HeadlessDriver::TapCar(int index) {
    std::string error;
    PointerGesture tap = CarTapGesture(world_.GetScene(), LotCar(index), error);
    if (tap.empty()) throw ScriptError("tap-car " + std::to_string(index) + ": " + error);
    Play(tap);
}

// Finds the object, asks ButtonPressPoint where it can be pressed and taps there through the
// pointer, instead of calling the button's handler. A button that cannot be pressed is therefore a
// script error.
void HeadlessDriver::Click(const std::string& path) {
    eng::GameObject* object = world_.GetScene().Find(path);
    if (!object) throw ScriptError("click: no object " + path);
    eng::Vec2 centre;
    std::string error;
    if (!ButtonPressPoint(world_.GetScene(), *object, centre, error)) throw ScriptError("click: " + path + " " + error);
    Play(TapGesture(centre));
}

// Goes from the room to the place, its icon and the icon's button, then leaves the press to Click
// by path. Each missing link has its own message, and a room still being built is refused, because
// its places are looked up next.
void HeadlessDriver::ClickPlace(int id) {
    const DecorateManager* decorate = DecorateManager::GetInstance();
    const RoomItem* room = decorate ? decorate->GetRoomItem() : nullptr;
    if (!room || !room->IsReady()) throw ScriptError("click-place: the room is not built (open it first)");
    const FurnitureItem* place = room->Item(id);
    if (!place) throw ScriptError("click-place: the room has no place " + std::to_string(id));
    const IconItem* icon = place->Icon();
    if (!icon || !icon->btnIcon) throw ScriptError("click-place: place " + std::to_string(id) + " has no icon");
    Click(icon->btnIcon->GetGameObject()->Path());
}

void HeadlessDriver::ClickEntry(bool hard, int index) {
    const ChallengePanel* screen = ChallengePanel::GetInstance();
    if (!screen || !screen->GetGameObject()->ActiveInHierarchy() || !screen->levelScroll)
        throw ScriptError("click-entry: the challenge screen is not open");
    if (index >= static_cast<int>(screen->items.size()))
        throw ScriptError("click-entry: the list has no entry " + std::to_string(index) + " (it has " +
                          std::to_string(screen->items.size()) + ")");
    // Changes the tab only when the other list is showing: with `hard` asked for and Normal open
    // it clicks btnHard. That click runs frames, so the entry's button is looked up after it.
    if ((screen->type == E_LVType::Hard) != hard) Click((hard ? screen->btnHard : screen->btnNormal)->GetGameObject()->Path());
    const eng::GameObject* play = screen->items[static_cast<size_t>(index)]->btnPlay->GetGameObject();
    // Each notch runs its frames before the next is worked out from where the list then stands. An
    // empty gesture ends the scrolling; the limit on turns keeps the script from hanging if the
    // button never comes into view, and the Click below then decides whether it can be pressed.
    for (int turn = 0; turn < kMaxScrollTurns; ++turn) {
        PointerGesture notch = ScrollTowardGesture(*screen->levelScroll, *play->GetComponent<eng::RectTransform>());
        if (notch.empty()) break;
        Play(notch);
    }
    Click(play->Path());
}

void HeadlessDriver::Key(const std::string& spelled) {
    // "Shift+Up": the keys go down together, in the same frame. "Shift" is the left one.
    std::vector<std::string> chord;
    // Cuts the text at each plus: "Shift+Up" gives "Shift", read as "Left Shift", with the plus at
    // 5, and then "Up" from 6 on. The names are all looked up before any key is pushed, so a wrong
    // one leaves no key held down.
    for (size_t start = 0;;) {
        const size_t plus = spelled.find('+', start);
        const std::string part = spelled.substr(start, plus == std::string::npos ? std::string::npos : plus - start);
        const std::string name = eng::Backend::KeyName(part == "Shift" ? "Left Shift" : part);
        if (name.empty()) throw ScriptError("key: there is no key named \"" + part + "\"");
        chord.push_back(name);
        if (plus == std::string::npos) break;
        start = plus + 1;
    }
    for (const std::string& key : chord) eng::Input::PushKeyDown(key);
    Frame();
    // The releases come after the frame, so the keys are down for that whole frame; the game meets
    // the release in the next frame, which a later command has to run.
    for (const std::string& key : chord) eng::Input::PushKeyUp(key);
}

void HeadlessDriver::PrintDump() {
    out_ << Json(dump_.Build()) << '\n' << std::flush;
    // The cursors move after the dump is built; moved before, they would hide the very lines,
    // vibrations and sounds it should show. The next dump then starts from here.
    logCursor_ = eng::Log::Count();
    vibrationCursor_ = eng::Vibration::Count();
    soundCursor_ = eng::AudioBackend::BuiltInNull().PlayedCount();
}

// A line that cannot be parsed is a script error, and an unmet expectation has its own exit code.
// The cursors stay put, so several expectations in a row can look at the same `sounds` or `log`,
// which reach back to the last `dump` command.
void HeadlessDriver::Expect(std::string_view args) {
    std::string error;
    std::optional<Expectation> expectation = ParseExpectation(args, error);
    if (!expectation) throw ScriptError(error);
    std::string reason;
    if (!CheckExpectation(*expectation, dump_.Build(), reason)) throw ExpectationFailed(reason);
}
