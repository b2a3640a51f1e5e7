// The command-line parser on any arguments (the input split at NUL bytes): a result or an
// error text, never a crash.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "app/Options.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::vector<std::string_view> args;
    std::size_t start = 0;
    for (std::size_t k = 0; k <= input.size(); ++k) {
        if (k == input.size() || input[k] == '\0') {
            args.push_back(input.substr(start, k - start));
            start = k + 1;
        }
    }
    app::parseOptions(args);
    return 0;
}
