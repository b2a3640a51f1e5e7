#pragma once

#include <filesystem>
#include <string>

#include "client/Client.h"

namespace client {

// Writes `picture` (RGBA, the top row first) as a PNG file; false with `error` set when it
// cannot.
bool writePng(const std::filesystem::path& file, const Picture& picture, std::string& error);

}  // namespace client
