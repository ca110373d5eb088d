/*
 * Draws the enabled cameras in the engine's Draw phase and keeps its lists, counters and offscreen
 * buffer in one static object reached through State(). For each camera the path is the same:
 * clear, collect the visible submeshes into a shared list, sort it, then submit it to GL. Below
 * full resolution scale, cameras without a target draw into the offscreen buffer, which is
 * stretched over the window after the last of them. The item list is refilled for each camera,
 * while the frame counters add up until the next frame starts. A flag tells whether the back
 * buffer holds this frame's picture, and Screenshot draws again when it does not.
 */
#include "platform/render/Renderer.h"

#include "platform/Engine.h"
#include "platform/Time.h"
#include "platform/Window.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderRegistry.h"
#include "platform/render/Shader.h"
#include "platform/render/Texture.h"

#include <GLES3/gl3.h>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <array>
#include <cmath>

namespace palomir {

namespace {

// Patterns that move with the world repeat every this many blocks.
constexpr double CAMERA_WRAP = 256.0;
// Game seconds after which shader time starts again, so that it keeps its precision.
constexpr double SHADER_TIME_PERIOD = 3600.0;

// One submesh to draw for the current camera. The pointers are borrowed from the renderer's mesh
// and materials, so an item must not be used after those change; Collect empties the list before
// each camera. `sequence` is the item's place in the list before sorting.
struct DrawItem {
    uint32_t sequence;
    int queue;
    Shader* shader;
    Material* material;
    Mesh* mesh;
    int subMesh;
    // Measured to the centre of the whole mesh's bounds, so all submeshes of one renderer tie here
    // and fall back to `sequence`.
    float distance;
    glm::mat4 model;
};

/// The window's scene drawn below the window's resolution: a framebuffer of its own, scaled up
/// into the window once every camera has drawn.
struct SceneBuffer {
    GLuint framebuffer = 0;
    GLuint color = 0;       ///< a texture, so that it is scaled up by a draw
    GLuint depth = 0;       ///< a texture too: the scale-up carries it into the window's depth
    GLuint vertexArray = 0; ///< empty: the scale-up triangle makes its corners itself
    glm::ivec2 size{0};
};

struct RendererState {
    RenderSettings settings;
    RenderStats lastCamera;
    RenderStats frame;
    // True from the end of DrawFrame until the EndOfFrame hook clears it.
    bool frameDrawn = false;
    std::vector<DrawItem> items;
    // In no fixed order, because removal moves the last entry into the gap. Each renderer stores
    // its own index here, so both lists and indices must change together.
    std::vector<MeshRenderer*> renderers;
    std::vector<Camera*> cameras;
    SceneBuffer scene;
};

// Built on the first call, so components can register whatever the order in which static objects
// are set up.
RendererState& State()
{
    static RendererState state;
    return state;
}

using Planes = std::array<glm::vec4, 6>;

// Takes the six clip planes out of a projection-view matrix. A point is inside when -w <= x <= w,
// and likewise for y and z, so row3 + row0 and row3 - row0 dotted with the point must both be at
// least 0. GLM indexes columns first, hence clip[column][row]. The planes are not normalised,
// which is enough for BoxVisible, since both sides of its comparison scale alike.
Planes FrustumPlanes(const glm::mat4& clip)
{
    const glm::vec4 row0(clip[0][0], clip[1][0], clip[2][0], clip[3][0]);
    const glm::vec4 row1(clip[0][1], clip[1][1], clip[2][1], clip[3][1]);
    const glm::vec4 row2(clip[0][2], clip[1][2], clip[2][2], clip[3][2]);
    const glm::vec4 row3(clip[0][3], clip[1][3], clip[2][3], clip[3][3]);
    return {row3 + row0, row3 - row0, row3 + row1, row3 - row1, row3 + row2, row3 - row2};
}

// Rejects a box only when it lies wholly outside one plane. With plane (1, 0, 0, 10) and extent x
// = 2 the reach is 2: a centre at x = -11 gives -1 and stays, one at x = -13 gives -3 and is
// culled. A box near a frustum corner may be kept though it can't be seen, which costs a draw but
// never loses a visible mesh.
bool BoxVisible(const Planes& planes, glm::vec3 center, glm::vec3 extent)
{
    for (const glm::vec4& p : planes) {
        const glm::vec3 n(p);
        const float reach = glm::dot(glm::abs(n), extent);
        if (glm::dot(n, center) + p.w < -reach) {
            return false;
        }
    }
    return true;
}

// Sets every state it covers either on or off, so nothing carries over from the material drawn
// before.
void ApplyState(const RenderState& s)
{
    switch (s.blend) {
    case BlendMode::Off:
        glDisable(GL_BLEND);
        break;
    case BlendMode::Alpha:
        glEnable(GL_BLEND);
        // Alpha has its own factors so that coverage adds up properly: a source of 0.5 over an
        // opaque 1.0 gives 0.5 + 0.5 = 1.0, where GL_SRC_ALPHA would give 0.25 + 0.5 = 0.75 and
        // make the target see-through.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        break;
    case BlendMode::Premultiplied:
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        break;
    case BlendMode::Additive:
        glEnable(GL_BLEND);
        // Light is added to the colour, and the target's alpha is left as it was.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        break;
    }
    if (s.cull == CullMode::Off) {
        glDisable(GL_CULL_FACE);
    } else {
        glEnable(GL_CULL_FACE);
        glCullFace(s.cull == CullMode::Back ? GL_BACK : GL_FRONT);
    }
    if (s.depthTest) {
        glEnable(GL_DEPTH_TEST);
    } else {
        glDisable(GL_DEPTH_TEST);
    }
    glDepthMask(s.depthWrite ? GL_TRUE : GL_FALSE);
    if (s.depthBias != 0.0f) {
        glEnable(GL_POLYGON_OFFSET_FILL);
        // One value serves as both the slope factor and the constant units; positive values push
        // the surface away from the camera.
        glPolygonOffset(s.depthBias, s.depthBias);
    } else {
        glDisable(GL_POLYGON_OFFSET_FILL);
    }
}

struct FrameUniforms {
    glm::mat4 projection;
    glm::mat4 view;
    glm::vec3 cameraWrap;
    float time;
    bool fog;
};

// The shader's program must already be in use, because glUniform writes to the current program.
// Uniforms the program lacks have location -1, which GL ignores.
void SetFrameUniforms(const Shader& shader, const FrameUniforms& f)
{
    const RenderSettings& s = State().settings;
    glUniformMatrix4fv(shader.Location("uProjection"), 1, GL_FALSE, glm::value_ptr(f.projection));
    glUniformMatrix4fv(shader.Location("uView"), 1, GL_FALSE, glm::value_ptr(f.view));
    glUniform3fv(shader.Location("uAmbient"), 1, glm::value_ptr(s.ambient));
    glUniform4f(shader.Location("uFogColor"), s.fogColor.x, s.fogColor.y, s.fogColor.z, 1.0f);
    // Packs start, end and an on/off switch into one vector. Fog needs both the global setting and
    // the camera's own flag.
    glUniform3f(shader.Location("uFog"), s.fogStart, s.fogEnd, s.fog && f.fog ? 1.0f : 0.0f);
    glUniform1f(shader.Location("uTime"), f.time);
    glUniform3fv(shader.Location("uCameraWrap"), 1, glm::value_ptr(f.cameraWrap));
}

// Brings each axis into one wrap period, in double precision. fmod keeps the sign, so negatives
// are shifted up: 300 becomes 44, and -10 becomes 246 rather than jumping the pattern at zero.
glm::vec3 WrapPosition(glm::vec3 position)
{
    auto wrap = [](float v) {
        const double w = std::fmod(static_cast<double>(v), CAMERA_WRAP);
        return static_cast<float>(w < 0.0 ? w + CAMERA_WRAP : w);
    };
    return {wrap(position.x), wrap(position.y), wrap(position.z)};
}

// Fills the shared item list with what this camera sees. Culling is done once for each renderer,
// on the whole mesh, and a visible renderer then adds one item for each submesh that has indices
// and a material with a shader.
void Collect(const Camera& camera, const Planes& planes, glm::vec3 cameraPosition,
             RenderStats& stats)
{
    auto& items = State().items;
    items.clear();
    for (MeshRenderer* r : State().renderers) {
        if (!r->IsActiveAndEnabled() || !r->mesh || r->materials.empty()) {
            continue;
        }
        const int layer = r->Owner().Layer();
        // The range is checked first because shifting a 32-bit value by 32 or more, or by a
        // negative count, is undefined.
        if (layer < 0 || layer > 31 || (camera.cullingMask & (1u << layer)) == 0) {
            continue;
        }
        Mesh& mesh = *r->mesh;
        if (!mesh.Valid() || mesh.IndexCount() == 0) {
            continue;
        }
        // Relative to the camera, so that the GPU never sees large world coordinates.
        glm::mat4 model = r->GetTransform().LocalToWorld();
        // The view matrix must then hold rotation only, and the planes must be in the same
        // camera-relative space.
        model[3] = glm::vec4(glm::vec3(model[3]) - cameraPosition, 1.0f);
        const Bounds& b = mesh.LocalBounds();
        const glm::vec3 center = glm::vec3(model * glm::vec4((b.min + b.max) * 0.5f, 1.0f));
        const glm::vec3 half = (b.max - b.min) * 0.5f;
        // The axis-aligned half-size of the box after rotation and scale. A unit half-size turned
        // 45 degrees about y reaches 0.707 + 0.707 = 1.414 along x.
        const glm::vec3 extent = glm::abs(glm::vec3(model[0])) * half.x +
                                 glm::abs(glm::vec3(model[1])) * half.y +
                                 glm::abs(glm::vec3(model[2])) * half.z;
        if (!BoxVisible(planes, center, extent)) {
            ++stats.renderersCulled;
            continue;
        }
        ++stats.renderersDrawn;
        const float distance = glm::length(center);
        const int materialCount = static_cast<int>(r->materials.size());
        for (int i = 0; i < mesh.SubMeshCount(); ++i) {
            // When there are fewer materials than submeshes the last one repeats: two materials on
            // four submeshes are used as 0, 1, 1, 1.
            Material* material = r->materials[std::min(i, materialCount - 1)].get();
            if (!material || !material->GetShader() || mesh.GetSubMesh(i).indexCount == 0) {
                continue;
            }
            items.push_back(DrawItem{static_cast<uint32_t>(items.size()), material->State().queue,
                                     material->GetShader().get(), material, &mesh, i, distance,
                                     model});
        }
    }
}

// Orders by queue first, then by a rule that depends on whether the queue is transparent. Both
// items share a queue by the time that is tested, so looking at `a` alone is enough.
void Sort(std::vector<DrawItem>& items)
{
    std::sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.queue != b.queue) {
            return a.queue < b.queue;
        }
        // Blending depends on what is already behind, so transparent items go from far to near,
        // even at the price of more material changes.
        if (a.queue >= RenderQueue::TRANSPARENT) {
            if (a.distance != b.distance) {
                return a.distance > b.distance;
            }
            return a.sequence < b.sequence;
        }
        // Opaque: batch by shader and material, then near to far so that hidden surfaces
        // cost the least.
        if (a.shader != b.shader) {
            // Comparing addresses only brings equal shaders together; which group comes first
            // carries no meaning.
            return a.shader < b.shader;
        }
        if (a.material != b.material) {
            return a.material < b.material;
        }
        if (a.distance != b.distance) {
            return a.distance < b.distance;
        }
        // std::sort does not keep equal items in place, so the sequence settles ties and the order
        // stays the same from call to call.
        return a.sequence < b.sequence;
    });
}

// Draws the sorted items, applying a material only when it differs from the one before. An item's
// shader comes from its material, so a change of shader always comes with a change of material.
void Submit(const FrameUniforms& frame, RenderStats& stats)
{
    Material* current = nullptr;
    bool usable = false;
    for (const DrawItem& item : State().items) {
        if (item.material != current) {
            current = item.material;
            // A material that fails to apply is remembered as unusable, and its following items
            // are skipped without another attempt.
            usable = current->Apply();
            if (usable) {
                SetFrameUniforms(*item.shader, frame);
                ApplyState(current->State());
            }
        }
        if (!usable || !item.mesh->Bind()) {
            continue;
        }
        glUniformMatrix4fv(item.shader->Location("uModel"), 1, GL_FALSE,
                           glm::value_ptr(item.model));
        const SubMesh& s = item.mesh->GetSubMesh(item.subMesh);
        // GL takes offsets into the bound buffer as pointers.
        const auto* offset = reinterpret_cast<const void*>( // NOLINT(performance-no-int-to-ptr)
            static_cast<uintptr_t>(s.indexStart) * sizeof(uint32_t));
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(s.indexCount), GL_UNSIGNED_INT, offset);
        ++stats.drawCalls;
        stats.triangles += s.indexCount / 3;
    }
    // The index buffer binding is part of the vertex array, so leaving a mesh's array bound would
    // let later code alter it.
    glBindVertexArray(0);
    // Materials may have turned depth writes off, and glClear obeys that mask as well.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    // Water's bias would otherwise push back whatever draws next, world canvases among them.
    glDisable(GL_POLYGON_OFFSET_FILL);
}

// Depth and stencil are cleared in every mode but Nothing; colour only in Color mode, so another
// mode keeps the picture of the cameras drawn before.
void Clear(const Camera& camera)
{
    GLbitfield bits = 0;
    if (camera.clear == ClearMode::Color) {
        const glm::vec4 c = camera.clearColor;
        glClearColor(c.x, c.y, c.z, c.w);
        bits |= GL_COLOR_BUFFER_BIT;
    }
    if (camera.clear != ClearMode::Nothing) {
        bits |= GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;
    }
    if (bits) {
        glDepthMask(GL_TRUE);
        glClear(bits);
    }
}

// The size to draw the scene at. A 1920x1080 window at 0.5 gives 960x540, and at 0.1 the scale is
// clamped to 0.25, giving 480x270. At full scale the window's size comes back unchanged, which
// DrawFrame takes to mean that no scene buffer is needed.
glm::ivec2 ScaledSize(glm::ivec2 window)
{
    const float scale =
        glm::clamp(State().settings.resolutionScale, RenderSettings::MIN_RESOLUTION_SCALE, 1.0f);
    if (scale >= 1.0f) {
        return window;
    }
    const glm::vec2 scaled = glm::round(glm::vec2(window) * scale);
    return glm::max(glm::ivec2(scaled), glm::ivec2(1));
}

// Needs a live GL context if the buffer exists. The four objects are created together, so a
// non-zero framebuffer stands for all of them, and calling this twice does nothing more.
void ReleaseSceneBuffer()
{
    SceneBuffer& b = State().scene;
    if (b.framebuffer) {
        glDeleteFramebuffers(1, &b.framebuffer);
        glDeleteTextures(1, &b.color);
        glDeleteTextures(1, &b.depth);
        glDeleteVertexArrays(1, &b.vertexArray);
    }
    b = {};
}

/// Filtering and edges of the bound texture, which has a single level.
void SetSampling(GLint filter)
{
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

/// The scene buffer at `size`, made or resized as needed; 0 when the driver refuses it, and
/// the scene is then drawn at the window's resolution.
GLuint SceneFramebuffer(glm::ivec2 size)
{
    SceneBuffer& b = State().scene;
    if (b.framebuffer && b.size == size) {
        return b.framebuffer;
    }
    // Storage made by glTexStorage2D can't be resized, so a new size needs new textures.
    ReleaseSceneBuffer();
    glGenFramebuffers(1, &b.framebuffer);
    glGenTextures(1, &b.color);
    glGenTextures(1, &b.depth);
    glGenVertexArrays(1, &b.vertexArray);
    glBindTexture(GL_TEXTURE_2D, b.color);
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, size.x, size.y);
    SetSampling(GL_LINEAR);
    // Depth is not filtered: it is read texel by texel.
    glBindTexture(GL_TEXTURE_2D, b.depth);
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_DEPTH24_STENCIL8, size.x, size.y);
    SetSampling(GL_NEAREST);
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, b.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, b.color, 0);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_TEXTURE_2D, b.depth, 0);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
        ReleaseSceneBuffer();
        return 0;
    }
    // Recorded only on success. After a failure everything is released, so the next call tries
    // again.
    b.size = size;
    return b.framebuffer;
}

/// Draws the scene buffer smoothly over the whole window, before the interface draws over it
/// sharp, and writes the scene's depth into the window's, so that world canvases are still
/// hidden behind what stands in front of them. A drawn triangle rather than a framebuffer blit:
/// a software renderer spreads a draw over all its threads, but scales a blit on one.
void ScaleUp(const SceneBuffer& buffer)
{
    const std::shared_ptr<Shader> shader = Shader::Find("ScaleUp");
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_POLYGON_OFFSET_FILL);
    if (shader && shader->Use()) {
        // Depth is written only while the test is on: it passes everywhere.
        glEnable(GL_DEPTH_TEST);
        // The window's depth was cleared beforehand, but its old contents must not matter here:
        // every pixel takes the scene's depth.
        glDepthFunc(GL_ALWAYS);
        glDepthMask(GL_TRUE);
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, buffer.depth);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, buffer.color);
        glUniform1i(shader->Location("uTexture"), 0);
        glUniform1i(shader->Location("uDepth"), 1);
        glBindVertexArray(buffer.vertexArray);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        glBindVertexArray(0);
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, 0);
        // Unit 0 is left active, as code that binds textures without choosing a unit expects GL's
        // default.
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, 0);
        glUseProgram(0);
        glDepthFunc(GL_LEQUAL);
    } else {
        // Colour only: a blit cannot scale depth.
        const glm::ivec2 size = Window::DrawableSize();
        // Only the read side is bound here; the draw side must already be the window, which
        // DrawFrame sees to before calling.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, buffer.framebuffer);
        glBlitFramebuffer(0, 0, buffer.size.x, buffer.size.y, 0, 0, size.x, size.y,
                          GL_COLOR_BUFFER_BIT, GL_LINEAR);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
}

/// Where the cameras that have no target draw this frame.
struct WindowScene {
    GLuint framebuffer = 0;
    glm::ivec2 size{0};
};

// Draws one camera from start to end. A camera's own target replaces the window scene in both size
// and framebuffer.
void DrawCamera(Camera& camera, const WindowScene& window)
{
    glm::ivec2 size = window.size;
    GLuint framebuffer = window.framebuffer;
    if (camera.target) {
        size = camera.PixelSize();
        framebuffer = camera.target->NativeFramebuffer();
        // Framebuffer 0 is the window, so going on would draw this camera over it.
        if (!framebuffer) {
            return;
        }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, size.x, size.y);
    // A scissor box left on would cut off both the clear and the drawing.
    glDisable(GL_SCISSOR_TEST);
    glFrontFace(GL_CW);
    glDepthFunc(GL_LEQUAL);
    // Meshes without colours read white.
    glVertexAttrib4f(static_cast<GLuint>(VertexSlot::Color), 1.0f, 1.0f, 1.0f, 1.0f);
    Clear(camera);

    const glm::vec3 position = camera.GetTransform().Position();
    const FrameUniforms frame{camera.Projection(), camera.ViewRotation(), WrapPosition(position),
                              static_cast<float>(std::fmod(Clock::GameTime(), SHADER_TIME_PERIOD)),
                              camera.fog};
    RenderStats stats;
    Collect(camera, FrustumPlanes(frame.projection * frame.view), position, stats);
    Sort(State().items);
    Submit(frame, stats);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);

    auto& s = State();
    // Replaced by each camera, whereas the frame's counts are summed. Camera::Render also adds to
    // them, until DrawFrame resets them.
    s.lastCamera = stats;
    s.frame.drawCalls += stats.drawCalls;
    s.frame.renderersDrawn += stats.renderersDrawn;
    s.frame.renderersCulled += stats.renderersCulled;
    s.frame.triangles += stats.triangles;
}

void DrawFrame()
{
    auto& s = State();
    // Reset before the window check, so a closed window reports zeros rather than the last frame's
    // counts.
    s.frame = {};
    if (!Window::IsOpen()) {
        return;
    }
    const glm::ivec2 size = Window::DrawableSize();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, size.x, size.y);
    glDepthMask(GL_TRUE);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    // Areas that no camera covers show black.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    WindowScene scene{0, size};
    const glm::ivec2 scaled = ScaledSize(size);
    if (scaled != size) {
        if (const GLuint framebuffer = SceneFramebuffer(scaled)) {
            scene = {framebuffer, scaled};
            glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
            glViewport(0, 0, scaled.x, scaled.y);
            // The clear colour and depth mask set for the window above still apply.
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        }
    } else if (s.scene.framebuffer) {
        // Back at full scale the buffer's memory is given up.
        ReleaseSceneBuffer();
    }
    std::vector<Camera*> cameras;
    for (Camera* camera : s.cameras) {
        if (camera->IsActiveAndEnabled()) {
            cameras.push_back(camera);
        }
    }
    // Cameras of equal order draw in the order they were enabled.
    std::vector<std::pair<int, size_t>> order;
    order.reserve(cameras.size());
    for (size_t i = 0; i < cameras.size(); ++i) {
        // The index as second member breaks ties, so plain pair sorting is enough: orders 1, 0, 1
        // give the indices 1, 0, 2.
        order.emplace_back(cameras[i]->order, i);
    }
    std::sort(order.begin(), order.end());
    std::vector<Camera*> sorted;
    sorted.reserve(order.size());
    for (const auto& entry : order) {
        sorted.push_back(cameras[entry.second]);
    }
    cameras.swap(sorted);
    for (Camera* camera : cameras) {
        DrawCamera(*camera, scene);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, size.x, size.y);
    if (scene.framebuffer) {
        ScaleUp(s.scene);
    }
    s.frameDrawn = true;
}

} // namespace

void RenderRegistry::Add(MeshRenderer& renderer)
{
    auto& list = State().renderers;
    // SIZE_MAX marks a renderer that is not in the list, so adding one twice has no effect.
    if (renderer.registryIndex != SIZE_MAX) {
        return;
    }
    renderer.registryIndex = list.size();
    list.push_back(&renderer);
}

// Removes in constant time by moving the last entry into the gap: taking A from A, B, C leaves C,
// B, with C's index now 0. A renderer that is not listed is ignored.
void RenderRegistry::Remove(MeshRenderer& renderer)
{
    auto& list = State().renderers;
    const size_t i = renderer.registryIndex;
    if (i == SIZE_MAX || i >= list.size() || list[i] != &renderer) {
        return;
    }
    list[i] = list.back();
    list[i]->registryIndex = i;
    list.pop_back();
    // Must come after the moved entry's index is written: when the renderer is itself the last
    // entry, that write goes to its own index.
    renderer.registryIndex = SIZE_MAX;
}

const std::vector<MeshRenderer*>& RenderRegistry::Renderers()
{
    return State().renderers;
}

// Cameras keep the order they were enabled in, which breaks ties between equal `order`s.
void RenderRegistry::Add(Camera& camera)
{
    auto& list = State().cameras;
    if (camera.registryIndex != SIZE_MAX) {
        return;
    }
    // Only a mark that the camera is listed, not a position.
    camera.registryIndex = 0;
    list.push_back(&camera);
}

void RenderRegistry::Remove(Camera& camera)
{
    if (camera.registryIndex == SIZE_MAX) {
        return;
    }
    camera.registryIndex = SIZE_MAX;
    // Shifts the later cameras down rather than swapping, which keeps their order.
    std::erase(State().cameras, &camera);
}

const std::vector<Camera*>& RenderRegistry::Cameras()
{
    return State().cameras;
}

// Draws this camera at once, whether or not it is enabled.
void Camera::Render()
{
    if (!Window::IsOpen()) {
        return;
    }
    // Mid-frame draws into the window go straight to it, at its resolution.
    DrawCamera(*this, WindowScene{0, Window::DrawableSize()});
}

RenderSettings& Renderer::Settings()
{
    return State().settings;
}

Image Renderer::Screenshot()
{
    if (!Window::IsOpen()) {
        return {};
    }
    if (!State().frameDrawn) {
        // After the swap the back buffer is undefined: draw the whole frame again, interface too.
        Engine::Redraw();
        // If the redraw did not reach DrawFrame, the cameras at least are drawn here, without the
        // interface.
        if (!State().frameDrawn) {
            DrawFrame();
        }
    }
    const glm::ivec2 size = Window::DrawableSize();
    Image image(size.x, size.y);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // GL hands over the bottom row first, and the pixels are stored in that order.
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    // The window has no use for alpha; a picture of it is opaque.
    for (size_t i = 3; i < image.pixels.size(); i += 4) {
        image.pixels[i] = 255;
    }
    return image;
}

glm::ivec2 Renderer::SceneSize()
{
    return ScaledSize(Window::DrawableSize());
}

// Refers to live state that the next camera overwrites; copy it to keep the numbers.
const RenderStats& Renderer::LastCameraStats()
{
    return State().lastCamera;
}

const RenderStats& Renderer::FrameStats()
{
    return State().frame;
}

// Connects the renderer to the engine. The module's first callback resets the flag and settings;
// its second drops the items and the scene buffer.
void InstallRenderModule()
{
    Engine::AddModule(
        "renderer",
        [](std::string*) {
            State().frameDrawn = false;
            State().settings = {};
            return true;
        },
        [] {
            State().items.clear();
            // Deleting GL objects needs the window's context. With the window closed the names are
            // only forgotten.
            if (Window::IsOpen()) {
                ReleaseSceneBuffer();
            }
            State().scene = {};
        });
    Engine::AddPhaseHook(FramePhase::Draw, DrawFrame);
    // After the window has shown the frame.
    Engine::AddPhaseHook(FramePhase::EndOfFrame, [] { State().frameDrawn = false; });
}

} // namespace palomir
