// Small helpers the level tool's commands share: whole-file reads and writes, and the level files
// named by a list of files and folders.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ToolSupport {

std::optional<std::vector<uint8_t>> ReadFile(const std::string& path);
/// Writes `bytes` to `path` (through a temporary file, so a failed write leaves no half file).
bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes);
/// Writes `text` to `out`, or to stdout when `out` is empty; answers the exit status (1 with a
/// line on stderr when the file cannot be written).
int WriteTextOrStdout(const std::string& out, const std::string& text);
/// Every regular file named, and every regular file directly inside each folder named, sorted
/// within a folder. A name that is neither is reported on stderr and counted in `missing`.
std::vector<std::string> ExpandPaths(const std::vector<std::string>& paths, int& missing);

}  // namespace ToolSupport
