#pragma once
// Plays short sounds from "Music/<name>" on the manager's own object; plays may overlap.
#include <string>

#include "engine/audio/AudioSource.h"
#include "foundation/framework/SingletonMono.h"

class MusicMgr : public SingletonMono<MusicMgr> {
public:
    eng::AudioSource* audioSource = nullptr; // made by the first play
    float bkValue = 1;                       // 1 on, 0 off; read by every play

    void PlaySoundOneShot(const std::string& name);
    void ChangeSoundValue(bool isValueOn) { bkValue = isValueOn ? 1.0f : 0.0f; }
};
