#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace test {

// An SQLite VFS over the default one that models what a power cut does to a disk: every write
// and truncation reaches the file at once, but only a sync makes it durable. After `armCut(n)`
// the n-th write, truncation or sync fails and so does every later one, as if the power went
// at that moment; `applyCut` then turns the files into what a reboot would find: each change
// not yet synced is dropped, kept, or torn at a sector boundary, at random and independently.
// Syncs only mark durability (no real fsync), so thousands of cuts run in seconds.
//
// `armKill(n)` instead kills the process (SIGKILL) just before its n-th write, truncation, sync
// or delete: what the disk holds then is exactly what a crash at that point leaves.
class PowerCutVfs {
public:
    static constexpr const char* kName = "powercut";

    PowerCutVfs();
    ~PowerCutVfs();
    PowerCutVfs(const PowerCutVfs&) = delete;
    PowerCutVfs& operator=(const PowerCutVfs&) = delete;

    void armCut(long operations) {
        countdown_ = operations;
        cut_ = false;
    }
    void armKill(long operation) { killAt_ = operation; }
    // Writes, truncations, syncs and deletes seen since this VFS was made.
    long operations() const { return operations_; }
    bool cut() const { return cut_; }
    // Rewrites the files on disk as a reboot would find them; call once the database is closed.
    // The -shm index is not touched: the caller removes it, as it is rebuilt from the WAL.
    void applyCut(std::mt19937_64& random);

    // Used by the VFS callbacks.
    struct Change {
        bool truncation = false;
        std::int64_t offset = 0;     // where the write began, or the new length
        std::string oldBytes;        // what the change replaced (for a truncation: the tail)
        std::int64_t oldSize = 0;    // the file's size before the change
        std::int64_t newLength = 0;  // bytes written
    };
    bool allow();  // false once the power is gone; counts the operation
    std::map<std::string, std::vector<Change>>& unsynced() { return unsynced_; }
    sqlite3_vfs* real() const { return real_; }

private:
    sqlite3_vfs vfs_{};
    sqlite3_vfs* real_ = nullptr;
    long countdown_ = -1;
    long operations_ = 0;
    long killAt_ = 0;
    bool cut_ = false;
    std::map<std::string, std::vector<Change>> unsynced_;
};

}  // namespace test
