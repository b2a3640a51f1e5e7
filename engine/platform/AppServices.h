#pragma once

#include <sys/types.h>

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// What the game asks of the application around it: its identifier (the store listing is a
// prefix followed by it), the vertical-sync setting the client applies, and opening an address
// in the system browser. Quitting belongs to the runtime.
class AppServices {
public:
    // Receives an address already checked by openUrl; returns whether it was handed on.
    using Opener = std::function<bool(const std::string& url)>;
    static constexpr std::string_view kDefaultApplicationIdentifier = "com.dunmere.game";

    // Without an opener, addresses go to the system browser through xdg-open. Tests pass one
    // that records the calls.
    explicit AppServices(Opener opener = {});
    ~AppServices();
    AppServices(const AppServices&) = delete;
    AppServices& operator=(const AppServices&) = delete;

    // Replaces where addresses go (tests, a window client with its own browser hand-off).
    void setOpener(Opener opener) { opener_ = std::move(opener); }

    const std::string& applicationIdentifier() const { return applicationIdentifier_; }
    void setApplicationIdentifier(std::string identifier);

    // Frames per vertical blank to wait for: 0 is off, 1 every blank (the default), up to 4.
    int vSyncCount() const { return vSyncCount_; }
    void setVSyncCount(int count);  // clamped to [0, 4]

    // Opens an http or https address; anything else is refused (false) because xdg-open would
    // also run local files and programs. Never blocks on the browser.
    bool openUrl(std::string_view url);

private:
    bool launchBrowser(const std::string& url);
    void reapFinishedBrowsers();

    Opener opener_;
    std::string applicationIdentifier_{kDefaultApplicationIdentifier};
    int vSyncCount_ = 1;
    std::vector<pid_t> launched_;  // xdg-open processes not yet reaped
};

}  // namespace engine
