#pragma once
// OpenAL Soft's wave writer as the sound device of a test program, and the reading back of what
// it wrote. OpenAL reads its configuration once, on its first call, so WaveFile() must run before
// any device is opened; every device of the program then writes to that file, anew each time one
// is opened, and closing the device finishes the file. The writer mixes in real time.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/TempFolder.h"

namespace wave_recording {

namespace fs = std::filesystem;

// Stereo, 32-bit float samples, so that a sample at full scale reads as exactly 1.
inline const fs::path& WaveFile() {
    static const TempFolder folder{"audio"};
    static const fs::path file = [] {
        fs::path config = folder.Path() / "alsoft.conf";
        std::ofstream(config) << "[general]\ndrivers = wave\nchannels = stereo\nsample-type = float32\n[wave]\nfile = "
                              << (folder.Path() / "out.wav").string() << "\n";
        setenv("ALSOFT_CONF", config.c_str(), 1);
        setenv("ALSOFT_DRIVERS", "wave", 1);
        return folder.Path() / "out.wav";
    }();
    return file;
}

struct Recording {
    int rate = 0;
    int channels = 0;
    std::vector<float> samples; // interleaved

    size_t Frames() const { return channels > 0 ? samples.size() / static_cast<size_t>(channels) : 0; }
    float At(size_t frame, int channel) const { return samples[frame * static_cast<size_t>(channels) + static_cast<size_t>(channel)]; }
    // One channel on its own.
    std::vector<float> Channel(int channel) const {
        std::vector<float> out(Frames());
        for (size_t i = 0; i < out.size(); ++i) out[i] = At(i, channel);
        return out;
    }
};

inline uint32_t Read32(const char* p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}
inline uint16_t Read16(const char* p) {
    uint16_t v;
    std::memcpy(&v, p, 2);
    return v;
}

inline std::optional<Recording> ReadWav(const fs::path& path) {
    const std::string bytes = test_files::Read(path);
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") || bytes.compare(8, 4, "WAVE")) return std::nullopt;
    int bits = 0, tag = 0;
    Recording out;
    for (size_t at = 12; at + 8 <= bytes.size();) {
        std::string id = bytes.substr(at, 4);
        size_t size = Read32(&bytes[at + 4]);
        const char* body = &bytes[at + 8];
        if (id == "fmt ") {
            tag = Read16(body);
            out.channels = Read16(body + 2);
            out.rate = static_cast<int>(Read32(body + 4));
            bits = Read16(body + 14);
            if (tag == 0xFFFE) tag = Read16(body + 24); // extensible: the sub-format's tag
        } else if (id == "data") {
            // A writer that was not closed leaves the size unset: take the rest of the file.
            size_t end = size == 0 || at + 8 + size > bytes.size() ? bytes.size() : at + 8 + size;
            size_t sample = static_cast<size_t>(bits / 8);
            if (sample == 0 || out.channels == 0) return std::nullopt;
            for (const char* p = body; p + sample <= bytes.data() + end; p += sample) {
                if (bits == 16) out.samples.push_back(static_cast<int16_t>(Read16(p)) / 32768.0f);
                else if (bits == 32 && tag == 3) {
                    float f;
                    std::memcpy(&f, p, 4);
                    out.samples.push_back(f);
                } else if (bits == 32) out.samples.push_back(static_cast<float>(static_cast<int32_t>(Read32(p))) / 2147483648.0f);
                else if (bits == 8) out.samples.push_back((static_cast<uint8_t>(*p) - 128) / 128.0f);
                else return std::nullopt;
            }
            return out;
        }
        at += 8 + size + (size & 1);
    }
    return std::nullopt;
}

} // namespace wave_recording
