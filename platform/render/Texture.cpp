/*
 * Turns pictures in main memory into GL textures, layered arrays and render targets, building any
 * mipmaps on the CPU. Creating or updating a texture normally just fills `pending` and sets
 * `dirty`; the upload waits until a GL handle or the pixels are asked for. `context` records which
 * GL context the object names belong to and is checked before they are used. When that context is
 * gone, the names are dropped and the objects are made again in the new one, clear if no pixels
 * were kept.
 */
#include "platform/render/Texture.h"

#include "platform/Log.h"
#include "platform/window/WindowSystem.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <atomic>
#include <cstring>

namespace palomir {

namespace {

std::atomic<int> liveTextures{0};

constexpr float MAX_ANISOTROPY = 8.0f;
// From the anisotropic filtering extension, which the core headers do not name.
constexpr GLenum TEXTURE_MAX_ANISOTROPY = 0x84FE;
constexpr GLenum MAX_TEXTURE_MAX_ANISOTROPY = 0x84FF;

// Counts the levels down to 1x1; a side that reaches 1 stays there while the other goes on
// halving. A 16x4 picture goes 16x4, 8x2, 4x1, 2x1, 1x1, so it has 5 levels. The rounding must
// match the sizes HalveByCoverage makes.
int LevelCount(int width, int height)
{
    int levels = 1;
    while (width > 1 || height > 1) {
        width = std::max(1, width / 2);
        height = std::max(1, height / 2);
        ++levels;
    }
    return levels;
}

// Halves a picture, weighting each colour by its alpha, so that the colour of a tile's
// transparent pixels (often black) does not bleed into the edges of what is drawn.
Image HalveByCoverage(const Image& source)
{
    Image out(std::max(1, source.width / 2), std::max(1, source.height / 2));
    for (int y = 0; y < out.height; ++y) {
        for (int x = 0; x < out.width; ++x) {
            float colour[3] = {0.0f, 0.0f, 0.0f};
            float alpha = 0.0f;
            float plain[3] = {0.0f, 0.0f, 0.0f};
            int samples = 0;
            for (int dy = 0; dy < 2; ++dy) {
                for (int dx = 0; dx < 2; ++dx) {
                    // Clamping matters when a side is already 1: for a 4x1 picture both values of
                    // dy read row 0, so samples repeat instead of leaving the picture.
                    const int sx = std::min(source.width - 1, x * 2 + dx);
                    const int sy = std::min(source.height - 1, y * 2 + dy);
                    const uint8_t* p = source.At(sx, sy);
                    const float a = p[3] / 255.0f;
                    for (int c = 0; c < 3; ++c) {
                        colour[c] += p[c] * a;
                        plain[c] += p[c];
                    }
                    alpha += a;
                    ++samples;
                }
            }
            uint8_t* q = out.At(x, y);
            for (int c = 0; c < 3; ++c) {
                // One opaque pixel of red 200 beside three clear black ones gives colour 200 and
                // alpha 1, so red stays 200 where a plain mean would give 50. With no alpha at all
                // this would divide by zero, so the plain mean is used.
                const float value = alpha > 0.0f ? colour[c] / alpha : plain[c] / samples;
                q[c] = static_cast<uint8_t>(std::clamp(value + 0.5f, 0.0f, 255.0f));
            }
            // Alpha itself is a plain mean: the same four pixels give 1 / 4 * 255 + 0.5 = 64.25,
            // stored as 64. The added half rounds to nearest, since the cast drops the fraction.
            q[3] = static_cast<uint8_t>(std::clamp(alpha / samples * 255.0f + 0.5f, 0.0f, 255.0f));
        }
    }
    return out;
}

// Level 0 is the base itself and each further level is made from the one before it, so the list is
// never empty. Errors of rounding add up slightly from level to level.
std::vector<Image> MipChain(const Image& base, bool mipmaps)
{
    std::vector<Image> levels{base};
    if (!mipmaps) {
        return levels;
    }
    const int count = LevelCount(base.width, base.height);
    for (int i = 1; i < count; ++i) {
        levels.push_back(HalveByCoverage(levels.back()));
    }
    return levels;
}

bool HasExtension(const char* name)
{
    GLint count = 0;
    glGetIntegerv(GL_NUM_EXTENSIONS, &count);
    for (GLint i = 0; i < count; ++i) {
        const char* e = reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, i));
        if (e && std::strcmp(e, name) == 0) {
            return true;
        }
    }
    return false;
}

// A renderer on the CPU pays for every extra sample, and anisotropic filtering costs it about
// a quarter of a frame of the open world.
bool SoftwareRenderer()
{
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return renderer && (std::strstr(renderer, "llvmpipe") || std::strstr(renderer, "softpipe"));
}

void SetSampling(GLenum target, const TextureSettings& settings, int levels)
{
    const bool nearest = settings.filter == TextureFilter::Nearest;
    const bool mips = settings.mipmaps && levels > 1;
    const GLint mag = nearest ? GL_NEAREST : GL_LINEAR;
    GLint min = nearest ? GL_NEAREST : GL_LINEAR;
    if (mips) {
        // This replaces GL_NEAREST too, so pixel art is sharp when magnified but blends within and
        // between levels when it shrinks, instead of flickering.
        min = GL_LINEAR_MIPMAP_LINEAR;
    }
    const GLint wrap = settings.wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(target, GL_TEXTURE_MAG_FILTER, mag);
    glTexParameteri(target, GL_TEXTURE_MIN_FILTER, min);
    glTexParameteri(target, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(target, GL_TEXTURE_WRAP_T, wrap);
    // Limits sampling to the levels that were uploaded. Levels count from 0, so a chain of 5 gives
    // 4; without mipmaps only level 0 is used.
    glTexParameteri(target, GL_TEXTURE_MAX_LEVEL, mips ? levels - 1 : 0);
    // Found out once, at the first call, and kept for later contexts too. The queries need a GL
    // context, and Upload gets here only after finding a live one.
    static const bool anisotropic =
        HasExtension("GL_EXT_texture_filter_anisotropic") && !SoftwareRenderer();
    if (mips && anisotropic) {
        GLfloat most = 1.0f;
        glGetFloatv(MAX_TEXTURE_MAX_ANISOTROPY, &most);
        glTexParameterf(target, TEXTURE_MAX_ANISOTROPY, std::min(most, MAX_ANISOTROPY));
    }
}

// A picture whose pixel array does not match its size would have the GPU read past its end.
bool Whole(const Image& image)
{
    return image.width >= 0 && image.height >= 0 &&
           image.pixels.size() == static_cast<size_t>(image.width) * image.height * 4;
}

} // namespace

std::shared_ptr<Texture> Texture::Create(const Image& image, TextureSettings settings)
{
    std::shared_ptr<Texture> t(new Texture());
    t->settings = settings;
    t->Update(image);
    return t;
}

// One layer goes into `pending` for each picture given, even a rejected one, so a picture's index
// stays its layer number. An empty span makes a single 1x1 layer. Either way `layerCount` equals
// the number of pending images, which Upload relies on when it tells GL how many layers to read.
std::shared_ptr<Texture> Texture::CreateArray(std::span<const Image> layers,
                                              TextureSettings settings)
{
    std::shared_ptr<Texture> t(new Texture());
    t->settings = settings;
    t->array = true;
    t->layerCount = std::max<int>(1, static_cast<int>(layers.size()));
    t->width = layers.empty() ? 1 : std::max(1, layers[0].width);
    t->height = layers.empty() ? 1 : std::max(1, layers[0].height);
    for (size_t i = 0; i < layers.size(); ++i) {
        if (layers[i].width == t->width && layers[i].height == t->height && Whole(layers[i])) {
            t->pending.push_back(layers[i]);
        } else {
            Log::Error("Texture layer {} is {}x{} with {} bytes, not a whole {}x{} like the "
                       "first; it stays empty",
                       i, layers[i].width, layers[i].height, layers[i].pixels.size(), t->width,
                       t->height);
            t->pending.emplace_back(t->width, t->height);
        }
    }
    if (t->pending.empty()) {
        t->pending.emplace_back(t->width, t->height);
    }
    t->dirty = true;
    return t;
}

std::shared_ptr<Texture> Texture::CreateRenderTarget(int width, int height)
{
    std::shared_ptr<Texture> t(new Texture());
    t->renderTarget = true;
    t->width = std::max(1, width);
    t->height = std::max(1, height);
    t->dirty = true;
    return t;
}

Texture::Texture()
{
    ++liveTextures;
}

Texture::~Texture()
{
    Release();
    --liveTextures;
}

int Texture::LiveCount()
{
    return liveTextures;
}

// GL names mean something only in the context that made them. Once it is gone, the same numbers
// may belong to other objects in a new context, so they are then forgotten without being deleted.
void Texture::Release()
{
    if (WindowSystem::ContextAlive(context)) {
        if (framebuffer) {
            glDeleteFramebuffers(1, &framebuffer);
        }
        if (depthBuffer) {
            glDeleteRenderbuffers(1, &depthBuffer);
        }
        if (name) {
            glDeleteTextures(1, &name);
        }
    }
    name = framebuffer = depthBuffer = 0;
}

// Replaces only the copy in memory; the next Upload specifies the image anew, which is why the
// size may differ. An empty picture becomes a single pixel without a message, while one whose
// bytes do not fit its size is logged first.
void Texture::Update(const Image& image)
{
    if (array || renderTarget) {
        Log::Error("Update is for plain textures");
        return;
    }
    const bool usable = Whole(image) && !image.Empty();
    if (!usable && !image.Empty()) {
        Log::Error("A {}x{} picture with {} bytes of pixels cannot be a texture", image.width,
                   image.height, image.pixels.size());
    }
    width = usable ? image.width : 1;
    height = usable ? image.height : 1;
    pending.clear();
    pending.push_back(usable ? image : Image(1, 1));
    dirty = true;
}

void Texture::UpdateRegion(int x, int y, const Image& part)
{
    // With mipmaps the smaller levels would go on showing the old pixels, as only a full upload
    // rebuilds them.
    if (array || renderTarget || settings.mipmaps) {
        Log::Error("UpdateRegion is for plain textures without mipmaps");
        return;
    }
    if (!Whole(part) || x < 0 || y < 0 || x + part.width > width || y + part.height > height) {
        Log::Error("UpdateRegion {}x{} at {},{} leaves the {}x{} texture", part.width, part.height,
                   x, y, width, height);
        return;
    }
    // While a full copy is still waiting, the rectangle has to go into that copy, or the later
    // upload would overwrite it.
    if (!pending.empty() || !WindowSystem::ContextAlive(context) || !name) {
        if (pending.empty()) {
            // Not on the GPU yet or any more, and the pixels are gone: start from clear.
            pending.emplace_back(width, height);
        }
        Image& whole = pending.front();
        for (int row = 0; row < part.height; ++row) {
            std::memcpy(whole.At(x, y + row), part.At(0, row), static_cast<size_t>(part.width) * 4);
        }
        dirty = true;
        return;
    }
    glBindTexture(GL_TEXTURE_2D, name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, part.width, part.height, GL_RGBA, GL_UNSIGNED_BYTE,
                    part.pixels.data());
}

void Texture::Upload()
{
    // Without a live context the call ends here and leaves `pending` and `dirty` for a later try.
    // Otherwise the texture adopts the new context and is marked for a full upload even if its
    // pixels did not change, because its old GL objects are gone.
    if (!WindowSystem::ContextAlive(context)) {
        name = framebuffer = depthBuffer = 0;
        if (!WindowSystem::ContextAlive(WindowSystem::ContextGeneration())) {
            return;
        }
        context = WindowSystem::ContextGeneration();
        dirty = true;
    }
    if (!dirty) {
        return;
    }
    if (!name) {
        glGenTextures(1, &name);
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (renderTarget) {
        glBindTexture(GL_TEXTURE_2D, name);
        // Null pixels reserve storage with undefined contents, so whoever draws here first has to
        // clear it.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     nullptr);
        SetSampling(GL_TEXTURE_2D, {TextureFilter::Linear, TextureWrap::Clamp, false}, 1);
        glGenRenderbuffers(1, &depthBuffer);
        glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
        glGenFramebuffers(1, &framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, name, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                  depthBuffer);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            Log::Error("A {}x{} render target could not be made", width, height);
        }
        // Leaves the default framebuffer bound, whatever was bound before, so ask for the handle
        // before binding a framebuffer to draw into.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        dirty = false;
        return;
    }
    if (pending.empty()) {
        // Lost with an old context and no copy kept: start clear.
        for (int i = 0; i < layerCount; ++i) {
            pending.emplace_back(width, height);
        }
    }
    const GLenum target = array ? GL_TEXTURE_2D_ARRAY : GL_TEXTURE_2D;
    glBindTexture(target, name);
    int levels = 1;
    if (array) {
        std::vector<std::vector<Image>> chains;
        chains.reserve(pending.size());
        for (const Image& layer : pending) {
            chains.push_back(MipChain(layer, settings.mipmaps));
        }
        // CreateArray gives all layers one size, so their chains are equally long and the first
        // can stand for all of them.
        levels = static_cast<int>(chains[0].size());
        for (int level = 0; level < levels; ++level) {
            const Image& first = chains[0][level];
            // glTexImage3D takes a level as one block, layer after layer. For 256 tiles of 16x16,
            // level 0 is 256 * 1024 = 262144 bytes and level 1 a quarter of that.
            std::vector<uint8_t> bytes;
            bytes.reserve(first.pixels.size() * chains.size());
            for (const auto& chain : chains) {
                bytes.insert(bytes.end(), chain[level].pixels.begin(), chain[level].pixels.end());
            }
            glTexImage3D(GL_TEXTURE_2D_ARRAY, level, GL_RGBA8, first.width, first.height,
                         layerCount, 0, GL_RGBA, GL_UNSIGNED_BYTE, bytes.data());
        }
    } else {
        const auto chain = MipChain(pending.front(), settings.mipmaps);
        levels = static_cast<int>(chain.size());
        for (int level = 0; level < levels; ++level) {
            glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, chain[level].width, chain[level].height, 0,
                         GL_RGBA, GL_UNSIGNED_BYTE, chain[level].pixels.data());
        }
    }
    SetSampling(target, settings, levels);
    // A plain texture keeps no copy once uploaded; regions are then written straight through.
    pending.clear();
    dirty = false;
}

Image Texture::ReadPixels() const
{
    auto* self = const_cast<Texture*>(this);
    if (array) {
        return {};
    }
    if (!renderTarget && !pending.empty() && dirty) {
        // Not on the GPU yet (or drawing is off): the copy waiting to go there is the picture.
        return pending.front();
    }
    if (self->NativeHandle() == 0) {
        return {};
    }
    Image image(width, height);
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    GLuint reader = framebuffer;
    if (!renderTarget) {
        // A plain texture keeps no copy once uploaded: read its first level back through a
        // framebuffer of its own.
        glGenFramebuffers(1, &reader);
        glBindFramebuffer(GL_FRAMEBUFFER, reader);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, name, 0);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, reader);
    const bool readable = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (readable) {
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    }
    // The earlier binding is put back before the temporary framebuffer goes, as deleting a bound
    // framebuffer would leave the default one bound.
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    if (!renderTarget) {
        glDeleteFramebuffers(1, &reader);
    }
    return readable ? image : Image();
}

uint32_t Texture::NativeHandle()
{
    Upload();
    return WindowSystem::ContextAlive(context) ? name : 0;
}

uint32_t Texture::NativeFramebuffer()
{
    Upload();
    return WindowSystem::ContextAlive(context) ? framebuffer : 0;
}

} // namespace palomir
