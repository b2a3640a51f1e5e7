#include "client/Png.h"

#include <png.h>

namespace client {

bool writePng(const std::filesystem::path& file, const Picture& picture, std::string& error) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(picture.width);
    image.height = static_cast<png_uint_32>(picture.height);
    image.format = PNG_FORMAT_RGBA;
    const bool saved = png_image_write_to_file(&image, file.c_str(), 0, picture.rgba.data(),
                                               picture.width * 4, nullptr) != 0;
    if (!saved) error = image.message;
    png_image_free(&image);
    return saved;
}

}  // namespace client
