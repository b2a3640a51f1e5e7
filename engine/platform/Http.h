#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/FrameSystem.h"

// The same aliases as libcurl's own, so this header need not pull in curl.h.
using CURL = void;
using CURLM = void;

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

// Non-blocking HTTP GET on libcurl's multi interface: runtime.system<HttpClient>(). Requests
// advance only when the client polls (every frame, as a frame system), so no call ever waits
// on the network. Only http and https are spoken, also across redirects, and a request that
// began on https never follows a redirect to plain http; TLS certificates and host names are
// always verified. A response whose status is not 2xx is a failed request.
class HttpClient : public FrameSystem {
public:
    explicit HttpClient(HttpLimits limits = {});
    // Runtime::system<HttpClient>() creates the client this way; it needs nothing of the runtime.
    explicit HttpClient(Runtime& runtime);
    ~HttpClient() override;
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Applies to requests started from now on.
    void setLimits(const HttpLimits& limits) { limits_ = limits; }
    const HttpLimits& limits() const { return limits_; }

    // Starts a GET; the request is finished (isDone) after a later poll. A request that cannot
    // even be started is returned finished, with its error.
    std::shared_ptr<const HttpRequest> get(std::string url);
    // Moves every transfer on as far as it can without waiting, and finishes those that ended.
    void poll();
    std::size_t pendingCount() const { return transfers_.size(); }

    void advance(float /*deltaTime*/) override { poll(); }

    // The schemes a redirect of a request for `url` may lead to: never down from https.
    static const char* redirectProtocols(std::string_view url);

    // One transfer in flight; defined next to libcurl, whose callbacks reach it.
    struct Transfer;

private:
    bool configure(Transfer& transfer);
    void finish(CURL* easy, int result);
    void updateProgress();

    HttpLimits limits_;
    CURLM* multi_ = nullptr;
    std::vector<std::unique_ptr<Transfer>> transfers_;
};

}  // namespace engine
