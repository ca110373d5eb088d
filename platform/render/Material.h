// A shader with its uniform values, textures and drawing state.
#pragma once

#include "platform/Ref.h"
#include "platform/render/Shader.h"

#include <memory>
#include <string>
#include <unordered_map>

namespace palomir {

class Texture;

/// Drawing order: opaque first, then cut-outs, then transparent surfaces far to near.
namespace RenderQueue {
constexpr int OPAQUE = 2000;
constexpr int CUTOUT = 2450;
/// From here on, surfaces are sorted far to near and blended.
constexpr int TRANSPARENT = 3000;
} // namespace RenderQueue

enum class BlendMode : uint8_t { Off, Alpha, Premultiplied, Additive };
enum class CullMode : uint8_t { Back, Front, Off };

struct RenderState {
    BlendMode blend = BlendMode::Off;
    CullMode cull = CullMode::Back;
    bool depthTest = true;
    bool depthWrite = true;
    /// Pushes the surface back in depth by this many steps, so that where it lies in the plane
    /// of another surface the other one is seen cleanly (0: none).
    float depthBias = 0.0f;
    int queue = RenderQueue::OPAQUE;
};

/// Uniform values and textures for one shader, and how its surfaces are drawn. A uniform the
/// material does not set takes the shader's default, or zero. A sampler without a texture reads
/// white. Hold it through `std::shared_ptr`; main thread only.
class Material : public Object {
public:
    static std::shared_ptr<Material> Create(std::shared_ptr<Shader> shader);
    /// A copy with the same shader, values, textures and state.
    std::shared_ptr<Material> Clone() const;

    const std::shared_ptr<Shader>& GetShader() const { return shader; }
    RenderState& State() { return state; }
    const RenderState& State() const { return state; }

    void Set(const std::string& uniform, UniformValue value);
    void SetFloat(const std::string& uniform, float value) { Set(uniform, value); }
    void SetColor(const std::string& uniform, glm::vec4 value) { Set(uniform, value); }
    void SetTexture(const std::string& sampler, std::shared_ptr<Texture> texture);
    /// The value set, else the shader's default, else nothing.
    const UniformValue* Get(const std::string& uniform) const;
    std::shared_ptr<Texture> GetTexture(const std::string& sampler) const;

    /// Makes the shader current and sets its uniforms and textures; false if it cannot draw.
    /// For the renderer.
    bool Apply();

private:
    explicit Material(std::shared_ptr<Shader> shader) : shader(std::move(shader)) {}

    std::shared_ptr<Shader> shader;
    RenderState state;
    std::unordered_map<std::string, UniformValue> values;
    std::unordered_map<std::string, std::shared_ptr<Texture>> textures;
};

} // namespace palomir
