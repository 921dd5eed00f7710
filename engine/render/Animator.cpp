/*
 * Keeps the parameters in one map from id to a kind and a double, which the typed setters and
 * getters convert to and from. Setting goes through Set, which also fixes the kind; reading goes
 * through Get, which checks it. Triggers and played states are also appended to logs that nothing
 * here trims.
 */
#include "engine/render/Animator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace eng {
namespace {

const char* KindName(int kind) {
    // Indexed by the numeric value of Kind, so the order must match the enum.
    static const char* names[] = {"bool", "float", "integer", "trigger"};
    return names[kind];
}

} // namespace

Animator::Parameter* Animator::Set(PropertyKey key, Kind kind, double value) {
    if (key.Name().empty()) {
        Log::Error("animator on '" + GetGameObject()->Path() + "': unknown parameter id " + std::to_string(key.id));
        return nullptr;
    }
    // Overwrites the kind as well as the value: after SetInteger and then SetFloat on one key,
    // GetInteger logs an error and gives 0.
    Parameter& p = parameters_[key.id];
    p = Parameter{kind, value};
    return &p;
}

double Animator::Get(PropertyKey key, Kind kind) const {
    auto it = parameters_.find(key.id);
    if (it == parameters_.end()) return 0;
    if (it->second.kind != kind) {
        Log::Error("animator on '" + GetGameObject()->Path() + "': parameter '" + key.Name() + "' is a " +
                   KindName(static_cast<int>(it->second.kind)) + ", not a " + KindName(static_cast<int>(kind)));
        return 0;
    }
    return it->second.value;
}

void Animator::SetBool(PropertyKey key, bool value) { Set(key, Kind::Bool, value ? 1 : 0); }
bool Animator::GetBool(PropertyKey key) const { return Get(key, Kind::Bool) != 0; }
void Animator::SetFloat(PropertyKey key, float value) { Set(key, Kind::Float, value); }
float Animator::GetFloat(PropertyKey key) const { return static_cast<float>(Get(key, Kind::Float)); }
void Animator::SetInteger(PropertyKey key, int value) { Set(key, Kind::Integer, value); }
int Animator::GetInteger(PropertyKey key) const { return static_cast<int>(Get(key, Kind::Integer)); }

void Animator::SetTrigger(PropertyKey key) {
    // Set gives null for an id without a name, so such a trigger stays out of the record.
    if (Set(key, Kind::Trigger, 1)) firedTriggers_.push_back(key.Name());
}

void Animator::ResetTrigger(PropertyKey key) {
    auto it = parameters_.find(key.id);
    // Neither creates a parameter nor touches one of another kind.
    if (it != parameters_.end() && it->second.kind == Kind::Trigger) it->second.value = 0;
}

bool Animator::IsTriggerSet(PropertyKey key) const { return Get(key, Kind::Trigger) != 0; }

bool Animator::ConsumeTrigger(PropertyKey key) {
    // Read before the reset, which would otherwise hide the answer.
    bool wasSet = IsTriggerSet(key);
    ResetTrigger(key);
    return wasSet;
}

void Animator::Play(std::string_view stateName) {
    currentState_ = std::string(stateName);
    playedStates_.push_back(currentState_);
}

} // namespace eng
