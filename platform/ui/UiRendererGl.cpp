// The GL side of UI drawing: one shader, one streamed vertex buffer, scissor clipping.

#include "platform/Log.h"
#include "platform/Window.h"
#include "platform/render/Camera.h"
#include "platform/render/Texture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UiDrawList.h"
#include "platform/ui/UiRenderer.h"
#include "platform/window/WindowSystem.h"

#include <GLES3/gl3.h>

#include <cmath>

namespace palomir {
namespace {

// GLSL ES wants the version directive on the very first line, so the raw string starts with it and
// not with a line break. The locations 0, 1 and 2 have to match the attribute calls in Prepare.
constexpr const char* VERTEX_SHADER = R"(#version 300 es
layout(location = 0) in vec2 position;
layout(location = 1) in vec2 uv;
layout(location = 2) in vec4 colour;
uniform mat4 toClip;
out vec2 fragmentUv;
out vec4 fragmentColour;
void main()
{
    fragmentUv = uv;
    fragmentColour = colour;
    gl_Position = toClip * vec4(position, 0.0, 1.0);
}
)";

// The texel is multiplied by the vertex colour, so tint and fade travel with the vertices and need
// no uniform for each command.
constexpr const char* FRAGMENT_SHADER = R"(#version 300 es
precision mediump float;
in vec2 fragmentUv;
in vec4 fragmentColour;
uniform sampler2D picture;
out vec4 result;
void main()
{
    result = texture(picture, fragmentUv) * fragmentColour;
}
)";

// The GL names here belong to the context whose generation is in `context` and mean nothing in
// another. A `program` of 0 means that nothing is prepared.
struct GlState {
    uint64_t context = 0;
    GLuint program = 0;
    GLuint vertexArray = 0;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
    GLint toClipLocation = -1;
    UiDrawList list;
};

GlState& State()
{
    static GlState state;
    return state;
}

GLuint Compile(GLenum kind, const char* source)
{
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024];
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        Log::Error("The UI shader did not compile: {}", log);
    }
    return shader;
}

// Builds the shader and buffers on first use and again whenever the context generation has
// changed; otherwise it costs two comparisons. False means there is no window, and then no GL call
// may follow. Names from an earlier context are overwritten, not deleted, because they went with
// that context.
bool Prepare()
{
    GlState& s = State();
    if (!Window::IsOpen()) {
        return false;
    }
    const uint64_t context = WindowSystem::ContextGeneration();
    if (s.program != 0 && s.context == context) {
        return true;
    }
    // Generations count from 1, so 0 here means the very first preparation, when there is nothing
    // to restore.
    if (s.context != 0) {
        Sprite::RestoreLasting(); // a new context starts every texture clear
    }
    s.context = context;
    const GLuint vertex = Compile(GL_VERTEX_SHADER, VERTEX_SHADER);
    const GLuint fragment = Compile(GL_FRAGMENT_SHADER, FRAGMENT_SHADER);
    s.program = glCreateProgram();
    glAttachShader(s.program, vertex);
    glAttachShader(s.program, fragment);
    glLinkProgram(s.program);
    // Deleting only marks the shaders; GL keeps them while they are attached and frees them along
    // with the program.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    s.toClipLocation = glGetUniformLocation(s.program, "toClip");
    // glUniform1i acts on the program in use, so this has to come first. Sampler value 0 is the
    // unit that DrawList selects with GL_TEXTURE0.
    glUseProgram(s.program);
    glUniform1i(glGetUniformLocation(s.program, "picture"), 0);

    glGenVertexArrays(1, &s.vertexArray);
    glGenBuffers(1, &s.vertexBuffer);
    glGenBuffers(1, &s.indexBuffer);
    glBindVertexArray(s.vertexArray);
    // The vertex array has to be bound before both buffers. It records the index buffer binding
    // directly, but takes the vertex buffer only through the glVertexAttribPointer calls, which
    // capture whatever is bound to GL_ARRAY_BUFFER at that moment.
    glBindBuffer(GL_ARRAY_BUFFER, s.vertexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.indexBuffer);
    constexpr GLsizei STRIDE = sizeof(UiVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(
        0, 2, GL_FLOAT, GL_FALSE, STRIDE,
        reinterpret_cast<void*>(offsetof(UiVertex, position))); // NOLINT(performance-no-int-to-ptr)
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(
        1, 2, GL_FLOAT, GL_FALSE, STRIDE,
        reinterpret_cast<void*>(offsetof(UiVertex, uv))); // NOLINT(performance-no-int-to-ptr)
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(
        2, 4, GL_FLOAT, GL_FALSE, STRIDE,
        reinterpret_cast<void*>(offsetof(UiVertex, colour))); // NOLINT(performance-no-int-to-ptr)
    // Unbound so that an index buffer bound later by other code does not replace the one recorded
    // here.
    glBindVertexArray(0);
    return true;
}

/// Draws a list; `toClip` maps canvas units to clip space, `scale` canvas units to pixels for
/// the clip rectangles (0: a world canvas, not clipped).
void DrawList(const UiDrawList& list, const glm::mat4& toClip, float scale, glm::ivec2 screen)
{
    GlState& s = State();
    if (list.Indices().empty()) {
        return;
    }
    glBindVertexArray(s.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, s.vertexBuffer);
    // Specifying the whole store anew for each list lets the driver keep the old data for draws
    // still under way.
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(list.Vertices().size() * sizeof(UiVertex)),
                 list.Vertices().data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(list.Indices().size() * sizeof(uint32_t)),
                 list.Indices().data(), GL_STREAM_DRAW);
    // Sets the uniform of the program in use, so DrawAll must have bound it. glm stores columns
    // first, as GL expects, so nothing is transposed.
    glUniformMatrix4fv(s.toClipLocation, 1, GL_FALSE, &toClip[0][0]);
    glActiveTexture(GL_TEXTURE0);
    for (const UiDrawCommand& command : list.Commands()) {
        if (command.indexCount == 0) {
            continue;
        }
        if (command.clip && scale > 0.0f) {
            // Rounds outwards so that a partly covered pixel is kept: at scale 1.5, a clip from
            // 10.3 to 20.2 gives 15.45 to 30.3, and so pixels 15 to 31.
            const glm::vec2 min = glm::floor(command.clip->min * scale);
            const glm::vec2 max = glm::ceil(command.clip->max * scale);
            const glm::ivec2 low = glm::clamp(glm::ivec2(min), glm::ivec2(0), screen);
            // Clamped against `low`, not 0, so that width and height cannot be negative, which
            // glScissor rejects. A clip from -50 to -10 becomes 0 to 0 and draws nothing.
            const glm::ivec2 high = glm::clamp(glm::ivec2(max), low, screen);
            glEnable(GL_SCISSOR_TEST);
            glScissor(low.x, low.y, high.x - low.x, high.y - low.y);
        } else {
            // The scissor of an earlier command would otherwise still cut this one.
            glDisable(GL_SCISSOR_TEST);
        }
        glBindTexture(GL_TEXTURE_2D, command.texture ? command.texture->NativeHandle() : 0);
        // GL takes the offset into the bound index buffer as a pointer.
        const auto* first = reinterpret_cast<void*>( // NOLINT(performance-no-int-to-ptr)
            command.firstIndex * sizeof(uint32_t));
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(command.indexCount), GL_UNSIGNED_INT,
                       first);
    }
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
}

} // namespace

// Draws the active canvases straight into the window's framebuffer: world canvases first, tested
// against the scene's depth, then screen canvases over everything. Within each pass they go in the
// order Canvas::Active gives, so a later one covers an earlier one. All share one draw list, so
// each canvas has to be drawn before the next is built.
void UiRenderer::DrawAll()
{
    if (!Prepare()) {
        return;
    }
    GlState& s = State();
    const glm::ivec2 screen = Window::DrawableSize();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, screen.x, screen.y);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    // Depth is tested but not written, so the transparent parts of a quad do not hide what is
    // drawn behind it later.
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that an opaque target stays opaque: 0.5 over 1 gives 0.5 + 1 ×
    // 0.5 = 1, where GL_SRC_ALPHA would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(s.program);
    // World canvases first, into the 3D picture's depth, each seen by its camera.
    const std::vector<Canvas*> canvases = Canvas::Active();
    glEnable(GL_DEPTH_TEST);
    // Quads of one canvas lie in one plane; with GL_LESS, equal depths would fail against the
    // scene wherever they touch.
    glDepthFunc(GL_LEQUAL);
    for (Canvas* canvas : canvases) {
        const Camera* camera = canvas->RenderCamera();
        if (canvas->Space() != CanvasSpace::World || !camera) {
            continue;
        }
        const glm::mat4 view = camera->ViewRotation();
        const glm::mat4 projection = camera->Projection();
        const glm::vec3 eye = camera->GetTransform().Position();
        // Relative to the camera, so that sheets far from the origin stay steady.
        glm::mat4 model = canvas->CanvasToWorld();
        // Only the translation column changes, and its last component stays as it was. The view
        // holds rotation alone, so the eye has to be taken off here: a sheet at 100000.5 seen from
        // 100000 ends up at 0.5.
        model[3] -= glm::vec4(eye, 0.0f);
        BuildDrawList(*canvas, s.list);
        DrawList(s.list, projection * view * model, 0.0f, screen);
    }
    glDisable(GL_DEPTH_TEST);
    for (Canvas* canvas : canvases) {
        if (canvas->Space() == CanvasSpace::Screen) {
            const glm::vec2 size = canvas->Size();
            // Four columns that map 0 to size onto -1 to 1. On a canvas 1280 wide, x = 0 gives -1,
            // 640 gives 0 and 1280 gives 1.
            const glm::mat4 toClip{glm::vec4(2.0f / size.x, 0, 0, 0),
                                   glm::vec4(0, 2.0f / size.y, 0, 0), glm::vec4(0, 0, 1, 0),
                                   glm::vec4(-1, -1, 0, 1)};
            BuildDrawList(*canvas, s.list);
            DrawList(s.list, toClip, canvas->ScaleFactor(), screen);
        }
    }
    // Clearing the depth buffer obeys this mask too, so leaving it off would carry old depth into
    // the next frame.
    glDepthMask(GL_TRUE);
    glUseProgram(0);
}

void UiRenderer::Shutdown()
{
    GlState& s = State();
    // The names may be deleted only in the context that made them; if that is gone, they went with
    // it. Clearing `program` below makes Prepare build everything again.
    if (s.program != 0 && WindowSystem::ContextAlive(s.context)) {
        glDeleteProgram(s.program);
        glDeleteBuffers(1, &s.vertexBuffer);
        glDeleteBuffers(1, &s.indexBuffer);
        glDeleteVertexArrays(1, &s.vertexArray);
    }
    s.program = 0;
    s.list.Clear();
}

} // namespace palomir
