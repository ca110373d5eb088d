// Pictures in memory, and their PNG and JPEG files.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace palomir {

/// An 8-bit RGBA picture. Row 0 is the bottom row, as in textures and screen positions.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels; // width * height * 4 bytes, rows bottom to top

    Image() = default;
    Image(int w, int h) : width(w), height(h), pixels(static_cast<size_t>(w) * h * 4, 0) {}
    bool Empty() const { return width <= 0 || height <= 0; }
    uint8_t* At(int x, int y) { return &pixels[(static_cast<size_t>(y) * width + x) * 4]; }
    const uint8_t* At(int x, int y) const
    {
        return &pixels[(static_cast<size_t>(y) * width + x) * 4];
    }

    /// Decodes PNG or JPEG bytes; nothing for anything else or a damaged file.
    static std::optional<Image> Decode(std::span<const uint8_t> bytes);
    std::vector<uint8_t> EncodePng() const;
    /// `quality` 1..100.
    std::vector<uint8_t> EncodeJpeg(int quality = 90) const;
};

} // namespace palomir
