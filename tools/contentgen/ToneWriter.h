#pragma once

#include <filesystem>
#include <vector>

// Short generated sounds, written as 16-bit mono PCM WAV files at 22050 Hz.
class ToneWriter {
public:
    static constexpr int sampleRate = 22050;

    struct Note {
        double frequency = 440; // Hz; 0 is a rest
        double seconds = 0.1;
    };

    // The notes one after another, each a sine with its overtone that fades
    // by exp(-decay * t) from its start; `volume` in [0, 1].
    static std::vector<float> tones(const std::vector<Note>& notes, double volume, double decay);

    // A loop: each note `beatSeconds` long, a soft attack and release so that
    // the end joins the start without a click.
    static std::vector<float> loop(const std::vector<double>& frequencies, double beatSeconds, double volume);

    // Writes the samples (clamped to [-1, 1]); false when the file cannot be written.
    static bool writeWav(const std::filesystem::path& file, const std::vector<float>& samples);
};
