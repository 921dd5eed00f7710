// The game's sound effects, each designed to a fixed length.
#include "content/audio/SoundEffects.h"

#include <cmath>

#include "content/audio/Synth.h"

using namespace synth;

std::vector<float> MakeButtonSound() {
    // A soft click: a short band of noise over a quick, falling tick.
    std::vector<float> out = Silence(0.08f);
    Noise noise(11);
    AddNoise(out, 0, 0.03f, 0.5f, {0.0005f, 0.006f, 0.005f}, Biquad::BandPass(2500, 1.2f), noise);
    AddNote(out, {0, 0.08f, 1500, 0.6f, Wave::Sine, {0.001f, 0.012f, 0.01f}, 900});
    AddNote(out, {0, 0.08f, 620, 0.4f, Wave::Sine, {0.001f, 0.02f, 0.02f}});
    Normalize(out, 0.6f);
    return out;
}

std::vector<float> MakeFinishSound() {
    // A bright rising chime: C6 E6 G6 C7 as bells, the last one ringing out.
    std::vector<float> out = Silence(1.5f);
    const char* notes[] = {"C6", "E6", "G6", "C7"};
    for (int i = 0; i < 4; ++i) {
        float f = NoteFrequency(notes[i]);
        float start = 0.09f * static_cast<float>(i);
        float length = 1.5f - start;
        Envelope bell{0.003f, i == 3 ? 0.5f : 0.3f, 0.2f};
        AddNote(out, {start, length, f, 0.5f, Wave::Sine, bell});
        AddNote(out, {start, length, f * 2.0f, 0.18f, Wave::Sine, {0.003f, 0.18f, 0.2f}});
        AddNote(out, {start, length, f * 3.01f, 0.08f, Wave::Sine, {0.002f, 0.08f, 0.2f}});
    }
    AddNote(out, {0.27f, 0.5f, NoteFrequency("C8"), 0.06f, Wave::Sine, {0.002f, 0.06f, 0.1f}});
    Normalize(out, 0.8f);
    return out;
}

std::vector<float> MakeObstacleHitSound() {
    // A dull thud: a low falling tone and a muffled knock.
    std::vector<float> out = Silence(0.3f);
    AddNote(out, {0, 0.3f, 110, 1.0f, Wave::Sine, {0.002f, 0.07f, 0.05f}, 45});
    Noise noise(23);
    AddNoise(out, 0, 0.12f, 0.8f, {0.001f, 0.025f, 0.03f}, Biquad::LowPass(420), noise);
    Normalize(out, 0.9f);
    return out;
}

std::vector<float> MakeDrivingAwaySound() {
    // An engine revving up while its rush of air rises and fades into the distance.
    const float length = 0.8f;
    std::vector<float> engine = Silence(length);
    Noise noise(37);
    Biquad tone = Biquad::LowPass(900, 0.9f);
    Biquad air = Biquad::BandPass(500, 1.5f);
    double phase = 0;
    for (size_t i = 0; i < engine.size(); ++i) {
        float t = static_cast<float>(i) / kRate;
        float rev = 1.0f - std::exp(-t / 0.22f);
        float f = 52.0f + 118.0f * rev;
        phase += static_cast<double>(f) / kRate;
        float firing = 0.75f + 0.25f * Oscillator(Wave::Sine, phase * 0.5, f * 0.5f);
        float body = firing * Oscillator(Wave::Saw, phase, f, 2400) + 0.5f * Oscillator(Wave::Sine, phase * 0.5, f * 0.5f);
        if (i % 64 == 0) air.Retune(Biquad::BandPass(500.0f + 2200.0f * t / length, 1.5f));
        float whoosh = air.Process(noise.Next()) * (0.2f + 0.8f * t / length);
        float level = Envelope{0.05f, 0, 0.02f}.At(t, length) * (t < 0.4f ? 1.0f : std::exp(-(t - 0.4f) / 0.16f));
        engine[i] = level * (tone.Process(body) + 0.35f * whoosh);
    }
    Normalize(engine, 0.85f);
    return engine;
}

std::vector<float> MakeCoinSound() {
    // The classic coin: B5 then E6, slightly square.
    std::vector<float> out = Silence(0.6f);
    AddNote(out, {0, 0.08f, NoteFrequency("B5"), 0.7f, Wave::Square, {0.002f, 0, 0.01f}});
    AddNote(out, {0.075f, 0.525f, NoteFrequency("E6"), 0.7f, Wave::Square, {0.002f, 0.16f, 0.1f}});
    Filter(out, Biquad::LowPass(6000));
    Normalize(out, 0.75f);
    return out;
}

std::vector<float> MakeWinJingle() {
    // Three quick steps up, then the major chord rings out over a low root.
    std::vector<float> out = Silence(1.2f);
    const char* steps[] = {"G5", "C6", "E6"};
    for (int i = 0; i < 3; ++i)
        AddNote(out, {0.1f * static_cast<float>(i), 0.12f, NoteFrequency(steps[i]), 0.45f, Wave::Triangle,
                      {0.003f, 0.08f, 0.03f}});
    for (const char* note : {"C6", "E6", "G6", "C7"}) {
        const float f = NoteFrequency(note);
        AddNote(out, {0.3f, 0.9f, f, 0.3f, Wave::Triangle, {0.004f, 0.35f, 0.25f}});
        AddNote(out, {0.3f, 0.9f, f * 2.0f, 0.06f, Wave::Sine, {0.003f, 0.15f, 0.25f}});
    }
    AddNote(out, {0.3f, 0.9f, NoteFrequency("C4"), 0.4f, Wave::Sine, {0.005f, 0.4f, 0.25f}});
    Filter(out, Biquad::LowPass(7000));
    Normalize(out, 0.8f);
    return out;
}

std::vector<float> MakePopSound(bool rising) {
    std::vector<float> out = Silence(0.15f);
    float from = rising ? 320.0f : 960.0f, to = rising ? 960.0f : 320.0f;
    AddNote(out, {0, 0.15f, from, 1.0f, Wave::Sine, {0.003f, 0.045f, 0.03f}, to});
    Noise noise(rising ? 41u : 43u);
    AddNoise(out, 0, 0.01f, 0.3f, {0.0005f, 0.003f, 0.004f}, Biquad::HighPass(2000), noise);
    Normalize(out, 0.8f);
    return out;
}

std::vector<float> MakeHornSound(float seconds) {
    // Two reedy tones a major third apart, as on a car's dual horn, lightly overdriven.
    std::vector<float> out = Silence(seconds);
    Envelope blast{0.012f, 0, 0.04f};
    AddNote(out, {0, seconds, 400, 0.5f, Wave::Square, blast});
    AddNote(out, {0, seconds, 500, 0.5f, Wave::Square, blast});
    for (float& s : out) s = std::tanh(1.6f * s);
    Filter(out, Biquad::LowPass(3200));
    Normalize(out, 0.8f);
    return out;
}

std::vector<float> MakeGrandmaHurtSound() {
    // "Oof": a voice falling in pitch through the formants of an "oo", ending in breath.
    const float length = 0.35f, voiced = 0.28f;
    std::vector<float> voice = Silence(voiced);
    double phase = 0;
    for (size_t i = 0; i < voice.size(); ++i) {
        float t = static_cast<float>(i) / kRate;
        float f = 290.0f * std::pow(190.0f / 290.0f, t / voiced);
        phase += static_cast<double>(f) / kRate;
        voice[i] = Envelope{0.025f, 0, 0.1f}.At(t, voiced) * Oscillator(Wave::Saw, phase, f, 4000);
    }
    std::vector<float> out = Silence(length);
    Biquad f1 = Biquad::BandPass(480, 5), f2 = Biquad::BandPass(950, 7), f3 = Biquad::BandPass(2600, 9);
    for (size_t i = 0; i < voice.size(); ++i)
        out[i] = f1.Process(voice[i]) + 0.6f * f2.Process(voice[i]) + 0.15f * f3.Process(voice[i]);
    Noise noise(59);
    AddNoise(out, 0.2f, 0.15f, 0.06f, {0.03f, 0, 0.08f}, Biquad::HighPass(2500), noise);
    Normalize(out, 0.8f);
    return out;
}
