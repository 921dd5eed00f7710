// Background music: a tune, a bass, chord stabs, a soft pad and drums, written as eighth notes
// at 120 beats a minute and rendered as a seamless stereo loop. Every part is placed in the
// stereo field, and the tune echoes from side to side. The pad holds each bar's chord into the
// next one and the echoes ring on, so the music never falls silent, at the loop point neither.
#include <cmath>
#include <sstream>
#include <string>

#include "content/audio/SoundEffects.h"
#include "content/audio/Synth.h"

using namespace synth;

namespace {

constexpr float kEighth = 0.25f; // 120 beats a minute
constexpr int kEighthsPerBar = 8;

enum class Voice { Marimba, Lead };

struct Song {
    // One token per eighth note: a note name starts a note, "-" holds it, "." rests.
    std::string melody;
    std::vector<std::string> roots;                // the bass note of each bar
    std::vector<std::vector<std::string>> chords; // the chord of each bar
    Voice voice;
    uint32_t seed;
};

void AddMelodyNote(std::vector<float>& out, Voice voice, float start, float duration, float f) {
    if (voice == Voice::Marimba) {
        AddNote(out, {start, duration, f, 0.5f, Wave::Sine, {0.002f, 0.22f, 0.05f}}, true);
        AddNote(out, {start, duration, f * 4.0f, 0.08f, Wave::Sine, {0.001f, 0.03f, 0.02f}}, true);
    } else {
        AddNote(out, {start, duration, f, 0.22f, Wave::Square, {0.01f, 0.35f, 0.06f}}, true);
        AddNote(out, {start, duration, f, 0.25f, Wave::Sine, {0.01f, 0.5f, 0.06f}}, true);
    }
}

void AddMelody(std::vector<float>& out, const Song& song) {
    std::istringstream tokens(song.melody);
    std::vector<std::string> steps;
    for (std::string t; tokens >> t;) steps.push_back(t);
    for (size_t i = 0; i < steps.size(); ++i) {
        float f = NoteFrequency(steps[i]);
        if (f <= 0) continue;
        size_t held = 1;
        while (i + held < steps.size() && steps[i + held] == "-") ++held;
        AddMelodyNote(out, song.voice, static_cast<float>(i) * kEighth, static_cast<float>(held) * kEighth * 0.95f, f);
    }
}

void AddBass(std::vector<float>& out, const Song& song) {
    // Root on the beat, again just before the third beat, the fifth on it, the octave to lead on.
    struct Step {
        int eighth;
        int length;
        float ratio;
    };
    const Step pattern[] = {{0, 2, 1.0f}, {3, 1, 1.0f}, {4, 2, 1.5f}, {7, 1, 2.0f}};
    for (size_t bar = 0; bar < song.roots.size(); ++bar) {
        float root = NoteFrequency(song.roots[bar]);
        for (const Step& s : pattern) {
            float start = static_cast<float>(bar * kEighthsPerBar + static_cast<size_t>(s.eighth)) * kEighth;
            AddNote(out, {start, static_cast<float>(s.length) * kEighth * 0.9f, root * s.ratio, 0.55f, Wave::Triangle,
                          {0.004f, 0.3f, 0.04f}},
                    true);
        }
    }
}

void AddChords(std::vector<float>& out, const Song& song) {
    for (size_t bar = 0; bar < song.chords.size(); ++bar)
        for (int eighth = 1; eighth < kEighthsPerBar; eighth += 2)
            for (const std::string& name : song.chords[bar]) {
                float start = static_cast<float>(bar * kEighthsPerBar + static_cast<size_t>(eighth)) * kEighth;
                AddNote(out, {start, 0.18f, NoteFrequency(name), 0.1f, Wave::Square, {0.004f, 0.07f, 0.04f}}, true);
            }
}

// The kick and snare go to `kit`, the hi-hats to `hats`.
void AddDrums(std::vector<float>& kit, std::vector<float>& hats, size_t bars, uint32_t seed) {
    Noise noise(seed);
    for (size_t bar = 0; bar < bars; ++bar)
        for (int eighth = 0; eighth < kEighthsPerBar; ++eighth) {
            float t = static_cast<float>(bar * kEighthsPerBar + static_cast<size_t>(eighth)) * kEighth;
            if (eighth % 4 == 0) AddNote(kit, {t, 0.3f, 120, 0.9f, Wave::Sine, {0.002f, 0.09f, 0.05f}, 45}, true);
            if (eighth % 4 == 2) {
                AddNoise(kit, t, 0.2f, 0.3f, {0.001f, 0.06f, 0.04f}, Biquad::BandPass(1800, 0.8f), noise, true);
                AddNote(kit, {t, 0.15f, 190, 0.3f, Wave::Sine, {0.001f, 0.05f, 0.03f}}, true);
            }
            float hat = eighth % 2 ? 0.22f : 0.12f;
            AddNoise(hats, t, 0.05f, hat, {0.0005f, 0.015f, 0.01f}, Biquad::HighPass(7000), noise, true);
        }
}

// A filter over a loop: one pass to settle, so that the end flows into the start.
void FilterLoop(std::vector<float>& samples, Biquad filter) {
    for (float s : samples) filter.Process(s);
    for (float& s : samples) s = filter.Process(s);
}

// A soft sustained chord for each bar, swelling in and held a little into the next bar (wrapped
// round at the end of the loop).
void AddPad(std::vector<float>& out, const Song& song, size_t firstNote, size_t step) {
    const float bar = static_cast<float>(kEighthsPerBar) * kEighth;
    for (size_t b = 0; b < song.chords.size(); ++b)
        for (size_t n = firstNote; n < song.chords[b].size(); n += step) {
            const float f = NoteFrequency(song.chords[b][n]) / 2;
            const float start = static_cast<float>(b) * bar;
            AddNote(out, {start, bar + 0.3f, f, 0.16f, Wave::Triangle, {0.25f, 0, 0.35f}}, true);
            AddNote(out, {start, bar + 0.3f, f * 1.003f, 0.08f, Wave::Sine, {0.3f, 0, 0.35f}}, true);
        }
}

// Constant-power placement of a part: -1 left, 1 right.
void Place(std::vector<float>& left, std::vector<float>& right, const std::vector<float>& part, float pan,
           float gain) {
    const float angle = (pan + 1) * 0.25f * 3.14159265f;
    const float l = std::cos(angle) * gain, r = std::sin(angle) * gain;
    for (size_t i = 0; i < part.size(); ++i) {
        left[i] += part[i] * l;
        right[i] += part[i] * r;
    }
}

// The tune bounces between the sides: each echo a dotted eighth after the last, on the other
// side, quieter. Run round the loop twice so the echoes of its end sound at its start.
void AddPingPongEcho(std::vector<float>& left, std::vector<float>& right, const std::vector<float>& source) {
    const size_t n = source.size(), delay = SampleCount(kEighth * 1.5f);
    constexpr float kFeedback = 0.45f, kSend = 0.35f;
    std::vector<float> echoLeft(n, 0), echoRight(n, 0);
    for (int pass = 0; pass < 2; ++pass)
        for (size_t i = 0; i < n; ++i) {
            const size_t from = (i + n - delay) % n;
            echoLeft[i] = source[from] * kSend + echoRight[from] * kFeedback;
            echoRight[i] = echoLeft[from] * kFeedback;
        }
    Biquad soften = Biquad::LowPass(3000);
    FilterLoop(echoLeft, soften);
    FilterLoop(echoRight, soften);
    for (size_t i = 0; i < n; ++i) {
        left[i] += echoLeft[i];
        right[i] += echoRight[i];
    }
}

// Interleaved left and right. Each part is mixed in as soon as it is made and then let go, so
// that a 16-second tune never holds more than a few tracks at once (the melody stays for the echo).
std::vector<float> Render(const Song& song) {
    size_t bars = song.roots.size();
    float length = static_cast<float>(bars * kEighthsPerBar) * kEighth;
    std::vector<float> left = Silence(length), right = Silence(length), melody = Silence(length);
    AddMelody(melody, song);
    Place(left, right, melody, -0.2f, 1);
    {
        std::vector<float> bass = Silence(length);
        AddBass(bass, song);
        Place(left, right, bass, 0, 0.8f);
    }
    {
        std::vector<float> chords = Silence(length);
        AddChords(chords, song);
        FilterLoop(chords, Biquad::LowPass(2200));
        Place(left, right, chords, 0.45f, 0.6f);
    }
    for (size_t firstNote : {0, 1}) {
        std::vector<float> pad = Silence(length);
        AddPad(pad, song, firstNote, 2);
        FilterLoop(pad, Biquad::LowPass(1200));
        Place(left, right, pad, firstNote == 0 ? -0.6f : 0.6f, 1);
    }
    {
        std::vector<float> kit = Silence(length), hats = Silence(length);
        AddDrums(kit, hats, bars, song.seed);
        Place(left, right, kit, 0, 0.5f);
        Place(left, right, hats, 0.35f, 0.5f);
    }
    AddPingPongEcho(left, right, melody);
    melody = {};

    std::vector<float> out(left.size() * 2);
    for (size_t i = 0; i < left.size(); ++i) {
        out[2 * i] = left[i];
        out[2 * i + 1] = right[i];
    }
    Normalize(out, 0.7f);
    return out;
}

} // namespace

std::vector<float> MakeMusicSunnyLot() {
    const std::vector<std::string> c{"C4", "E4", "G4"}, g{"B3", "D4", "G4"}, am{"C4", "E4", "A4"}, f{"C4", "F4", "A4"};
    Song song{"E5 - G5 - C6 - G5 -   D5 - G5 - B5 - A5 G5   C5 - E5 - A5 - G5 E5   F5 - A5 - G5 - - . "
              "E5 G5 C6 G5 E5 G5 C6 D6   B5 - G5 - D6 - B5 -   C6 - A5 - E5 - A5 B5   A5 - F5 - G5 - - .",
              {"C3", "G2", "A2", "F2", "C3", "G2", "A2", "F2"},
              {c, g, am, f, c, g, am, f},
              Voice::Marimba,
              101};
    return Render(song);
}

std::vector<float> MakeMusicSeaBreeze() {
    const std::vector<std::string> f{"C4", "F4", "A4"}, c{"C4", "E4", "G4"}, dm{"D4", "F4", "A4"},
        bb{"D4", "F4", "Bb4"};
    Song song{"A4 C5 F5 - A5 - G5 F5   E5 - G5 - C5 - E5 G5   F5 - D5 - A4 - D5 F5   D5 - F5 - Bb5 - A5 G5 "
              "A5 - C6 - A5 F5 C5 F5   G5 - E5 - C5 - E5 G5   F5 - D5 - Bb4 - D5 F5   E5 - G5 - C6 - - .",
              {"F2", "C3", "D3", "Bb2", "F2", "C3", "Bb2", "C3"},
              {f, c, dm, bb, f, c, bb, c},
              Voice::Lead,
              202};
    return Render(song);
}
