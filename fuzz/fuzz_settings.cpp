// The readers of the settings documents and the item list on any text: none may crash, hang or
// leak; a ParseError is a clean refusal.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "ads/AdSettings.h"
#include "menus/ItemsDocument.h"
#include "menus/MenuSettings.h"
#include "profile/ParseError.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        game::AdSettings ads;
        ads.read(text);
    } catch (const game::ParseError&) {
    }
    try {
        game::MenuSettings menu;
        menu.read(text);
    } catch (const game::ParseError&) {
    }
    try {
        game::ItemsDocument::read(text);
    } catch (const game::ParseError&) {
    }
    return 0;
}
