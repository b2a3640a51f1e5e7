// Every reader of the data documents and the catalogue, fed the same text: none may crash,
// hang or leak, whatever the text; a ParseError is a clean refusal.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "profile/DocumentCheck.h"
#include "profile/DocumentVersion.h"
#include "profile/GameDataReader.h"
#include "profile/ParseError.h"
#include "profile/PlayerLevels.h"

namespace {

constexpr const char* kDownloadable[] = {"PlayerLevels", "Tasks",       "Achievements",
                                         "Inapp",        "RifleSeries", "ShotgunSeries"};

// The built-in texts a download is checked against, in the order of kDownloadable.
const std::vector<std::string>& builtIns() {
    static const std::vector<std::string> texts = [] {
        std::vector<std::string> read;
        for (const char* name : kDownloadable) {
            std::ifstream in(std::string(DUNMERE_DATA_DIR) + "/CustomData/" + name + ".xml");
            std::stringstream text;
            text << in.rdbuf();
            read.push_back(text.str());
        }
        return read;
    }();
    return texts;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    game::DocumentVersion::of(text);
    for (std::size_t k = 0; k < builtIns().size(); ++k) {
        game::DocumentCheck::problem(kDownloadable[k], builtIns()[k], text);
    }
    try {
        game::PlayerLevels::readLevel(text, 1, [](std::string_view, int) {});
    } catch (const game::ParseError&) {
    }
    game::GameDataReader catalogue;
    try {
        catalogue.ReadingSeason(text);
    } catch (const game::ParseError&) {
    }
    try {
        catalogue.ReadingGunStore(text);
    } catch (const game::ParseError&) {
    }
    return 0;
}
