/*
 * Assembles the sky once, as a tree under one "Sky" root plus a separate root for the single
 * cloud. Build makes the shared materials first, then the clock and the SkyAtmosphere component,
 * which it hands on so that later helpers can fill in its camera, sun pivot and cloud materials.
 * AddHeavens has to run before ScatterFlatClouds, which registers its clouds with the
 * LunarPhaseSystem that AddHeavens returns. Objects on SKY_LAYER are drawn by the sky camera
 * without depth, in queue order, while the voxel clouds are drawn with the world.
 */
#include "blocklogic/environment/SkyScene.h"

#include "actors/camera/CameraSystem.h"
#include "blocklogic/environment/Cloud.h"
#include "blocklogic/environment/CloudBehavior.h"
#include "blocklogic/environment/CloundSystem.h"
#include "blocklogic/environment/DaytimeSystem.h"
#include "blocklogic/environment/LunarPhaseSystem.h"
#include "blocklogic/environment/SkyArt.h"
#include "blocklogic/environment/SkyAtmosphere.h"
#include "blocklogic/environment/StarGenerator.h"
#include "blocklogic/environment/VoxelCloudGenerator.h"
#include "platform/Random.h"
#include "platform/Render.h"
#include "voxel/terrain/BiomeEviromentRule.h"
#include "voxel/world/World.h"

#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

namespace palomir {

namespace {

// Drawing order of the sky camera: dome, stars, sun and moon, then the flat clouds.
constexpr int DOME_QUEUE = 1000;
constexpr int STAR_QUEUE = 1100;
// The sun and the moon share this queue; they sit on opposite sides of the orbit, so they do not
// overlap.
constexpr int SUN_QUEUE = 1200;
constexpr int CLOUD_QUEUE = 1300;

// Must stay below SKY_FAR, or the far plane would cut the dome away; the star sphere has the same
// radius of 1000.
constexpr float DOME_RADIUS = 1000.0f;
constexpr int DOME_RINGS = 16;
constexpr int DOME_SEGMENTS = 32;
constexpr float SKY_NEAR = 1.0f;
constexpr float SKY_FAR = 1600.0f;
constexpr int SKY_CAMERA_ORDER = -10;
constexpr float SUN_DISTANCE = 600.0f;
constexpr float ORBIT_LAG_DEGREES = 90.0f;
constexpr float SUN_SIZE = 95.0f;
constexpr float MOON_SIZE = 70.0f;
constexpr int STAR_COUNT = 700;
constexpr float PIVOT_TURN_SPEED = 1.5f;

// The drifting clouds: always above the highest block, inside the dome's disc.
constexpr int FLAT_CLOUDS = 16;
constexpr int CLOUD_PICTURES = 4;
constexpr float FLAT_CLOUD_MIN_HEIGHT = 140.0f;
constexpr float FLAT_CLOUD_MAX_HEIGHT = 175.0f;
constexpr float FLAT_CLOUD_MIN_WIDTH = 70.0f;
constexpr float FLAT_CLOUD_MAX_WIDTH = 150.0f;
constexpr float FLAT_CLOUD_SPREAD = 300.0f;
// Horizontal distance from the viewer at which a flat cloud begins to fade; it has vanished at
// CloudBehavior::DISC_RADIUS.
constexpr float CLOUD_FADE_START = 220.0f;

// The voxel cloud layer: thin slabs well above the land.
constexpr int VOXEL_CLOUD_WIDTH = 64;
constexpr int VOXEL_CLOUD_DEPTH = 3;
constexpr int VOXEL_CLOUD_HEIGHT = 104;
constexpr float VOXEL_CLOUD_NOISE_SCALE = 9.0f;
constexpr float VOXEL_CLOUD_THRESHOLD = 0.64f;
constexpr float VOXEL_CLOUD_ALPHA = 0.88f;

// Shared by the dome and the sprites. The fragment shaders treat the position after uModel as an
// offset from the viewer: the dome takes its direction, the sprites its horizontal length.
constexpr const char* SKY_VERTEX = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec2 aUV;
out vec3 vRelative;
out vec2 vUV;
void main()
{
    vec4 relative = uModel * vec4(aPosition, 1.0);
    vRelative = relative.xyz;
    vUV = aUV;
    gl_Position = uProjection * uView * relative;
}
)";

// The height of the view direction picks the row of the sky strip and uBaseMapOffset.x the column.
// The glow adds a wide halo and a tight core: 20 degrees from the sun the cosine is 0.94, whose
// 10th power is still about 0.54 while its 90th is about 0.004. The fog blend is complete below
// -0.02 and gone above 0.16, about 9 degrees up; at the exact horizon roughly 3 percent of the sky
// colour shows.
constexpr const char* DOME_FRAGMENT = R"(
uniform sampler2D uBaseMap;
uniform vec2 uBaseMapOffset;
uniform vec4 uTint;
uniform vec3 uSunDirection;
uniform vec4 uSunGlow;
in vec3 vRelative;
in vec2 vUV;
out vec4 fragColor;
void main()
{
    vec3 d = normalize(vRelative);
    float h = clamp(d.y, 0.0, 1.0);
    vec3 sky = texture(uBaseMap, vec2(uBaseMapOffset.x, h)).rgb;
    sky *= mix(vec3(1.0), uTint.rgb, 0.25);
    float toSun = max(dot(d, normalize(uSunDirection)), 0.0);
    sky += uSunGlow.rgb * uSunGlow.a * (0.22 * pow(toSun, 10.0) + 0.5 * pow(toSun, 90.0));
    // Near and below the horizon the sky is the fog the land ends in, so there is no seam.
    vec3 fog = uFogColor.rgb;
    sky = mix(fog, sky, smoothstep(-0.02, 0.16, d.y));
    fragColor = vec4(sky, 1.0);
}
)";

// A uFade.y of zero or less turns the distance fade off; otherwise alpha falls from full at
// uFade.x to nothing at uFade.y. Fragments under 0.004 alpha, about one step of an 8-bit channel,
// are dropped.
constexpr const char* SPRITE_FRAGMENT = R"(
uniform sampler2D uTexture;
uniform vec4 uColor;
uniform vec2 uFade;
in vec3 vRelative;
in vec2 vUV;
out vec4 fragColor;
void main()
{
    vec4 c = texture(uTexture, vUV) * uColor;
    if (uFade.y > 0.0) {
        c.a *= 1.0 - smoothstep(uFade.x, uFade.y, length(vRelative.xz));
    }
    if (c.a < 0.004) {
        discard;
    }
    fragColor = c;
}
)";

const std::shared_ptr<Shader>& DomeShader()
{
    // A function-local static delays creation to the first call, and every later call shares the
    // same shader.
    static const std::shared_ptr<Shader> shader =
        Shader::Create("SkyDome", SKY_VERTEX, DOME_FRAGMENT);
    return shader;
}

const std::shared_ptr<Shader>& SpriteShader()
{
    static const std::shared_ptr<Shader> shader = [] {
        auto s = Shader::Create("SkySprite", SKY_VERTEX, SPRITE_FRAGMENT);
        // White leaves the picture unchanged for a material that sets no colour of its own; the
        // shader multiplies by uColor, so zero would hide the sprite.
        s->SetDefault("uColor", glm::vec4(1.0f));
        return s;
    }();
    return shader;
}

// Common state for what the sky camera draws. With depth testing and writing off, distance decides
// nothing and only `queue` orders the layers, so a new layer needs a queue that fits between its
// neighbours. Culling is off because the dome is seen from inside, and the moon and the cloud
// sheets from behind.
std::shared_ptr<Material> SkyMaterial(const std::shared_ptr<Shader>& shader, int queue,
                                      BlendMode blend)
{
    auto material = Material::Create(shader);
    RenderState& state = material->State();
    state.queue = queue;
    state.blend = blend;
    state.cull = CullMode::Off;
    state.depthTest = false;
    state.depthWrite = false;
    return material;
}

std::shared_ptr<Material> SpriteMaterial(const Image& picture, int queue, BlendMode blend)
{
    auto material = SkyMaterial(SpriteShader(), queue, blend);
    material->SetTexture("uTexture", Texture::Create(picture, {.mipmaps = true}));
    return material;
}

/// A sphere seen from inside; its uv's v is the height above the horizon.
std::shared_ptr<Mesh> DomeMesh()
{
    std::vector<StandardVertex> vertices;
    std::vector<uint32_t> indices;
    // Ring 0 is the top pole, ring 8 the horizon and ring 16 the bottom pole. Both loops include
    // their end value, so the last column repeats the first one's positions and closes the sphere:
    // 17 rings of 33 vertices make 561.
    for (int ring = 0; ring <= DOME_RINGS; ++ring) {
        const float polar = glm::pi<float>() * static_cast<float>(ring) / DOME_RINGS;
        for (int segment = 0; segment <= DOME_SEGMENTS; ++segment) {
            const float around = glm::two_pi<float>() * static_cast<float>(segment) / DOME_SEGMENTS;
            StandardVertex v;
            const glm::vec3 direction(std::sin(polar) * std::cos(around), std::cos(polar),
                                      std::sin(polar) * std::sin(around));
            v.position = direction * DOME_RADIUS;
            v.normal = -direction;
            // Everything below the horizon gets v = 0, so the lower half keeps the horizon's
            // value.
            v.uv = {0.0f, std::max(direction.y, 0.0f)};
            vertices.push_back(v);
        }
    }
    const int row = DOME_SEGMENTS + 1;
    for (int ring = 0; ring < DOME_RINGS; ++ring) {
        for (int segment = 0; segment < DOME_SEGMENTS; ++segment) {
            // Two triangles per cell, `b` lying one ring below `a`. For the first cell a = 0 and b
            // = 33, giving 0, 33, 1 and 1, 33, 34. At the poles one of the two has no area,
            // because a whole ring meets in one point there.
            const auto a = static_cast<uint32_t>(ring * row + segment);
            const auto b = static_cast<uint32_t>(a + row);
            for (uint32_t index : {a, b, a + 1, a + 1, b, b + 1}) {
                indices.push_back(index);
            }
        }
    }
    auto mesh = Mesh::Create();
    mesh->SetVertices(vertices);
    mesh->SetIndices(indices);
    return mesh;
}

/// A square of `size` in the object's xy plane, facing along −z.
std::shared_ptr<Mesh> Quad(glm::vec2 size)
{
    const glm::vec2 h = size * 0.5f;
    std::vector<StandardVertex> vertices(4);
    // The corners run counter-clockwise as seen from the -z side, which agrees with the normal. A
    // size of 95 gives corners at plus and minus 47.5.
    const glm::vec3 corners[4] = {{-h.x, -h.y, 0}, {-h.x, h.y, 0}, {h.x, h.y, 0}, {h.x, -h.y, 0}};
    const glm::vec2 uvs[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    for (int i = 0; i < 4; ++i) {
        vertices[i].position = corners[i];
        vertices[i].normal = {0, 0, -1};
        vertices[i].uv = uvs[i];
    }
    const std::vector<uint32_t> indices{0, 1, 2, 0, 2, 3};
    auto mesh = Mesh::Create();
    mesh->SetVertices(vertices);
    mesh->SetIndices(indices);
    return mesh;
}

// Creates a child on SKY_LAYER that shows one mesh with one material. The callback captures by
// reference and moves both out of the parameters, so it relies on Create running it once, before
// returning.
Ref<SceneObject> Drawn(const char* name, Ref<SceneObject> parent, std::shared_ptr<Mesh> mesh,
                       std::shared_ptr<Material> material)
{
    return SceneObject::Create(name, parent, [&](SceneObject& o) {
        o.SetLayer(SkyScene::SKY_LAYER);
        auto& renderer = o.AddComponent<MeshRenderer>();
        renderer.mesh = std::move(mesh);
        renderer.materials = {std::move(material)};
    });
}

std::shared_ptr<Material> VoxelCloudMaterial()
{
    auto material = Material::Create(Shader::Find("Standard"));
    material->SetColor("uColor", glm::vec4(1.0f, 1.0f, 1.0f, VOXEL_CLOUD_ALPHA));
    RenderState& state = material->State();
    state.queue = RenderQueue::TRANSPARENT;
    state.blend = BlendMode::Alpha;
    // Depth is written although the layer is see-through: a nearer face then hides those drawn
    // after it behind it, instead of letting them blend into visible inner walls.
    state.depthWrite = true;
    return material;
}

/// The player's cameras draw the world over the sky, and leave the sky's layer to it.
void ClearDepthOnly(Camera* camera)
{
    if (!camera) {
        return;
    }
    // The sky camera has already drawn when this camera starts, so clearing colour here would wipe
    // the sky. Clearing depth still gives the world a fresh start.
    camera->clear = ClearMode::DepthOnly;
    // Clears only bit 30 and keeps the rest of the mask; otherwise the sky's objects would be
    // drawn a second time, among the world's.
    camera->cullingMask &= ~(1u << SkyScene::SKY_LAYER);
    camera->Owner().SetTag("MainCamera");
}

/// The sky's camera sits with the player's view, drawn first and far: with `view`, or with the
/// camera system's cameras when there is none.
void AttachSkyCamera(Camera* view, glm::vec3 dayHorizon, SkyAtmosphere& atmosphere)
{
    Ref<SceneObject> viewObject;
    if (view) {
        ClearDepthOnly(view);
        viewObject = Ref<SceneObject>(view->Owner());
    } else if (CameraSystem* cameras = CameraSystem::Instance()) {
        // Both cameras are prepared, whichever is in use, so that the sky stays visible when the
        // view changes between them.
        ClearDepthOnly(cameras->firstCam.Get());
        ClearDepthOnly(cameras->thirdCam.Get());
        viewObject = cameras->cam;
    }
    // With neither a view nor a camera system object there is nothing to follow: no sky camera is
    // made and atmosphere.skyCamera stays empty.
    if (!viewObject) {
        return;
    }
    // As a child of the view object the camera moves and turns with it. Its negative order puts it
    // ahead of cameras with a higher order, and its mask holds the sky layer alone.
    SceneObject::Create("SkyCamera", viewObject, [&](SceneObject& o) {
        auto& camera = o.AddComponent<Camera>();
        camera.order = SKY_CAMERA_ORDER;
        camera.nearPlane = SKY_NEAR;
        camera.farPlane = SKY_FAR;
        camera.cullingMask = 1u << SkyScene::SKY_LAYER;
        camera.clearColor = glm::vec4(dayHorizon, 1.0f);
        atmosphere.skyCamera = Ref<Camera>(camera);
    });
}

/// Flat clouds, scattered over the disc around `origin`, each drifting its own way.
void ScatterFlatClouds(Ref<SceneObject> sky, glm::vec3 origin, LunarPhaseSystem& phases,
                       SkyAtmosphere& atmosphere)
{
    Random& random = Random::Global();
    // One material per picture, shared by every cloud that shows it, so the atmosphere can tint
    // all 16 clouds through four materials.
    std::vector<std::shared_ptr<Material>> cloudLooks;
    for (int i = 0; i < CLOUD_PICTURES; ++i) {
        auto look = SpriteMaterial(SkyArt::CloudPicture(i), CLOUD_QUEUE, BlendMode::Alpha);
        look->Set("uFade", glm::vec2(CLOUD_FADE_START, CloudBehavior::DISC_RADIUS));
        cloudLooks.push_back(look);
    }
    atmosphere.cloudMaterials = cloudLooks;
    for (int i = 0; i < FLAT_CLOUDS; ++i) {
        const float width = random.Range(FLAT_CLOUD_MIN_WIDTH, FLAT_CLOUD_MAX_WIDTH);
        Ref<SceneObject> cloud = SceneObject::Create("Cloud", sky, [&](SceneObject& o) {
            o.SetLayer(SkyScene::SKY_LAYER);
            const float angle = random.Range(0.0f, glm::two_pi<float>());
            // The square root spreads the clouds evenly over the disc's area instead of crowding
            // the middle: a random value of 0.25 gives a distance of 150, the circle that holds a
            // quarter of the disc. The height drawn below is an absolute world y; only x and z
            // follow `origin`.
            const float distance = FLAT_CLOUD_SPREAD * std::sqrt(random.Value());
            o.GetTransform().SetPosition(
                {origin.x + std::cos(angle) * distance,
                 random.Range(FLAT_CLOUD_MIN_HEIGHT, FLAT_CLOUD_MAX_HEIGHT),
                 origin.z + std::sin(angle) * distance});
            o.GetTransform().SetRotation(
                glm::angleAxis(random.Range(0.0f, glm::two_pi<float>()), glm::vec3(0, 1, 0)));
            phases.cloudBehaviors.emplace_back(o.AddComponent<CloudBehavior>());
        });
        // The picture lies flat, seen from below.
        Ref<SceneObject> sheet = Drawn("Sheet", cloud, Quad({width, width * 0.5f}),
                                       cloudLooks[static_cast<size_t>(i % CLOUD_PICTURES)]);
        // A quarter turn about x lays the quad flat with its normal pointing up. The player sees
        // its back from below, which works because SkyMaterial does not cull.
        sheet->GetTransform().SetLocalRotation(
            glm::angleAxis(glm::half_pi<float>(), glm::vec3(1, 0, 0)));
    }
}

/// The sky's materials, each made once and shared by what draws it.
struct SkyLooks {
    // The pixels are kept beside the texture made from them, because SkyAtmosphere is given the
    // image itself.
    Image strip;
    std::shared_ptr<Material> dome, stars, sun, moon, voxelClouds;
};

/// The dome's colours run from `horizon` up to `zenith` at noon.
SkyLooks MakeLooks(glm::vec3 horizon, glm::vec3 zenith)
{
    SkyLooks looks;
    looks.strip = SkyArt::SkyStrip(horizon, zenith);
    looks.dome = SkyMaterial(DomeShader(), DOME_QUEUE, BlendMode::Off);
    // Repeat lets the horizontal offset run past 1 and come round to the strip's start.
    looks.dome->SetTexture("uBaseMap", Texture::Create(looks.strip, {.wrap = TextureWrap::Repeat}));
    looks.stars = SpriteMaterial(SkyArt::StarPicture(), STAR_QUEUE, BlendMode::Additive);
    looks.sun = SpriteMaterial(SkyArt::SunPicture(), SUN_QUEUE, BlendMode::Additive);
    looks.moon = SpriteMaterial(SkyArt::MoonPicture(), SUN_QUEUE, BlendMode::Alpha);
    looks.voxelClouds = VoxelCloudMaterial();
    return looks;
}

/// The clock, and the atmosphere that colours the sky, fog and light by it.
SkyAtmosphere& AddClockAndAtmosphere(SceneObject& sky, const SkyLooks& looks, glm::vec3 noonFog)
{
    auto& daytime = sky.AddComponent<DaytimeSystem>();
    daytime.ambientColor = SkyArt::AmbientGradient();
    // The clock and the atmosphere hold the same dome material, so what either one sets on it
    // shows on the one dome.
    daytime.skyMaterial = looks.dome;

    auto& atmosphere = sky.AddComponent<SkyAtmosphere>();
    atmosphere.skyStrip = looks.strip;
    atmosphere.noonFog = noonFog;
    atmosphere.domeMaterial = looks.dome;
    atmosphere.starMaterial = looks.stars;
    atmosphere.sunMaterial = looks.sun;
    atmosphere.moonMaterial = looks.moon;
    atmosphere.voxelCloudMaterial = looks.voxelClouds;
    return atmosphere;
}

/// The dome, and the turning pivot that carries the sun, the moon and the stars.
LunarPhaseSystem& AddHeavens(Ref<SceneObject> sky, const SkyLooks& looks, SkyAtmosphere& atmosphere)
{
    Ref<SceneObject> lunar = SceneObject::Create("LunarPhaseSystem", sky);
    auto& phases = lunar->AddComponent<LunarPhaseSystem>();
    phases.RotationSpeed = PIVOT_TURN_SPEED;
    // The dome hangs under the system's own object and not under Center, so it does not turn with
    // the sun and stars.
    phases.SkyBox = Drawn("SkyBox", lunar, DomeMesh(), looks.dome);
    Ref<SceneObject> center = SceneObject::Create("Center", lunar);
    phases.Center = center;
    // The pivot looks at the horizon when the clock's day starts and overhead a quarter later;
    // the sun and moon ride a quarter turn behind it, so the sun is lowest at midnight, rises
    // at six and stands highest at noon.
    Ref<SceneObject> orbit = SceneObject::Create("Orbit", center);
    // This turn carries +z to -y. While Center is unturned, the sun at (0, 0, 600) is therefore
    // straight below and the moon at -600 straight overhead.
    orbit->GetTransform().SetLocalRotation(
        glm::angleAxis(glm::radians(ORBIT_LAG_DEGREES), glm::vec3(1.0f, 0.0f, 0.0f)));
    atmosphere.sunPivot = orbit;
    Ref<SceneObject> sunObject = Drawn("Sun", orbit, Quad(glm::vec2(SUN_SIZE)), looks.sun);
    sunObject->GetTransform().SetLocalPosition({0.0f, 0.0f, SUN_DISTANCE});
    Ref<SceneObject> moonObject = Drawn("Moon", orbit, Quad(glm::vec2(MOON_SIZE)), looks.moon);
    moonObject->GetTransform().SetLocalPosition({0.0f, 0.0f, -SUN_DISTANCE});
    // The stars hang directly under Center, so they turn with it but without the orbit's
    // quarter-turn lag.
    SceneObject::Create("StarGenerator", center, [&](SceneObject& o) {
        // The generator copies its owner's layer to the star mesh, so without this the sky camera
        // would not see the stars.
        o.SetLayer(SkyScene::SKY_LAYER);
        auto& generator = o.AddComponent<StarGenerator>();
        generator.numStars = STAR_COUNT;
        generator.material = looks.stars;
    });
    return phases;
}

/// The blocky cloud layer above the player of this moment, drawn with the world.
void AddVoxelCloudLayer(Ref<SceneObject> sky, glm::vec3 origin, const SkyLooks& looks,
                        const Ref<World>& world)
{
    // Only x and z are taken from the player, rounded to the cloud system's own steps; y stays 0
    // and the height goes in as cloudHeight.
    const glm::vec3 snapped(CloundSystem::RoundToCloud(origin.x), 0.0f,
                            CloundSystem::RoundToCloud(origin.z));
    SceneObject::Create("CloundSystem", sky, [&](SceneObject& o) {
        o.GetTransform().SetPosition(snapped);
        auto& layer = o.AddComponent<CloundSystem>();
        layer.noiseType = NoiseType::Perlin;
        layer.noiseScale = VOXEL_CLOUD_NOISE_SCALE;
        layer.densityThreshold = VOXEL_CLOUD_THRESHOLD;
        layer.cloudWidth = VOXEL_CLOUD_WIDTH;
        layer.cloudDepth = VOXEL_CLOUD_DEPTH;
        layer.cloudHeight = VOXEL_CLOUD_HEIGHT;
        layer.cloudMaterial = looks.voxelClouds;
        layer.world = world;
    });
}

/// One cloud block near the player, kept across scene loads.
void AddSingleCloud(const SkyLooks& looks)
{
    // The empty parent makes this a root of its own, outside "Sky", so it does not share that
    // object's lifetime.
    SceneObject::Create("SingleCloud", {}, [&](SceneObject& o) {
        Ref<SceneObject> shape =
            SceneObject::Create("Shape", Ref<SceneObject>(&o), [&](SceneObject& s) {
                auto& r = s.AddComponent<MeshRenderer>();
                r.materials = {looks.voxelClouds};
            });
        auto& generator = o.AddComponent<VoxelCloudGenerator>();
        // The shape already has a renderer, which CreateCloudMesh finds and gives the mesh.
        generator.CloudObject = shape;
        generator.cloudMaterial = looks.voxelClouds;
        o.AddComponent<Cloud>();
    });
}

} // namespace

void SkyScene::Build(const BiomeEviromentRule* biome, Ref<World> world, Camera* view)
{
    // Without a biome a light blue horizon and a deeper blue zenith are used, and the noon fog
    // takes the horizon's colour.
    const glm::vec3 dayHorizon =
        biome ? glm::vec3(biome->skyHorizonColor) : glm::vec3(0.7f, 0.85f, 1.0f);
    const glm::vec3 dayZenith =
        biome ? glm::vec3(biome->skyTopColor) : glm::vec3(0.3f, 0.55f, 0.95f);
    const SkyLooks looks = MakeLooks(dayHorizon, dayZenith);

    Ref<SceneObject> sky = SceneObject::Create("Sky");
    SkyAtmosphere& atmosphere =
        AddClockAndAtmosphere(*sky, looks, biome ? glm::vec3(biome->fogColor) : dayHorizon);
    AttachSkyCamera(view, dayHorizon, atmosphere);
    LunarPhaseSystem& phases = AddHeavens(sky, looks, atmosphere);

    // The clouds are placed around where the player is at this moment, or around the world's
    // origin when there is no world or player yet.
    const glm::vec3 origin =
        world && world->player ? world->player->GetTransform().Position() : glm::vec3(0.0f);
    ScatterFlatClouds(sky, origin, phases, atmosphere);
    AddVoxelCloudLayer(sky, origin, looks, world);
    AddSingleCloud(looks);
}

} // namespace palomir
