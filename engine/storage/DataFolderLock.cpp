// The POSIX back end of the data folder lock: flock(2) on an open file, so the lock belongs to
// this process's open file and ends with it.
#include "engine/storage/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

DataFolderLock::~DataFolderLock() { Release(); }

DataFolderLock::Result DataFolderLock::Acquire(const std::string& dataDir, std::string* why) {
    Release();
    const std::string path = (std::filesystem::path(dataDir) / fileName).string();
    int handle = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (handle < 0) {
        if (why) *why = path + ": " + std::strerror(errno);
        return Result::Failed;
    }
    if (::flock(handle, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(handle);
        if (error == EWOULDBLOCK) return Result::InUse;
        if (why) *why = path + ": " + std::strerror(error);
        return Result::Failed;
    }
    fd = handle;
    return Result::Held;
}

void DataFolderLock::Release() {
    if (fd < 0) return;
    ::close(fd);  // closing the only descriptor drops the lock
    fd = -1;
}
