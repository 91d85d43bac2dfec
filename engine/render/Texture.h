// An RGBA8 image kept on the CPU and uploaded to the GPU the first time it is drawn (or again
// after it changed). Generated pictures (ball skins, rounded rectangles, the glyph atlas) are
// written straight into its pixels; headless it is only the pixels.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Color.h"

class Texture {
public:
    enum class Filter { Point, Bilinear, Trilinear };
    enum class Wrap { Clamp, Repeat };

    Texture(int width, int height, Color fill = Colors::clear);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    static std::shared_ptr<Texture> Create(int width, int height, Color fill = Colors::clear) {
        return std::make_shared<Texture>(width, height, fill);
    }
    /// A 1x1 opaque white texture shared by untextured drawing.
    static const std::shared_ptr<Texture>& White();

    int width() const { return w; }
    int height() const { return h; }
    std::string name;
    Filter filter = Filter::Trilinear;
    Wrap wrap = Wrap::Clamp;

    /// Pixel (x, y) with y = 0 the bottom row; out of range reads clear.
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, const Color& c);
    /// Raw RGBA bytes, bottom row first.
    std::vector<uint8_t>& pixels() { return data; }
    const std::vector<uint8_t>& pixels() const { return data; }
    /// Grows or shrinks the image, keeping the bottom-left overlap.
    void Resize(int width, int height);
    /// Marks the pixels changed; the next bind re-uploads them.
    void Apply() { ++version; }

    /// Binds to texture unit `unit`, uploading first when needed. Only with a live context.
    void Bind(int unit);

    /// Bytes of pixels all live textures hold on the CPU (the memory benchmark reports it).
    static size_t BytesOnCpu() { return bytesOnCpu; }

private:
    void release();
    int w, h;
    std::vector<uint8_t> data;
    uint32_t glId = 0;
    uint32_t uploadedContext = 0;
    uint64_t version = 1;
    uint64_t uploadedVersion = 0;
    static inline size_t bytesOnCpu = 0;
};
