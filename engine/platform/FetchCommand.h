#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/platform/Http.h"

namespace engine {

// The command line of the download helper, `dunmere-fetch URL LIMITS...`: the game runs one
// helper process per request, so only that process loads the network libraries. Both sides
// read and write it here, so they always agree on the order.
struct FetchCommand {
    std::string url;
    HttpLimits limits;

    std::vector<std::string> arguments() const;
    // The command of a helper's arguments (without the program name); empty when they are not
    // one written by arguments().
    static std::optional<FetchCommand> parse(const std::vector<std::string>& arguments);
};

}  // namespace engine
