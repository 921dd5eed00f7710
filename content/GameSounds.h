#pragma once
// The game's sound set as simple synthesised tones, one clip per GameAudioController sound.
void RegisterGameSoundsContent();
