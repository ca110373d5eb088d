// The renderer's own shaders and stand-in textures.
#pragma once

#include <memory>
#include <string_view>

namespace palomir {

class Shader;
class Texture;

/// A new built-in shader by name, or nothing.
std::shared_ptr<Shader> MakeBuiltinShader(std::string_view name);
/// One white texel, plain or as a one-layer array, read by samplers without a texture.
Texture& WhiteTexture(bool array);

} // namespace palomir
