/*
 * Blends the settings of the live volumes into one stack that is reused for every camera. Volumes
 * register themselves when enabled; Update resets the stack to defaults, picks the volumes that
 * count and applies their overrides by rising priority. Parameters are matched by position, so the
 * order in which a block registers them matters.
 */
#include "engine/render/Volume.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

namespace eng {

ClampedFloatParameter::ClampedFloatParameter(float value, float minValue, float maxValue, bool overrides)
    : VolumeParameter<float>(std::clamp(value, minValue, maxValue), overrides), min(minValue), max(maxValue) {}

// SetValueFrom and Interp also end in this override, so copied and blended values are clamped too.
void ClampedFloatParameter::SetValue(float value) { value_ = std::clamp(value, min, max); }

void VolumeComponent::RegisterParameters(std::initializer_list<VolumeParameterBase*> parameters) {
    parameters_.insert(parameters_.end(), parameters.begin(), parameters.end());
}

void Volume::OnEnable() { VolumeManager::Of(*this).Register(this); }
void Volume::OnDisable() { VolumeManager::Of(*this).Unregister(this); }

VolumeComponent& VolumeStack::Slot(std::type_index type,
                                   const std::function<std::unique_ptr<VolumeComponent>()>& make) {
    for (auto& [t, entry] : entries_)
        if (t == type) return *entry.blended;
    // Two instances are made: one to blend into and one left untouched as the source for each
    // reset.
    entries_.emplace_back(type, Entry{make(), make()});
    return *entries_.back().second.blended;
}

VolumeManager& VolumeManager::Of(const Component& component) {
    return component.GetGameObject()->GetScene()->System<VolumeManager>();
}

void VolumeManager::Register(Volume* volume) {
    if (std::find(volumes_.begin(), volumes_.end(), volume) == volumes_.end()) volumes_.push_back(volume);
}

void VolumeManager::Unregister(Volume* volume) { std::erase(volumes_, volume); }

void VolumeManager::Update(const Camera* camera) {
    for (auto& [type, entry] : stack_.entries_) {
        const auto& target = entry.blended->Parameters();
        const auto& defaults = entry.defaults->Parameters();
        // Without this reset, values blended for the previous camera would carry over into this
        // one.
        for (size_t i = 0; i < target.size(); ++i) target[i]->SetValueFrom(*defaults[i]);
    }

    std::vector<Volume*> seen;
    for (Volume* v : volumes_)
        if (v->sharedProfile && v->weight > 0 && (!camera || camera->Sees(v->GetGameObject()->layer)))
            seen.push_back(v);
    // Order matters because each volume blends over the result so far: from 0, half weight toward
    // 10 gives 5, then half weight toward 20 gives 12.5. Equal priorities keep their registration
    // order.
    std::stable_sort(seen.begin(), seen.end(), [](const Volume* a, const Volume* b) { return a->priority < b->priority; });

    for (Volume* v : seen) {
        // A weight of 3 acts as 1, which keeps Interp from overshooting the target value.
        float weight = Clamp01(v->weight);
        for (const VolumeProfile::Entry& block : v->sharedProfile->Entries()) {
            if (!block.component->active) continue;
            const auto& from = block.component->Parameters();
            // A type new to the stack gets its slot here, already holding its defaults.
            const auto& target = stack_.Slot(block.type, block.makeDefault).Parameters();
            for (size_t i = 0; i < target.size() && i < from.size(); ++i)
                if (from[i]->overrideState) target[i]->Interp(*from[i], weight);
        }
    }
}

} // namespace eng
