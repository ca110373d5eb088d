// Pictures on the GPU: plain textures, layered tile arrays and render targets.
#pragma once

#include "platform/Image.h"
#include "platform/Ref.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace palomir {

enum class TextureFilter : uint8_t {
    /// Sharp texels up close; with mipmaps, blended between levels far away (pixel art).
    Nearest,
    Linear,
};

enum class TextureWrap : uint8_t { Clamp, Repeat };

struct TextureSettings {
    TextureFilter filter = TextureFilter::Linear;
    TextureWrap wrap = TextureWrap::Clamp;
    /// Levels are made on the CPU, weighting colour by alpha so that cut-out edges keep their
    /// colour instead of darkening.
    bool mipmaps = false;
};

/// A texture, a 2D array of equal layers (block tiles: no bleeding between tiles), or a
/// render target with alpha and depth. Pixels go to the GPU at first use; with drawing off they
/// stay in memory and nothing is uploaded. Hold it through `std::shared_ptr`; main thread only.
class Texture : public Object {
public:
    static std::shared_ptr<Texture> Create(const Image& image, TextureSettings settings = {});
    /// Every layer must have the size of the first; a layer that does not is logged and left
    /// transparent.
    static std::shared_ptr<Texture> CreateArray(std::span<const Image> layers,
                                                TextureSettings settings = {});
    /// A colour target with alpha, and a depth buffer, for a camera to draw into.
    static std::shared_ptr<Texture> CreateRenderTarget(int width, int height);

    ~Texture() override;

    /// How many textures (render targets included) are alive now. Level over a long session
    /// when nothing of the scenes left behind is kept.
    static int LiveCount();

    int Width() const { return width; }
    int Height() const { return height; }
    int Layers() const { return layerCount; }
    bool IsArray() const { return array; }
    bool IsRenderTarget() const { return renderTarget; }
    const TextureSettings& Settings() const { return settings; }

    /// Replaces the pixels of a plain texture; the size may change.
    void Update(const Image& image);
    /// Replaces a rectangle of a plain texture without mipmaps; `x`, `y` from the bottom left.
    void UpdateRegion(int x, int y, const Image& part);
    /// The pixels, rows from the bottom: a render target's as last drawn (empty with drawing
    /// off), a plain texture's as last given (its first level). Empty for an array.
    Image ReadPixels() const;

    /// The GL texture name, uploading first if needed; 0 without a GL context. For platform
    /// modules that draw on their own (the UI).
    uint32_t NativeHandle();
    /// The GL framebuffer of a render target; 0 otherwise.
    uint32_t NativeFramebuffer();

private:
    Texture();
    void Upload();
    void Release();

    int width = 0;
    int height = 0;
    int layerCount = 1;
    bool array = false;
    bool renderTarget = false;
    TextureSettings settings;
    std::vector<Image> pending; // layers waiting to be uploaded
    bool dirty = false;
    uint32_t name = 0;
    uint32_t framebuffer = 0;
    uint32_t depthBuffer = 0;
    uint64_t context = 0;
};

} // namespace palomir
