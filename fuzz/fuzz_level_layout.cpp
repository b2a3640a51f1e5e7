// The level-layout reader on any text: a layout or a ParseError, nothing else.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "profile/ParseError.h"
#include "scenes/LevelLayout.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        scenes::readLevelLayouts(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const game::ParseError&) {
    }
    return 0;
}
