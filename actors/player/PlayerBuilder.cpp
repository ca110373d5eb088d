/*
 * Assembles the local player from scene objects and links their components. Build makes the player
 * object with its capsule, block colliders and movement module, then the avatar under it, then the
 * camera rig, which needs both. Player's references are filled near the end, once the objects they
 * point to exist. Figure stands apart from that path: it returns plain box-model data whose parts
 * share one small skin and get their colours from the boxes.
 */
#include "actors/player/PlayerBuilder.h"

#include "actors/animation/CharacterAnimator.h"
#include "actors/camera/BlockBreakEffect.h"
#include "actors/camera/CameraSystem.h"
#include "actors/camera/CameraWaterOverlayFX.h"
#include "actors/camera/HighLightBlock.h"
#include "actors/camera/WaterSensor.h"
#include "actors/input/TouchZone.h"
#include "actors/inventory/Toolbar.h"
#include "actors/movement/NeoMovingModule.h"
#include "actors/player/Player.h"
#include "foundation/root/GlobalData.h"
#include "metagame/costume/CostumeController.h"
#include "metagame/costume/Mannequin.h"
#include "online/sync/CostumeData.h"
#include "platform/Audio.h"
#include "platform/Image.h"
#include "platform/Physics.h"
#include "platform/Render.h"
#include "voxel/collision/BlockbaseColliderSystem.h"

namespace palomir {

namespace {

// A signed offset along the pitch object's z axis, not a length. It sets both the third camera's
// starting position and the rig's maxCamDistance, so the two keep the same sign.
constexpr float THIRD_PERSON_DISTANCE = -4.0f;
constexpr float NEAR_PLANE = 0.3f;
constexpr int SKIN_SIDE = 8;

// The skin: a plain white square that box colours tint, and beside it the face.
const FaceTexels PLAIN{{0, 0}, {SKIN_SIDE, SKIN_SIDE}};
// With a side of 8 this covers x 8 to 16 and y 0 to 8, the right half of the 16 x 8 skin that
// Figure declares.
const FaceTexels FACE{{SKIN_SIDE, 0}, {2 * SKIN_SIDE, SKIN_SIDE}};

const glm::vec4 SKIN_TONE{0.96f, 0.78f, 0.62f, 1.0f};
const glm::vec4 SHIRT{0.24f, 0.56f, 0.86f, 1.0f};
const glm::vec4 TROUSERS{0.28f, 0.30f, 0.52f, 1.0f};
const glm::vec4 HAIR{0.42f, 0.25f, 0.13f, 1.0f};

// Every face starts on the plain square, so the box shows its colour alone; a caller that wants
// the drawn face overwrites one entry afterwards.
ModelBox Box(glm::vec3 origin, glm::vec3 size, glm::vec4 colour)
{
    ModelBox box{origin, size};
    box.faces.fill(PLAIN);
    box.color = colour;
    return box;
}

// Nests rig, BodyTarget, Cam and the two cameras, so turning an outer object carries those inside
// it. The rig has no parent and knows the player only as followTarget, so it does not inherit the
// player's rotation.
Ref<SceneObject> BuildCameraRig(Ref<SceneObject> player, Ref<SceneObject> figure)
{
    Ref<SceneObject> rig = SceneObject::Create("CameraSystem");
    Ref<SceneObject> body = SceneObject::Create("BodyTarget", rig);
    // The world's sounds are heard from the player's eyes, in either view.
    Ref<SceneObject> pitch = SceneObject::Create("Cam", body, [](SceneObject& o) {
        o.GetTransform().SetLocalPosition({0, CameraSystem::EYE_HEIGHT, 0});
        o.AddComponent<AudioListener>();
    });
    // Both cameras hang under the pitch object and so share its tilt and eye height. Only the
    // local offset differs: zero for the first, -4 on z for the third.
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
    // Whichever camera is drawing darkens the screen when it dips under water.
    std::vector<Ref<WaterSensor>> sensors;
    for (const Ref<Camera>& camera : {first, third}) {
        auto& sensor = camera->Owner().AddComponent<WaterSensor>();
        sensor.dependBehaviour = camera;
        sensors.emplace_back(sensor);
    }
    // The list is moved away here, so sensors must not be read after this call.
    CameraWaterOverlayFX::Create(std::move(sensors));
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
    // Sixteen model units make one world unit.
    model.unit = 1.0f / 16.0f;
    // Model units: 28 high (1.75), the head 10 wide, the body 8 x 4, limbs 3 or 4 thick.
    ModelBox head = Box({-5, 0, -5}, {10, 10, 10}, SKIN_TONE);
    // Only face 0 gets the drawn face; the other sides of the head stay plain.
    head.faces[0] = FACE;
    ModelBox hair = Box({-5.5f, 6.5f, -5.5f}, {11, 4, 11}, HAIR);
    // The second value is the parent's index in this list: -1 for Body, the root, and 0 for the
    // parts hanging from it. Reordering the entries would break these indices and the parts[1]
    // access below.
    model.parts = {
        {"Body", -1, {0, 10, 0}, {0, 0, 0}, {Box({-4, 10, -2}, {8, 8, 4}, SHIRT)}},
        {"Head", 0, {0, 18, 0}, {0, 0, 0}, {Box({-5, 18, -5}, {10, 10, 10}, SKIN_TONE)}},
        {"LeftArm", 0, {-5.5f, 17, 0}, {0, 0, 0}, {Box({-7, 10, -1.5f}, {3, 8, 3}, SHIRT)}},
        {"RightArm", 0, {5.5f, 17, 0}, {0, 0, 0}, {Box({4, 10, -1.5f}, {3, 8, 3}, SHIRT)}},
        {"LeftLeg", 0, {-2, 10, 0}, {0, 0, 0}, {Box({-4, 0, -2}, {4, 10, 4}, TROUSERS)}},
        {"RightLeg", 0, {2, 10, 0}, {0, 0, 0}, {Box({0, 0, -2}, {4, 10, 4}, TROUSERS)}},
    };
    // Head and hair were laid out from a base of 0 and are lifted by 18 to sit on the body: the
    // hair goes from 6.5 to 24.5. Its top is then 28.5 units, or about 1.78, still under the
    // capsule's 1.8.
    head.origin = {-5, 18, -5};
    hair.origin = {-5.5f, 24.5f, -5.5f};
    // Replaces the table's plain head box with the one carrying the face, and adds the hair to the
    // same part so that both move together.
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
        // The origin is at the feet, so the centre goes up by half the height: 0.9, which makes
        // the capsule span 0 to 1.8.
        capsule.SetCenter({0, HEIGHT * 0.5f, 0});
        auto& boxes = o.AddComponent<BlockbaseColliderSystem>();
        boxes.controller = capsule;
        auto& module = o.AddComponent<NeoMovingModule>();
        module.characterController = capsule;
        // Player's references are still empty while it is being added, so nothing it does at that
        // moment can rely on them.
        o.AddComponent<Player>();
    });
    // The avatar carries the costume rig; the figure under it has the bones the clips move.
    const Ref<GlobalData> root = GlobalData::Instance();
    Ref<SceneObject> figure = SceneObject::Create(
        "Avatar", player, Mannequin::Template(root ? root->costumePartDefine : nullptr));
    figure->AddComponent<BlobShadow>();
    Ref<SceneObject> rig = BuildCameraRig(player, figure);
    // Created without a parent, like the three objects after it, so none of them moves with the
    // player. Only this one is kept, because Player needs a reference to its TouchZone.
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
    animator.animateTransform = Mannequin::Body(*figure);
    animator.costumeController = Ref<CostumeController>(figure->GetComponent<CostumeController>());
    // The costume ids are read when the animator calls this, not now. The parameter hides the
    // camera rig of the same name.
    animator.dressOutfit = [](CostumeController& rig) {
        rig.LoadCostumeSet(CostumeData::CostumeSetIds());
    };
    animator.mobilityPropertiesProvider = &p;
    animator.velocityProvider = player->GetComponent<NeoMovingModule>();
    animator.AddSoundSource();
    p.animator = Ref<CharacterAnimator>(animator);
    return player;
}

} // namespace palomir
