/*
 * Builds the rideable mounts from tinted boxes and keyframes made in code. Mounts is the table of
 * keys, gravity and speed; the first lookup through Find or Info checks it, logs what is wrong and
 * pairs each row with a template. Running a template builds the model, its clips and the seat, and
 * wires them into a MountModel. A new mount needs a row and a branch in BuildModel, and its part
 * names must match the ones its clips move.
 */
#include "actors/mounts/MountCatalogue.h"

#include "actors/animation/CharacterAnimationSet.h"
#include "actors/models/CreatureCatalogueCheck.h"
#include "actors/models/CreatureMotion.h"
#include "actors/models/CreatureSkin.h"
#include "actors/mounts/MountModel.h"
#include "platform/Animation.h"
#include "platform/Render.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <map>

namespace palomir {

namespace {

using Colour = glm::vec4;
// These colours tint the shared skin, so the dark eye texels stay dark under them.
constexpr Colour CHESTNUT{0.62f, 0.38f, 0.22f, 1.0f};
constexpr Colour DARK_BROWN{0.30f, 0.19f, 0.13f, 1.0f};
constexpr Colour CREAM{0.97f, 0.93f, 0.84f, 1.0f};
constexpr Colour PINK_MANE{0.98f, 0.56f, 0.74f, 1.0f};
constexpr Colour PIG_PINK{1.00f, 0.70f, 0.72f, 1.0f};
constexpr Colour SNOUT{0.96f, 0.52f, 0.58f, 1.0f};
constexpr Colour SAND{0.86f, 0.70f, 0.45f, 1.0f};
constexpr Colour SAND_DARK{0.70f, 0.54f, 0.33f, 1.0f};
constexpr Colour FEATHER_BLACK{0.22f, 0.20f, 0.22f, 1.0f};
constexpr Colour WHITE{0.98f, 0.98f, 0.96f, 1.0f};
constexpr Colour SKIN_PINK{0.96f, 0.68f, 0.62f, 1.0f};
constexpr Colour BEAK{1.00f, 0.64f, 0.16f, 1.0f};
constexpr Colour OWL_BROWN{0.55f, 0.40f, 0.28f, 1.0f};
constexpr Colour OWL_FACE{0.95f, 0.88f, 0.72f, 1.0f};
constexpr Colour DRAGON_GREEN{0.30f, 0.70f, 0.36f, 1.0f};
constexpr Colour DRAGON_BELLY{0.96f, 0.86f, 0.44f, 1.0f};
constexpr Colour DRAGON_WING{0.22f, 0.50f, 0.30f, 1.0f};
constexpr Colour HORN{0.96f, 0.94f, 0.86f, 1.0f};
constexpr Colour CARPET_RED{0.78f, 0.16f, 0.22f, 1.0f};
constexpr Colour CARPET_GOLD{0.98f, 0.78f, 0.24f, 1.0f};
constexpr Colour CARPET_BLUE{0.20f, 0.36f, 0.74f, 1.0f};

/// The rider's hips sit this far above the feet of the figure.
constexpr float HIP_HEIGHT = 10.0f;
// World units to a model unit: a back 22 high is 1.375 above the ground.
constexpr float UNIT = 1.0f / 16.0f;
/// A mount's wings rise less than half of their beat.
constexpr float WING_RECOIL = 0.4f;

ModelBox B(glm::vec3 o, glm::vec3 s, Colour c)
{
    return CreatureSkin::Box(o, s, c);
}

ModelBox Face(glm::vec3 o, glm::vec3 s, Colour c, const FaceTexels& face = CreatureSkin::EYES)
{
    return CreatureSkin::FaceBox(o, s, c, face);
}

// A model and the seat that belongs to it, both in model units, so that a change of the model's
// unit scales them together.
struct Built {
    BoxModelData model;
    /// Where the rider's feet go, in model units: the top of the back less the hip height.
    glm::vec3 seat{0.0f};
};

/// A creature of this skin with a body at `bodyPivot` and a head on it at `headPivot`; legs,
/// wings and the seat come after.
Built Creature(glm::vec3 bodyPivot, std::vector<ModelBox> body, glm::vec3 headPivot,
               std::vector<ModelBox> head, float unit = UNIT)
{
    Built b;
    b.model = CreatureSkin::Model(unit);
    // Must be the first part: the head, legs and wings name index 0 as their parent, while -1
    // means none.
    b.model.parts.push_back({"Body", -1, bodyPivot, {0, 0, 0}, std::move(body)});
    // Pivots and boxes are all measured from the creature's feet, not from the parent part.
    b.model.parts.push_back({"Head", 0, headPivot, {0, 0, 0}, std::move(head)});
    return b;
}

// leg is thickness and length; spread is how far a leg's middle lies from the centre, across and
// along. The horse's {3, 12} and {3, 7.5} put LegFL at x = -4.5 to -1.5 and z = 6 to 9. The lowest
// 2 units are the hoof, so a leg must be longer than that.
void Legs4(BoxModelData& m, glm::vec2 leg, glm::vec2 spread, Colour colour, Colour hoof)
{
    for (const auto& [name, sx, sz] : {std::tuple{"LegFL", -1.0f, 1.0f},
                                       {"LegFR", 1.0f, 1.0f},
                                       {"LegBL", -1.0f, -1.0f},
                                       {"LegBR", 1.0f, -1.0f}}) {
        // The pivot is at the top of the leg, so that it swings from the hip.
        const glm::vec3 pivot{sx * spread.x, leg.y, sz * spread.y};
        const float x0 = pivot.x - leg.x / 2;
        const float z0 = pivot.z - leg.x / 2;
        m.parts.push_back({name,
                           0,
                           pivot,
                           {0, 0, 0},
                           {B({x0, 2, z0}, {leg.x, leg.y - 2, leg.x}, colour),
                            B({x0, 0, z0}, {leg.x, 2, leg.x}, hoof)}});
    }
}

// gap is counted from the middle to each leg, so 3 sets them 6 apart. The second box is the foot,
// which reaches forward to z = 4.
void Legs2(BoxModelData& m, float length, float gap, Colour colour)
{
    for (const float side : {-1.0f, 1.0f}) {
        const glm::vec3 pivot{side * gap, length, 0};
        m.parts.push_back({side < 0 ? "LegL" : "LegR",
                           0,
                           pivot,
                           {0, 0, 0},
                           {B({pivot.x - 1, 0, -1}, {2, length, 2}, colour),
                            B({pivot.x - 2, 0, -1}, {4, 1, 5}, colour)}});
    }
}

// Hinges each wing at the body's side. The owl's half width of 7 and wing length of 14 give a left
// wing from -21 to -7 and a right one from 7 to 21.
void Wings(BoxModelData& m, float y, float halfWidth, glm::vec3 size, Colour colour)
{
    for (const float side : {-1.0f, 1.0f}) {
        const glm::vec3 pivot{side * halfWidth, y, 0};
        // A box grows toward +x from its origin, so the left one has to start a whole wing farther
        // out.
        const float x0 = side < 0 ? pivot.x - size.x : pivot.x;
        m.parts.push_back({side < 0 ? "WingL" : "WingR",
                           0,
                           pivot,
                           {0, 0, 0},
                           {B({x0, y - 1, -size.z / 2}, {size.x, size.y, size.z}, colour)}});
    }
}

// scale changes the model's unit and leaves the boxes alone: at 0.8 a model unit is 0.05, and a
// back at 22 stands 1.1 high.
Built Horse(Colour coat, Colour mane, float scale)
{
    Built b = Creature({0, 12, 0},
                       {B({-5, 12, -10}, {10, 10, 20}, coat), B({-1, 14, -13}, {2, 8, 3}, mane)},
                       {0, 20, 9},
                       {B({-3, 18, 7}, {6, 12, 6}, coat), Face({-3, 26, 9}, {6, 6, 10}, coat),
                        B({-1, 24, 6}, {2, 10, 2}, mane), B({-3, 32, 10}, {2, 2, 2}, coat),
                        B({1, 32, 10}, {2, 2, 2}, coat)},
                       UNIT * scale);
    BoxModelData& m = b.model;
    Legs4(m, {3, 12}, {3, 7.5f}, coat, DARK_BROWN);
    // The body box ends at 12 + 10 = 22, so the feet go at 12, which is 0.75 world units for the
    // full-sized horse.
    b.seat = {0, 22 - HIP_HEIGHT, -1};
    return b;
}

Built RidingPig()
{
    Built b = Creature(
        {0, 6, 0}, {B({-7, 6, -10}, {14, 12, 20}, PIG_PINK), B({-0.5f, 14, -12}, {1, 3, 2}, SNOUT)},
        {0, 12, 10},
        {Face({-5, 8, 10}, {10, 10, 8}, PIG_PINK), B({-3, 10, 18}, {6, 4, 1}, SNOUT),
         B({-5, 17, 12}, {3, 2, 2}, SNOUT), B({2, 17, 12}, {3, 2, 2}, SNOUT)});
    BoxModelData& m = b.model;
    Legs4(m, {4, 6}, {4.5f, 7}, PIG_PINK, SNOUT);
    // The back is at 6 + 12 = 18, which leaves the feet at 8.
    b.seat = {0, 18 - HIP_HEIGHT, -1};
    return b;
}

Built Camel()
{
    // The humps begin at 23, where the body box ends (14 + 9); if the body's height changes, they
    // have to move with it.
    Built b = Creature({0, 14, 0},
                       {B({-5, 14, -10}, {10, 9, 20}, SAND), B({-4, 23, -8}, {8, 5, 7}, SAND),
                        B({-4, 23, 3}, {8, 4, 6}, SAND), B({-1, 16, -12}, {2, 6, 2}, SAND_DARK)},
                       {0, 20, 10},
                       {B({-2, 18, 8}, {4, 14, 4}, SAND), Face({-3, 30, 9}, {6, 5, 9}, SAND),
                        B({-3, 35, 10}, {6, 1, 3}, SAND_DARK)});
    BoxModelData& m = b.model;
    Legs4(m, {3, 14}, {3, 7.5f}, SAND, SAND_DARK);
    // Between the humps.
    b.seat = {0, 24 - HIP_HEIGHT, -1.5f};
    return b;
}

Built Ostrich()
{
    Built b = Creature(
        {0, 16, 0},
        {B({-6, 16, -7}, {12, 10, 14}, FEATHER_BLACK), B({-5, 20, -11}, {10, 8, 4}, WHITE)},
        {0, 22, 6},
        {B({-1.5f, 22, 5}, {3, 16, 3}, SKIN_PINK),
         Face({-2.5f, 37, 4}, {5, 5, 6}, SKIN_PINK, CreatureSkin::WIDE_EYES),
         B({-1.5f, 38, 10}, {3, 1.5f, 3}, BEAK)});
    BoxModelData& m = b.model;
    Legs2(m, 16, 3, SKIN_PINK);
    // Only 1 unit thick across, so these wings lie flat against the body, from 6 to 7 on the
    // right.
    Wings(m, 25, 6, {1, 7, 10}, FEATHER_BLACK);
    b.seat = {0, 26 - HIP_HEIGHT, -2};
    return b;
}

Built Owl()
{
    // Level in flight, as a mount carries its rider: the body long, the round head in front.
    Built b =
        Creature({0, 6, 0},
                 {B({-7, 6, -9}, {14, 10, 18}, OWL_BROWN), B({-6, 5, -7}, {12, 2, 14}, OWL_FACE),
                  B({-4, 8, -13}, {8, 3, 4}, OWL_BROWN)},
                 {0, 12, 8},
                 {Face({-5.5f, 10, 7}, {11, 10, 9}, OWL_FACE, CreatureSkin::WIDE_EYES),
                  B({-5.5f, 10, 6}, {11, 11, 2}, OWL_BROWN),
                  B({-5.5f, 19, 7}, {11, 1, 9}, OWL_BROWN), B({-1, 12, 16}, {2, 3, 2}, BEAK),
                  B({-5.5f, 20, 9}, {2, 3, 2}, OWL_BROWN), B({3.5f, 20, 9}, {2, 3, 2}, OWL_BROWN)});
    BoxModelData& m = b.model;
    // Legs of 5 meet the pale belly box, whose underside is at 5, a unit below the brown body.
    Legs2(m, 5, 3, BEAK);
    Wings(m, 14, 7, {14, 1, 12}, OWL_BROWN);
    b.seat = {0, 16 - HIP_HEIGHT, -3};
    return b;
}

Built Dragon()
{
    Built b = Creature(
        {0, 8, 0},
        {B({-6, 8, -12}, {12, 10, 24}, DRAGON_GREEN), B({-5, 7, -10}, {10, 2, 20}, DRAGON_BELLY),
         B({-2, 10, -24}, {4, 4, 12}, DRAGON_GREEN), B({-1, 11, -30}, {2, 2, 6}, DRAGON_GREEN),
         B({-1, 18, -8}, {2, 2, 3}, DRAGON_WING), B({-1, 18, 2}, {2, 2, 3}, DRAGON_WING)},
        {0, 16, 12},
        {B({-3, 14, 10}, {6, 10, 6}, DRAGON_GREEN), Face({-4, 22, 12}, {8, 7, 11}, DRAGON_GREEN),
         B({-3, 29, 13}, {2, 4, 2}, HORN), B({1, 29, 13}, {2, 4, 2}, HORN)});
    BoxModelData& m = b.model;
    Legs4(m, {4, 8}, {4, 8}, DRAGON_GREEN, DRAGON_BELLY);
    // Each wing ends 22 units from the middle, a span of 44 or 2.75 world units.
    Wings(m, 17, 6, {16, 1, 14}, DRAGON_WING);
    b.seat = {0, 18 - HIP_HEIGHT, -3};
    return b;
}

Built Carpet()
{
    Built b;
    b.model = CreatureSkin::Model();
    BoxModelData& m = b.model;
    // The border and the middle patch lie slightly higher than the red sheet, with tops at 7.2 and
    // 7.3 against 7, since faces in the same plane would flicker. The side strips stop at z = -13
    // and 13, where the end strips begin.
    std::vector<ModelBox> boxes{
        B({-9, 6, -15}, {18, 1, 30}, CARPET_RED),   B({-9, 6.2f, -15}, {18, 1, 2}, CARPET_GOLD),
        B({-9, 6.2f, 13}, {18, 1, 2}, CARPET_GOLD), B({-9, 6.2f, -13}, {2, 1, 26}, CARPET_GOLD),
        B({7, 6.2f, -13}, {2, 1, 26}, CARPET_GOLD), B({-3, 6.3f, -4}, {6, 1, 8}, CARPET_BLUE)};
    // Seven tassels at each end, from x = -8 to 8, inside the sheet's 9 to either side.
    for (int i = -3; i <= 3; ++i) {
        boxes.push_back(B({i * 2.5f - 0.5f, 6, 15}, {1, 1, 3}, CARPET_GOLD));
        boxes.push_back(B({i * 2.5f - 0.5f, 6, -18}, {1, 1, 3}, CARPET_GOLD));
    }
    // The only part, which is why the carpet has clips of its own that move nothing but Body.
    m.parts.push_back({"Body", -1, {0, 6, 0}, {0, 0, 0}, boxes});
    // Only 3 of the 10 hip units are taken off, so the feet go at 4, which is 3 units below the
    // sheet's top.
    b.seat = {0, 7 - HIP_HEIGHT * 0.3f, 0};
    return b;
}

Built BuildModel(std::string_view id)
{
    if (id == "pony") {
        return Horse(CREAM, PINK_MANE, 0.8f);
    }
    if (id == "pig") {
        return RidingPig();
    }
    if (id == "camel") {
        return Camel();
    }
    if (id == "ostrich") {
        return Ostrich();
    }
    if (id == "owl") {
        return Owl();
    }
    if (id == "dragon") {
        return Dragon();
    }
    if (id == "carpet") {
        return Carpet();
    }
    // Reached by "horse" and by any key without a branch above, so a misspelt key shows a horse
    // and raises no error.
    return Horse(CHESTNUT, DARK_BROWN, 1.0f);
}

/// The farthest any box corner lies from the seat, across (x and z), in world units.
float Reach(const Built& built)
{
    // Corners are taken in the rest pose. For the dragon the tail tip decides: 1 across and 27
    // behind the seat make 27.02 units, or about 1.69 in the world, more than the wing tips' 24.2.
    float farthest = 0.0f;
    for (const ModelPart& part : built.model.parts) {
        for (const ModelBox& box : part.boxes) {
            for (const float x : {box.origin.x, box.origin.x + box.size.x}) {
                for (const float z : {box.origin.z, box.origin.z + box.size.z}) {
                    farthest =
                        std::max(farthest, glm::length(glm::vec2(x, z) -
                                                       glm::vec2(built.seat.x, built.seat.z)));
                }
            }
        }
    }
    return farthest * built.model.unit;
}

using Clip = std::shared_ptr<AnimationClip>;

// legs and wings are swings in degrees, and 0 leaves those parts without keys. bob is the body's
// lift halfway through the loop.
Clip Gait(const char* name, float length, float legs, bool fourLegs, float wings, float bob)
{
    Clip clip = std::make_shared<AnimationClip>(name, length, ClipWrap::Loop);
    if (legs > 0.0f) {
        if (fourLegs) {
            // Diagonal legs move together and the two pairs oppose each other, as in a trot.
            for (const auto& [part, opposite] :
                 {std::pair{"LegFL", false}, {"LegBR", false}, {"LegFR", true}, {"LegBL", true}}) {
                CreatureMotion::Swing(*clip, part, legs, length, opposite);
            }
        } else {
            CreatureMotion::Swing(*clip, "LegL", legs, length, false);
            CreatureMotion::Swing(*clip, "LegR", legs, length, true);
        }
    }
    if (wings > 0.0f) {
        CreatureMotion::Flap(*clip, wings, WING_RECOIL, length);
    }
    // The other parts are children of Body, so this lift carries the whole creature.
    clip->AddPosition("Body", 0.0f, {0, 0, 0});
    clip->AddPosition("Body", length * 0.5f, {0, bob, 0});
    clip->AddPosition("Body", length, {0, 0, 0});
    clip->Curve("Body").interpolation = KeyInterpolation::Smooth;
    clip->AddRotation("Head", 0.0f, {0, 0, 0});
    // The deep nod is for the run alone: the walk passes exactly 0.05, which is not above the
    // limit, and gets 3 degrees.
    clip->AddRotation("Head", length * 0.5f, {bob > 0.05f ? 8.0f : 3.0f, 0, 0});
    clip->AddRotation("Head", length, {0, 0, 0});
    return clip;
}

Clip Ripple(const char* name, float length, float degrees)
{
    Clip clip = std::make_shared<AnimationClip>(name, length, ClipWrap::Loop);
    clip->AddRotation("Body", 0.0f, {degrees, 0, 0});
    // Tilts the other way and adds a roll of half the size: 4 degrees go from (4, 0, 0) to (-4, 0,
    // 2) and back.
    clip->AddRotation("Body", length * 0.5f, {-degrees, 0, degrees * 0.5f});
    clip->AddRotation("Body", length, {degrees, 0, 0});
    clip->AddPosition("Body", 0.0f, {0, 0, 0});
    clip->AddPosition("Body", length * 0.5f, {0, 0.06f, 0});
    clip->AddPosition("Body", length, {0, 0, 0});
    clip->Curve("Body").interpolation = KeyInterpolation::Smooth;
    return clip;
}

std::shared_ptr<const CharacterAnimationSet> MountClips(std::string_view id, bool flies)
{
    auto set = std::make_shared<CharacterAnimationSet>();
    auto add = [&](AnimationType type, const Clip& clip) {
        set->animations[type] = {ClipTransition{clip, MountModel::FADE_SECONDS, 1.0f}};
    };
    if (id == "carpet") {
        add(AnimationType::Idle, Ripple("idle", 2.0f, 2.0f));
        add(AnimationType::Walk, Ripple("walk", 1.0f, 4.0f));
        add(AnimationType::Run, Ripple("run", 0.6f, 6.0f));
        return set;
    }
    // Must agree with the builders: these two use Legs2, whose parts are LegL and LegR.
    const bool fourLegs = id != "ostrich" && id != "owl";
    const float legs = flies ? 0.0f : 1.0f;
    // The ostrich walks but flutters a little: 0.4 of the flyers' 15, 45 and 60 degrees makes 6,
    // 18 and 24. Other walkers get 0 and no wing keys.
    const float wings = flies ? 1.0f : (id == "ostrich" ? 0.4f : 0.0f);
    // Standing still, the legs get 0 and therefore no keys; for flyers this holds in the other two
    // gaits as well.
    add(AnimationType::Idle, Gait("idle", 2.0f, 0.0f, fourLegs, wings * 15.0f, 0.02f));
    add(AnimationType::Walk, Gait("walk", 0.8f, legs * 24.0f, fourLegs, wings * 45.0f, 0.05f));
    add(AnimationType::Run, Gait("run", 0.45f, legs * 42.0f, fourLegs, wings * 60.0f, 0.12f));
    return set;
}

// A table row beside the template made from it; Info and Find hand out pointers to these two
// fields.
struct Entry {
    MountCatalogue::Mount info;
    SceneObject::Template build;
};

SceneObject::Template MakeTemplate(const MountCatalogue::Mount& info)
{
    // Holds its own copy of the row. The model and clips are built when the template runs, afresh
    // for each mount.
    return [info](SceneObject& o) {
        const Built built = BuildModel(info.id);
        auto& mount = o.AddComponent<MountModel>();
        mount.mountID = info.id;
        mount.gravity = info.gravity;
        mount.speedMultiplier = info.speedMultiplier;
        mount.reach = Reach(built);
        mount.playerAnimOverride = MountCatalogue::RiderOverride();
        // Gravity of exactly 0 marks a flyer, the same test that Problems uses.
        mount.mountAnim = MountClips(info.id, info.gravity == 0.0f);
        Ref<SceneObject> model =
            BoxModel::Instantiate(built.model, CreatureSkin::SkinMaterial(), o, "Model");
        mount.clipPlayer = Ref<ClipPlayer>(model->AddComponent<ClipPlayer>());
        model->AddComponent<BlobShadow>();
        // The seat is a child of the mount and not of the model, so the keys on Body do not shake
        // it. Its place is converted to world units: the owl's (0, 6, -3) becomes (0, 0.375,
        // -0.1875).
        mount.seat = SceneObject::Create("Seat", o, [&](SceneObject& seat) {
            seat.GetTransform().SetLocalPosition(built.seat * built.model.unit);
        });
    };
}

// Filled on the first call and kept from then on. The transparent std::less<> lets a string_view
// be looked up without making a string of it.
const std::map<std::string, Entry, std::less<>>& Entries()
{
    static const auto entries = [] {
        std::map<std::string, Entry, std::less<>> map;
        // Problems are only logged: a faulty row still gets its entry below.
        CreatureCatalogueCheck::Report(MountCatalogue::Problems(MountCatalogue::Mounts()));
        for (const auto& mount : MountCatalogue::Mounts()) {
            // Were a key listed twice, the later row would replace the earlier one.
            map[mount.id] = {mount, MakeTemplate(mount)};
        }
        return map;
    }();
    return entries;
}

} // namespace

// A row holds the key, the gravity (-1 walks, 0 flies) and the speed multiplier.
const std::vector<MountCatalogue::Mount>& MountCatalogue::Mounts()
{
    // The same keys and kinds as the mount shop's catalogue; the flyers are swifter.
    static const std::vector<Mount> mounts{
        {"pony", -1.0f, 1.4f},  {"pig", -1.0f, 1.3f},     {"camel", -1.0f, 1.6f},
        {"horse", -1.0f, 1.8f}, {"ostrich", -1.0f, 2.0f}, {"owl", 0.0f, 1.8f},
        {"dragon", 0.0f, 2.2f}, {"carpet", 0.0f, 2.0f},
    };
    return mounts;
}

std::vector<std::string> MountCatalogue::Problems(const std::vector<Mount>& mounts)
{
    std::vector<CreatureCatalogueCheck::Entry> entries;
    for (const Mount& mount : mounts) {
        // This reference is good only until the next emplace_back, which may move the entries.
        CreatureCatalogueCheck::Entry& entry = entries.emplace_back();
        entry.key = mount.id;
        entry.flies = mount.gravity == 0.0f;
        // One problem a mount at most: a wrong gravity hides a missing speed until it is put
        // right.
        if (mount.gravity > 0.0f) {
            entry.problem = "has a gravity above 0: 0 flies, below 0 walks";
        } else if (mount.speedMultiplier <= 0.0f) {
            entry.problem = "has no speed";
        }
    }
    return CreatureCatalogueCheck::Problems("mounts", entries, LEAST_KINDS);
}

// An unknown key gives nullptr. The pointer leads into the kept map, so callers neither own it nor
// have to copy the template.
const SceneObject::Template* MountCatalogue::Find(std::string_view mountId)
{
    const auto& entries = Entries();
    const auto found = entries.find(mountId);
    return found == entries.end() ? nullptr : &found->second.build;
}

const MountCatalogue::Mount* MountCatalogue::Info(std::string_view mountId)
{
    const auto& entries = Entries();
    const auto found = entries.find(mountId);
    return found == entries.end() ? nullptr : &found->second.info;
}

// Unlike Find and Info this has no answer for an unknown key: it returns the horse. The seat is
// dropped.
BoxModelData MountCatalogue::Model(std::string_view mountId)
{
    return BuildModel(mountId).model;
}

std::shared_ptr<const CharacterAnimationSet> MountCatalogue::RiderOverride()
{
    static const auto set = [] {
        auto s = std::make_shared<CharacterAnimationSet>();
        // at throws std::out_of_range when the default set has no Ridding animation.
        const auto& seated =
            CharacterAnimationSet::Default()->animations.at(AnimationType::Ridding);
        // All four play the seated pose, so the rider stays seated whichever of them is asked for.
        for (const AnimationType type :
             {AnimationType::Idle, AnimationType::Walk, AnimationType::Run, AnimationType::Jump}) {
            s->animations[type] = seated;
        }
        // Made const because all mounts share this one set.
        return std::shared_ptr<const CharacterAnimationSet>(std::move(s));
    }();
    return set;
}

} // namespace palomir
