/*
 * Defines the animals as data and turns each into a template that assembles a working mob. Install
 * is the entry point: it reports the problems found in the table, then registers a template per
 * animal with the global mob definitions. When a template runs, it adds the capsule and collider,
 * then a walking or a flying behaviour, and finally the box model. The models use fixed part names
 * such as Head, LegFL and WingL, and the shared clips address parts by those names, so a renamed
 * part must change in both places.
 */
#include "actors/mobs/AnimalCatalogue.h"

#include <cmath>

#include "actors/camera/IInteractable.h"
#include "actors/effects/EffectTemplates.h"
#include "actors/mobs/BrainlessMobBehaviour.h"
#include "actors/mobs/FlyingBrainlessMobBehaviour.h"
#include "actors/mobs/MobDefine.h"
#include "actors/mobs/MovingModule.h"
#include "actors/models/CreatureCatalogueCheck.h"
#include "actors/models/CreatureMotion.h"
#include "actors/models/CreatureSkin.h"
#include "actors/movement/NeoMovingModule.h"
#include "platform/Animation.h"
#include "platform/Audio.h"
#include "platform/Physics.h"
#include "platform/Render.h"
#include "voxel/collision/BlockbaseColliderSystem.h"

#include <fmt/format.h>

#include <map>
#include <set>

namespace palomir {

namespace {

using Colour = glm::vec4;
constexpr Colour WHITE{0.97f, 0.96f, 0.92f, 1.0f};
constexpr Colour CREAM{0.96f, 0.92f, 0.80f, 1.0f};
constexpr Colour BLACK{0.20f, 0.18f, 0.18f, 1.0f};
constexpr Colour BEAK{1.00f, 0.64f, 0.16f, 1.0f};
constexpr Colour COMB{0.90f, 0.18f, 0.18f, 1.0f};
constexpr Colour PINK{1.00f, 0.70f, 0.72f, 1.0f};
constexpr Colour SNOUT{0.96f, 0.52f, 0.58f, 1.0f};
constexpr Colour HOOF{0.30f, 0.22f, 0.18f, 1.0f};
constexpr Colour HORN{0.93f, 0.88f, 0.74f, 1.0f};
constexpr Colour SHEEP_FACE{0.36f, 0.28f, 0.26f, 1.0f};
constexpr Colour DUCK{1.00f, 0.86f, 0.30f, 1.0f};
constexpr Colour PARROT_RED{0.90f, 0.20f, 0.20f, 1.0f};
constexpr Colour PARROT_BLUE{0.20f, 0.46f, 0.90f, 1.0f};
constexpr Colour PARROT_YELLOW{1.00f, 0.84f, 0.20f, 1.0f};

constexpr float FLYER_HEIGHT = 0.6f;
constexpr float WALKER_HEIGHT = Mobs::MovingModule::HEIGHT;
/// An animal's wings rise less than a third of their beat.
constexpr float WING_RECOIL = 0.3f;

ModelBox B(glm::vec3 o, glm::vec3 s, Colour c)
{
    return CreatureSkin::Box(o, s, c);
}

ModelBox Face(glm::vec3 o, glm::vec3 s, Colour c, const FaceTexels& face = CreatureSkin::EYES)
{
    return CreatureSkin::FaceBox(o, s, c, face);
}

/// A four-legged animal: a body of `body` (w, h, l) on legs of `leg` (thickness, length), a
/// head at the front.
BoxModelData Quadruped(glm::vec3 body, glm::vec2 leg, Colour hide, Colour legs,
                       std::vector<ModelBox> head, glm::vec3 headPivot,
                       std::vector<ModelBox> extra = {})
{
    BoxModelData m = CreatureSkin::Model();
    const float top = leg.y + body.y;
    // Boxes are given by their lowest corner in model space, with the feet at y 0 and the front
    // towards +z. The cow's 12 by 10 by 18 body on legs of 8 therefore starts at (-6, 8, -9) and
    // ends at y 18.
    std::vector<ModelBox> bodyBoxes{B({-body.x / 2, leg.y, -body.z / 2}, body, hide)};
    // Extras join the body part itself, so patches, wool and tails move with the body and need no
    // clip of their own.
    bodyBoxes.insert(bodyBoxes.end(), extra.begin(), extra.end());
    // The body has to be pushed first: it is the root, with parent -1, and the other parts name it
    // as their parent by index 0.
    m.parts.push_back({"Body", -1, {0, leg.y, 0}, {0, 0, 0}, bodyBoxes});
    m.parts.push_back({"Head", 0, headPivot, {0, 0, 0}, std::move(head)});
    // Each leg is set half a unit in from the body's sides and ends. For the cow, x is 6 - 2 - 0.5
    // = 3.5, so a leg 4 thick spans 1.5 to 5.5 under a side at 6.
    const float x = body.x / 2 - leg.x / 2 - 0.5f;
    const float z = body.z / 2 - leg.x / 2 - 0.5f;
    for (const auto& [name, sx, sz] : {std::tuple{"LegFL", -1.0f, 1.0f},
                                       {"LegFR", 1.0f, 1.0f},
                                       {"LegBL", -1.0f, -1.0f},
                                       {"LegBR", 1.0f, -1.0f}}) {
        // The pivot lies at the top of the leg, where it meets the body, so a swing turns it from
        // the hip and the foot travels.
        const glm::vec3 pivot{sx * x, leg.y, sz * z};
        m.parts.push_back(
            {name,
             0,
             pivot,
             {0, 0, 0},
             {B({pivot.x - leg.x / 2, 0, pivot.z - leg.x / 2}, {leg.x, leg.y, leg.x}, legs)}});
    }
    (void)top;
    return m;
}

/// A bird: a body, a head with a beak, two legs and two wings.
BoxModelData Bird(glm::vec3 body, float legLength, Colour feathers, Colour wings,
                  std::vector<ModelBox> head, glm::vec3 headPivot, std::vector<ModelBox> extra = {})
{
    BoxModelData m = CreatureSkin::Model();
    std::vector<ModelBox> bodyBoxes{B({-body.x / 2, legLength, -body.z / 2}, body, feathers)};
    bodyBoxes.insert(bodyBoxes.end(), extra.begin(), extra.end());
    // As with four legs, the body comes first so that index 0 is the parent of the head, legs and
    // wings.
    m.parts.push_back({"Body", -1, {0, legLength, 0}, {0, 0, 0}, bodyBoxes});
    m.parts.push_back({"Head", 0, headPivot, {0, 0, 0}, std::move(head)});
    for (const float side : {-1.0f, 1.0f}) {
        // Bird legs stand at a fixed 1.5 from the middle whatever the body's width, so a body much
        // narrower than the parrot's 4 would leave them at or beyond its sides.
        const glm::vec3 pivot{side * 1.5f, legLength, 0};
        m.parts.push_back({side < 0 ? "LegL" : "LegR",
                           0,
                           pivot,
                           {0, 0, 0},
                           {B({pivot.x - 0.5f, 0, -0.5f}, {1, legLength, 1}, BEAK),
                            B({pivot.x - 1.0f, 0, -0.5f}, {2, 0.5f, 2}, BEAK)}});
    }
    // The wings hinge one unit below the top of the body. For the chicken that is 3 + 6 - 1 = 8,
    // and each wing hangs from there down to y 4.
    const float wingY = legLength + body.y - 1.0f;
    for (const float side : {-1.0f, 1.0f}) {
        const glm::vec3 pivot{side * body.x / 2, wingY, 0};
        // A box grows towards +x from its corner, so the left one starts a unit further out. On
        // the chicken the wings fill -4 to -3 and 3 to 4, both outside the body.
        const float x0 = side < 0 ? pivot.x - 1.0f : pivot.x;
        m.parts.push_back({side < 0 ? "WingL" : "WingR",
                           0,
                           pivot,
                           {0, 0, 0},
                           {B({x0, wingY - body.y + 2.0f, -body.z / 2 + 1.0f},
                              {1, body.y - 2.0f, body.z - 2.0f}, wings)}});
    }
    return m;
}

BoxModelData Chicken()
{
    // Head boxes are in model space too, not relative to the head's pivot. The face starts at y 8
    // while the body reaches 9, and this overlap leaves no gap at the neck.
    return Bird({6, 6, 7}, 3.0f, WHITE, WHITE,
                {Face({-2, 8, 1}, {4, 5, 4}, WHITE, CreatureSkin::WIDE_EYES),
                 B({-1, 9.5f, 5}, {2, 1.5f, 2}, BEAK), B({-0.5f, 8, 5}, {1, 1.5f, 1}, COMB),
                 B({-0.5f, 13, 1.5f}, {1, 1.5f, 3}, COMB)},
                {0, 8, 2}, {B({-2, 6, -5}, {4, 4, 2}, WHITE)});
}

BoxModelData Duck()
{
    return Bird({7, 5, 9}, 2.0f, DUCK, DUCK,
                {Face({-2.5f, 7, 2}, {5, 5, 5}, DUCK, CreatureSkin::WIDE_EYES),
                 B({-2, 7.5f, 7}, {4, 1.5f, 3}, BEAK)},
                {0, 7, 3}, {B({-2, 5, -6}, {4, 2, 2}, DUCK)});
}

BoxModelData Parrot()
{
    // The two tail boxes step down and back from the body, and the lower one reaches y -1, below
    // the feet at 0.
    return Bird(
        {4, 6, 4}, 2.0f, PARROT_RED, PARROT_BLUE,
        {Face({-2, 8, -1}, {4, 4, 4}, PARROT_RED, CreatureSkin::WIDE_EYES),
         B({-1, 8.5f, 3}, {2, 2, 1.5f}, PARROT_YELLOW)},
        {0, 8, 0},
        {B({-1.5f, 1, -4}, {3, 4, 2}, PARROT_YELLOW), B({-1, -1, -5}, {2, 3, 1}, PARROT_BLUE)});
}

BoxModelData Cow()
{
    // The black patches stick out 0.2 to 0.4 past the hide, for example to x -6.2 where the body
    // ends at -6. Flush faces would lie in the same plane and flicker.
    return Quadruped({12, 10, 18}, {4, 8}, WHITE, HOOF,
                     {Face({-4, 14, 9}, {8, 8, 6}, WHITE), B({-3, 14, 15}, {6, 3, 1}, PINK),
                      B({-6, 21, 11}, {2, 2, 2}, HORN), B({4, 21, 11}, {2, 2, 2}, HORN)},
                     {0, 16, 9},
                     {B({-6.2f, 12, -4}, {3, 5, 6}, BLACK), B({3.4f, 14, 2}, {3, 4, 5}, BLACK),
                      B({-3, 17.2f, -7}, {5, 1, 5}, BLACK)});
}

BoxModelData Pig()
{
    return Quadruped({10, 8, 14}, {4, 4}, PINK, SNOUT,
                     {Face({-4, 7, 7}, {8, 8, 7}, PINK), B({-2, 8, 14}, {4, 3, 1}, SNOUT)},
                     {0, 9, 7}, {B({-0.5f, 9, -8}, {1, 2, 1}, SNOUT)});
}

BoxModelData Sheep()
{
    // The wool is already 2 units larger than the body on each axis before inflate is set, so it
    // covers the back and sides while the legs still show below.
    ModelBox wool = B({-6, 7, -8}, {12, 10, 16}, CREAM);
    wool.inflate = 0.8f;
    BoxModelData m = Quadruped({10, 8, 14}, {3, 7}, CREAM, SHEEP_FACE,
                               {Face({-3, 13, 7}, {6, 6, 6}, SHEEP_FACE),
                                [] {
                                    ModelBox cap = B({-3.5f, 18, 7}, {7, 2, 5}, CREAM);
                                    cap.inflate = 0.4f;
                                    return cap;
                                }()},
                               {0, 14, 7}, {wool});
    return m;
}

std::shared_ptr<AnimationClip> Clip(const char* name, float length)
{
    return std::make_shared<AnimationClip>(name, length, ClipWrap::Loop);
}

// One set of clips for a body plan. The fly clip stays without keys for four-legged animals, and
// their template never uses it.
struct Clips {
    std::shared_ptr<AnimationClip> idle, walk, run, interact, fly;
};

Clips MakeClips(bool quadruped)
{
    Clips c;
    c.idle = Clip("idle", 2.4f);
    // The first and last keys are equal, so the loop restarts without a jump in the head's angle.
    // The walk's head and the run's body follow the same rule.
    c.idle->AddRotation("Head", 0.0f, {0, 0, 0});
    c.idle->AddRotation("Head", 1.2f, {12, 0, 0});
    c.idle->AddRotation("Head", 2.4f, {0, 0, 0});
    c.idle->Curve("Head").interpolation = KeyInterpolation::Smooth;
    c.walk = Clip("walk", 0.7f);
    c.run = Clip("run", 0.4f);
    if (quadruped) {
        // Diagonal legs move together: front left with back right, and the other pair in the
        // opposite phase.
        for (const auto& [part, opposite] :
             {std::pair{"LegFL", false}, {"LegBR", false}, {"LegFR", true}, {"LegBL", true}}) {
            CreatureMotion::Swing(*c.walk, part, 22.0f, 0.7f, opposite);
            CreatureMotion::Swing(*c.run, part, 40.0f, 0.4f, opposite);
        }
    } else {
        CreatureMotion::Swing(*c.walk, "LegL", 30.0f, 0.5f, false);
        CreatureMotion::Swing(*c.walk, "LegR", 30.0f, 0.5f, true);
        CreatureMotion::Swing(*c.run, "LegL", 45.0f, 0.3f, false);
        CreatureMotion::Swing(*c.run, "LegR", 45.0f, 0.3f, true);
        CreatureMotion::Flap(*c.run, 35.0f, WING_RECOIL, 0.3f);
        c.walk->SetLength(0.7f);
    }
    c.walk->AddRotation("Head", 0.0f, {-4, 0, 0});
    c.walk->AddRotation("Head", 0.35f, {4, 0, 0});
    c.walk->AddRotation("Head", 0.7f, {-4, 0, 0});
    c.run->AddPosition("Body", 0.0f, {0, 0, 0});
    // This key lies halfway through the 0.4 s run, so the body rises and settles once per loop.
    c.run->AddPosition("Body", 0.2f, {0, 0.06f, 0});
    c.run->AddPosition("Body", 0.4f, {0, 0, 0});
    c.interact = std::make_shared<AnimationClip>("interact", 0.8f, ClipWrap::Once);
    for (const float t : {0.0f, 0.2f, 0.4f, 0.6f, 0.8f}) {
        // The times become steps 0 to 4 and the odd ones lower the head, giving two nods at 0.2 s
        // and 0.6 s. Rounding matters because a product such as 0.6 times 5 may fall just short of
        // 3, which truncation would turn into 2.
        const bool down = std::lround(t * 5.0f) % 2 == 1;
        c.interact->AddRotation("Head", t, {down ? 25.0f : 0.0f, 0, 0});
    }
    if (!quadruped) {
        CreatureMotion::Flap(*c.interact, 50.0f, WING_RECOIL, 0.4f);
    }
    c.fly = Clip("fly", 0.36f);
    if (!quadruped) {
        CreatureMotion::Flap(*c.fly, 60.0f, WING_RECOIL, 0.36f);
        // A single key holds the legs at a constant 60 degrees for the whole flight.
        c.fly->AddRotation("LegL", 0.0f, {60, 0, 0});
        c.fly->AddRotation("LegR", 0.0f, {60, 0, 0});
    }
    return c;
}

const Clips& SharedClips(bool quadruped)
{
    // Both sets are built on the first call and then kept for the rest of the run. Animals of one
    // body plan share the same clip objects, so changing a clip at run time would change it for
    // all of them.
    static const Clips fourLegs = MakeClips(true);
    static const Clips twoLegs = MakeClips(false);
    return quadruped ? fourLegs : twoLegs;
}

ClipTransition Transition(const std::shared_ptr<AnimationClip>& clip)
{
    return ClipTransition{clip, BrainlessMobBehaviour::FADE_SECONDS, 1.0f};
}

} // namespace

const std::vector<AnimalCatalogue::Animal>& AnimalCatalogue::Animals()
{
    using Call = SynthSounds::Call;
    // The id links a row to its shape in Model and to its entry in the mob definitions, so it must
    // be unique. Template reads neither the speed nor the run threshold of a flier, yet Problems
    // checks the threshold of every row, so a flier needs a valid one as well.
    static const std::vector<Animal> animals{
        {1,
         "Chicken",
         false,
         1.0f,
         0.6f,
         0.25f,
         {0.98f, 0.95f, 0.88f, 1},
         {0.85f, 0.75f, 0.6f, 1},
         Call::Cluck,
         false},
        {2,
         "Cow",
         false,
         1.2f,
         0.8f,
         0.45f,
         {0.98f, 0.98f, 0.98f, 1},
         {0.2f, 0.2f, 0.2f, 1},
         Call::Moo,
         true},
        {3,
         "Pig",
         false,
         1.0f,
         0.6f,
         0.4f,
         {1.0f, 0.78f, 0.8f, 1},
         {0.95f, 0.55f, 0.6f, 1},
         Call::Oink,
         true},
        {4,
         "Sheep",
         false,
         0.9f,
         0.6f,
         0.42f,
         {0.97f, 0.94f, 0.84f, 1},
         {0.55f, 0.45f, 0.4f, 1},
         Call::Baa,
         true},
        {5,
         "Duck",
         false,
         0.9f,
         0.6f,
         0.28f,
         {0.75f, 0.92f, 0.85f, 1},
         {1.0f, 0.82f, 0.3f, 1},
         Call::Quack,
         false},
        {6,
         "Parrot",
         true,
         5.0f,
         0.6f,
         0.25f,
         {0.55f, 0.8f, 1.0f, 1},
         {0.95f, 0.25f, 0.25f, 1},
         Call::Tweet,
         false},
    };
    return animals;
}

BoxModelData AnimalCatalogue::Model(const Animal& animal)
{
    switch (animal.mobId) {
    case 1:
        return Chicken();
    case 2:
        return Cow();
    case 3:
        return Pig();
    case 4:
        return Sheep();
    case 5:
        return Duck();
    // The parrot, id 6, is the default, so an id without a case takes its shape too; a new row
    // needs its own case here.
    default:
        return Parrot();
    }
}

SceneObject::Template AnimalCatalogue::Template(const Animal& animal)
{
    // The animal is captured by value, so the template can be stored and run later without
    // depending on the caller's reference.
    return [animal](SceneObject& o) {
        o.SetLayer(IInteractable::INTERACT_LAYER);
        const float height = animal.flies ? FLYER_HEIGHT : WALKER_HEIGHT;
        auto& capsule = o.AddComponent<CharacterController>();
        capsule.SetHeight(height);
        capsule.SetRadius(animal.radius);
        // Centring the capsule at half its height puts its bottom at the object's origin: a
        // flier's 0.6 gives a centre at 0.3 and a span from 0 to 0.6. The model's feet are at y 0
        // as well, so the two agree.
        capsule.SetCenter({0.0f, height * 0.5f, 0.0f});
        o.AddComponent<BlockbaseColliderSystem>().controller = capsule;
        auto& voice = o.AddComponent<AudioSource>();
        voice.SetDistances(3.0f, 24.0f);
        const Clips& clips = SharedClips(animal.quadruped);
        // The two branches add different movement modules and behaviours. A flier is given only
        // the fly clip here, while a walker gets idle, walk, run and interact.
        if (animal.flies) {
            auto& module = o.AddComponent<NeoMovingModule>();
            module.characterController = capsule;
            auto& bird = o.AddComponent<FlyingBrainlessMobBehaviour>();
            bird.movingModule = module;
            bird.fly = Transition(clips.fly);
            bird.callSound = SynthSounds::AnimalCall(animal.call);
        } else {
            auto& module = o.AddComponent<Mobs::MovingModule>();
            module.speed = animal.speed;
            auto& mob = o.AddComponent<BrainlessMobBehaviour>();
            mob.runThreshold = animal.runThreshold;
            mob.idle = Transition(clips.idle);
            mob.walk = Transition(clips.walk);
            mob.run = Transition(clips.run);
            mob.interact = Transition(clips.interact);
            mob.callSound = SynthSounds::AnimalCall(animal.call);
        }
        Ref<SceneObject> model =
            BoxModel::Instantiate(Model(animal), CreatureSkin::SkinMaterial(), o, "Model");
        // The clips name parts such as Head and LegFL, which belong to the model, so the player
        // sits on the model object and not on the mob's root.
        model->AddComponent<ClipPlayer>();
        model->AddComponent<BlobShadow>();
    };
}

std::vector<std::string> AnimalCatalogue::Problems(const std::vector<Animal>& animals)
{
    std::vector<CreatureCatalogueCheck::Entry> entries;
    std::set<int> ids;
    for (const Animal& animal : animals) {
        // Each animal gets an entry even when nothing is wrong with it, because the shared check
        // takes the whole list along with the least number of kinds.
        CreatureCatalogueCheck::Entry& entry = entries.emplace_back();
        entry.key = animal.name;
        entry.flies = animal.flies;
        // The insert fails for an id already seen, so the first holder passes and later ones are
        // reported. A duplicate's run threshold is not looked at, as an entry holds one problem.
        if (!ids.insert(animal.mobId).second) {
            entry.problem = fmt::format("shares mob id {}", animal.mobId);
        } else if (animal.runThreshold <= IDLE_SQR_SPEED) {
            // A threshold equal to the idle one is reported too, since it would leave no range of
            // speeds for walking.
            entry.problem = "runs before it walks: its run threshold is not above the idle one";
        }
    }
    return CreatureCatalogueCheck::Problems("animals", entries, LEAST_KINDS);
}

// The analyzer loses each template inside std::function and reports it as leaked.
// NOLINTBEGIN(clang-analyzer-cplusplus.NewDeleteLeaks)
void AnimalCatalogue::Install()
{
    MobDefine& define = MobDefine::Global();
    // This makes a second call harmless, but it tests for any mob at all: if something else
    // registers one first, neither these animals nor the explode effect are installed.
    if (define.MobCount() > 0) {
        return;
    }
    CreatureCatalogueCheck::Report(Problems(Animals()));
    for (const Animal& animal : Animals()) {
        define.Add(animal.mobId,
                   {animal.name, Template(animal),
                    animal.flies ? FlyingBrainlessMobBehaviour::FLYING_HIDE_SQR_DISTANCE
                                 : ChunkBindedMob::WALKING_HIDE_SQR_DISTANCE});
    }
    define.explodeFx = EffectTemplates::Poof();
}
// NOLINTEND(clang-analyzer-cplusplus.NewDeleteLeaks)

} // namespace palomir
