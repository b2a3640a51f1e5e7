#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>

namespace game {

// A document or number that does not parse. Thrown out of the reading hook that met it; the
// runtime logs it with the component's name and the frame goes on.
class ParseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
    // `offset` is where in the document's text the fault lies (the byte pugixml's offset_debug
    // gives for the node), so that whoever holds the text can name its line.
    ParseError(const std::string& what, std::ptrdiff_t offset)
        : std::runtime_error(what), offset_(offset) {}

    // -1 when the fault has no place in a text (or the message already names its line).
    std::ptrdiff_t offset() const { return offset_; }

private:
    std::ptrdiff_t offset_ = -1;
};

}  // namespace game
