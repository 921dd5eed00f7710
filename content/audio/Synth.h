#pragma once
// Small pieces to synthesise sounds from: notes with envelopes, band-limited waves, noise and
// filters, at 44100 samples a second. Everything is deterministic: the same calls give the same
// samples on every run and machine.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace synth {

inline constexpr int kRate = 44100;

size_t SampleCount(float seconds);
std::vector<float> Silence(float seconds);

// White noise in [-1, 1] from a seed.
class Noise {
public:
    explicit Noise(uint32_t seed) : state_(seed ? seed : 1u) {}
    float Next();

private:
    uint32_t state_;
};

struct Envelope {
    float attack = 0.005f; // linear rise, in seconds
    float decay = 0;       // time constant of the fall after the attack, in seconds; 0 holds
    float release = 0.01f; // linear fade to silence at the end of the note
    float At(float t, float duration) const;
};

enum class Wave { Sine, Triangle, Square, Saw };

// Harmonics above this are left out of the waves (in Hz).
inline constexpr float kOscillatorLimit = 8000;
// Value of the wave at `phase` (in cycles), built from harmonics below `limit` Hz so that high
// notes do not alias.
float Oscillator(Wave wave, double phase, float frequency, float limit = kOscillatorLimit);

struct Note {
    float start = 0;
    float duration = 0.1f;
    float frequency = 440;
    float gain = 1;
    Wave wave = Wave::Sine;
    Envelope envelope;
    float endFrequency = 0; // a glide toward this over the note (0 holds the frequency)
};

// Adds the note into `out`. With `wrap` whatever runs past the end comes in at the start, so a
// loop has no seam; without it, it is cut off.
void AddNote(std::vector<float>& out, const Note& note, bool wrap = false);

// An RBJ biquad filter.
class Biquad {
public:
    static Biquad LowPass(float frequency, float q = 0.7071f);
    static Biquad HighPass(float frequency, float q = 0.7071f);
    // Unity gain at the centre.
    static Biquad BandPass(float frequency, float q);
    float Process(float x) {
        float y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
    // New coefficients, same state: for filters that sweep.
    void Retune(const Biquad& other);

private:
    float b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    float x1 = 0, x2 = 0, y1 = 0, y2 = 0;
};

void Filter(std::vector<float>& samples, Biquad filter);
// Filtered noise with an envelope, added at `start`.
void AddNoise(std::vector<float>& out, float start, float duration, float gain, const Envelope& envelope,
              Biquad filter, Noise& noise, bool wrap = false);

// Scales so that the loudest sample is `peak`.
void Normalize(std::vector<float>& samples, float peak);

// Frequency of a note name such as "A4" (440 Hz), "F#3" or "Bb5"; 0 for anything else.
float NoteFrequency(std::string_view name);

} // namespace synth
