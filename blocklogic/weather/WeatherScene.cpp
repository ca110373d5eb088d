/*
 * Builds the four weathers and the scene object whose controller holds them. The pictures for rain
 * and snow are drawn pixel by pixel in code, then wrapped in materials that share one shader.
 * Build hands each falling weather a column template and its own material; the template gives only
 * the shape, while the shader scrolls the picture down it, so the mesh need not change for the
 * rain or snow to fall.
 */
#include "blocklogic/weather/WeatherScene.h"

#include "blocklogic/weather/ClearWeather.h"
#include "blocklogic/weather/RainWeather.h"
#include "blocklogic/weather/RealClearWeatherNotSunny.h"
#include "blocklogic/weather/SnowWeather.h"
#include "blocklogic/weather/WeatherSystemController.h"
#include "platform/Image.h"
#include "platform/Noise.h"
#include "platform/Render.h"

#include <glm/common.hpp>

#include <algorithm>
#include <cmath>

namespace palomir {

namespace {

/// Columns stand within this many blocks of the camera: enough to be inside the fall, few
/// enough to stay cheap to draw.
constexpr float FIELD_RADIUS = 14.0f;
/// The column template spans the 50 cells above its surface cell.
constexpr float COLUMN_BOTTOM = 1.0f / 50.0f;
constexpr float CHANNEL_MAX = 255.0f;

// How each fall looks: its colour, how many blocks one picture covers, how fast it falls.
constexpr glm::vec4 RAIN_TINT{0.72f, 0.78f, 0.9f, 1.0f};
constexpr float RAIN_REPEAT = 7.0f;
// Counted in pictures per unit of uTime, not blocks: with seven blocks to a picture, rain drops
// 15.4 blocks per unit, and snow 0.66.
constexpr float RAIN_SPEED = 2.2f;
constexpr glm::vec4 SNOW_TINT{1.0f, 1.0f, 1.0f, 1.0f};
constexpr float SNOW_REPEAT = 3.0f;
constexpr float SNOW_SPEED = 0.22f;

// Rain and snow columns never move: the picture scrolls down them, each column shifted by its
// place so that neighbours differ.
constexpr const char* FALL_VERTEX = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec2 aUV;
out vec3 vRelative;
out vec3 vWorld;
out vec2 vUV;
void main()
{
    vec4 relative = uModel * vec4(aPosition, 1.0);
    vRelative = relative.xyz;
    vWorld = relative.xyz + uCameraWrap;
    vUV = aUV;
    gl_Position = uProjection * uView * relative;
}
)";

// The picture's vertical place comes from vWorld.y, not vUV.y, so it is not stretched with the
// 50-high column, and the growing time term moves it downwards. A turned square reaches only about
// 0.35 blocks to each side of its whole-numbered position, so rounding gives one `column`, and
// thus one shift, across all of it. The floor of 0.35 on the ambient light keeps the fall visible
// in the dark.
constexpr const char* FALL_FRAGMENT = R"(
uniform sampler2D uTexture;
uniform vec4 uColor;
uniform vec4 uTint;
uniform float uRepeat;
uniform float uSpeed;
in vec3 vRelative;
in vec3 vWorld;
in vec2 vUV;
out vec4 fragColor;
void main()
{
    vec2 column = floor(vWorld.xz + 0.5);
    float shift = fract(sin(dot(column, vec2(12.9898, 78.233))) * 43758.5453);
    vec2 uv = vec2(vUV.x, vWorld.y / uRepeat + uTime * uSpeed + shift);
    float a = texture(uTexture, uv).a * uColor.a;
    // Close to the eye the fall thins out, so it never blinds the view.
    a *= smoothstep(0.6, 2.5, length(vRelative));
    if (a < 0.01) {
        discard;
    }
    fragColor = vec4(ApplyFog(uTint.rgb * max(uAmbient, vec3(0.35)), length(vRelative)), a);
}
)";

const std::shared_ptr<Shader>& FallShader()
{
    // Created on the first call and kept, so both materials use the same shader.
    static const std::shared_ptr<Shader> shader =
        Shader::Create("WeatherFall", FALL_VERTEX, FALL_FRAGMENT);
    return shader;
}

void Put(Image& image, int x, int y, float alpha)
{
    uint8_t* p = image.At(x, y);
    p[0] = p[1] = p[2] = 255;
    p[3] = static_cast<uint8_t>(std::clamp(alpha, 0.0f, 1.0f) * CHANNEL_MAX);
}

/// Thin streaks of different lengths.
Image RainPicture()
{
    constexpr int W = 16;
    constexpr int H = 128;
    Image image(W, H);
    for (int x = 0; x < W; ++x) {
        const float phase = Noise::Perlin(static_cast<float>(x) * 3.1f, 0.5f);
        for (int y = 0; y < H; ++y) {
            // The phase slides each lane's streak along the picture, and the wrap at 1 carries it
            // over the edge, so the picture repeats without a seam.
            const float t = std::fmod(static_cast<float>(y) / H + phase * 3.0f, 1.0f);
            const bool lane = x % 4 == 1;
            // Alpha climbs until t = 0.05, holds to 0.18 and is gone by 0.3, which is about 38 of
            // the 128 rows.
            const float streak =
                lane ? glm::smoothstep(0.0f, 0.05f, t) * (1.0f - glm::smoothstep(0.18f, 0.3f, t))
                     : 0.0f;
            Put(image, x, y, streak * 0.8f);
        }
    }
    return image;
}

/// Soft flakes scattered over the column.
Image SnowPicture()
{
    // 32 pixels to a block across and 96 to the picture's three blocks down: round flakes.
    constexpr int W = 32;
    constexpr int H = 96;
    constexpr int FLAKES = 5;
    Image image(W, H);
    for (int i = 0; i < FLAKES; ++i) {
        // With noise from 0 to 1, centres stay 3 pixels from either side and radii reach at most
        // 2.8, so no flake is cut at the edge.
        const float cx = 3.0f + Noise::Perlin(static_cast<float>(i) * 1.7f, 2.3f) * (W - 6);
        const float cy = (static_cast<float>(i) + 0.5f) * H / FLAKES;
        const float radius = 1.6f + 1.2f * Noise::Perlin(static_cast<float>(i) * 0.9f, 7.1f);
        for (int y = 0; y < H; ++y) {
            for (int x = 0; x < W; ++x) {
                const float dx = static_cast<float>(x) + 0.5f - cx;
                const float dy = static_cast<float>(y) + 0.5f - cy;
                const float a =
                    1.0f - glm::smoothstep(radius * 0.4f, radius, std::sqrt(dx * dx + dy * dy));
                if (a > 0.0f) {
                    uint8_t* p = image.At(x, y);
                    p[0] = p[1] = p[2] = 255;
                    // The larger alpha wins, so a flake's soft rim never wipes out one it
                    // overlaps.
                    p[3] = std::max(p[3], static_cast<uint8_t>(a * CHANNEL_MAX));
                }
            }
        }
    }
    return image;
}

/// One upright square through the column, from just above its surface cell to 50 above.
ParticleColumn Column()
{
    ParticleColumn column;
    // Stretched by 50, the bottom edge at 0.02 lies 1 block above the surface cell's origin and
    // the top edge 50 above it.
    column.vertices = {{-0.5f, COLUMN_BOTTOM, 0.0f},
                       {-0.5f, 1.0f, 0.0f},
                       {0.5f, 1.0f, 0.0f},
                       {0.5f, COLUMN_BOTTOM, 0.0f}};
    column.uvs = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    column.triangles = {0, 1, 2, 0, 2, 3};
    column.sqrRenderDistance = FIELD_RADIUS;
    return column;
}

std::shared_ptr<Material> FallMaterial(const Image& picture, glm::vec4 tint, float repeat,
                                       float speed)
{
    auto material = Material::Create(FallShader());
    material->SetTexture("uTexture",
                         Texture::Create(picture, {.wrap = TextureWrap::Repeat, .mipmaps = true}));
    // Starts invisible, as the shader multiplies by this alpha and discards anything under 0.01;
    // the fall shows once the alpha is raised.
    material->SetColor("uColor", glm::vec4(0.0f));
    material->SetColor("uTint", tint);
    material->SetFloat("uRepeat", repeat);
    material->SetFloat("uSpeed", speed);
    RenderState& state = material->State();
    state.queue = RenderQueue::TRANSPARENT + 100;
    state.blend = BlendMode::Alpha;
    state.cull = CullMode::Off;
    // Without depth writes, a column's see-through pixels do not hide the columns behind it.
    state.depthWrite = false;
    return material;
}

} // namespace

void WeatherScene::Build()
{
    auto sunny = std::make_shared<ClearWeather>();
    auto snow = std::make_shared<SnowWeather>();
    snow->visualObject = Column();
    snow->snowMaterial = FallMaterial(SnowPicture(), SNOW_TINT, SNOW_REPEAT, SNOW_SPEED);
    auto rain = std::make_shared<RainWeather>();
    rain->visualObject = Column();
    rain->rainMaterial = FallMaterial(RainPicture(), RAIN_TINT, RAIN_REPEAT, RAIN_SPEED);
    auto clear = std::make_shared<RealClearWeatherNotSunny>();
    SceneObject::Create("WeatherSystemController", {}, [&](SceneObject& o) {
        auto& controller = o.AddComponent<WeatherSystemController>();
        controller.weathers = {sunny, snow, rain, clear};
    });
}

} // namespace palomir
