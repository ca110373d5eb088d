/*
 * Holds the GLSL of the built-in shaders, builds one by name, and supplies plain white textures.
 * The scene shaders pass the position relative to the camera on to the fragment stage, where its
 * length gives the fog distance; the ScaleUp pair instead copies a picture and its depth over the
 * whole window. MakeBuiltinShader sets defaults where GL's initial uniform value of 0 would spoil
 * the result.
 */
#include "platform/render/BuiltinShaders.h"

#include "platform/render/Shader.h"
#include "platform/render/Texture.h"
#include "platform/window/WindowSystem.h"

#include <glm/glm.hpp>

namespace palomir {

namespace {

// Fog is measured from vRelative, so uModel has to place the mesh relative to the camera, not to
// the world's origin.
constexpr const char* STANDARD_VERTEX = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUV;
out vec3 vRelative;
out vec3 vNormal;
out vec4 vColor;
out vec2 vUV;
void main()
{
    vec4 relative = uModel * vec4(aPosition, 1.0);
    vRelative = relative.xyz;
    vNormal = mat3(uModel) * aNormal;
    vColor = aColor;
    vUV = aUV;
    gl_Position = uProjection * uView * relative;
}
)";

// A zero normal skips the division and gets full brightness. uShading and uAmbientWeight run from
// no effect at 0 to full effect at 1, so with both at 0 only texture, colours and fog remain.
constexpr const char* STANDARD_FRAGMENT = R"(
uniform sampler2D uTexture;
uniform vec4 uColor;
uniform float uAlphaCutoff;
uniform float uShading;
uniform float uAmbientWeight;
in vec3 vRelative;
in vec3 vNormal;
in vec4 vColor;
in vec2 vUV;
out vec4 fragColor;
void main()
{
    vec4 c = texture(uTexture, vUV) * uColor * vColor;
    if (c.a < uAlphaCutoff) {
        discard;
    }
    float len = length(vNormal);
    float shade = len > 0.0001 ? mix(1.0, FaceShade(vNormal / len), uShading) : 1.0;
    vec3 light = mix(vec3(1.0), uAmbient, uAmbientWeight);
    fragColor = vec4(ApplyFog(c.rgb * shade * light, length(vRelative)), c.a);
}
)";

// Light is worked out per vertex, where it is constant along a face's edges anyway, which leaves
// a software renderer the least work per pixel.
constexpr const char* VOXEL_VERTEX = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec2 aUV;
layout(location = 5) in vec2 aShade;
layout(location = 6) in float aFace;
uniform float uPositionScale;
uniform float uDayTint;
uniform float uGlow;
uniform vec4 uLightColor;
out vec3 vRelative;
out vec3 vWorld;
out vec2 vUV;
out vec3 vLight;
const vec3 LAMP = vec3(1.0, 0.85, 0.62);

float ShadeOfFace(int face)
{
    if (face == 4) {
        return 1.0;
    }
    if (face == 5) {
        return 0.55;
    }
    if (face == 1 || face == 3) {
        return 0.8;
    }
    if (face == 0 || face == 2) {
        return 0.68;
    }
    return 0.9;
}

void main()
{
    vec4 relative = uModel * vec4(aPosition * uPositionScale, 1.0);
    vRelative = relative.xyz;
    vWorld = relative.xyz + uCameraWrap;
    vUV = aUV;
    float occlusion = mix(0.45, 1.0, clamp(aShade.x / 16.0, 0.0, 1.0));
    float level = clamp(aShade.y, 0.0, 15.0);
    vec3 lamp = LAMP * (level > 0.5 ? pow(0.85, 15.0 - level) : 0.0);
    vec3 day = mix(vec3(1.0), uAmbient * uLightColor.rgb, uDayTint);
    vec3 light = mix(max(day, lamp), vec3(1.0), uGlow);
    vLight = light * occlusion * ShadeOfFace(int(aFace + 0.5));
    gl_Position = uProjection * uView * relative;
}
)";

// The atlas coordinate picks a layer of the tile array and a place in it. Ripples use whole
// waves per 256 blocks, the period of uCameraWrap, so that they stay continuous as the camera
// moves.
constexpr const char* VOXEL_FRAGMENT = R"(
uniform sampler2DArray uTiles;
uniform float uTilesPerSide;
uniform float uAlphaCutoff;
uniform float uOpacity;
uniform float uFlow;
in vec3 vRelative;
in vec3 vWorld;
in vec2 vUV;
in vec3 vLight;
out vec4 fragColor;
const float WAVE = 6.2831853 / 256.0;

void main()
{
    float n = uTilesPerSide;
    vec2 cell = vUV * n;
    vec2 tile = clamp(floor(cell), vec2(0.0), vec2(n - 1.0));
    float layer = (n - 1.0 - tile.y) * n + tile.x;
    vec2 uv = cell - tile;
    if (uFlow > 0.0) {
        uv += vec2(0.35, 1.0) * fract(uTime * uFlow);
        uv.x += 0.03 * sin(vWorld.z * WAVE * 96.0 + uTime * 1.7);
    }
    // Tiles repeat, so sampling at the continuous atlas coordinate (moved back by the tile's
    // whole cells) picks the same texel and lets the hardware take the derivatives itself.
    vec4 texel = texture(uTiles, vec3(uv + tile, layer));
#ifdef CUTOUT
    // Only cut-out surfaces may discard: a shader that never does lets the depth test run
    // before shading, which spares a software renderer most hidden pixels.
    if (texel.a < uAlphaCutoff) {
        discard;
    }
#endif
    vec3 rgb = texel.rgb * vLight;
    if (uFlow > 0.0) {
        float ripple = sin(vWorld.x * WAVE * 72.0 + uTime * 2.1) *
                       sin(vWorld.z * WAVE * 56.0 - uTime * 1.7);
        rgb *= 1.0 + 0.07 * ripple;
    }
    fragColor = vec4(ApplyFog(rgb, length(vRelative)), texel.a * uOpacity);
}
)";

// aCorner holds the corner's offset in x and y, the size in z and the turn in radians in w. The
// offset is added in view space, so the quad faces the camera: corner (1, 0), size 2 and no turn
// move the vertex 1 unit right. vRelative is taken before that, so fog follows aPosition alone.
constexpr const char* PARTICLE_VERTEX = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUV;
layout(location = 5) in vec4 aCorner;
out vec3 vRelative;
out vec4 vColor;
out vec2 vUV;
void main()
{
    vec4 relative = uModel * vec4(aPosition, 1.0);
    vRelative = relative.xyz;
    vec4 view = uView * relative;
    float c = cos(aCorner.w);
    float s = sin(aCorner.w);
    vec2 corner = vec2(c * aCorner.x - s * aCorner.y, s * aCorner.x + c * aCorner.y);
    view.xy += corner * aCorner.z * 0.5;
    vColor = aColor;
    vUV = aUV;
    gl_Position = uProjection * view;
}
)";

constexpr const char* PARTICLE_FRAGMENT = R"(
uniform sampler2D uTexture;
in vec3 vRelative;
in vec4 vColor;
in vec2 vUV;
out vec4 fragColor;
void main()
{
    vec4 c = texture(uTexture, vUV) * vColor;
    fragColor = vec4(ApplyFog(c.rgb, length(vRelative)), c.a);
}
)";

// One triangle that covers the whole window, its corners made from the vertex's number.
constexpr const char* SCALE_UP_VERTEX = R"(
out vec2 vUV;
void main()
{
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUV = corner;
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Writes depth as well, so that later draws can be tested against the copied scene; GL stores it
// only while the depth test and depth writes are on.
constexpr const char* SCALE_UP_FRAGMENT = R"(
uniform sampler2D uTexture;
uniform sampler2D uDepth;
in vec2 vUV;
out vec4 fragColor;
void main()
{
    fragColor = vec4(texture(uTexture, vUV).rgb, 1.0);
    gl_FragDepth = texture(uDepth, vUV).r;
}
)";

} // namespace

// Keeps no shader between calls, and returns null for an unknown name.
std::shared_ptr<Shader> MakeBuiltinShader(std::string_view name)
{
    if (name == "Standard") {
        auto s = Shader::Create("Standard", STANDARD_VERTEX, STANDARD_FRAGMENT);
        s->SetDefault("uColor", glm::vec4(1.0f));
        s->SetDefault("uShading", 1.0f);
        s->SetDefault("uAmbientWeight", 1.0f);
        return s;
    }
    if (name == "Voxel" || name == "VoxelCutout") {
        // The #define has to come before the #ifdef it switches. Only VoxelCutout gets it, so
        // uAlphaCutoff has no effect in Voxel.
        const std::string fragment =
            std::string(name == "VoxelCutout" ? "#define CUTOUT\n" : "") + VOXEL_FRAGMENT;
        // The vertex stage takes the brighter of daylight and lamp in each channel: level 15 gives
        // the full LAMP colour, 14 gives 0.85 of it, 0 none. uGlow at 1 replaces both with white,
        // yet occlusion, from 0.45 at aShade.x 0 to 1 at 16, and the face's shade still apply.
        auto s = Shader::Create(std::string(name), VOXEL_VERTEX, fragment);
        // At 0 this would draw every vertex of a mesh at one point.
        s->SetDefault("uPositionScale", 1.0f);
        // One tile a side means layer 0 throughout. With 4, coordinate (0.3, 0.9) is cell (1.2,
        // 3.6), tile (1, 3) and layer (4 - 1 - 3) * 4 + 1 = 1, as layers count from the top row
        // down.
        s->SetDefault("uTilesPerSide", 1.0f);
        s->SetDefault("uDayTint", 1.0f);
        s->SetDefault("uLightColor", glm::vec4(1.0f));
        s->SetDefault("uOpacity", 1.0f);
        return s;
    }
    if (name == "Particle") {
        return Shader::Create("Particle", PARTICLE_VERTEX, PARTICLE_FRAGMENT);
    }
    if (name == "ScaleUp") {
        // Vertex numbers 0, 1 and 2 give the corners (-1, -1), (3, -1) and (-1, 3), so a draw
        // needs three vertices and no attributes.
        return Shader::Create("ScaleUp", SCALE_UP_VERTEX, SCALE_UP_FRAGMENT);
    }
    return nullptr;
}

// The reference holds only until the first call after a context change, which replaces both
// textures, so ask again rather than keep it.
Texture& WhiteTexture(bool array)
{
    static const Image white = [] {
        Image image(1, 1);
        image.pixels = {255, 255, 255, 255};
        return image;
    }();
    // Made again for each GL context, since an uploaded texture keeps no copy of its pixels.
    static std::shared_ptr<Texture> plain;
    static std::shared_ptr<Texture> layered;
    static uint64_t context = 0;
    // Both textures are made together, so testing `plain` covers `layered` too.
    if (!plain || context != WindowSystem::ContextGeneration()) {
        context = WindowSystem::ContextGeneration();
        plain = Texture::Create(white);
        layered = Texture::CreateArray(std::span<const Image>(&white, 1));
    }
    return array ? *layered : *plain;
}

} // namespace palomir
