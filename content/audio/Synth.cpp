/*
 * Supplies the building blocks for synthesised sound: oscillators, notes, noise bursts, filters
 * and levelling, working on vectors of float samples. A caller usually starts with a silent
 * buffer, adds notes and noise into it, filters it and scales the peak last, as the sums may
 * exceed 1. Oscillators read precomputed cycles with a limited number of partials, and those
 * tables are the state shared between calls.
 */
#include "content/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <mutex>

namespace synth {
namespace {
constexpr double kTwoPi = 6.283185307179586;
constexpr int kMaxHarmonics = 16;
} // namespace

// Rounds to the nearest sample, so 0.15 s gives 6615 at 44100 Hz; zero and negative times give 0.
size_t SampleCount(float seconds) {
    return seconds > 0 ? static_cast<size_t>(std::lround(static_cast<double>(seconds) * kRate)) : 0;
}

std::vector<float> Silence(float seconds) { return std::vector<float>(SampleCount(seconds), 0.0f); }

float Noise::Next() {
    // xorshift32: the same sequence everywhere, unlike the standard distributions.
    state_ ^= state_ << 13;
    // The state must not be zero, as the shifts would keep it there and the output would stay at
    // -1.
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_) / 2147483648.0f - 1.0f;
}

// Attack and release multiply, so they may overlap in a short note. With attack 0.1, no decay,
// release 0.2 and duration 1, the level is 0.5 at t = 0.05, 1 at 0.5 and 0.5 again at 0.9. A zero
// attack skips the division.
float Envelope::At(float t, float duration) const {
    if (t < 0 || t >= duration) return 0;
    float level = t < attack ? t / attack : (decay > 0 ? std::exp(-(t - attack) / decay) : 1.0f);
    float left = duration - t;
    if (left < release) level *= left / release;
    return level;
}

namespace {

// One cycle of the wave built from its first `harmonics` partials, at the angle x.
float BandLimited(Wave wave, float x, int harmonics) {
    float sine = std::sin(x);
    // sin(kx) by the recurrence sin((k + s)x) = 2 cos(sx) sin(kx) - sin((k - s)x), in steps s
    // of 2 for the odd-only waves.
    bool oddOnly = wave != Wave::Saw;
    float step = oddOnly ? 2.0f * x : x;
    // The recurrence needs the term before the first: sin(-x) for the odd-only waves, sin(0) for
    // the saw.
    float twoCos = 2.0f * std::cos(step), previous = oddOnly ? -sine : 0.0f, current = sine, sum = 0;
    for (int k = 1; k <= harmonics; k += oddOnly ? 2 : 1) {
        float weight = 1.0f / static_cast<float>(k);
        // Triangle partials fall with the square of k and alternate in sign: 1, -1/9, 1/25.
        if (wave == Wave::Triangle) weight *= ((k / 2) % 2 ? -1.0f : 1.0f) / static_cast<float>(k);
        sum += weight * current;
        float next = twoCos * current - previous;
        previous = current;
        current = next;
    }
    constexpr float kPiF = 3.14159265f;
    // These factors bring the endless series to a peak of 1; a cut-off square or saw can overshoot
    // it.
    switch (wave) {
    case Wave::Square: return sum * 4.0f / kPiF;
    case Wave::Triangle: return sum * 8.0f / (kPiF * kPiF);
    default: return sum * 2.0f / kPiF;
    }
}

// A cycle is summed once per wave and number of partials and then read back: summing the
// partials for every sample made the music take a noticeable moment to make.
constexpr int kTableSize = 2048;

// Clips are made on worker threads, several at once: each table is filled once, by whichever
// asks first, and only read after that.
const std::vector<float>& Cycle(Wave wave, int harmonics) {
    static std::vector<float> tables[4][kMaxHarmonics * 2 + 1];
    static std::once_flag filled[4][kMaxHarmonics * 2 + 1];
    // A sine has a single partial, so its requests share slot 1 whatever count was asked for.
    const int w = static_cast<int>(wave), h = wave == Wave::Sine ? 1 : harmonics;
    std::vector<float>& table = tables[w][h];
    std::call_once(filled[w][h], [&] {
        // The extra entry repeats the start of the cycle, letting interpolation read i + 1 at the
        // last step.
        table.resize(kTableSize + 1);
        for (int i = 0; i <= kTableSize; ++i) {
            const float x = static_cast<float>(kTwoPi * i / kTableSize);
            table[static_cast<size_t>(i)] = wave == Wave::Sine ? std::sin(x) : BandLimited(wave, x, harmonics);
        }
    });
    return table;
}

const std::vector<float>& CycleFor(Wave wave, float frequency, float limit) {
    // Keeps partials at or below the limit, but at least the fundamental: limit 2400 at 170 Hz
    // gives 14. Odd-only waves may reach number 32, which is still 16 partials; a saw uses each
    // number and so stops at 16.
    int harmonics = std::clamp(static_cast<int>(limit / std::max(frequency, 1.0f)), 1, kMaxHarmonics * 2);
    if (wave == Wave::Saw) harmonics = std::min(harmonics, kMaxHarmonics);
    return Cycle(wave, harmonics);
}

// The cycle at `cycle` in [0, 1).
float Read(const std::vector<float>& table, double cycle) {
    double at = cycle * kTableSize;
    // Guards against the product rounding up to the table size, which would make i + 1 run past
    // the end.
    size_t i = std::min(static_cast<size_t>(at), static_cast<size_t>(kTableSize - 1));
    float t = static_cast<float>(at - static_cast<double>(i));
    return table[i] + t * (table[i + 1] - table[i]);
}

} // namespace

float Oscillator(Wave wave, double phase, float frequency, float limit) {
    // Subtracting the floor wraps negative phases too: -0.25 reads at 0.75.
    return Read(CycleFor(wave, frequency, limit), phase - std::floor(phase));
}

// Adds to what the buffer holds, so notes can overlap. Past the end, a wrapped note continues from
// the start of the buffer, which makes loops seamless; otherwise it is cut.
void AddNote(std::vector<float>& out, const Note& note, bool wrap) {
    if (out.empty()) return;
    size_t first = SampleCount(note.start);
    size_t count = SampleCount(note.duration);
    bool glides = note.endFrequency > 0 && note.endFrequency != note.frequency;
    // The glide is exponential, even in pitch: 320 to 960 Hz over 0.15 s passes about 554 Hz
    // halfway.
    float glide = glides ? std::log(note.endFrequency / note.frequency) / note.duration : 0.0f;
    const Envelope& e = note.envelope;
    // The fall after the attack, one factor a sample (the same curve as Envelope::At).
    const float fall = e.decay > 0 ? std::exp(-1.0f / (e.decay * kRate)) : 1.0f;
    float decayed = 1;
    // A steady note reads one cycle throughout; a glide changes it with the frequency.
    const std::vector<float>* steady = glides ? nullptr : &CycleFor(note.wave, note.frequency, kOscillatorLimit);
    double phase = 0; // in cycles, kept within [0, 1)
    for (size_t i = 0; i < count; ++i) {
        size_t at = first + i;
        if (at >= out.size()) {
            if (!wrap) break;
            at %= out.size();
        }
        float t = static_cast<float>(i) / kRate;
        float level = t < e.attack ? t / e.attack : decayed;
        // Multiplied after use, so the first sample past the attack has full level.
        if (t >= e.attack) decayed *= fall;
        float left = note.duration - t;
        if (left < e.release) level *= left / e.release;
        float f = glides ? note.frequency * std::exp(glide * t) : note.frequency;
        out[at] += note.gain * level * (steady ? Read(*steady, phase) : Oscillator(note.wave, phase, f));
        // Phase is accumulated instead of computed from t, so a changing frequency causes no jump
        // in the wave.
        phase += static_cast<double>(f) / kRate;
        if (phase >= 1) phase -= std::floor(phase);
    }
}

// Coefficients are divided by a0, leaving an implied 1 in its place. Steady input passes at gain
// 1; q must not be zero.
Biquad Biquad::LowPass(float frequency, float q) {
    double w = kTwoPi * frequency / kRate, c = std::cos(w), alpha = std::sin(w) / (2 * q), a0 = 1 + alpha;
    Biquad f;
    f.b0 = static_cast<float>((1 - c) / 2 / a0);
    f.b1 = static_cast<float>((1 - c) / a0);
    f.b2 = f.b0;
    f.a1 = static_cast<float>(-2 * c / a0);
    f.a2 = static_cast<float>((1 - alpha) / a0);
    return f;
}

// The b coefficients sum to zero, so a constant offset is removed.
Biquad Biquad::HighPass(float frequency, float q) {
    double w = kTwoPi * frequency / kRate, c = std::cos(w), alpha = std::sin(w) / (2 * q), a0 = 1 + alpha;
    Biquad f;
    f.b0 = static_cast<float>((1 + c) / 2 / a0);
    f.b1 = static_cast<float>(-(1 + c) / a0);
    f.b2 = f.b0;
    f.a1 = static_cast<float>(-2 * c / a0);
    f.a2 = static_cast<float>((1 - alpha) / a0);
    return f;
}

// Gain is 1 at the centre frequency, and a higher q narrows the band.
Biquad Biquad::BandPass(float frequency, float q) {
    double w = kTwoPi * frequency / kRate, c = std::cos(w), alpha = std::sin(w) / (2 * q), a0 = 1 + alpha;
    Biquad f;
    f.b0 = static_cast<float>(alpha / a0);
    f.b1 = 0;
    f.b2 = static_cast<float>(-alpha / a0);
    f.a1 = static_cast<float>(-2 * c / a0);
    f.a2 = static_cast<float>((1 - alpha) / a0);
    return f;
}

// Copies just the coefficients, so a running filter can be swept without being replaced.
void Biquad::Retune(const Biquad& other) {
    b0 = other.b0;
    b1 = other.b1;
    b2 = other.b2;
    a1 = other.a1;
    a2 = other.a2;
}

// The filter is taken by value, so the caller's own is left unadvanced and can be reused.
void Filter(std::vector<float>& samples, Biquad filter) {
    for (float& s : samples) s = filter.Process(s);
}

void AddNoise(std::vector<float>& out, float start, float duration, float gain, const Envelope& envelope,
              Biquad filter, Noise& noise, bool wrap) {
    if (out.empty()) return;
    size_t first = SampleCount(start);
    size_t count = SampleCount(duration);
    for (size_t i = 0; i < count; ++i) {
        size_t at = first + i;
        if (at >= out.size()) {
            if (!wrap) break;
            at %= out.size();
        }
        float t = static_cast<float>(i) / kRate;
        // The noise source is shared by reference and moves on with each sample, so successive
        // bursts differ and their order affects the result.
        out[at] += gain * envelope.At(t, duration) * filter.Process(noise.Next());
    }
}

// Scales up as well as down, by one factor, so stereo balance is kept. Silence is left as it is.
void Normalize(std::vector<float>& samples, float peak) {
    float loudest = 0;
    for (float s : samples) loudest = std::max(loudest, std::abs(s));
    if (loudest <= 0) return;
    float scale = peak / loudest;
    for (float& s : samples) s *= scale;
}

// Returns 0 for anything that is not a letter, an optional # or b and one digit, which lets the
// melody code treat "-" and "." as no new note. "Bb4" gives semitone 10, number 70 and about 466
// Hz.
float NoteFrequency(std::string_view name) {
    static const int kSemitone[7] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G from C
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') return 0;
    int semitone = kSemitone[name[0] - 'A'];
    size_t at = 1;
    if (name[at] == '#') ++semitone, ++at;
    else if (name[at] == 'b') --semitone, ++at;
    // The length test comes first, so "C#" is refused before the missing digit is read.
    if (at + 1 != name.size() || name[at] < '0' || name[at] > '9') return 0;
    int midi = 12 * (name[at] - '0' + 1) + semitone;
    return 440.0f * std::pow(2.0f, static_cast<float>(midi - 69) / 12.0f);
}

} // namespace synth
