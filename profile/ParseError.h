#pragma once

#include <stdexcept>

namespace game {

// A document or number that does not parse. Thrown out of the reading hook that met it; the
// runtime logs it with the component's name and the frame goes on.
class ParseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace game
