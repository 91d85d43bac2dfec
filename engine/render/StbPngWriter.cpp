// PNG files in the browser build, through stb (libpng is not compiled into the module).
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

#include "engine/core/Log.h"
#include "engine/render/PngWriter.h"

bool PngWriter::Write(const std::string& path, const std::vector<uint8_t>& rgba, int width, int height) {
    // The size test comes first because stb reads width * height * 4 bytes unchecked: a 2 x 3
    // picture needs 24. A longer buffer passes and its tail is ignored.
    if (width <= 0 || height <= 0 || rgba.size() < size_t(width) * size_t(height) * 4 ||
        !stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4)) {
        Log::Error("Cannot write {}", path);
        return false;
    }
    return true;
}

bool PngWriter::Read(const std::string& path, std::vector<uint8_t>& rgba, int& width, int& height) {
    int channels = 0;
    // The final 4 makes stb expand any file to RGBA, so the copy below can count four bytes a
    // pixel; channels receives the file's own count.
    stbi_uc* pixels = stbi_load(path.c_str(), &width, &height, &channels, 4);
    if (!pixels) return false;
    rgba.assign(pixels, pixels + size_t(width) * size_t(height) * 4);
    stbi_image_free(pixels);
    return true;
}
