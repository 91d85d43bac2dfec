// A SQLite file system for tests that behaves as the disk does when it goes wrong: while
// installed it is SQLite's default, passes everything to the real one, and on demand fails every
// write as a full disk does, or opens the main database file read-only as a write-protected file
// opens (which chmod cannot show when the tests run as root).
#pragma once

class FaultVfs {
public:
    /// Installs the file system as the default; the destructor puts the real one back.
    FaultVfs();
    ~FaultVfs();
    FaultVfs(const FaultVfs&) = delete;
    FaultVfs& operator=(const FaultVfs&) = delete;

    /// Every write and truncation answers "disk full" while on.
    void FailWrites(bool on);
    /// Database files opened from now on open read-only.
    void OpenReadOnly(bool on);
    /// Writes refused so far.
    int RefusedWrites() const;
};
