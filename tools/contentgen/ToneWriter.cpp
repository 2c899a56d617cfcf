/*
 * Synthesises sounds from sine waves and stores them as WAV files. Both generators shape the same
 * basic voice with an envelope and return float samples, which the writer clamps, scales to 16
 * bits and appends to a 44-byte header. Time restarts at zero for each note, so the envelopes must
 * bring the level down at note ends to hide the jump in phase.
 */
#include "ToneWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <numbers>

namespace {

double voice(double frequency, double t)
{
    // The weights 0.8 and 0.2 add up to 1, so the result stays within [-1, 1].
    const double phase = 2 * std::numbers::pi * frequency * t;
    return 0.8 * std::sin(phase) + 0.2 * std::sin(2 * phase);
}

void put16(std::ofstream& out, std::uint16_t value)
{
    // Low byte first, as WAV requires, whatever the host's byte order: 0x1234 is written as 34 12.
    const char bytes[2] = {static_cast<char>(value & 0xFF), static_cast<char>(value >> 8)};
    out.write(bytes, 2);
}

void put32(std::ofstream& out, std::uint32_t value)
{
    put16(out, static_cast<std::uint16_t>(value & 0xFFFF));
    put16(out, static_cast<std::uint16_t>(value >> 16));
}

} // namespace

std::vector<float> ToneWriter::tones(const std::vector<Note>& notes, double volume, double decay)
{
    std::vector<float> samples;
    for (const auto& note : notes) {
        const int count = static_cast<int>(note.seconds * sampleRate);
        for (int i = 0; i < count; ++i) {
            const double t = static_cast<double>(i) / sampleRate;
            // Ramps down over the last 4 ms, about 88 samples, because the decay alone may leave
            // the note audible where it is cut off.
            const double release = std::min(1.0, static_cast<double>(count - i) / (0.004 * sampleRate));
            const double value = note.frequency > 0 ? voice(note.frequency, t) : 0.0;
            samples.push_back(static_cast<float>(volume * value * std::exp(-decay * t) * release));
        }
    }
    return samples;
}

std::vector<float> ToneWriter::loop(const std::vector<double>& frequencies, double beatSeconds, double volume)
{
    std::vector<float> samples;
    const int count = static_cast<int>(beatSeconds * sampleRate);
    // A tenth of the note for each ramp; the minimum of 1 avoids dividing by zero when a note has
    // fewer than 10 samples.
    const int edge = std::max(1, count / 10);
    for (double frequency : frequencies)
        for (int i = 0; i < count; ++i) {
            const double t = static_cast<double>(i) / sampleRate;
            const double envelope = std::min({1.0, static_cast<double>(i) / edge, static_cast<double>(count - i) / edge});
            const double bass = 0.5 * std::sin(2 * std::numbers::pi * (frequency / 2) * t);
            samples.push_back(static_cast<float>(volume * envelope * (voice(frequency, t) + bass)));
        }
    return samples;
}

bool ToneWriter::writeWav(const std::filesystem::path& file, const std::vector<float>& samples)
{
    std::ofstream out(file, std::ios::binary);
    if (!out)
        return false;
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    out.write("RIFF", 4);
    // Counts the bytes after this field: 100 samples make 200 data bytes, so 236.
    put32(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    put32(out, 16);
    put16(out, 1); // PCM
    put16(out, 1); // mono
    put32(out, sampleRate);
    // Bytes per second, then bytes per sample frame and bits per sample; these must change
    // together with the sample format.
    put32(out, sampleRate * 2);
    put16(out, 2);
    put16(out, 16);
    out.write("data", 4);
    put32(out, dataBytes);
    // Clamping comes before scaling so that the rounded value fits int16_t, from -32767 to 32767.
    for (float sample : samples)
        put16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767))));
    return static_cast<bool>(out.flush());
}
