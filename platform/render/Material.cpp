/*
 * Keeps uniform values and textures by name and sends them to GL in Apply. Apply walks the
 * uniforms the shader reports, not the material's maps, so a name the shader lacks is stored
 * without effect. Each value comes from Get, with its fallback to the shader's default, and
 * SetUniform converts it to the type the shader declares.
 */
#include "platform/render/Material.h"

#include "platform/render/BuiltinShaders.h"
#include "platform/render/Texture.h"

#include <GLES3/gl3.h>
#include <glm/gtc/type_ptr.hpp>

#include <array>

namespace palomir {

namespace {

// Set by the renderer for every draw, never by a material.
constexpr std::array<std::string_view, 8> FRAME_UNIFORMS{
    "uProjection", "uView", "uModel", "uAmbient", "uFogColor", "uFog", "uTime", "uCameraWrap"};

// Without this test Apply would write a default or zero into these names.
bool IsFrameUniform(const std::string& name)
{
    for (auto u : FRAME_UNIFORMS) {
        if (u == name) {
            return true;
        }
    }
    return false;
}

// Widens a value to four parts. A float fills them all, so 0.5 serves a vec4 as (0.5, 0.5, 0.5,
// 0.5); shorter vectors are padded with zeros, which leaves a vec3 with alpha 0; a matrix gives
// its first column.
glm::vec4 AsVector(const UniformValue& value)
{
    return std::visit(
        [](const auto& v) -> glm::vec4 {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, float>) {
                return glm::vec4(v);
            } else if constexpr (std::is_same_v<T, int>) {
                return glm::vec4(static_cast<float>(v));
            } else if constexpr (std::is_same_v<T, glm::vec2>) {
                return glm::vec4(v, 0.0f, 0.0f);
            } else if constexpr (std::is_same_v<T, glm::vec3>) {
                return glm::vec4(v, 0.0f);
            } else if constexpr (std::is_same_v<T, glm::vec4>) {
                return v;
            } else {
                return v[0];
            }
        },
        value);
}

void SetUniform(GLint location, GLenum type, const UniformValue* value)
{
    // Zero is written, not skipped, because GL keeps a program's uniforms between draws and a
    // value from another material with this shader would remain.
    const glm::vec4 v = value ? AsVector(*value) : glm::vec4(0.0f);
    switch (type) {
    case GL_FLOAT:
        glUniform1f(location, v.x);
        break;
    case GL_FLOAT_VEC2:
        glUniform2f(location, v.x, v.y);
        break;
    case GL_FLOAT_VEC3:
        glUniform3f(location, v.x, v.y, v.z);
        break;
    case GL_FLOAT_VEC4:
        glUniform4f(location, v.x, v.y, v.z, v.w);
        break;
    case GL_INT:
    case GL_BOOL: {
        // Taken as an int directly: through a float, 16777217 would become 16777216.
        const int i = value && std::holds_alternative<int>(*value) ? std::get<int>(*value)
                                                                   : static_cast<int>(v.x);
        glUniform1i(location, i);
        break;
    }
    case GL_FLOAT_MAT4: {
        const glm::mat4 m = value && std::holds_alternative<glm::mat4>(*value)
                                ? std::get<glm::mat4>(*value)
                                : glm::mat4(1.0f);
        glUniformMatrix4fv(location, 1, GL_FALSE, glm::value_ptr(m));
        break;
    }
    default:
        break;
    }
}

} // namespace

std::shared_ptr<Material> Material::Create(std::shared_ptr<Shader> shader)
{
    return std::shared_ptr<Material>(new Material(std::move(shader)));
}

std::shared_ptr<Material> Material::Clone() const
{
    // The textures are shared with the copy; its values and state are its own.
    auto copy = Create(shader);
    copy->state = state;
    copy->values = values;
    copy->textures = textures;
    return copy;
}

void Material::Set(const std::string& uniform, UniformValue value)
{
    values[uniform] = value;
}

void Material::SetTexture(const std::string& sampler, std::shared_ptr<Texture> texture)
{
    textures[sampler] = std::move(texture);
}

const UniformValue* Material::Get(const std::string& uniform) const
{
    if (auto it = values.find(uniform); it != values.end()) {
        return &it->second;
    }
    return shader ? shader->Default(uniform) : nullptr;
}

std::shared_ptr<Texture> Material::GetTexture(const std::string& sampler) const
{
    auto it = textures.find(sampler);
    return it == textures.end() ? nullptr : it->second;
}

bool Material::Apply()
{
    if (!shader || !shader->Use()) {
        return false;
    }
    GLint unit = 0;
    for (const auto& [name, uniform] : shader->Uniforms()) {
        if (uniform.type == GL_SAMPLER_2D || uniform.type == GL_SAMPLER_2D_ARRAY) {
            const bool array = uniform.type == GL_SAMPLER_2D_ARRAY;
            Texture* texture = GetTexture(name).get();
            // A texture of the wrong kind is replaced by white too, as the bind target must match
            // the sampler's type.
            if (!texture || texture->IsArray() != array) {
                texture = &WhiteTexture(array);
            }
            glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
            glBindTexture(array ? GL_TEXTURE_2D_ARRAY : GL_TEXTURE_2D, texture->NativeHandle());
            glUniform1i(uniform.location, unit);
            ++unit;
        } else if (!IsFrameUniform(name)) {
            SetUniform(uniform.location, uniform.type, Get(name));
        }
    }
    // Back to unit 0, so that a later texture bind does not change the last sampler's unit.
    glActiveTexture(GL_TEXTURE0);
    return true;
}

} // namespace palomir
