#include "content/audio/AudioContent.h"

#include <functional>
#include <map>
#include <vector>

#include "content/audio/SoundEffects.h"
#include "content/audio/Synth.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace {

struct Recipe {
    std::string name;
    std::function<std::vector<float>()> make;
    bool music;
};

const std::vector<Recipe>& Recipes() {
    static const std::vector<Recipe> recipes{
        {"buttonSound", &MakeButtonSound, false},
        {"finishAudioClip", &MakeFinishSound, false},
        {"obstacleHitAudioClip", &MakeObstacleHitSound, false},
        {"drivingAwayAudioClip", &MakeDrivingAwaySound, false},
        {"finalCoinCollectClip", &MakeCoinSound, false},
        {"bounceSpawnAudioClip", [] { return MakePopSound(true); }, false},
        {"bounceHideAudioClip", [] { return MakePopSound(false); }, false},
        {"hornShort", [] { return MakeHornSound(0.3f); }, false},
        {"hornLong", [] { return MakeHornSound(0.8f); }, false},
        {"grandmahurt", &MakeGrandmaHurtSound, false},
        {"winJingle", &MakeWinJingle, false},
        {"backgroundMusic1", &MakeMusicSunnyLot, true},
        {"backgroundMusic2", &MakeMusicSeaBreeze, true},
    };
    return recipes;
}

std::vector<std::string> NamesOf(bool music) {
    std::vector<std::string> names;
    for (const Recipe& r : Recipes())
        if (r.music == music) names.push_back(r.name);
    return names;
}

} // namespace

const std::vector<std::string>& SoundEffectClipNames() {
    static const std::vector<std::string> names = NamesOf(false);
    return names;
}

const std::vector<std::string>& BackgroundMusicClipNames() {
    static const std::vector<std::string> names = NamesOf(true);
    return names;
}

const eng::AudioClip* SynthesisedAudioClip(const std::string& name) {
    static std::map<std::string, eng::AudioClip> made;
    auto found = made.find(name);
    if (found != made.end()) return &found->second;
    for (const Recipe& r : Recipes())
        if (r.name == name)
            return &made.emplace(name, eng::AudioClip{name, r.make(), synth::kRate, r.music ? 2 : 1}).first->second;
    eng::Log::Error("no sound is made under the name '" + name + "'");
    return nullptr;
}

std::string MusicClipPath(const std::string& name) { return "Music/" + name; }

void RegisterAudioContent() {
    for (const Recipe& r : Recipes()) {
        const std::string path = r.music ? MusicClipPath(r.name) : "Sounds/" + r.name;
        // Synthesised on the first load only; the registered copy goes by its path.
        eng::Resources::RegisterAudioClip(path, [name = r.name, path] {
            eng::AudioClip clip = *SynthesisedAudioClip(name);
            clip.name = path;
            return clip;
        });
    }
}
