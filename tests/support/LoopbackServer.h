/*
 * Serves canned HTTP responses to tests, including slow, dripping and never-ending ones. One
 * thread accepts connections and gives each its own thread, which reads the request head, copies
 * the matching response out of the table and sends it. `mutex_` guards the table and the hit
 * counters, which the test and the connection threads share. No wait is unbounded: polling,
 * sending and pausing all return to the atomic stop flag at short intervals, so the destructor can
 * raise it and join every thread.
 */
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace support {

// A tiny HTTP/1.1 server on 127.0.0.1 with a port of the system's choosing, for tests of
// downloads. It answers GET by path from a table the test fills (also while it runs), one
// thread per connection, and closes every connection after one response. Unknown paths get 404.
// The destructor stops it and waits for its threads. Header-only, so that the test programs
// of every layer can use it.
class LoopbackServer {
public:
    using Milliseconds = std::chrono::milliseconds;

    // A plain value: the server stores one per path and hands out copies, so a response being sent
    // is unaffected when the test replaces it.
    struct Response {
        enum class Mode {
            Whole,           // the body at once
            Trickle,         // the body one byte per `delay`, with its full length announced
            EndlessChunked,  // chunk after chunk until the client hangs up
            Slow,            // nothing for `delay`, then the body at once
        };
        int status = 200;
        std::string body;
        std::vector<std::pair<std::string, std::string>> headers;
        Mode mode = Mode::Whole;
        // Read only in the Trickle and Slow modes.
        Milliseconds delay{0};
    };

    static Response text(std::string body, int status = 200);
    static Response redirect(std::string location);
    static Response trickle(std::string body, Milliseconds perByte);
    static Response endlessChunked();
    static Response slow(std::string body, Milliseconds delay);

    LoopbackServer();
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    int port() const { return port_; }
    // "http://127.0.0.1:<port>" followed by `path`.
    std::string url(std::string_view path) const;
    void serve(std::string path, Response response);
    // Requests received for `path` so far.
    int hits(std::string_view path) const;

private:
    static constexpr int kPollMs = 20;  // how often blocked threads look at the stop flag

    static const char* reason(int status);
    static std::string head(const Response& response, const std::string& lengthHeader);
    static std::string contentLength(const std::string& body);
    static bool readable(int fd);  // waits up to kPollMs for input

    void acceptLoop();
    void handle(int connection);
    // False when the response was cut short, by the client or by the stop.
    bool answer(int connection, const Response& response) const;
    bool sendAll(int connection, std::string_view bytes) const;
    bool pause(Milliseconds length) const;  // false when the server is stopping
    std::string readRequestPath(int connection) const;
    Response lookUp(const std::string& path);

    int listener_ = -1;
    int port_ = 0;
    // Atomic because the destroying thread writes it while the acceptor and connection threads
    // read it without the mutex.
    std::atomic<bool> stopping_{false};
    // Mutable so that the const method hits() can lock it.
    mutable std::mutex mutex_;
    // The transparent comparison lets a string_view be looked up without building a string.
    std::map<std::string, Response, std::less<>> routes_;
    std::map<std::string, int, std::less<>> hits_;
    // Only the acceptor adds to it, and the destructor reads it after joining the acceptor, so it
    // needs no lock. Finished threads stay here until then.
    std::vector<std::thread> connections_;
    std::thread acceptor_;
};

// A status without its own phrase still gives a well-formed line, for example "HTTP/1.1 500
// Status".
inline const char* LoopbackServer::reason(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 302:
            return "Found";
        case 404:
            return "Not Found";
        default:
            return "Status";
    }
}

// `lengthHeader` must bring its own line end, as contentLength does. For the body "hi" the head
// has the status line, "Content-Length: 2", "Connection: close", any further headers and the blank
// line that ends it.
inline std::string LoopbackServer::head(const Response& response, const std::string& lengthHeader) {
    std::string text = "HTTP/1.1 " + std::to_string(response.status) + " " +
                       reason(response.status) + "\r\n" + lengthHeader + "Connection: close\r\n";
    for (const auto& [name, value] : response.headers) text += name + ": " + value + "\r\n";
    return text + "\r\n";
}

inline std::string LoopbackServer::contentLength(const std::string& body) {
    return "Content-Length: " + std::to_string(body.size()) + "\r\n";
}

// A timeout and a failed poll both give false, so callers go round their loop and look at the stop
// flag. A hang-up counts as readable, which lets the following recv report it.
inline bool LoopbackServer::readable(int fd) {
    pollfd entry{fd, POLLIN, 0};
    return ::poll(&entry, 1, kPollMs) > 0;
}

inline LoopbackServer::Response LoopbackServer::text(std::string body, int status) {
    Response response;
    response.status = status;
    response.body = std::move(body);
    return response;
}

inline LoopbackServer::Response LoopbackServer::redirect(std::string location) {
    // The empty body is announced as length 0, so the client need not wait for one.
    Response response = text("", 302);
    response.headers.emplace_back("Location", std::move(location));
    return response;
}

// The pause comes before every byte, so a 3-byte body at 10 ms per byte takes at least 30 ms after
// the head.
inline LoopbackServer::Response LoopbackServer::trickle(std::string body, Milliseconds perByte) {
    Response response = text(std::move(body));
    response.mode = Response::Mode::Trickle;
    response.delay = perByte;
    return response;
}

inline LoopbackServer::Response LoopbackServer::endlessChunked() {
    Response response;
    response.mode = Response::Mode::EndlessChunked;
    return response;
}

// The head is held back as well, so the client sees no byte at all during the delay.
inline LoopbackServer::Response LoopbackServer::slow(std::string body, Milliseconds delay) {
    Response response = text(std::move(body));
    response.mode = Response::Mode::Slow;
    response.delay = delay;
    return response;
}

inline LoopbackServer::LoopbackServer() {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 asks the system for a free port; getsockname below reads back which one it chose.
    address.sin_port = 0;
    socklen_t size = sizeof address;
    auto* generic = reinterpret_cast<sockaddr*>(&address);
    // The calls depend on one another and stop at the first failure. The socket is already
    // listening when the constructor returns, so a client may connect at once and waits in the
    // backlog until accepted.
    if (listener_ < 0 || ::bind(listener_, generic, size) != 0 || ::listen(listener_, 16) != 0 ||
        ::getsockname(listener_, generic, &size) != 0) {
        // The destructor does not run for a constructor that throws, so the socket is closed here.
        // No thread has been started yet.
        if (listener_ >= 0) ::close(listener_);
        throw std::runtime_error("loopback server: cannot listen on 127.0.0.1");
    }
    port_ = ntohs(address.sin_port);
    acceptor_ = std::thread([this] { acceptLoop(); });
}

// The order matters: the acceptor is joined first, so no connection thread can be added while the
// others are joined, and the listener is closed last, when nobody polls it any more.
inline LoopbackServer::~LoopbackServer() {
    stopping_ = true;
    acceptor_.join();
    for (std::thread& connection : connections_) connection.join();
    ::close(listener_);
}

inline std::string LoopbackServer::url(std::string_view path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

// Replaces an earlier response for the same path; later requests get the new one.
inline void LoopbackServer::serve(std::string path, Response response) {
    std::lock_guard lock(mutex_);
    routes_[std::move(path)] = std::move(response);
}

// Paths without a response are counted too. Asking about a path never requested gives 0 and adds
// no entry.
inline int LoopbackServer::hits(std::string_view path) const {
    std::lock_guard lock(mutex_);
    auto it = hits_.find(path);
    return it == hits_.end() ? 0 : it->second;
}

inline void LoopbackServer::acceptLoop() {
    while (!stopping_) {
        if (!readable(listener_)) continue;
        int connection = ::accept(listener_, nullptr, nullptr);
        if (connection < 0) continue;
        // A client that stops reading must not keep a sender blocked past the stop.
        timeval wait{0, kPollMs * suseconds_t{1000}};
        ::setsockopt(connection, SOL_SOCKET, SO_SNDTIMEO, &wait, sizeof wait);
        // The descriptor is passed by value and belongs to handle, which closes it.
        connections_.emplace_back([this, connection] { handle(connection); });
    }
}

inline void LoopbackServer::handle(int connection) {
    const std::string path = readRequestPath(connection);
    // An empty path means the client left, the server is stopping or the request line was
    // malformed; the connection is then closed without a response.
    if (!path.empty()) answer(connection, lookUp(path));
    ::shutdown(connection, SHUT_RDWR);
    ::close(connection);
}

inline std::string LoopbackServer::readRequestPath(int connection) const {
    std::string request;
    char buffer[4096];
    // The blank line ending the head may be split across two reads, so the whole text received so
    // far is searched each time.
    while (!stopping_ && request.find("\r\n\r\n") == std::string::npos) {
        if (!readable(connection)) continue;
        const ssize_t got = ::recv(connection, buffer, sizeof buffer, 0);
        // Zero means the client closed its side, a negative value an error; neither leaves a
        // complete request.
        if (got <= 0) return {};
        request.append(buffer, static_cast<std::size_t>(got));
    }
    const std::size_t start = request.find(' ');
    const std::size_t end = request.find(' ', start + 1);
    if (start == std::string::npos || end == std::string::npos) return {};
    // The path lies between the first two spaces: in "GET /a.txt HTTP/1.1" they are at 3 and 10,
    // giving the 6 characters "/a.txt". The method is not looked at, and a query string stays part
    // of the path.
    return request.substr(start + 1, end - start - 1);
}

inline LoopbackServer::Response LoopbackServer::lookUp(const std::string& path) {
    std::lock_guard lock(mutex_);
    // Counted before the answer is sent, so a client that has its response can rely on hits()
    // including it.
    ++hits_[path];
    auto it = routes_.find(path);
    // Returned by value, so the lock is released before the possibly long sending begins.
    return it == routes_.end() ? text("no such document", 404) : it->second;
}

inline bool LoopbackServer::answer(int connection, const Response& response) const {
    using Mode = Response::Mode;
    switch (response.mode) {
        case Mode::Whole:
            return sendAll(connection,
                           head(response, contentLength(response.body)) + response.body);
        case Mode::Slow:
            return pause(response.delay) &&
                   sendAll(connection,
                           head(response, contentLength(response.body)) + response.body);
        case Mode::Trickle:
            if (!sendAll(connection, head(response, contentLength(response.body)))) return false;
            for (char byte : response.body) {
                if (!pause(response.delay) || !sendAll(connection, {&byte, 1})) return false;
            }
            return true;
        case Mode::EndlessChunked: {
            if (!sendAll(connection, head(response, "Transfer-Encoding: chunked\r\n")))
                return false;
            // The chunk size is written in hexadecimal: 4000 stands for the 0x4000 = 16384 bytes
            // that follow. The zero-length chunk that would end the body is never sent.
            const std::string chunk = "4000\r\n" + std::string(0x4000, 'x') + "\r\n";
            while (sendAll(connection, chunk)) {
            }
            return false;
        }
    }
    return false;
}

inline bool LoopbackServer::sendAll(int connection, std::string_view bytes) const {
    while (!bytes.empty()) {
        if (stopping_) return false;
        // MSG_NOSIGNAL turns writing to a closed connection into an error return; otherwise
        // SIGPIPE would by default end the whole test program.
        const ssize_t sent = ::send(connection, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        // The send timeout set in acceptLoop ran out with the client's buffer still full; going
        // round again checks the stop flag first.
        if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) continue;
        if (sent <= 0) return false;
        // send may take only part of the bytes; the rest goes out in the next round.
        bytes.remove_prefix(static_cast<std::size_t>(sent));
    }
    return true;
}

inline bool LoopbackServer::pause(Milliseconds length) const {
    const auto until = std::chrono::steady_clock::now() + length;
    while (std::chrono::steady_clock::now() < until) {
        if (stopping_) return false;
        // Sleeps in steps of at most 20 ms to notice a stop early, so a pause can overshoot a
        // little: 50 ms takes three steps, about 60 ms.
        std::this_thread::sleep_for(std::min(length, Milliseconds(kPollMs)));
    }
    return !stopping_;
}

}  // namespace support
