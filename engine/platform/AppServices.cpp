/*
 * Holds the application's settings and hands web addresses to an opener or to a spawned xdg-open.
 * openUrl filters the address first, so both routes receive only what isOpenableAddress accepted.
 * Spawned process ids stay in launched_ until a later launch or the destructor finds them
 * finished.
 */
#include "engine/platform/AppServices.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

extern char** environ;

namespace engine {

namespace {

constexpr std::array<std::string_view, 2> kAllowedSchemes = {"http://", "https://"};
constexpr int kMaxVSyncCount = 4;

bool startsWithScheme(std::string_view url, std::string_view scheme) {
    if (url.size() <= scheme.size()) return false;
    return std::equal(scheme.begin(), scheme.end(), url.begin(), [](char a, char b) {
        return a == std::tolower(static_cast<unsigned char>(b));
    });
}

bool isOpenableAddress(std::string_view url) {
    const bool hasControl = std::any_of(url.begin(), url.end(), [](char c) {
        return std::iscntrl(static_cast<unsigned char>(c)) != 0 || c == ' ';
    });
    if (hasControl) return false;
    return std::any_of(kAllowedSchemes.begin(), kAllowedSchemes.end(),
                       [url](std::string_view scheme) { return startsWithScheme(url, scheme); });
}

}  // namespace

AppServices::AppServices(Opener opener) : opener_(std::move(opener)) {}

AppServices::~AppServices() {
    reapFinishedBrowsers();
}

void AppServices::setApplicationIdentifier(std::string identifier) {
    applicationIdentifier_ = std::move(identifier);
}

void AppServices::setVSyncCount(int count) {
    vSyncCount_ = std::clamp(count, 0, kMaxVSyncCount);
}

bool AppServices::openUrl(std::string_view url) {
    if (!isOpenableAddress(url)) return false;
    const std::string address(url);
    return opener_ ? opener_(address) : launchBrowser(address);
}

bool AppServices::launchBrowser(const std::string& url) {
    reapFinishedBrowsers();
    std::string program = "xdg-open";
    std::string argument = url;
    // The address is one argument of its own: no shell ever parses it.
    std::array<char*, 3> argv = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    // posix_spawnp searches PATH and returns an error number on failure; pid is recorded only
    // after success.
    if (::posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
        return false;
    }
    launched_.push_back(pid);
    return true;
}

// xdg-open exits once the browser runs; reaping without waiting keeps no zombies around and never
// stalls a frame.
void AppServices::reapFinishedBrowsers() {
    // Zero means the child still runs and its id must stay; any other result leaves nothing to
    // wait for.
    std::erase_if(launched_, [](pid_t pid) { return ::waitpid(pid, nullptr, WNOHANG) != 0; });
}

}  // namespace engine
