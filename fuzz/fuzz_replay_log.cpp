// The input-log reader on any text: the header (format, seed, clock, frame time) and every line
// after it read and split as the replay reads them before it runs them. None may crash, hang or
// leak, or hold a line past the limit.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "app/CommandError.h"
#include "app/ReplayHeader.h"
#include "app/ScriptLine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    app::ReplayHeader header;
    app::readReplayHeader(in, header);
    std::string line;
    for (app::LineRead read = app::readScriptLine(in, line); read != app::LineRead::End;
         read = app::readScriptLine(in, line)) {
        if (line.size() > app::kMaxScriptLineBytes) std::abort();
        try {
            app::splitScriptLine(line);
        } catch (const app::CommandError&) {
        }
    }
    return 0;
}
