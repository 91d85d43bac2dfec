// An exclusive lock on a data folder for the life of the process: two games writing one progress
// store would each overwrite what the other kept. The game's main() takes it before it opens the
// store; a second process on the same folder finds it held and stops. The lock is the kernel's
// (it goes with the process, also when the process is killed), on the file ".lock" in the folder.
#pragma once

#include <string>

class DataFolderLock {
public:
    enum class Result { Held, InUse, Failed };

    DataFolderLock() = default;
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    /// File name of the lock inside the data folder.
    static constexpr const char* fileName = ".lock";

    /// Takes the lock on `dataDir` (which must exist) without waiting. InUse when another process
    /// holds it; Failed (with `why`) when the lock file cannot be opened.
    Result Acquire(const std::string& dataDir, std::string* why = nullptr);
    void Release();
    bool IsHeld() const { return fd >= 0; }

private:
    int fd = -1;
};
