// GPU programs, with the uniforms every draw receives.
#pragma once

#include "platform/Ref.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

namespace palomir {

/// A value a material gives a shader uniform.
using UniformValue = std::variant<float, int, glm::vec2, glm::vec3, glm::vec4, glm::mat4>;

/// A vertex and fragment program in GLSL ES 3.00, without the `#version` line: the renderer puts
/// it first, with these uniforms, which every draw sets:
///   mat4 uProjection, uView (rotation only), uModel (translation relative to the camera);
///   vec3 uAmbient; vec4 uFogColor; vec3 uFog (start, end, 1 when on); float uTime (game
///   seconds); vec3 uCameraWrap (the camera's position modulo 256, for patterns that move
///   with the world without big numbers).
/// The fragment stage also has `vec3 ApplyFog(vec3 colour, float distance)` and
/// `float FaceShade(vec3 normal)` (top faces brightest, bottoms darkest). Vertex inputs use
/// `layout(location = N)` with the numbers of `VertexSlot`. Compiled at first use; a failure
/// is logged with the shader's name and the shader draws nothing. Main thread only.
class Shader : public Object {
public:
    static std::shared_ptr<Shader> Create(std::string name, std::string vertexSource,
                                          std::string fragmentSource);
    /// A built-in shader: "Standard" (texture × colour × vertex colour, face shading, ambient,
    /// fog), "Voxel" (chunk meshes; see `VoxelMaterials`), "Particle" (camera-facing
    /// sprites) or "ScaleUp" (the renderer's own, for a scene drawn below the window's
    /// resolution). Nothing for another name.
    static std::shared_ptr<Shader> Find(std::string_view name);

    ~Shader() override;

    const std::string& Name() const { return name; }
    /// What a material that does not set `uniform` gives it.
    void SetDefault(const std::string& uniform, UniformValue value);
    const UniformValue* Default(const std::string& uniform) const;

    /// Compiles if needed and makes the program current; false if it cannot. For the renderer.
    bool Use();
    struct Uniform {
        int location = -1;
        uint32_t type = 0;
    };
    /// Active uniforms by name, once compiled.
    const std::unordered_map<std::string, Uniform>& Uniforms() const { return uniforms; }
    int Location(const std::string& uniform) const;

private:
    Shader() = default;
    bool Compile();
    void Release();

    std::string name;
    std::string vertexSource;
    std::string fragmentSource;
    std::unordered_map<std::string, UniformValue> defaults;
    std::unordered_map<std::string, Uniform> uniforms;
    uint32_t program = 0;
    uint64_t context = 0;
    bool failed = false;
};

} // namespace palomir
