/*
 * Finds asset files under one root folder and reads them as bytes, text or JSON. Resolve checks
 * the name and picks the file, LoadBytes reads it, LoadText builds on LoadBytes and LoadJson on
 * LoadText, so a refused or missing name passes up as nothing. All of them share the root string,
 * and SetRoot affects only the calls made after it.
 */
#include "engine/storage/Resources.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/Log.h"
#include "engine/storage/JsonRecord.h"

namespace fs = std::filesystem;

namespace {
std::string& RootSlot() {
    // Worked out once, on first use: the environment variable, then the nearest "assets" folder at
    // or above the executable's own, then "assets" under the working directory. The filesystem
    // root itself is not searched.
    static std::string root = [] {
        if (const char* env = std::getenv("PP_ASSETS"); env && *env) return std::string(env);
        std::error_code ec;
        fs::path exe = fs::read_symlink("/proc/self/exe", ec);
        if (!ec) {
            for (fs::path dir = exe.parent_path(); !dir.empty() && dir != dir.root_path();
                 dir = dir.parent_path())
                if (fs::is_directory(dir / "assets")) return (dir / "assets").string();
        }
        return std::string("assets");
    }();
    return root;
}

// Asset paths are relative names inside the asset folder; anything that could leave it is refused.
bool SafeRelative(const std::string& path) {
    if (path.empty() || path.front() == '/') return false;
    fs::path p(path);
    // Compares whole path components, so "a/../b" is refused while "a..b" passes.
    return std::none_of(p.begin(), p.end(), [](const fs::path& part) { return part == ".."; });
}
}  // namespace

void Resources::SetRoot(std::string dir) { RootSlot() = std::move(dir); }
const std::string& Resources::Root() { return RootSlot(); }

std::string Resources::Resolve(const std::string& path) {
    if (!SafeRelative(path)) return {};
    fs::path base = fs::path(Root()) / path;
    std::error_code ec;
    // An exact name wins, so a path given with its extension never reaches the search by stem.
    if (fs::is_regular_file(base, ec)) return base.string();
    fs::path dir = base.parent_path();
    if (!fs::is_directory(dir, ec)) return {};
    std::string stem = base.filename().string();
    std::vector<fs::path> matches;
    for (const auto& entry : fs::directory_iterator(dir, ec))
        if (entry.is_regular_file() && entry.path().stem().string() == stem) matches.push_back(entry.path());
    if (matches.empty()) return {};
    // Directory order is unspecified; sorting makes the choice repeatable, with level_7.json taken
    // before level_7.txt.
    std::sort(matches.begin(), matches.end());
    return matches.front().string();
}

std::optional<std::vector<uint8_t>> Resources::LoadBytes(const std::string& path) {
    std::string file = Resolve(path);
    if (file.empty()) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    // An empty file gives an empty vector, which is distinct from the nullopt of a missing one.
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::optional<std::string> Resources::LoadText(const std::string& path) {
    auto bytes = LoadBytes(path);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

std::optional<nlohmann::json> Resources::LoadJson(const std::string& path) {
    auto text = LoadText(path);
    if (!text) return std::nullopt;
    auto parsed = JsonRecord::ParseDocument(*text);
    if (parsed.is_discarded()) {
        Log::Error("Asset {} is not valid JSON", path);
        return std::nullopt;
    }
    return parsed;
}

std::vector<std::string> Resources::List(const std::string& folder) {
    std::vector<std::string> names;
    // An empty folder name means the root itself, though SafeRelative refuses empty paths.
    if (!folder.empty() && !SafeRelative(folder)) return names;
    std::error_code ec;
    // With an error code, a folder that cannot be opened yields the end iterator, so the list is
    // empty and nothing is thrown for it.
    for (const auto& entry : fs::directory_iterator(fs::path(Root()) / folder, ec))
        if (entry.is_regular_file()) names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    // Unique drops only neighbours, hence the sort first; a.json and a.png give one "a".
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}
