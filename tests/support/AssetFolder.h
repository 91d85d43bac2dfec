// A throw-away asset folder for one test: files written into it are what Resources finds until
// the folder goes away, when the previous asset root comes back.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

class AssetFolder {
public:
    /// With `copyPackaged`, starts as a copy of the packaged assets.
    explicit AssetFolder(bool copyPackaged = false);
    ~AssetFolder();
    AssetFolder(const AssetFolder&) = delete;
    AssetFolder& operator=(const AssetFolder&) = delete;

    void Write(const std::string& path, const std::string& text) const;
    void Write(const std::string& path, const std::vector<uint8_t>& bytes) const;
    void Remove(const std::string& path) const;
    const std::filesystem::path& Dir() const { return dir; }

private:
    std::filesystem::path dir;
    std::string previousRoot;
};
