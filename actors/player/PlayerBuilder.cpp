#include "actors/player/PlayerBuilder.h"

#include "actors/animation/CharacterAnimator.h"
#include "actors/camera/BlockBreakEffect.h"
#include "actors/camera/CameraSystem.h"
#include "actors/camera/HighLightBlock.h"
#include "actors/input/TouchZone.h"
#include "actors/inventory/Toolbar.h"
#include "actors/movement/NeoMovingModule.h"
#include "actors/player/Player.h"
#include "platform/Audio.h"
#include "platform/Image.h"
#include "platform/Physics.h"
#include "platform/Render.h"
#include "voxel/collision/BlockbaseColliderSystem.h"

namespace palomir {

namespace {

constexpr float THIRD_PERSON_DISTANCE = -4.0f;
constexpr float NEAR_PLANE = 0.3f;
constexpr int SKIN_SIDE = 8;

// The skin: a plain white square that box colours tint, and beside it the face.
const FaceTexels PLAIN{{0, 0}, {SKIN_SIDE, SKIN_SIDE}};
const FaceTexels FACE{{SKIN_SIDE, 0}, {2 * SKIN_SIDE, SKIN_SIDE}};

const glm::vec4 SKIN_TONE{0.96f, 0.78f, 0.62f, 1.0f};
const glm::vec4 SHIRT{0.24f, 0.56f, 0.86f, 1.0f};
const glm::vec4 TROUSERS{0.28f, 0.30f, 0.52f, 1.0f};
const glm::vec4 HAIR{0.42f, 0.25f, 0.13f, 1.0f};

ModelBox Box(glm::vec3 origin, glm::vec3 size, glm::vec4 colour)
{
    ModelBox box{origin, size};
    box.faces.fill(PLAIN);
    box.color = colour;
    return box;
}

Image SkinImage()
{
    Image skin(2 * SKIN_SIDE, SKIN_SIDE);
    auto paint = [&](int x, int y, uint8_t r, uint8_t g, uint8_t b) {
        uint8_t* p = skin.At(x, y);
        p[0] = r;
        p[1] = g;
        p[2] = b;
        p[3] = 255;
    };
    for (int y = 0; y < SKIN_SIDE; ++y) {
        for (int x = 0; x < 2 * SKIN_SIDE; ++x) {
            paint(x, y, 255, 255, 255);
        }
    }
    // Rows count from the bottom: eyes with a white shine, rosy cheeks, a smile.
    const int face = SKIN_SIDE;
    for (const int x : {2, 5}) {
        paint(face + x, 4, 40, 30, 30);
        paint(face + x, 5, 40, 30, 30);
        paint(face + x + (x == 2 ? 1 : -1), 5, 250, 250, 250);
    }
    paint(face + 1, 3, 255, 190, 190);
    paint(face + 6, 3, 255, 190, 190);
    for (int x = 3; x <= 4; ++x) {
        paint(face + x, 1, 150, 60, 60);
    }
    paint(face + 2, 2, 150, 60, 60);
    paint(face + 5, 2, 150, 60, 60);
    return skin;
}

std::shared_ptr<Material> SkinMaterial()
{
    static std::weak_ptr<Material> cached;
    if (auto material = cached.lock()) {
        return material;
    }
    auto material = Material::Create(Shader::Find("Standard"));
    material->SetTexture("uTexture", Texture::Create(SkinImage(), {TextureFilter::Nearest}));
    cached = material;
    return material;
}

Ref<SceneObject> BuildCameraRig(Ref<SceneObject> player, Ref<SceneObject> figure)
{
    Ref<SceneObject> rig = SceneObject::Create("CameraSystem");
    Ref<SceneObject> body = SceneObject::Create("BodyTarget", rig);
    // The world's sounds are heard from the player's eyes, in either view.
    Ref<SceneObject> pitch = SceneObject::Create("Cam", body, [](SceneObject& o) {
        o.GetTransform().SetLocalPosition({0, CameraSystem::EYE_HEIGHT, 0});
        o.AddComponent<AudioListener>();
    });
    auto makeCamera = [&](const char* name, glm::vec3 local) {
        Ref<SceneObject> o = SceneObject::Create(name, pitch, [&](SceneObject& c) {
            c.GetTransform().SetLocalPosition(local);
            auto& camera = c.AddComponent<Camera>();
            camera.nearPlane = NEAR_PLANE;
        });
        return Ref<Camera>(o->GetComponent<Camera>());
    };
    Ref<Camera> first = makeCamera("FirstCam", {0, 0, 0});
    Ref<Camera> third = makeCamera("ThirdCam", {0, 0, THIRD_PERSON_DISTANCE});
    auto& system = rig->AddComponent<CameraSystem>();
    system.followTarget = player;
    system.bodyTarget = body;
    system.cam = pitch;
    system.firstCam = first;
    system.thirdCam = third;
    system.playerModel = figure;
    system.maxCamDistance = THIRD_PERSON_DISTANCE;
    return rig;
}

} // namespace

BoxModelData PlayerBuilder::Figure()
{
    BoxModelData model;
    model.skinSize = {2 * SKIN_SIDE, SKIN_SIDE};
    model.unit = 1.0f / 16.0f;
    // Model units: 28 high (1.75), the head 10 wide, the body 8 x 4, limbs 3 or 4 thick.
    ModelBox head = Box({-5, 0, -5}, {10, 10, 10}, SKIN_TONE);
    head.faces[0] = FACE;
    ModelBox hair = Box({-5.5f, 6.5f, -5.5f}, {11, 4, 11}, HAIR);
    model.parts = {
        {"Body", -1, {0, 10, 0}, {0, 0, 0}, {Box({-4, 10, -2}, {8, 8, 4}, SHIRT)}},
        {"Head", 0, {0, 18, 0}, {0, 0, 0}, {Box({-5, 18, -5}, {10, 10, 10}, SKIN_TONE)}},
        {"LeftArm", 0, {-5.5f, 17, 0}, {0, 0, 0}, {Box({-7, 10, -1.5f}, {3, 8, 3}, SHIRT)}},
        {"RightArm", 0, {5.5f, 17, 0}, {0, 0, 0}, {Box({4, 10, -1.5f}, {3, 8, 3}, SHIRT)}},
        {"LeftLeg", 0, {-2, 10, 0}, {0, 0, 0}, {Box({-4, 0, -2}, {4, 10, 4}, TROUSERS)}},
        {"RightLeg", 0, {2, 10, 0}, {0, 0, 0}, {Box({0, 0, -2}, {4, 10, 4}, TROUSERS)}},
    };
    head.origin = {-5, 18, -5};
    hair.origin = {-5.5f, 24.5f, -5.5f};
    model.parts[1].boxes = {head, hair};
    return model;
}

Ref<SceneObject> PlayerBuilder::Build(glm::vec3 spawn)
{
    Ref<SceneObject> player = SceneObject::Create("Player", {}, [&](SceneObject& o) {
        o.GetTransform().SetPosition(spawn);
        auto& capsule = o.AddComponent<CharacterController>();
        capsule.SetHeight(HEIGHT);
        capsule.SetRadius(RADIUS);
        capsule.SetCenter({0, HEIGHT * 0.5f, 0});
        auto& boxes = o.AddComponent<BlockbaseColliderSystem>();
        boxes.controller = capsule;
        auto& module = o.AddComponent<NeoMovingModule>();
        module.characterController = capsule;
        o.AddComponent<Player>();
    });
    Ref<SceneObject> figure = BoxModel::Instantiate(Figure(), SkinMaterial(), player, "Figure");
    figure->AddComponent<BlobShadow>();
    Ref<SceneObject> rig = BuildCameraRig(player, figure);
    Ref<SceneObject> zone =
        SceneObject::Create("TouchZone", {}, [](SceneObject& o) { o.AddComponent<TouchZone>(); });
    SceneObject::Create("Toolbar", {}, [](SceneObject& o) { o.AddComponent<Toolbar>(); });
    SceneObject::Create("HighLightBlock", {},
                        [](SceneObject& o) { o.AddComponent<HighLightBlock>(); });
    SceneObject::Create("BlockBreakEffect", {},
                        [](SceneObject& o) { o.AddComponent<BlockBreakEffect>(); });
    Player& p = *player->GetComponent<Player>();
    p.movingModule = player->GetComponent<NeoMovingModule>();
    p.cameraSystem = rig->GetComponent<CameraSystem>();
    p.touchZone = zone->GetComponent<TouchZone>();
    p.figure = figure;
    auto& animator = player->AddComponent<CharacterAnimator>();
    animator.animateTransform = figure;
    animator.mobilityPropertiesProvider = &p;
    animator.velocityProvider = player->GetComponent<NeoMovingModule>();
    p.animator = Ref<CharacterAnimator>(animator);
    return player;
}

} // namespace palomir
