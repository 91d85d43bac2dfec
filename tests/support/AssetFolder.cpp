/*
 * Points the process-wide root of Resources at a fresh temporary directory and restores it on
 * destruction. Since each instance remembers the root it found, nested ones must end in reverse
 * order of creation. Text writes go through the byte overload, which makes parent folders and
 * replaces old content.
 */
#include "tests/support/AssetFolder.h"

#include <stdlib.h>

#include <fstream>
#include <stdexcept>

#include "engine/storage/Resources.h"

namespace fs = std::filesystem;

AssetFolder::AssetFolder(bool copyPackaged) : previousRoot(Resources::Root()) {
    std::string pattern = (fs::temp_directory_path() / "pp-assets-XXXXXX").string();
    // mkdtemp fills in the X's in place, so pattern then holds the real path.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary asset folder");
    dir = pattern;
    if (copyPackaged)
        fs::copy(previousRoot, dir, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    Resources::SetRoot(dir.string());
}

AssetFolder::~AssetFolder() {
    Resources::SetRoot(previousRoot);
    // The error code keeps a failed cleanup from throwing out of the destructor.
    std::error_code ec;
    fs::remove_all(dir, ec);
}

void AssetFolder::Write(const std::string& path, const std::string& text) const {
    Write(path, std::vector<uint8_t>(text.begin(), text.end()));
}

void AssetFolder::Write(const std::string& path, const std::vector<uint8_t>& bytes) const {
    fs::path file = dir / path;
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void AssetFolder::Remove(const std::string& path) const { fs::remove(dir / path); }
