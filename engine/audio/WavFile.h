// Writes and reads 16-bit PCM mono WAV files: the sound tool exports the game's sounds with it and
// tests read back what a device mixed.
#pragma once

#include <string>
#include <vector>

namespace WavFile {
/// Writes `samples` (-1..1, clamped) at `rate`; false when the file cannot be written.
bool Write(const std::string& path, const std::vector<float>& samples, int rate);

/// A file read back: samples of every channel interleaved, -1..1.
struct Contents {
    int rate = 0;
    int channels = 0;
    std::vector<float> samples;
};
/// Reads a 16-bit PCM (or 32-bit float) WAV file; false when it is not one.
bool Read(const std::string& path, Contents& out);
}  // namespace WavFile
