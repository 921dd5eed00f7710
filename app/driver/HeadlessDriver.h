#pragma once
// Runs the game scene without a window from a script, one command per line (see README.md,
// "Headless driver"). Pointer commands go through eng::Input, so they reach the game through the
// real UI event system; every pointer step is one frame.
#include <cstddef>
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>

#include "app/driver/PointerGesture.h"
#include "app/driver/StateDump.h"
#include "engine/core/Math.h"

namespace eng {
class World;
}

class MovableController;

class HeadlessDriver {
public:
    static constexpr int kExitOk = 0;
    static constexpr int kExitExpectationFailed = 1;
    static constexpr int kExitScriptError = 2;

    static constexpr int kDefaultSwipeSteps = 5;
    // Wheel notches click-entry turns at most to bring an entry into view.
    static constexpr int kMaxScrollTurns = 60;

    HeadlessDriver(eng::World& world, float frameDt, std::ostream& out, std::ostream& err);

    // Runs the script to its end or to the first failure; returns the exit code.
    int Run(std::istream& script);

    // The sections of `dump`; parts of the game add theirs here.
    StateDump& Dump() { return dump_; }

    // What one frame of the script is. Headless: one step of the world by the frame time. A run
    // in the window sets its own, which also delivers the window's events, draws and shows.
    void SetFrame(std::function<void()> frame) { frame_ = std::move(frame); }
    // What `focus lost` and `focus gained` do: by default the world pauses and goes on, as the
    // window does when it loses and regains the focus.
    void SetFocusHandler(std::function<void(bool focused)> focus) { focus_ = std::move(focus); }

private:
    void Execute(std::string_view command, std::string_view args);
    void Frame();
    // One pointer event per frame.
    void Play(const PointerGesture& gesture);
    // The car at index of the lot's list; a script error when there is none.
    const MovableController& LotCar(int index) const;
    void SwipeCar(int index, const eng::Vec3& direction);
    void TapCar(int index);
    void Click(const std::string& path);
    // The floating icon of place `id` of the current room.
    void ClickPlace(int id);
    // Selects the list's tab, turns the wheel until the entry's play button is in view, and clicks it.
    void ClickEntry(bool hard, int index);
    void Key(const std::string& name);
    void PrintDump();
    void Expect(std::string_view args);

    eng::World& world_;
    float frameDt_;
    std::ostream& out_;
    std::ostream& err_;
    StateDump dump_;
    std::function<void()> frame_;
    std::function<void(bool)> focus_;
    // Log lines, vibrations and sounds before these were in an earlier dump.
    size_t logCursor_ = 0;
    size_t vibrationCursor_ = 0;
    size_t soundCursor_ = 0;
};
