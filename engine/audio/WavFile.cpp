/*
 * Writes float samples as a little-endian WAV file and parses one back by walking its chunks.
 * Values are assembled by shifting bytes, so the host's byte order does not matter. Write needs
 * all samples up front because the sizes precede the data. Read loads the whole file and stops at
 * the first data chunk, so the format chunk has to come before it.
 */
#include "engine/audio/WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>

namespace {
void put32(std::ofstream& f, uint32_t v) {
    const char b[4] = {static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
                       static_cast<char>(v >> 24)};
    f.write(b, 4);
}
void put16(std::ofstream& f, uint16_t v) {
    const char b[2] = {static_cast<char>(v), static_cast<char>(v >> 8)};
    f.write(b, 2);
}
uint32_t get32(const unsigned char* p) {
    // The top byte is widened to unsigned first, since shifting a promoted int by 24 could reach
    // the sign bit.
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
uint16_t get16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
}  // namespace

namespace WavFile {

bool Write(const std::string& path, const std::vector<float>& samples, int rate) {
    std::ofstream f(path, std::ios::binary);
    if (!f) return false;
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    f.write("RIFF", 4);
    // The size counts what follows these first 8 bytes: the remaining 36 of the 44-byte header
    // plus the samples.
    put32(f, 36 + dataBytes);
    f.write("WAVEfmt ", 8);
    put32(f, 16);
    put16(f, 1);  // PCM
    put16(f, 1);  // mono
    put32(f, static_cast<uint32_t>(rate));
    put32(f, static_cast<uint32_t>(rate) * 2);
    put16(f, 2);
    put16(f, 16);
    f.write("data", 4);
    put32(f, dataBytes);
    for (float s : samples) {
        // Scaling by 32767 after the clamp keeps both extremes within int16_t: -1 becomes -32767.
        const auto v = static_cast<int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
        put16(f, static_cast<uint16_t>(v));
    }
    return static_cast<bool>(f);
}

bool Read(const std::string& path, Contents& out) {
    std::ifstream f(path, std::ios::binary);
    if (!f) return false;
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        return false;
    // Zeros match no supported format, so a data chunk met before any format chunk is refused.
    int format = 0, bits = 0;
    size_t at = 12;
    out = {};
    while (at + 8 <= bytes.size()) {
        const uint32_t size = get32(&bytes[at + 4]);
        const size_t body = at + 8;
        // A writer that never finished its header (a stream cut short) leaves size 0 or too big.
        const size_t end = std::min(bytes.size(), body + (size ? size : bytes.size() - body));
        if (std::memcmp(&bytes[at], "fmt ", 4) == 0 && end - body >= 16) {
            format = get16(&bytes[body]);
            out.channels = get16(&bytes[body + 2]);
            out.rate = static_cast<int>(get32(&bytes[body + 4]));
            bits = get16(&bytes[body + 14]);
            // WAVE_FORMAT_EXTENSIBLE names the real format in its sub-format's first two bytes.
            if (format == 0xFFFE && end - body >= 26) format = get16(&bytes[body + 24]);
        } else if (std::memcmp(&bytes[at], "data", 4) == 0) {
            if (format == 1 && bits == 16) {
                // The i + 1 bound ignores an odd byte left at the end of a truncated file.
                for (size_t i = body; i + 1 < end; i += 2)
                    out.samples.push_back(static_cast<int16_t>(get16(&bytes[i])) / 32768.0f);
            } else if (format == 3 && bits == 32) {
                for (size_t i = body; i + 3 < end; i += 4) {
                    const uint32_t v = get32(&bytes[i]);
                    float s;
                    std::memcpy(&s, &v, 4);
                    out.samples.push_back(s);
                }
            } else {
                return false;
            }
            return out.channels > 0;
        }
        // Chunks are padded to even length: a size of 5 moves on by 6 past the body.
        at = body + size + (size & 1);
        if (size == 0) break;
    }
    return false;
}

}  // namespace WavFile
