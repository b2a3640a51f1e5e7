// The console's line splitter on any line, and the quoting a recorder writes: every word list
// quoted and joined must split back into the same words.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/CommandError.h"
#include "app/ScriptLine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view line(reinterpret_cast<const char*>(data), size);
    try {
        const auto words = app::splitScriptLine(line);
        std::string joined;
        for (const std::string& word : words) {
            if (word.find('\n') != std::string::npos) return 0;
            joined += app::quoteWord(word) + " ";
        }
        if (app::splitScriptLine(joined) != words) std::abort();
    } catch (const app::CommandError&) {
    }
    return 0;
}
