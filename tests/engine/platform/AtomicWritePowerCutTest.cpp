#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/platform/FileSystem.h"

namespace engine::files {
namespace {

namespace fs = std::filesystem;

// A disk beneath writeAllText that knows what is durable: file contents once synced, names once
// their folder is synced. After `cutAfter` calls the power goes: that call and every later one
// fail. `reboot` keeps of each file a random part of what was written but not synced and of
// each name change not yet synced, independently, whether it happened.
class CutDisk final : public FileCalls {
public:
    explicit CutDisk(bool honoursSyncs) : honoursSyncs_(honoursSyncs) {}

    void put(const std::string& name, const std::string& text) {
        inodes_.push_back({text, text});
        names_[name] = durableNames_[name] = static_cast<int>(inodes_.size()) - 1;
    }
    std::optional<std::string> read(const std::string& name) const {
        const auto found = names_.find(name);
        if (found == names_.end()) return std::nullopt;
        return inodes_[static_cast<std::size_t>(found->second)].data;
    }
    void cutAfter(int calls) { countdown_ = calls; }
    // The power went during the calls so far: the caller would not have seen them return.
    bool wentDown() const { return countdown_ == 0; }

    void reboot(std::mt19937_64& random) {
        std::bernoulli_distribution coin(0.5);
        for (Inode& inode : inodes_) {
            const std::size_t kept = std::uniform_int_distribution<std::size_t>(
                inode.durable.size(), inode.data.size())(random);
            inode.data.resize(kept);
            inode.durable = inode.data;
        }
        std::map<std::string, int> names = durableNames_;
        for (const auto& [name, inode] : pendingNames_) {
            if (!coin(random)) continue;
            if (inode) {
                names[name] = *inode;
            } else {
                names.erase(name);
            }
        }
        names_ = durableNames_ = names;
        pendingNames_.clear();
        fds_.clear();
        countdown_ = -1;
    }

    int createTemporary(std::string& pattern) override {
        if (!allow()) return -1;
        pattern.replace(pattern.size() - 6, 6, std::to_string(100000 + inodes_.size()));
        inodes_.push_back({});
        bind(pattern, static_cast<int>(inodes_.size()) - 1);
        const int fd = nextFd_++;
        fds_[fd] = static_cast<int>(inodes_.size()) - 1;
        return fd;
    }
    bool writeAll(int fd, std::string_view text) override {
        if (!allow()) return false;
        inodes_[static_cast<std::size_t>(fds_.at(fd))].data += text;
        return true;
    }
    bool keepModeOf(const fs::path&, int) override { return allow(); }
    bool sync(int fd) override {
        if (!allow()) return false;
        Inode& inode = inodes_[static_cast<std::size_t>(fds_.at(fd))];
        if (honoursSyncs_) inode.durable = inode.data;
        return true;
    }
    bool close(int fd) override {
        fds_.erase(fd);
        return allow();
    }
    bool rename(const fs::path& from, const fs::path& to) override {
        if (!allow() || !names_.contains(from)) return false;
        const int inode = names_[from];
        unbind(from);
        bind(to, inode);
        return true;
    }
    void remove(const fs::path& path) override {
        if (allow() && names_.contains(path)) unbind(path);
    }
    void syncFolder(const fs::path&) override {
        if (!allow() || !honoursSyncs_) return;
        durableNames_ = names_;
        pendingNames_.clear();
    }

private:
    struct Inode {
        std::string data;
        std::string durable;
    };
    bool allow() {
        if (countdown_ == 0) return false;
        if (countdown_ > 0) --countdown_;
        return countdown_ != 0;
    }
    void bind(const std::string& name, int inode) {
        names_[name] = inode;
        pendingNames_.emplace_back(name, inode);
    }
    void unbind(const std::string& name) {
        names_.erase(name);
        pendingNames_.emplace_back(name, std::nullopt);
    }

    bool honoursSyncs_;
    std::vector<Inode> inodes_;
    std::map<std::string, int> names_;
    std::map<std::string, int> durableNames_;
    std::vector<std::pair<std::string, std::optional<int>>> pendingNames_;
    std::map<int, int> fds_;
    int nextFd_ = 3;
    int countdown_ = -1;
};

struct Figures {
    int cuts = 0;
    int lost = 0;  // writes reported done whose text was gone after the cut
    int torn = 0;  // the document neither the old text nor the new one
};

Figures cutWrites(bool honoursSyncs) {
    const char* wanted = std::getenv("DUNMERE_POWER_CUTS");
    const int cuts = wanted ? std::max(1, std::atoi(wanted)) : 1000;
    std::mt19937_64 random(5);
    CutDisk disk(honoursSyncs);
    const std::string name = "/data/Tasks.xml";
    std::string current = "<tasks><version>0</version><days/></tasks>";
    disk.put(name, current);
    Figures figures;
    for (int cut = 0; cut < cuts; ++cut) {
        const std::string next = "<tasks><version>" + std::to_string(cut + 1) + "</version><days>" +
                                 std::string(200 + cut % 300, 'x') + "</days></tasks>";
        // Up to one past the calls a write makes, so some cuts fall after it returned.
        disk.cutAfter(std::uniform_int_distribution<int>(1, 9)(random));
        const bool done = writeAllText(name, next, disk) && !disk.wentDown();
        disk.reboot(random);
        ++figures.cuts;
        const std::string found = disk.read(name).value_or("<missing>");
        if (found != current && found != next) ++figures.torn;
        if (done && found != next) ++figures.lost;
        if (found == next || found == current) current = found;
        if (found != next && found != current) {
            disk.put(name, current);  // a torn copy: the next round starts again from a whole one
        }
    }
    std::cout << "atomic writes (" << (honoursSyncs ? "synced" : "syncs ignored")
              << "): " << figures.cuts << " cuts, " << figures.lost << " lost, " << figures.torn
              << " torn\n";
    return figures;
}

TEST(AtomicWritePowerCut, AFinishedWriteSurvivesAndNoneIsTorn) {
    const Figures figures = cutWrites(true);
    EXPECT_EQ(figures.lost, 0);
    EXPECT_EQ(figures.torn, 0);
}

// The negative control: on a disk that ignores syncs the same harness sees torn and lost files.
TEST(AtomicWritePowerCut, WithoutSyncsFilesAreLostOrTorn) {
    const Figures figures = cutWrites(false);
    EXPECT_GT(figures.lost + figures.torn, 0);
}

}  // namespace
}  // namespace engine::files
