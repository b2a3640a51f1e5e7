#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "client/Picture.h"

namespace client {

// Writes `picture` (RGBA, the top row first) as a PNG file; false with `error` set when it
// cannot.
bool writePng(const std::filesystem::path& file, const Picture& picture, std::string& error);

// The PNG file's bytes for `picture`; empty with `error` set when it cannot be encoded.
std::string encodePng(const Picture& picture, std::string& error);

// The pixels of a PNG file as RGBA; nullopt with `error` set when the file is missing, is no
// PNG, is damaged (libpng checks every chunk's CRC and the image data's checksum) or has a side
// longer than `largestSide`, which it refuses before allocating anything.
std::optional<Picture> readPng(const std::filesystem::path& file, std::string& error,
                               int largestSide = 4096);

}  // namespace client
