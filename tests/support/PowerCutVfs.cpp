/*
 * Forwards SQLite's file calls to the default VFS while keeping an undo log of the changes no sync
 * has covered yet. Writes, truncations, syncs and deletes first ask `allow()`, which counts them
 * and refuses them once the cut has come; reads, locks and the rest pass straight through. A write
 * or truncation saves the bytes it is about to replace in `unsynced()`, keyed by path, and a sync
 * or delete drops that path's entries. The log belongs to the PowerCutVfs object, not to the open
 * file, so `applyCut` can still work through it after SQLite has closed everything.
 */
#include "support/PowerCutVfs.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <stdexcept>

namespace test {

namespace {

constexpr std::int64_t kSector = 512;

// SQLite allocates one block of `szOsFile` bytes per file: this struct comes first and the default
// VFS's own file object directly after it, where `real()` finds it. `base` must stay the first
// member, because SQLite's `sqlite3_file*` is cast to a CutFile.
struct CutFile {
    sqlite3_file base;
    PowerCutVfs* owner;
    std::string* path;  // null for files SQLite opens without a name
    sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

CutFile* cutFile(sqlite3_file* file) {
    return reinterpret_cast<CutFile*>(file);
}

PowerCutVfs* ownerOf(sqlite3_vfs* vfs) {
    return static_cast<PowerCutVfs*>(vfs->pAppData);
}

std::string bytesAt(sqlite3_file* real, std::int64_t offset, std::int64_t length) {
    std::string bytes(static_cast<std::size_t>(length), '\0');
    // A short read fills the rest with zeros, which is what lay beyond the end.
    real->pMethods->xRead(real, bytes.data(), static_cast<int>(length), offset);
    return bytes;
}

std::int64_t sizeOf(sqlite3_file* real) {
    sqlite3_int64 size = 0;
    real->pMethods->xFileSize(real, &size);
    return size;
}

int cutClose(sqlite3_file* file) {
    CutFile* f = cutFile(file);
    const int code = f->real()->pMethods ? f->real()->pMethods->xClose(f->real()) : SQLITE_OK;
    delete f->path;
    return code;
}

// Reads skip `allow()`, so they go on working after the cut and see unsynced changes too.
int cutRead(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset) {
    return cutFile(file)->real()->pMethods->xRead(cutFile(file)->real(), buffer, amount, offset);
}

int cutWrite(sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset) {
    CutFile* f = cutFile(file);
    if (!f->owner->allow()) return SQLITE_IOERR_WRITE;
    if (f->path) {
        PowerCutVfs::Change change;
        change.offset = offset;
        // The size and old bytes must be taken before the real write below replaces them. For 512
        // bytes written at 800 into a 1000-byte file, `oldBytes` holds 200 bytes of the file and
        // 312 zeros.
        change.oldSize = sizeOf(f->real());
        change.oldBytes = bytesAt(f->real(), offset, amount);
        change.newLength = amount;
        f->owner->unsynced()[*f->path].push_back(std::move(change));
    }
    return f->real()->pMethods->xWrite(f->real(), buffer, amount, offset);
}

int cutTruncate(sqlite3_file* file, sqlite3_int64 size) {
    CutFile* f = cutFile(file);
    if (!f->owner->allow()) return SQLITE_IOERR_TRUNCATE;
    if (f->path) {
        PowerCutVfs::Change change;
        change.truncation = true;
        change.offset = size;
        change.oldSize = sizeOf(f->real());
        // Only a shrinking truncation loses data; otherwise `oldBytes` stays empty and undoing it
        // writes nothing.
        if (change.oldSize > size)
            change.oldBytes = bytesAt(f->real(), size, change.oldSize - size);
        f->owner->unsynced()[*f->path].push_back(std::move(change));
    }
    return f->real()->pMethods->xTruncate(f->real(), size);
}

int cutSync(sqlite3_file* file, int /*flags*/) {
    CutFile* f = cutFile(file);
    if (!f->owner->allow()) return SQLITE_IOERR_FSYNC;
    // The log is keyed by path, so this settles changes made through any handle on the file. A
    // refused sync returns before this and leaves them pending.
    if (f->path) f->owner->unsynced().erase(*f->path);
    return SQLITE_OK;
}

int cutFileSize(sqlite3_file* file, sqlite3_int64* size) {
    return cutFile(file)->real()->pMethods->xFileSize(cutFile(file)->real(), size);
}
int cutLock(sqlite3_file* file, int level) {
    return cutFile(file)->real()->pMethods->xLock(cutFile(file)->real(), level);
}
int cutUnlock(sqlite3_file* file, int level) {
    return cutFile(file)->real()->pMethods->xUnlock(cutFile(file)->real(), level);
}
int cutCheckReserved(sqlite3_file* file, int* out) {
    return cutFile(file)->real()->pMethods->xCheckReservedLock(cutFile(file)->real(), out);
}
int cutFileControl(sqlite3_file* file, int op, void* arg) {
    return cutFile(file)->real()->pMethods->xFileControl(cutFile(file)->real(), op, arg);
}
int cutSectorSize(sqlite3_file* file) {
    return cutFile(file)->real()->pMethods->xSectorSize(cutFile(file)->real());
}
int cutCharacteristics(sqlite3_file* file) {
    return cutFile(file)->real()->pMethods->xDeviceCharacteristics(cutFile(file)->real());
}
// The shared-memory calls are neither counted nor logged, so they don't move the point at which an
// armed cut or kill strikes.
int cutShmMap(sqlite3_file* file, int page, int size, int extend, void volatile** out) {
    return cutFile(file)->real()->pMethods->xShmMap(cutFile(file)->real(), page, size, extend, out);
}
int cutShmLock(sqlite3_file* file, int offset, int n, int flags) {
    return cutFile(file)->real()->pMethods->xShmLock(cutFile(file)->real(), offset, n, flags);
}
void cutShmBarrier(sqlite3_file* file) {
    cutFile(file)->real()->pMethods->xShmBarrier(cutFile(file)->real());
}
int cutShmUnmap(sqlite3_file* file, int deleteFlag) {
    return cutFile(file)->real()->pMethods->xShmUnmap(cutFile(file)->real(), deleteFlag);
}

// Memory mapping would let SQLite change the file behind the model's back; version 2 has none.
const sqlite3_io_methods kMethods = {
    2,
    cutClose,
    cutRead,
    cutWrite,
    cutTruncate,
    cutSync,
    cutFileSize,
    cutLock,
    cutUnlock,
    cutCheckReserved,
    cutFileControl,
    cutSectorSize,
    cutCharacteristics,
    cutShmMap,
    cutShmLock,
    cutShmBarrier,
    cutShmUnmap,
    nullptr,
    nullptr,
};

int cutOpen(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    PowerCutVfs* owner = ownerOf(vfs);
    CutFile* f = cutFile(file);
    f->owner = owner;
    f->path = name ? new std::string(name) : nullptr;
    const int code = owner->real()->xOpen(owner->real(), name, f->real(), flags, outFlags);
    // With null methods SQLite won't call `xClose` on a failed open, so the path has to be freed
    // here.
    f->base.pMethods = code == SQLITE_OK ? &kMethods : nullptr;
    if (code != SQLITE_OK) {
        delete f->path;
        f->path = nullptr;
    }
    return code;
}

int cutDelete(sqlite3_vfs* vfs, const char* name, int syncDir) {
    PowerCutVfs* owner = ownerOf(vfs);
    if (!owner->allow()) return SQLITE_IOERR_DELETE;
    // Old entries must not be replayed onto a new file created later under the same name. The
    // delete itself isn't logged, so `applyCut` never brings the file back.
    owner->unsynced().erase(name);
    return owner->real()->xDelete(owner->real(), name, syncDir);
}

int cutAccess(sqlite3_vfs* vfs, const char* name, int flags, int* out) {
    return ownerOf(vfs)->real()->xAccess(ownerOf(vfs)->real(), name, flags, out);
}
int cutFullPathname(sqlite3_vfs* vfs, const char* name, int size, char* out) {
    return ownerOf(vfs)->real()->xFullPathname(ownerOf(vfs)->real(), name, size, out);
}
int cutRandomness(sqlite3_vfs* vfs, int size, char* out) {
    return ownerOf(vfs)->real()->xRandomness(ownerOf(vfs)->real(), size, out);
}
int cutSleep(sqlite3_vfs* vfs, int micros) {
    return ownerOf(vfs)->real()->xSleep(ownerOf(vfs)->real(), micros);
}
int cutCurrentTime(sqlite3_vfs* vfs, double* out) {
    return ownerOf(vfs)->real()->xCurrentTime(ownerOf(vfs)->real(), out);
}
int cutLastError(sqlite3_vfs* vfs, int size, char* out) {
    return ownerOf(vfs)->real()->xGetLastError(ownerOf(vfs)->real(), size, out);
}
int cutCurrentTimeInt64(sqlite3_vfs* vfs, sqlite3_int64* out) {
    return ownerOf(vfs)->real()->xCurrentTimeInt64(ownerOf(vfs)->real(), out);
}

void writeAt(int fd, std::int64_t offset, const std::string& bytes) {
    if (bytes.empty()) return;
    if (::pwrite(fd, bytes.data(), bytes.size(), offset) != static_cast<ssize_t>(bytes.size())) {
        throw std::runtime_error("cannot rewrite a file after the cut");
    }
}

// Takes back `change` from `from` bytes into it on: its old bytes where there were any, zeros
// past the old end (a disk that lost the write shows no data there).
void undo(int fd, const PowerCutVfs::Change& change, std::int64_t from) {
    // Writing the tail back also restores the length: cutting 5000 bytes to 4096 saved 904 bytes,
    // and putting them at 4096 makes the file 5000 long again.
    if (change.truncation) {
        writeAt(fd, change.offset, change.oldBytes);
        return;
    }
    // `from` must not exceed the length of `oldBytes`, or `substr` throws.
    std::string restored = change.oldBytes.substr(static_cast<std::size_t>(from));
    const std::int64_t start = change.offset + from;
    for (std::int64_t k = 0; k < static_cast<std::int64_t>(restored.size()); ++k) {
        // The file keeps its grown length. Undoing 512 bytes written at 800 into a 1000-byte file
        // restores 800 to 999 and leaves zeros from 1000 to 1311.
        if (start + k >= change.oldSize) restored[static_cast<std::size_t>(k)] = '\0';
    }
    writeAt(fd, start, restored);
}

}  // namespace

PowerCutVfs::PowerCutVfs() : real_(sqlite3_vfs_find(nullptr)) {
    vfs_.iVersion = 2;
    // Must cover both objects in the block, since `real()` points just past the CutFile.
    vfs_.szOsFile = static_cast<int>(sizeof(CutFile)) + real_->szOsFile;
    vfs_.mxPathname = real_->mxPathname;
    vfs_.zName = kName;
    vfs_.pAppData = this;
    vfs_.xOpen = cutOpen;
    vfs_.xDelete = cutDelete;
    vfs_.xAccess = cutAccess;
    vfs_.xFullPathname = cutFullPathname;
    vfs_.xRandomness = cutRandomness;
    vfs_.xSleep = cutSleep;
    vfs_.xCurrentTime = cutCurrentTime;
    vfs_.xGetLastError = cutLastError;
    vfs_.xCurrentTimeInt64 = cutCurrentTimeInt64;
    // The 0 keeps the default VFS as the default, so a connection has to ask for this one by name.
    // SQLite keeps the pointer to `vfs_`, so this object must outlive every connection that uses
    // it.
    sqlite3_vfs_register(&vfs_, 0);
}

PowerCutVfs::~PowerCutVfs() {
    sqlite3_vfs_unregister(&vfs_);
}

bool PowerCutVfs::allow() {
    // Counts from construction, not from `armKill`, and includes refused operations. The count is
    // at least 1 here, so the initial `killAt_` of 0 never matches.
    if (++operations_ == killAt_) ::raise(SIGKILL);
    if (cut_) return false;
    // After `armCut(3)` two operations pass, and the third brings the countdown to 0 and is itself
    // refused. A countdown of 0 or less never triggers a cut.
    if (countdown_ > 0 && --countdown_ == 0) cut_ = true;
    return !cut_;
}

void PowerCutVfs::applyCut(std::mt19937_64& random) {
    std::uniform_int_distribution<int> fate(0, 9);
    for (auto& [path, changes] : unsynced_) {
        // There is no O_CREAT, so a file that no longer exists is skipped rather than created
        // again.
        const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
        if (fd < 0) continue;
        // Newest first, so each undo sees the bytes as they were when its change was made.
        for (auto change = changes.rbegin(); change != changes.rend(); ++change) {
            const int roll = fate(random);
            // Of ten equally likely rolls, 0 to 4 drop the change, 5 and 6 tear it and 7 to 9 keep
            // it. Truncations and writes of up to 512 bytes can't be torn, so 5 and 6 keep them
            // whole.
            if (roll < 5) {
                undo(fd, *change, 0);
            } else if (roll < 7 && !change->truncation && change->newLength > kSector) {
                // Sectors are counted from the start of the write. For 4096 bytes, 1 to 8 sectors
                // survive: with 2, the first 1024 bytes stay and the other 3072 are undone; with
                // 8, nothing is.
                const std::int64_t sectors = change->newLength / kSector;
                const std::int64_t kept =
                    std::uniform_int_distribution<std::int64_t>(1, sectors)(random) * kSector;
                if (kept < change->newLength) undo(fd, *change, kept);
            }
        }
        ::close(fd);
    }
    // The files now hold the state after the cut, so a second call must not undo the same changes
    // again.
    unsynced_.clear();
}

}  // namespace test
