/*
 * Holds RGBA pixels in CPU memory and uploads them to GL lazily. Edits touch only data; Bind
 * compares the version and context of the last upload with the current ones and sends the whole
 * picture when they differ. The CPU copy is kept after an upload, so a new context can be filled
 * from it.
 */
#include "engine/render/Texture.h"

#include <GLES3/gl3.h>

#include <algorithm>

#include "engine/render/GpuContext.h"

// Sizes below 1 are raised to 1, so data is never empty: 0 x 5 becomes 1 x 5.
Texture::Texture(int width, int height, Color fill) : w(std::max(1, width)), h(std::max(1, height)) {
    data.resize(size_t(w) * h * 4);
    bytesOnCpu += data.size();
    uint32_t p = Colors::ToRGBA8(fill);
    for (size_t i = 0; i < size_t(w) * h; ++i)
        std::copy_n(reinterpret_cast<const uint8_t*>(&p), 4, &data[i * 4]);
}

Texture::~Texture() {
    bytesOnCpu -= data.size();
    release();
}

const std::shared_ptr<Texture>& Texture::White() {
    static std::shared_ptr<Texture> white = [] {
        auto t = Create(1, 1, Colors::white);
        t->name = "white";
        t->filter = Filter::Point;
        return t;
    }();
    return white;
}

Color Texture::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= w || y >= h) return Colors::clear;
    // Rows are packed without gaps, four bytes a pixel: at width 4, pixel (1, 2) starts at byte (2
    // * 4 + 1) * 4 = 36.
    const uint8_t* p = &data[(size_t(y) * w + x) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

// Points outside are ignored. The version is left alone, so an already uploaded texture shows the
// change only after the version moves on.
void Texture::SetPixel(int x, int y, const Color& c) {
    if (x < 0 || y < 0 || x >= w || y >= h) return;
    uint32_t v = Colors::ToRGBA8(c);
    std::copy_n(reinterpret_cast<const uint8_t*>(&v), 4, &data[(size_t(y) * w + x) * 4]);
}

void Texture::Resize(int width, int height) {
    width = std::max(1, width);
    height = std::max(1, height);
    std::vector<uint8_t> next(size_t(width) * height * 4, 0);
    // Rows are copied one by one because their length changes: going from 2 x 2 to 4 x 2, row 1
    // moves from byte 8 to byte 16. New area stays transparent black; a smaller size cuts off the
    // high columns and rows.
    for (int y = 0; y < std::min(h, height); ++y)
        std::copy_n(&data[size_t(y) * w * 4], size_t(std::min(w, width)) * 4, &next[size_t(y) * width * 4]);
    // Counted before the swap, while data still has its old size.
    bytesOnCpu += next.size() - data.size();
    data.swap(next);
    w = width;
    h = height;
    Apply();
}

void Texture::release() {
    if (glId && uploadedContext == GpuContext::Current() && GpuContext::Available()) {
        GLuint id = glId;
        glDeleteTextures(1, &id);
    }
    glId = 0;
}

void Texture::Bind(int unit) {
    if (!GpuContext::Available()) return;
    // The unit must be selected first, as glBindTexture acts on the active one.
    glActiveTexture(GL_TEXTURE0 + unit);
    if (uploadedContext != GpuContext::Current()) {
        glId = 0;  // belonged to an earlier context
        uploadedContext = GpuContext::Current();
        uploadedVersion = 0;
    }
    if (!glId) {
        GLuint id = 0;
        glGenTextures(1, &id);
        glId = id;
    }
    glBindTexture(GL_TEXTURE_2D, glId);
    // Wrap and filter are set only along with an upload, so changing them alone has no effect on a
    // texture already uploaded.
    if (uploadedVersion == version) return;
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, data.data());
    GLint wrapMode = wrap == Wrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrapMode);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrapMode);
    if (filter == Filter::Point) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    } else if (filter == Filter::Bilinear) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    } else {
        // Must follow the upload, since the smaller levels are computed from level 0 and the
        // minifying filter reads them.
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    }
    uploadedVersion = version;
}
