/*
 * Builds the drivable vehicles from a short table and registers them. Install turns each table row
 * into a free-object template and a shop item, tied together by the row's index. The template, run
 * for each new object, adds the body, the moving module with its probes, the vehicle component and
 * a box model whose part names are then looked up to wire wheels and axles. Part names and child
 * offsets therefore have to agree across the functions here.
 */
#include "actors/vehicles/VehicleCatalogue.h"

#include "actors/animation/CharacterAnimationSet.h"
#include "actors/items/ItemPictures.h"
#include "actors/items/ParasiteSpawner.h"
#include "actors/models/CreatureSkin.h"
#include "actors/vehicles/PhysicsBaseMovingModule.h"
#include "actors/vehicles/VehicleVariant.h"
#include "platform/Physics.h"
#include "platform/Render.h"
#include "ui/theme/Icons.h"
#include "voxel/collision/BlockbaseColliderSystem.h"
#include "voxel/palette/InventoryItems.h"
#include "voxel/world/ChunkParasiteDefine.h"

namespace palomir {

namespace {

using Colour = glm::vec4;
constexpr Colour TYRE{0.18f, 0.18f, 0.20f, 1.0f};
constexpr Colour GLASS{0.62f, 0.86f, 0.96f, 1.0f};
constexpr Colour SEAT{0.30f, 0.24f, 0.22f, 1.0f};
constexpr Colour LAMP{1.00f, 0.95f, 0.70f, 1.0f};
constexpr Colour BUMPER{0.85f, 0.85f, 0.88f, 1.0f};
/// Chunk collision meshes lie on this layer.
constexpr int CHUNK_COLLISION_LAYER = BlockbaseColliderSystem::BLOCK_COLLISION_LAYER;
constexpr float MASS = 1.0f;
constexpr glm::vec3 BODY_CENTRE{0.0f, 0.5f, 0.0f};
constexpr glm::vec3 BODY_SIZE{1.6f, 0.9f, 2.6f};
// Length taken off the front of the body box while climbing.
constexpr float NOSE_DRAWN_IN = 0.7f;
// Point on the vehicle about which the drawn model pitches.
constexpr glm::vec3 TILT_PIVOT{0.0f, 0.0f, -0.8f};
/// The probes lie just ahead of the nose: one at the height of a block's step, one a block
/// higher, where a wall would be.
constexpr glm::vec3 PROBE_SIZE{1.4f, 0.5f, 0.3f};
// The body box ends at z 1.3 and a probe is 0.3 deep, so the probes span z 1.3 to 1.6 and begin
// right at the nose.
constexpr float PROBE_AHEAD = 1.45f;
// With a probe height of 0.5, this one covers y 0.35 to 0.85 and the wall probe 1.2 to 1.7, so a
// single step does not reach the upper one.
constexpr float STEP_PROBE_HEIGHT = 0.6f;
constexpr float WALL_PROBE_HEIGHT = 1.45f;

Ref<BoxCollider> Probe(SceneObject& vehicle, const char* name, float height)
{
    Ref<BoxCollider> probe;
    SceneObject::Create(name, Ref<SceneObject>(&vehicle), [&](SceneObject& p) {
        auto& box = p.AddComponent<BoxCollider>();
        // A trigger reports contact without pushing, so the probes do not stop the vehicle at the
        // step they look for.
        box.SetTrigger(true);
        box.SetCenter({0.0f, height, PROBE_AHEAD});
        box.SetSize(PROBE_SIZE);
        // Handed out through the captured reference, since the box is made inside the callback.
        probe = box;
    });
    return probe;
}

ModelBox B(glm::vec3 o, glm::vec3 s, Colour c)
{
    return CreatureSkin::Box(o, s, c);
}

ModelBox Wheel(glm::vec3 o)
{
    // Narrow along x, the axis the wheel spins about, and square in the other two.
    ModelBox box = B(o, {4, 8, 8}, TYRE);
    box.faces[1] = CreatureSkin::WHEEL;
    box.faces[3] = CreatureSkin::WHEEL;
    return box;
}

BoxModelData Model(const VehicleCatalogue::Vehicle& v)
{
    BoxModelData m = CreatureSkin::Model();
    std::vector<ModelBox> body{
        B({-12, 4, -20}, {24, 6, 40}, v.body), B({-11, 10, -19}, {22, 1, 6}, v.body),
        B({-12, 4, 19}, {24, 3, 2}, BUMPER),   B({-12, 4, -21}, {24, 3, 2}, BUMPER),
        B({-10, 7, 20.5f}, {4, 2, 1}, LAMP),   B({6, 7, 20.5f}, {4, 2, 1}, LAMP),
        B({-7, 10, -8}, {14, 3, 6}, SEAT)};
    // The tall cabin is 22 wide and its side panes stand half a unit out of it, from x -11.5 to
    // -10.5 on one side, so the walls do not hide them. The low car gets a windscreen, and a post
    // carrying a bar at the back.
    if (v.tall) {
        body.push_back(B({-11, 10, -4}, {22, 9, 14}, v.body));
        body.push_back(B({-10, 12, 10}, {20, 6, 1}, GLASS));
        body.push_back(B({-11.5f, 12, -2}, {1, 5, 10}, GLASS));
        body.push_back(B({10.5f, 12, -2}, {1, 5, 10}, GLASS));
    } else {
        body.push_back(B({-9, 10, 8}, {18, 5, 1}, GLASS));
        body.push_back(B({-1, 10, -20}, {2, 8, 2}, v.body));
        body.push_back(B({-8, 18, -21}, {16, 2, 4}, v.body));
    }
    // The second value is the parent's place in this list: each front wheel hangs from the axle
    // just before it (1 and 3), so steering the axle leaves the wheel's spin alone. Reordering the
    // parts breaks these links. Wheel pivots sit at the box middle: a box from (-15, 0, 9) sized
    // (4, 8, 8) is centred on (-13, 4, 13), so it turns without wobbling.
    m.parts = {{"Body", -1, {0, 4, 0}, {0, 0, 0}, body},
               {"AxleFL", -1, {-12, 4, 13}, {0, 0, 0}, {}},
               {"WheelFL", 1, {-13, 4, 13}, {0, 0, 0}, {Wheel({-15, 0, 9})}},
               {"AxleFR", -1, {12, 4, 13}, {0, 0, 0}, {}},
               {"WheelFR", 3, {13, 4, 13}, {0, 0, 0}, {Wheel({11, 0, 9})}},
               {"WheelBL", -1, {-13, 4, -13}, {0, 0, 0}, {Wheel({-15, 0, -17})}},
               {"WheelBR", -1, {13, 4, -13}, {0, 0, 0}, {Wheel({11, 0, -17})}}};
    return m;
}

} // namespace

const std::vector<VehicleCatalogue::Vehicle>& VehicleCatalogue::Vehicles()
{
    // A stored world keeps a vehicle as the cell word 1791 + its place in this list: append,
    // never reorder. The push is the speed as a force on a mass of 1, so no top speed passes 10;
    // the dearer ones get there sooner.
    static const std::vector<Vehicle> vehicles{
        {"Buggy", {0.92f, 0.26f, 0.22f, 1.0f}, false, 10.0f, 1.2f, 150},
        {"Jeep", {0.32f, 0.62f, 0.34f, 1.0f}, true, 8.0f, 0.8f, 300},
        {"Roadster", {0.24f, 0.48f, 0.90f, 1.0f}, false, 10.0f, 1.8f, 400},
    };
    return vehicles;
}

SceneObject::Template VehicleCatalogue::Template(const Vehicle& v)
{
    // The vehicle is captured by value, because the template runs later, when the argument may be
    // gone.
    return [v](SceneObject& o) {
        o.SetLayer(VEHICLE_LAYER);
        auto& body = o.AddComponent<Rigidbody>();
        body.SetMass(MASS);
        body.SetKinematic(true);
        auto& box = o.AddComponent<BoxCollider>();
        box.SetCenter(BODY_CENTRE);
        box.SetSize(BODY_SIZE);
        auto& module = o.AddComponent<PhysicsBaseMovingModule>();
        module.rb = body;
        module.mainCollider = box;
        // A layer number turned into a one-bit mask: the module's ground, step and wall tests look
        // at chunk collision only.
        module.colliderLayer = 1u << CHUNK_COLLISION_LAYER;
        module.maxSpeed = v.maxSpeed;
        module.acceleration = v.acceleration;
        module.localFrontWheelPos = {0.0f, 0.0f, 0.8f};
        // Same as the box set above, because ClimbStep puts these values back on every contact.
        module.normalColliderSize = BODY_SIZE;
        module.normalColliderCenter = BODY_CENTRE;
        // While climbing the nose is drawn in, so that it does not catch on the step's edge.
        module.climbColliderSize = BODY_SIZE - glm::vec3(0.0f, 0.0f, NOSE_DRAWN_IN);
        // Moving the centre back by half the cut keeps the rear in place: the box runs from z -1.3
        // to 0.6 instead of 1.3.
        module.climbColliderCenter = BODY_CENTRE - glm::vec3(0.0f, 0.0f, NOSE_DRAWN_IN * 0.5f);
        module.jumpCollider = Probe(o, "StepProbe", STEP_PROBE_HEIGHT);
        module.ignoreBox = Probe(o, "WallProbe", WALL_PROBE_HEIGHT);
        auto& vehicle = o.AddComponent<VehicleVariant>();
        vehicle.movingModule = module;
        vehicle.drivePose = CharacterAnimationSet::Default()->actions.at("driving").clip;
        // Order matters: the first icon goes with driving and the second with destroying, as in
        // VehicleVariant's action numbers.
        vehicle.interactIcon = {Icons::NEXT, Icons::DELETE};
        const BoxModelData model = Model(v);
        // The body tilts about its back wheels while it makes for a step.
        Ref<SceneObject> tilt = SceneObject::Create("Tilt", o, [](SceneObject& pivot) {
            pivot.GetTransform().SetLocalPosition(TILT_PIVOT);
        });
        module.xVisual = tilt;
        Ref<SceneObject> shape =
            BoxModel::Instantiate(model, CreatureSkin::SkinMaterial(), tilt, "Model");
        // Undoes the pivot's offset, so at zero tilt the model's origin lies on the vehicle's own
        // origin.
        shape->GetTransform().SetLocalPosition(-TILT_PIVOT);
        shape->AddComponent<BlobShadow>();
        // These names must match the parts listed in Model.
        for (const char* name : {"WheelFL", "WheelFR", "WheelBL", "WheelBR"}) {
            vehicle.wheels.emplace_back(shape->FindChild(name));
        }
        for (const char* name : {"AxleFL", "AxleFR"}) {
            vehicle.frontWheelsAsix.emplace_back(shape->FindChild(name));
        }
        // Also the point from which the exit lines are cast.
        vehicle.trackingPoint = SceneObject::Create("TrackingPoint", o, [](SceneObject& p) {
            p.GetTransform().SetLocalPosition({0.0f, 0.7f, 0.0f});
        });
        vehicle.seat = SceneObject::Create("Seat", o, [](SceneObject& p) {
            p.GetTransform().SetLocalPosition({0.0f, 0.05f, -0.25f});
        });
        // Below the sides, the back and the front: the line from the middle meets the ground.
        vehicle.exitPoints = {
            {-1.8f, -1.0f, 0.0f}, {1.8f, -1.0f, 0.0f}, {0.0f, -1.0f, -2.4f}, {0.0f, -1.0f, 2.4f}};
    };
}

void VehicleCatalogue::Install()
{
    ChunkParasiteDefine& define = ChunkParasiteDefine::Global();
    const auto& vehicles = Vehicles();
    // Filled only while empty, so a second call does not append the vehicles again and shift their
    // indices.
    if (define.Count() == 0) {
        for (const Vehicle& v : vehicles) {
            define.Add(Template(v));
        }
    }
    for (size_t i = 0; i < vehicles.size(); ++i) {
        auto item = std::make_shared<ParasiteSpawner>();
        // Relies on vehicle i being entry i of the define table.
        item->templateIndex = static_cast<int>(i);
        item->displayName = vehicles[i].name;
        item->price = vehicles[i].price;
        item->currency = Currency::Coin;
        item->icon = ItemPictures::Vehicle(vehicles[i].body, vehicles[i].tall);
        InventoryItems::Add(item);
    }
}

} // namespace palomir
