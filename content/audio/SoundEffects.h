#pragma once
// The samples of each game sound (mono unless said, 44100 Hz, within [-1, 1]).
#include <vector>

std::vector<float> MakeButtonSound();      // 0.08 s soft click
std::vector<float> MakeFinishSound();      // 1.5 s rising chime
std::vector<float> MakeObstacleHitSound(); // 0.3 s thud
std::vector<float> MakeDrivingAwaySound(); // 0.8 s engine rev and whoosh
std::vector<float> MakeCoinSound();        // 0.6 s coin ding
std::vector<float> MakePopSound(bool rising); // 0.15 s pop
std::vector<float> MakeHornSound(float seconds);
std::vector<float> MakeGrandmaHurtSound(); // 0.35 s "oof"

// A short fanfare for the win screen: 1.2 s.
std::vector<float> MakeWinJingle();

// Cheerful stereo loops (interleaved left, right) of eight bars at 120 beats a minute (16 s);
// the end runs into the start.
std::vector<float> MakeMusicSunnyLot();
std::vector<float> MakeMusicSeaBreeze();
