/*
 * Wraps SQLite's default file system in one that can refuse writes or force read-only opens. Open
 * places a FaultFile in front of the real file and hands SQLite the wrapper's method table, so
 * later calls on that file pass through the functions here and on to the inner file. The switches
 * and the counter are globals because SQLite calls plain functions that have no FaultVfs object.
 * For the same reason only one FaultVfs may live at a time: a second would find the wrapper as the
 * default and forward to itself.
 */
#include "tests/support/FaultVfs.h"

#include <sqlite3.h>

#include <atomic>
#include <cstring>

namespace {

sqlite3_vfs* real = nullptr;
sqlite3_vfs faulty{};
// Atomic because SQLite may call in from another thread than the one on which the test flips a
// switch.
std::atomic<bool> failWrites{false};
std::atomic<bool> readOnly{false};
std::atomic<int> refused{0};

// The real file lives right after ours in the same allocation.
struct FaultFile {
    // Must stay the first member: SQLite only knows an sqlite3_file pointer, and Inner casts that
    // same address back to FaultFile.
    sqlite3_file base;
    sqlite3_file* inner;
};

sqlite3_file* Inner(sqlite3_file* f) { return reinterpret_cast<FaultFile*>(f)->inner; }

int Close(sqlite3_file* f) { return Inner(f)->pMethods->xClose(Inner(f)); }
int Read(sqlite3_file* f, void* buf, int n, sqlite3_int64 off) {
    return Inner(f)->pMethods->xRead(Inner(f), buf, n, off);
}
int Write(sqlite3_file* f, const void* buf, int n, sqlite3_int64 off) {
    // Checked at each call, so the switch also hits files that are already open, journals
    // included. Nothing reaches the inner file when a write is refused.
    if (failWrites) {
        ++refused;
        return SQLITE_FULL;
    }
    return Inner(f)->pMethods->xWrite(Inner(f), buf, n, off);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) {
    // Truncation is refused along with writes and counts in the same total.
    if (failWrites) {
        ++refused;
        return SQLITE_FULL;
    }
    return Inner(f)->pMethods->xTruncate(Inner(f), size);
}
int Sync(sqlite3_file* f, int flags) { return Inner(f)->pMethods->xSync(Inner(f), flags); }
int FileSize(sqlite3_file* f, sqlite3_int64* size) { return Inner(f)->pMethods->xFileSize(Inner(f), size); }
int Lock(sqlite3_file* f, int level) { return Inner(f)->pMethods->xLock(Inner(f), level); }
int Unlock(sqlite3_file* f, int level) { return Inner(f)->pMethods->xUnlock(Inner(f), level); }
int CheckReservedLock(sqlite3_file* f, int* out) {
    return Inner(f)->pMethods->xCheckReservedLock(Inner(f), out);
}
int FileControl(sqlite3_file* f, int op, void* arg) {
    return Inner(f)->pMethods->xFileControl(Inner(f), op, arg);
}
int SectorSize(sqlite3_file* f) { return Inner(f)->pMethods->xSectorSize(Inner(f)); }
int DeviceCharacteristics(sqlite3_file* f) { return Inner(f)->pMethods->xDeviceCharacteristics(Inner(f)); }
int ShmMap(sqlite3_file* f, int page, int size, int extend, void volatile** out) {
    return Inner(f)->pMethods->xShmMap(Inner(f), page, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return Inner(f)->pMethods->xShmLock(Inner(f), offset, n, flags);
}
void ShmBarrier(sqlite3_file* f) { Inner(f)->pMethods->xShmBarrier(Inner(f)); }
int ShmUnmap(sqlite3_file* f, int deleteFlag) { return Inner(f)->pMethods->xShmUnmap(Inner(f), deleteFlag); }

// Version 2: no memory-mapped reads, so every write goes through Write.
const sqlite3_io_methods methods = {2,
                                    Close,
                                    Read,
                                    Write,
                                    Truncate,
                                    Sync,
                                    FileSize,
                                    Lock,
                                    Unlock,
                                    CheckReservedLock,
                                    FileControl,
                                    SectorSize,
                                    DeviceCharacteristics,
                                    ShmMap,
                                    ShmLock,
                                    ShmBarrier,
                                    ShmUnmap,
                                    nullptr,
                                    nullptr};

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    auto* file = reinterpret_cast<FaultFile*>(f);
    // One past the wrapper is where the real file begins; the size registered in the constructor
    // reserves the room for it.
    file->inner = reinterpret_cast<sqlite3_file*>(file + 1);
    // Only the main database is affected; journals and temporary files keep their flags. CREATE
    // goes together with READWRITE because SQLite allows it only with read-write access. The flag
    // is read at open time, so connections already open keep their access.
    if (readOnly && (flags & SQLITE_OPEN_MAIN_DB))
        flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
    int rc = real->xOpen(real, name, file->inner, flags, outFlags);
    // SQLite calls xClose after a failed open if pMethods is set, and skips it if it is null.
    // Copying the inner file's choice makes Close run exactly when the inner file needs closing.
    file->base.pMethods = file->inner->pMethods ? &methods : nullptr;
    return rc;
}

// This and the forwards below pass `real` instead of the pointer received, so the real file system
// works with its own structure and private data.
int Delete(sqlite3_vfs*, const char* name, int syncDir) { return real->xDelete(real, name, syncDir); }
int Access(sqlite3_vfs*, const char* name, int flags, int* out) {
    return real->xAccess(real, name, flags, out);
}
int FullPathname(sqlite3_vfs*, const char* name, int n, char* out) {
    return real->xFullPathname(real, name, n, out);
}
void* DlOpen(sqlite3_vfs*, const char* name) { return real->xDlOpen(real, name); }
void DlError(sqlite3_vfs*, int n, char* out) { real->xDlError(real, n, out); }
void (*DlSym(sqlite3_vfs*, void* handle, const char* symbol))(void) {
    return real->xDlSym(real, handle, symbol);
}
void DlClose(sqlite3_vfs*, void* handle) { real->xDlClose(real, handle); }
int Randomness(sqlite3_vfs*, int n, char* out) { return real->xRandomness(real, n, out); }
int Sleep(sqlite3_vfs*, int micros) { return real->xSleep(real, micros); }
int CurrentTime(sqlite3_vfs*, double* out) { return real->xCurrentTime(real, out); }
int GetLastError(sqlite3_vfs*, int n, char* out) { return real->xGetLastError(real, n, out); }
int CurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) { return real->xCurrentTimeInt64(real, out); }

}  // namespace

FaultVfs::FaultVfs() {
    // Has to come before the registration below, after which the default is the wrapper itself.
    real = sqlite3_vfs_find(nullptr);
    // SQLite allocates szOsFile bytes per file, so the size is the wrapper plus whatever the real
    // file system asks for. Version 2 ends at CurrentTimeInt64; the three system-call hooks after
    // it belong to version 3 and stay null.
    faulty = sqlite3_vfs{2,
                         static_cast<int>(sizeof(FaultFile)) + real->szOsFile,
                         real->mxPathname,
                         nullptr,
                         "pp-fault",
                         nullptr,
                         Open,
                         Delete,
                         Access,
                         FullPathname,
                         DlOpen,
                         DlError,
                         DlSym,
                         DlClose,
                         Randomness,
                         Sleep,
                         CurrentTime,
                         GetLastError,
                         CurrentTimeInt64,
                         nullptr,
                         nullptr,
                         nullptr};
    failWrites = readOnly = false;
    refused = 0;
    sqlite3_vfs_register(&faulty, 1);
}

FaultVfs::~FaultVfs() {
    // Unregistering alone would leave the choice of the next default to SQLite, so the real one is
    // registered again as default explicitly.
    sqlite3_vfs_unregister(&faulty);
    sqlite3_vfs_register(real, 1);
    failWrites = readOnly = false;
}

void FaultVfs::FailWrites(bool on) { failWrites = on; }
void FaultVfs::OpenReadOnly(bool on) { readOnly = on; }
// Counts since construction: switching FailWrites off and on does not reset it.
int FaultVfs::RefusedWrites() const { return refused; }
