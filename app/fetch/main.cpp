// dunmere-fetch: the game's download helper. One GET per run, the body on standard output and
// the report (see CurlFetch.h) on descriptor 3, or on standard error when 3 is not open (a run
// by hand). The game starts it for each request of an update pass, so the game itself never
// loads the network libraries.
#include <fcntl.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "app/fetch/CurlFetch.h"

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const auto command = engine::FetchCommand::parse(arguments);
    if (!command) {
        constexpr char kUsage[] =
            "error usage: dunmere-fetch URL CONNECT_MS TRANSFER_MS LOW_SPEED_BYTES "
            "LOW_SPEED_SECONDS MAX_BODY_BYTES MAX_REDIRECTS\n";
        [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, kUsage, sizeof kUsage - 1);
        return 2;
    }
    constexpr int kReportFd = 3;
    const int report = ::fcntl(kReportFd, F_GETFD) == -1 ? STDERR_FILENO : kReportFd;
    return fetch::run(*command, STDOUT_FILENO, report);
}
