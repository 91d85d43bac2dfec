// Packaged assets by path: "Level/level_7" reads assets/Level/level_7 or assets/Level/level_7.<ext>
// from the asset folder (beside the binary, or --assets DIR). Answers nothing when absent.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

class Resources {
public:
    /// The asset folder; set at start-up from the options.
    static void SetRoot(std::string dir);
    static const std::string& Root();
    /// The file an asset path resolves to, or empty when there is none.
    static std::string Resolve(const std::string& path);
    static bool Exists(const std::string& path) { return !Resolve(path).empty(); }

    static std::optional<std::vector<uint8_t>> LoadBytes(const std::string& path);
    static std::optional<std::string> LoadText(const std::string& path);
    /// Parsed JSON; nothing when absent or not JSON (the parse error is logged).
    static std::optional<nlohmann::json> LoadJson(const std::string& path);

    /// Names of the assets directly in a folder (without extension), sorted.
    static std::vector<std::string> List(const std::string& folder);
};
