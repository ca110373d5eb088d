/*
 * Turns two GLSL bodies into a GL program when the shader is first used, not when it is created.
 * Use() checks that the context is still alive, compiles if there is no program yet, and binds it;
 * Compile() adds the shared prelude, links, and fills the uniform table that Location() reads.
 * When the context is gone the program and table are dropped, and the kept sources allow a rebuild
 * in the next one. Built-in shaders are made on first lookup and held in a static list.
 */
#include "platform/render/Shader.h"

#include "platform/Log.h"
#include "platform/render/BuiltinShaders.h"
#include "platform/window/WindowSystem.h"

#include <GLES3/gl3.h>

#include <vector>

namespace palomir {

namespace {

// GLSL ES wants the version on the very first line, so this goes ahead of everything else.
constexpr const char* VERSION = "#version 300 es\n";

// Shared by both stages, so the uniforms they have in common match in type and precision, as
// linking requires.
constexpr const char* COMMON = R"(
precision highp float;
precision highp int;
precision highp sampler2DArray;
uniform mat4 uProjection;
uniform mat4 uView;
uniform mat4 uModel;
uniform vec3 uAmbient;
uniform vec4 uFogColor;
uniform vec3 uFog;
uniform float uTime;
uniform vec3 uCameraWrap;
)";

// `uFog` holds start, end and a switch. With 60 and 120, a distance of 75 gives f = 0.25 and a
// smoothed share of 0.156; the 0.001 floor avoids dividing by zero. FaceShade picks a fixed
// brightness by the normal's largest axis.
constexpr const char* FRAGMENT_HELPERS = R"(
vec3 ApplyFog(vec3 colour, float distance)
{
    if (uFog.z < 0.5) {
        return colour;
    }
    float f = clamp((distance - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);
    return mix(colour, uFogColor.rgb, f * f * (3.0 - 2.0 * f));
}

float FaceShade(vec3 n)
{
    vec3 a = abs(n);
    if (a.y >= a.x && a.y >= a.z) {
        return n.y > 0.0 ? 1.0 : 0.55;
    }
    return a.x >= a.z ? 0.8 : 0.68;
}
)";

// Returns 0 after logging the driver's message, with the failed shader object already deleted.
GLuint CompileStage(GLenum stage, const std::string& source, const std::string& name)
{
    const GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        std::string log(static_cast<size_t>(std::max(length, 1)), '\0');
        glGetShaderInfoLog(shader, length, nullptr, log.data());
        Log::Error("Shader \"{}\" ({} stage) does not compile: {}", name,
                   stage == GL_VERTEX_SHADER ? "vertex" : "fragment", log.c_str());
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

struct Registry {
    std::vector<std::shared_ptr<Shader>> builtins;
};

Registry& Builtins()
{
    static Registry registry;
    return registry;
}

} // namespace

std::shared_ptr<Shader> Shader::Create(std::string name, std::string vertexSource,
                                       std::string fragmentSource)
{
    std::shared_ptr<Shader> s(new Shader());
    s->name = std::move(name);
    s->vertexSource = std::move(vertexSource);
    s->fragmentSource = std::move(fragmentSource);
    return s;
}

// Returns null for an unknown name, which is not remembered, so the next call tries to make it
// again.
std::shared_ptr<Shader> Shader::Find(std::string_view name)
{
    auto& registry = Builtins();
    for (const auto& s : registry.builtins) {
        if (s->Name() == name) {
            return s;
        }
    }
    auto made = MakeBuiltinShader(name);
    if (made) {
        registry.builtins.push_back(made);
    }
    return made;
}

Shader::~Shader()
{
    Release();
}

void Shader::Release()
{
    // A program dies with its context, and its number may since belong to another program in a new
    // one.
    if (program && WindowSystem::ContextAlive(context)) {
        glDeleteProgram(program);
    }
    program = 0;
}

void Shader::SetDefault(const std::string& uniform, UniformValue value)
{
    defaults[uniform] = value;
}

const UniformValue* Shader::Default(const std::string& uniform) const
{
    auto it = defaults.find(uniform);
    return it == defaults.end() ? nullptr : &it->second;
}

// Gives -1 before the first successful Use(), and for uniforms the linker dropped as unused.
int Shader::Location(const std::string& uniform) const
{
    auto it = uniforms.find(uniform);
    return it == uniforms.end() ? -1 : it->second.location;
}

bool Shader::Use()
{
    if (!WindowSystem::ContextAlive(context)) {
        program = 0;
        uniforms.clear();
        // A failure counts for one context only; a new one gets a fresh attempt.
        failed = false;
        if (!WindowSystem::ContextAlive(WindowSystem::ContextGeneration())) {
            return false;
        }
        context = WindowSystem::ContextGeneration();
    }
    // Keeps a broken shader from compiling and logging again on every use.
    if (failed) {
        return false;
    }
    if (!program && !Compile()) {
        failed = true;
        return false;
    }
    glUseProgram(program);
    return true;
}

bool Shader::Compile()
{
    const std::string vs = std::string(VERSION) + COMMON + vertexSource;
    const std::string fs = std::string(VERSION) + COMMON + FRAGMENT_HELPERS + fragmentSource;
    const GLuint v = CompileStage(GL_VERTEX_SHADER, vs, name);
    const GLuint f = v ? CompileStage(GL_FRAGMENT_SHADER, fs, name) : 0;
    if (!v || !f) {
        if (v) {
            glDeleteShader(v);
        }
        return false;
    }
    const GLuint p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    // The linked program no longer needs the stages; while attached they are only marked, and go
    // when the program does.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetProgramiv(p, GL_INFO_LOG_LENGTH, &length);
        std::string log(static_cast<size_t>(std::max(length, 1)), '\0');
        glGetProgramInfoLog(p, length, nullptr, log.data());
        Log::Error("Shader \"{}\" does not link: {}", name, log.c_str());
        glDeleteProgram(p);
        return false;
    }
    program = p;
    GLint count = 0;
    glGetProgramiv(p, GL_ACTIVE_UNIFORMS, &count);
    for (GLint i = 0; i < count; ++i) {
        char buffer[128];
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(p, static_cast<GLuint>(i), sizeof buffer, nullptr, &size, &type, buffer);
        std::string uniformName(buffer);
        // GL reports an array as "name[0]"; it is stored as "name", while the location is asked
        // for with the full form.
        if (const auto bracket = uniformName.find('['); bracket != std::string::npos) {
            uniformName.resize(bracket);
        }
        uniforms[uniformName] = Uniform{glGetUniformLocation(p, buffer), type};
    }
    return true;
}

} // namespace palomir
