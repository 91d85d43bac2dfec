/*
 * Reads and writes whole files and turns a mixed list of files and folders into a flat list of
 * files. Text output passes through WriteFile when a path is given and goes to stdout otherwise.
 * The functions share no state, and messages go to stderr.
 */
#include "app/tools/ToolSupport.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace ToolSupport {

std::optional<std::vector<uint8_t>> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    // The temporary file lies beside the target, so the rename stays within one file system.
    const std::string temp = path + ".tmp";
    {
        // The inner block closes the stream, and so flushes it, before the rename.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out) return false;
    }
    std::error_code ec;
    fs::rename(temp, path, ec);
    if (ec) fs::remove(temp, ec);
    return !ec;
}

std::vector<std::string> ExpandPaths(const std::vector<std::string>& paths, int& missing) {
    std::vector<std::string> files;
    for (const auto& path : paths) {
        std::error_code ec;
        if (fs::is_regular_file(path, ec)) {
            files.push_back(path);
        } else if (fs::is_directory(path, ec)) {
            std::vector<std::string> inside;
            // A level folder may hold its report beside the levels; documents are not levels.
            for (const auto& e : fs::directory_iterator(path, ec))
                if (e.is_regular_file() && e.path().extension() != ".md") inside.push_back(e.path().string());
            // Directory iteration has no defined order; sorting makes runs repeatable.
            std::sort(inside.begin(), inside.end());
            files.insert(files.end(), inside.begin(), inside.end());
        } else {
            std::fprintf(stderr, "%s: no such file or folder\n", path.c_str());
            // Adds to the caller's count, which must be set beforehand.
            ++missing;
        }
    }
    return files;
}

int WriteTextOrStdout(const std::string& out, const std::string& text) {
    // Here an empty path is a request for stdout, not an error.
    if (out.empty()) {
        std::fwrite(text.data(), 1, text.size(), stdout);
        return 0;
    }
    if (!WriteFile(out, std::vector<uint8_t>(text.begin(), text.end()))) {
        std::fprintf(stderr, "%s: cannot be written\n", out.c_str());
        return 1;
    }
    return 0;
}

}  // namespace ToolSupport
