/*
 * Writes and reads RGBA pictures through libpng's simplified API, reporting failure by the return
 * value; Write also logs it.
 */
#include "engine/render/PngWriter.h"

#include <png.h>

#include <cstdio>
#include <memory>

#include "engine/core/Log.h"

namespace PngWriter {
bool Write(const std::string& path, const std::vector<uint8_t>& rgba, int width, int height) {
    // The size_t cast comes first so the product is not computed in int, where large pictures
    // could overflow.
    if (width <= 0 || height <= 0 || rgba.size() < size_t(width) * height * 4) {
        Log::Error("Screenshot has no pixels: {}", path);
        return false;
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(width);
    image.height = png_uint_32(height);
    image.format = PNG_FORMAT_RGBA;
    if (!png_image_write_to_file(&image, path.c_str(), 0, rgba.data(), width * 4, nullptr)) {
        Log::Error("Cannot write {}: {}", path, image.message);
        return false;
    }
    return true;
}

bool Read(const std::string& path, std::vector<uint8_t>& rgba, int& width, int& height) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
    // The format must be set before PNG_IMAGE_SIZE, which uses it; libpng then converts other
    // layouts to four bytes per pixel.
    image.format = PNG_FORMAT_RGBA;
    rgba.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) {
        png_image_free(&image);
        return false;
    }
    // The sizes are stored on success only, though `rgba` may already have been resized when a
    // read fails.
    width = int(image.width);
    height = int(image.height);
    return true;
}
}  // namespace PngWriter
