#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/FrameSystem.h"

namespace engine {

class Runtime;

// One GET as its caller sees it. The client is the only writer; the fields change only while
// the client polls, once per frame.
struct HttpRequest {
    std::string url;
    bool isDone = false;
    float progress = 0;  // share of the body received, 0-1; 0 while the length is unknown
    long status = 0;     // the last response's status code, 0 when none arrived
    std::string error;   // empty unless the request failed
    std::string text;    // the body; empty when the request failed
};

// What a transfer may cost. Every request is bounded on all sides so a slow, endless or hostile
// server can neither hang a frame nor fill memory.
struct HttpLimits {
    long connectTimeoutMs = 5000;
    long transferTimeoutMs = 10000;
    // A transfer slower than this many bytes per second for this many seconds is cut.
    long lowSpeedBytesPerSecond = 64;
    long lowSpeedSeconds = 5;
    std::size_t maxBodyBytes = std::size_t{1} << 20;
    long maxRedirects = 3;
};

// Non-blocking HTTP GET: runtime.system<HttpClient>(). Each request runs in a download helper
// process of its own (dunmere-fetch, which speaks only http and https, also across redirects,
// never follows a redirect from https to plain http, and always verifies TLS certificates and
// host names), so the game never loads the network libraries and a hostile response never meets
// the game's own memory. Requests advance only when the client polls (every frame, as a frame
// system), and no call ever waits on the network. A response whose status is not 2xx is a
// failed request.
class HttpClient : public FrameSystem {
public:
    // An empty `fetcher` is the helper next to the running program.
    explicit HttpClient(HttpLimits limits = {}, std::filesystem::path fetcher = {});
    // Runtime::system<HttpClient>() creates the client this way; it needs nothing of the runtime.
    explicit HttpClient(Runtime& runtime);
    ~HttpClient() override;
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Both apply to requests started from now on.
    void setLimits(const HttpLimits& limits) { limits_ = limits; }
    const HttpLimits& limits() const { return limits_; }
    void setFetcher(std::filesystem::path fetcher) { fetcher_ = std::move(fetcher); }
    const std::filesystem::path& fetcher() const { return fetcher_; }

    // Starts a GET; the request is finished (isDone) after a later poll. A request that cannot
    // even be started is returned finished, with its error.
    std::shared_ptr<const HttpRequest> get(std::string url);
    // Takes in what every helper has sent so far without waiting, and finishes those that ended.
    void poll();
    std::size_t pendingCount() const { return transfers_.size(); }

    void advance(float /*deltaTime*/) override { poll(); }

    // One request in flight: its helper process and the pipes from it.
    struct Transfer;

private:
    HttpLimits limits_;
    std::filesystem::path fetcher_;
    std::vector<std::unique_ptr<Transfer>> transfers_;
};

}  // namespace engine
