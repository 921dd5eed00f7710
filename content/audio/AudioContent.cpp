/*
 * Keeps one table of sounds, each with a name, a length, a function that makes the samples and a
 * music flag, and serves it in two ways. A direct request by name synthesises the clip and caches
 * it, while registration hands the resource system clips that carry their maker function and a
 * length worked out beforehand. The name lists are filtered from the same table.
 */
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
    // Registration derives the frame count from this without running the maker, so it must match
    // what the maker returns: 0.08 gives 3528 frames at 44100 Hz.
    float seconds; // as designed; the clip tests hold the samples to it
    std::function<std::vector<float>()> make;
    bool music;
};

const std::vector<Recipe>& Recipes() {
    static const std::vector<Recipe> recipes{
        {"buttonSound", 0.08f, &MakeButtonSound, false},
        {"finishAudioClip", 1.5f, &MakeFinishSound, false},
        {"obstacleHitAudioClip", 0.3f, &MakeObstacleHitSound, false},
        {"drivingAwayAudioClip", 0.8f, &MakeDrivingAwaySound, false},
        {"finalCoinCollectClip", 0.6f, &MakeCoinSound, false},
        {"bounceSpawnAudioClip", 0.15f, [] { return MakePopSound(true); }, false},
        {"bounceHideAudioClip", 0.15f, [] { return MakePopSound(false); }, false},
        {"hornShort", 0.3f, [] { return MakeHornSound(0.3f); }, false},
        {"hornLong", 0.8f, [] { return MakeHornSound(0.8f); }, false},
        {"grandmahurt", 0.35f, &MakeGrandmaHurtSound, false},
        {"winJingle", 1.2f, &MakeWinJingle, false},
        {"backgroundMusic1", 16.0f, &MakeMusicSunnyLot, true},
        {"backgroundMusic2", 16.0f, &MakeMusicSeaBreeze, true},
    };
    return recipes;
}

// Keeps table order within each group.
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
    // Map nodes do not move when others are added, so pointers returned earlier stay valid.
    static std::map<std::string, eng::AudioClip> made;
    auto found = made.find(name);
    if (found != made.end()) return &found->second;
    // Reached on the first request for a name, which therefore pays for the synthesis. An unknown
    // name is not cached and logs its error on each request.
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
        // Synthesised when a sound device first plays it; the null backend needs only its length.
        eng::Resources::RegisterAudioClip(path, [recipe = r, path] {
            // The count is in frames, not floats: a stereo maker returns two floats for each.
            return eng::AudioClip(path, synth::kRate, recipe.music ? 2 : 1, synth::SampleCount(recipe.seconds),
                                  recipe.make);
        });
    }
}
