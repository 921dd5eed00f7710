#pragma once
// The parameters an animation state machine reads (bools, floats, integers, triggers) and the
// states it was told to play. There are no clips here: the animator keeps what the game set and
// a record of it, and whatever plays the animations consumes the triggers.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/PropertyId.h"

namespace eng {

class Animator : public Component {
public:
    // Resolve a parameter name once and keep the id; the same name always gives the same id.
    static int StringToHash(std::string_view name) { return PropertyId(name); }

    float speed = 1;

    // Parameters need no declaring: the first Set makes one. A parameter read with another
    // kind than it was set with logs an error and reads as false / 0; one never set reads so too.
    void SetBool(PropertyKey key, bool value);
    bool GetBool(PropertyKey key) const;
    void SetFloat(PropertyKey key, float value);
    float GetFloat(PropertyKey key) const;
    void SetInteger(PropertyKey key, int value);
    int GetInteger(PropertyKey key) const;

    // A trigger stays set until something consumes it or ResetTrigger clears it.
    void SetTrigger(PropertyKey key);
    void ResetTrigger(PropertyKey key);
    bool IsTriggerSet(PropertyKey key) const;
    // Clears the trigger and says whether it was set, as a transition taking it does.
    bool ConsumeTrigger(PropertyKey key);
    // Every SetTrigger by name, in order, consumed or not.
    const std::vector<std::string>& FiredTriggers() const { return firedTriggers_; }

    // Jumps to a state by name.
    void Play(std::string_view stateName);
    // Empty until Play.
    const std::string& CurrentState() const { return currentState_; }
    const std::vector<std::string>& PlayedStates() const { return playedStates_; }

private:
    enum class Kind { Bool, Float, Integer, Trigger };
    struct Parameter {
        Kind kind;
        double value; // holds every int exactly

    };
    // Null (and an error) for an id that no name was ever resolved to.
    Parameter* Set(PropertyKey key, Kind kind, double value);
    double Get(PropertyKey key, Kind kind) const;

    std::unordered_map<int, Parameter> parameters_;
    std::vector<std::string> firedTriggers_;
    std::string currentState_;
    std::vector<std::string> playedStates_;
};

} // namespace eng
