/*
 * Runs each download in a helper process and gathers its output through two pipes, one for the
 * body and one for a report made of text lines. get() starts the helper and queues a Transfer;
 * poll() drains the pipes without blocking and, once both are closed and the process has ended,
 * turns the report and exit status into the result. The caller shares the HttpRequest the transfer
 * fills in, and isDone tells it that the result is final.
 */
#include "engine/platform/Http.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "engine/platform/FetchCommand.h"
#include "engine/platform/FileSystem.h"

extern char** environ;

namespace engine {

namespace {

using Clock = std::chrono::steady_clock;
// The helper keeps its own limits; this margin only ends a helper that outlived them.
constexpr std::chrono::milliseconds kHelperMargin{2000};
constexpr const char* kFetcherName = "dunmere-fetch";
constexpr int kReportFd = 3;

// Reads what `fd` holds now into `out`; false once the other end is closed (the fd is then
// closed and set to -1).
bool readAvailable(int& fd, std::string& out) {
    std::array<char, 16384> buffer;
    // Reads until the pipe is empty for now, ends or fails; an error other than the ones handled
    // here counts as the end. A descriptor that is already -1 gives false at once.
    while (fd >= 0) {
        const ssize_t got = ::read(fd, buffer.data(), buffer.size());
        if (got > 0) {
            out.append(buffer.data(), static_cast<std::size_t>(got));
        } else if (got < 0 && errno == EINTR) {
            continue;
        } else if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            return true;
        } else {
            ::close(fd);
            fd = -1;
        }
    }
    return false;
}

void closeFd(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
}

}  // namespace

// Queued transfers have a valid pid. They first read until both descriptors are -1, then wait for
// the process to exit.
struct HttpClient::Transfer {
    pid_t pid = -1;
    int body = -1;
    int report = -1;
    std::shared_ptr<HttpRequest> request;
    std::string reportText;
    std::size_t maxBodyBytes = 0;
    Clock::time_point deadline;
    std::string failure;  // what went wrong on this side (too large, overdue)

    bool reading() const { return body >= 0 || report >= 0; }

    void stop(std::string why) {
        // The first reason stands, so a later timeout cannot hide that the body was too large.
        if (failure.empty()) failure = std::move(why);
        // The guard matters: kill treats 0 and negative numbers as process groups or every process
        // it may signal. The killed helper must still be reaped with waitpid.
        if (pid > 0) ::kill(pid, SIGKILL);
        closeFd(body);
        closeFd(report);
    }

    void takeIn() {
        // The body can pass the limit within this call, since the size is checked after reading;
        // finish() then clears the text.
        readAvailable(body, request->text);
        readAvailable(report, reportText);
        if (request->text.size() > maxBodyBytes) {
            stop("response larger than " + std::to_string(maxBodyBytes) + " bytes");
        } else if (reading() && Clock::now() > deadline) {
            stop("timed out");
        }
        showProgress();
    }

    // The helper's first line announces the length, when the server gives one.
    void showProgress() {
        // rfind with position 0 tests only for a prefix; the number starts after its 7 characters.
        // With a length of 1000, 250 received bytes give 0.25, and the cap at 1 covers a body
        // longer than announced.
        if (reportText.rfind("length ", 0) != 0) return;
        const double length = std::strtod(reportText.c_str() + 7, nullptr);
        if (length > 0) {
            request->progress = std::min(
                1.0f, static_cast<float>(static_cast<double>(request->text.size()) / length));
        }
    }

    // The helper's verdict and ours, once its pipes are closed and it has exited.
    void finish(int exitStatus) {
        HttpRequest& result = *request;
        std::istringstream lines(reportText);
        std::string error;
        for (std::string line; std::getline(lines, line);) {
            // The last status line wins, but the first error line does.
            if (line.rfind("status ", 0) == 0)
                result.status = std::strtol(line.c_str() + 7, nullptr, 10);
            if (line.rfind("error ", 0) == 0 && error.empty()) error = line.substr(6);
        }
        // Our own reason comes first, because a helper we killed would otherwise be reported as
        // merely failed. After it come the helper's error, a bad exit and the HTTP status: "status
        // 404" with a clean exit gives "HTTP status 404".
        if (!failure.empty()) error = failure;
        const bool exitedWell = WIFEXITED(exitStatus) && WEXITSTATUS(exitStatus) == 0;
        if (error.empty() && !exitedWell) error = "the download helper failed";
        if (error.empty() && (result.status < 200 || result.status > 299)) {
            error = "HTTP status " + std::to_string(result.status);
        }
        result.error = error;
        if (error.empty()) {
            result.progress = 1;
        } else {
            result.text.clear();
        }
        result.isDone = true;
    }
};

HttpClient::HttpClient(HttpLimits limits, std::filesystem::path fetcher)
    : limits_(limits),
      fetcher_(fetcher.empty() ? files::helperProgram(kFetcherName) : std::move(fetcher)) {}

HttpClient::HttpClient(Runtime& /*runtime*/) : HttpClient(HttpLimits{}) {}

HttpClient::~HttpClient() {
    for (auto& transfer : transfers_) {
        // The kill comes first so that the blocking wait below is short. Callers may still hold
        // the request, so it is finished here with an error.
        transfer->stop("cancelled");
        ::waitpid(transfer->pid, nullptr, 0);
        transfer->request->error = "cancelled";
        transfer->request->text.clear();
        transfer->request->isDone = true;
    }
}

std::shared_ptr<const HttpRequest> HttpClient::get(std::string url) {
    auto transfer = std::make_unique<Transfer>();
    transfer->request = std::make_shared<HttpRequest>();
    transfer->request->url = std::move(url);
    transfer->maxBodyBytes = limits_.maxBodyBytes;
    // With the default limits this is 5000 + 10000 + 2000 ms, 17 seconds from now.
    transfer->deadline = Clock::now() + std::chrono::milliseconds(limits_.connectTimeoutMs) +
                         std::chrono::milliseconds(limits_.transferTimeoutMs) + kHelperMargin;
    // Copied now because `transfer` is moved into the list before the return.
    std::shared_ptr<const HttpRequest> request = transfer->request;

    std::vector<std::string> arguments = FetchCommand{transfer->request->url, limits_}.arguments();
    arguments.insert(arguments.begin(), fetcher_.string());
    std::vector<char*> argv;
    // argv points into the strings of `arguments`, so that vector must not change between here and
    // the spawn.
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);

    int bodyPipe[2] = {-1, -1};
    int reportPipe[2] = {-1, -1};
    int error = 0;
    // O_CLOEXEC keeps these ends out of other helpers, where an inherited write end would delay
    // the end of file. The copies made by dup2 in the child do not carry the flag.
    if (::pipe2(bodyPipe, O_CLOEXEC) != 0 || ::pipe2(reportPipe, O_CLOEXEC) != 0) {
        error = errno;
    } else {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_adddup2(&actions, bodyPipe[1], STDOUT_FILENO);
        // The helper's own messages keep the game's standard error; its report has a pipe.
        posix_spawn_file_actions_adddup2(&actions, reportPipe[1], kReportFd);
        // posix_spawn returns the error number itself and does not search PATH.
        error = posix_spawn(&transfer->pid, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
    }
    // The parent must drop its write ends, or its reads would never see the end of file. This also
    // cleans up when only the first pipe was made.
    closeFd(bodyPipe[1]);
    closeFd(reportPipe[1]);
    transfer->body = bodyPipe[0];
    transfer->report = reportPipe[0];
    if (error != 0) {
        closeFd(transfer->body);
        closeFd(transfer->report);
        transfer->request->error = "could not start the download helper " + fetcher_.string() +
                                   ": " + std::strerror(error);
        transfer->request->isDone = true;
        return request;
    }
    // Only the read ends become non-blocking; the helper still waits when a pipe is full.
    for (int fd : {transfer->body, transfer->report}) {
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    }
    transfers_.push_back(std::move(transfer));
    return request;
}

void HttpClient::poll() {
    for (auto& transfer : transfers_) {
        if (transfer->reading()) transfer->takeIn();
        // takeIn() may just have closed both pipes, so the state is checked again and the helper
        // can be reaped in the same poll.
        if (transfer->reading()) continue;
        int status = 0;
        const pid_t reaped = ::waitpid(transfer->pid, &status, WNOHANG);
        if (reaped == 0) {
            // Catches a helper that closed its pipes but does not exit; a later poll reaps it.
            if (Clock::now() > transfer->deadline) transfer->stop("timed out");
            continue;
        }
        // If waitpid fails there is no exit status; -1 does not read as a normal exit, so finish()
        // reports a failure unless another error is known.
        transfer->finish(reaped == transfer->pid ? status : -1);
        // Only marks the entry; erasing it inside the loop would invalidate the iteration.
        transfer->pid = -1;
    }
    std::erase_if(transfers_, [](const auto& transfer) { return transfer->pid < 0; });
}

}  // namespace engine
