/*
 * Converts between Picture's RGBA rows and PNG through libpng's simplified png_image interface, to
 * a file, to bytes in memory, or back from a file. Each function fills in a png_image of its own,
 * so the calls share no state. A failure comes back as false, an empty string or nullopt, with
 * libpng's message or the size complaint in `error`; a success leaves `error` untouched.
 */
#include "client/Png.h"

#include <png.h>

namespace client {

bool writePng(const std::filesystem::path& file, const Picture& picture, std::string& error) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(picture.width);
    image.height = static_cast<png_uint_32>(picture.height);
    image.format = PNG_FORMAT_RGBA;
    // The stride is in bytes, as RGBA takes one byte a channel: a picture 100 pixels wide steps
    // 400 a row. A positive stride means the top row comes first.
    const bool saved = png_image_write_to_file(&image, file.c_str(), 0, picture.rgba.data(),
                                               picture.width * 4, nullptr) != 0;
    if (!saved) error = image.message;
    png_image_free(&image);
    return saved;
}

std::string encodePng(const Picture& picture, std::string& error) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(picture.width);
    image.height = static_cast<png_uint_32>(picture.height);
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // The first call measures, the second writes.
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, picture.rgba.data(),
                                   picture.width * 4, nullptr)) {
        error = image.message;
        png_image_free(&image);
        return {};
    }
    std::string bytes(size, '\0');
    const bool written =
        png_image_write_to_memory(&image, bytes.data(), &size, 0, picture.rgba.data(),
                                  picture.width * 4, nullptr) != 0;
    if (!written) error = image.message;
    png_image_free(&image);
    if (!written) return {};
    // The second call took `size` as the buffer's capacity and left the count of bytes written in
    // it, so the string is cut to that.
    bytes.resize(size);
    return bytes;
}

std::optional<Picture> readPng(const std::filesystem::path& file, std::string& error,
                               int largestSide) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, file.c_str())) {
        error = image.message;
        png_image_free(&image);
        return std::nullopt;
    }
    const auto limit = static_cast<png_uint_32>(largestSide);
    // Beginning the read gives only the dimensions, so this test comes before the pixel buffer.
    // With a limit of 4096, 4096 by 4096 passes and takes 64 MiB, while 4097 by 1 is refused.
    if (image.width > limit || image.height > limit) {
        error = "the picture is larger than " + std::to_string(largestSide) + " pixels a side";
        png_image_free(&image);
        return std::nullopt;
    }
    image.format = PNG_FORMAT_RGBA;
    Picture picture;
    picture.width = static_cast<int>(image.width);
    picture.height = static_cast<int>(image.height);
    // PNG_IMAGE_SIZE works from the format as well as the sides, so the format must be set first:
    // 2 by 3 pixels give 24 bytes.
    picture.rgba.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, picture.rgba.data(), 0, nullptr)) {
        error = image.message;
        png_image_free(&image);
        return std::nullopt;
    }
    // Finishing the read has already released libpng's state, so this path needs no
    // png_image_free.
    return picture;
}

}  // namespace client
