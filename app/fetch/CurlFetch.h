#pragma once

#include <string_view>

#include "engine/platform/FetchCommand.h"

namespace fetch {

// The schemes a redirect of a request for `url` may lead to: never down from https.
const char* redirectProtocols(std::string_view url);

// Runs one GET to its end, blocking: the body goes to `bodyFd`, and the report to `reportFd`
// as lines "length N" (once the length is announced), then "status N" and, when the request
// failed, "error TEXT". Only http and https are spoken, also across redirects; TLS certificates
// and host names are always verified; a status that is not 2xx is a failure. Returns 0 when the
// request succeeded, 1 otherwise.
int run(const engine::FetchCommand& command, int bodyFd, int reportFd);

}  // namespace fetch
