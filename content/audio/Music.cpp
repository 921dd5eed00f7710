// Background music: a tune, a bass, chord stabs and drums, written as eighth notes at 120
// beats a minute and rendered as a seamless loop.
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

void AddDrums(std::vector<float>& out, size_t bars, uint32_t seed) {
    Noise noise(seed);
    for (size_t bar = 0; bar < bars; ++bar)
        for (int eighth = 0; eighth < kEighthsPerBar; ++eighth) {
            float t = static_cast<float>(bar * kEighthsPerBar + static_cast<size_t>(eighth)) * kEighth;
            if (eighth % 4 == 0) AddNote(out, {t, 0.3f, 120, 0.9f, Wave::Sine, {0.002f, 0.09f, 0.05f}, 45}, true);
            if (eighth % 4 == 2) {
                AddNoise(out, t, 0.2f, 0.3f, {0.001f, 0.06f, 0.04f}, Biquad::BandPass(1800, 0.8f), noise, true);
                AddNote(out, {t, 0.15f, 190, 0.3f, Wave::Sine, {0.001f, 0.05f, 0.03f}}, true);
            }
            float hat = eighth % 2 ? 0.22f : 0.12f;
            AddNoise(out, t, 0.05f, hat, {0.0005f, 0.015f, 0.01f}, Biquad::HighPass(7000), noise, true);
        }
}

// A filter over a loop: one pass to settle, so that the end flows into the start.
void FilterLoop(std::vector<float>& samples, Biquad filter) {
    for (float s : samples) filter.Process(s);
    for (float& s : samples) s = filter.Process(s);
}

std::vector<float> Render(const Song& song) {
    size_t bars = song.roots.size();
    float length = static_cast<float>(bars * kEighthsPerBar) * kEighth;
    std::vector<float> melody = Silence(length), bass = Silence(length), chords = Silence(length),
                       drums = Silence(length);
    AddMelody(melody, song);
    AddBass(bass, song);
    AddChords(chords, song);
    FilterLoop(chords, Biquad::LowPass(2200));
    AddDrums(drums, bars, song.seed);
    std::vector<float> out(melody.size());
    for (size_t i = 0; i < out.size(); ++i) out[i] = melody[i] + 0.8f * bass[i] + 0.6f * chords[i] + 0.5f * drums[i];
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
