#pragma once

#include <string_view>

namespace client {

// The text of a shader file of client/render/shaders/ ("lit.frag"), built into the program.
// Throws std::logic_error for a name that is not one of them (a fault of the code, not the data).
std::string_view glslSource(std::string_view file);

}  // namespace client
