// Writes RGBA rows (top row first) as a PNG file with libpng. The application's screenshot
// writer; tests read pictures back with ReadPng.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace PngWriter {
/// False with an error line when the file cannot be written.
bool Write(const std::string& path, const std::vector<uint8_t>& rgba, int width, int height);
/// Reads an 8-bit PNG into RGBA rows (top first); false when it cannot.
bool Read(const std::string& path, std::vector<uint8_t>& rgba, int& width, int& height);
}  // namespace PngWriter
