#pragma once
// Every sound of the game, synthesised in code. Clips are made once on first use and kept for
// the run (the same samples every time).
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

// The sound effects: buttonSound, finishAudioClip, obstacleHitAudioClip, drivingAwayAudioClip,
// finalCoinCollectClip, bounceSpawnAudioClip, bounceHideAudioClip, hornShort, hornLong, grandmahurt,
// and winJingle (mono).
const std::vector<std::string>& SoundEffectClipNames();
// The background music loops, to pick from (stereo).
const std::vector<std::string>& BackgroundMusicClipNames();
// The clip of that name; none, with an error, for a name that is neither of the above.
const eng::AudioClip* SynthesisedAudioClip(const std::string& name);

// The resource path of a background music clip.
std::string MusicClipPath(const std::string& name);

// Registers the sound effects as "Sounds/<name>" and the music as "Music/<name>". A loaded clip
// knows its length; its samples are synthesised when a sound device first plays it. The
// registered clips are named by their paths.
void RegisterAudioContent();
