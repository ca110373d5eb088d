/*
 * Builds the table of usable items and the models of the bomb and the spawn flag. `Make` fills the
 * table once, behind `Global`, and `Install` hands the same shared items to the item table. Each
 * item gets its id, name, price and a picture drawn by `ItemPictures`; fields left out keep the
 * defaults of `FunctionalItem`. The models are put together from coloured boxes when a bomb or
 * flag object is created.
 */
#include "actors/items/FunctionalItemDefine.h"

#include "actors/effects/EffectTemplates.h"
#include "actors/effects/SynthSounds.h"
#include "actors/items/BlockGroupSpawner.h"
#include "actors/items/ItemPictures.h"
#include "actors/items/MobEgg.h"
#include "actors/items/MobKiller.h"
#include "actors/items/SpawnPointFlag.h"
#include "actors/items/SpawnPointSetter.h"
#include "actors/items/TimerBomb.h"
#include "actors/items/TimerBombSpawner.h"
#include "actors/mobs/AnimalCatalogue.h"
#include "actors/models/CreatureSkin.h"
#include "actors/vehicles/VehicleCatalogue.h"
#include "platform/Audio.h"
#include "platform/Render.h"
#include "voxel/palette/InventoryItems.h"

namespace palomir {

namespace {

// Block ids for the garden arch's posts and top; they have to match the block palette.
constexpr int OAK_LOG = 8;
constexpr int CHERRY_BLOSSOM = 48;
constexpr glm::vec4 BOMB_SHELL{0.30f, 0.32f, 0.40f, 1.0f};
constexpr glm::vec4 FUSE{0.85f, 0.70f, 0.45f, 1.0f};
constexpr glm::vec4 POLE{0.62f, 0.42f, 0.24f, 1.0f};
constexpr glm::vec4 BANNER{0.93f, 0.26f, 0.24f, 1.0f};
/// Multiplied into the shell's colour while it flashes: white, whatever the shell.
constexpr glm::vec4 FLASH{3.2f, 3.2f, 3.2f, 1.0f};

// The colour is set on a clone, so the material `SkinMaterial` returns keeps its own. Times 3.2,
// the shell's 0.30, 0.32 and 0.40 become 0.96, 1.02 and 1.28, which shows as near white.
std::shared_ptr<Material> FlashMaterial()
{
    auto material = CreatureSkin::SkinMaterial()->Clone();
    material->SetColor("uColor", FLASH);
    return material;
}

// The boxes build on each other: the cap runs from y 11 to 13 and the fuse starts at 13, so
// resizing one means moving the next. `TimerBombTemplate` finds the part by the name "Body";
// renaming it would leave the bomb without its renderer.
BoxModelData BombModel()
{
    BoxModelData model = CreatureSkin::Model();
    // A rounded ball from three crossed boxes, with a cap and a fuse on top.
    model.parts = {
        {"Body",
         -1,
         {0, 0, 0},
         {0, 0, 0},
         {CreatureSkin::Box({-5, 1, -5}, {10, 10, 10}, BOMB_SHELL),
          CreatureSkin::Box({-6, 2, -4}, {12, 8, 8}, BOMB_SHELL),
          CreatureSkin::Box({-4, 0, -6}, {8, 12, 12}, BOMB_SHELL),
          CreatureSkin::Box({-2, 11, -2}, {4, 2, 4}, BOMB_SHELL)}},
        {"Fuse",
         0,
         {0, 13, 0},
         {0, 0, 0},
         {CreatureSkin::Box({-0.5f, 13, -0.5f}, {1, 3, 1}, FUSE)}},
    };
    return model;
}

// The id counts down from `FIRST_EGG`: index 0 gives -3001, index 2 gives -3003. The catalogue's
// order is thus part of the stored ids, and new animals belong at its end. Index 100 would reach
// -3101, the id of `MOB_KILLER`.
std::shared_ptr<FunctionalItem> Egg(int index, const AnimalCatalogue::Animal& animal)
{
    auto egg = std::make_shared<MobEgg>();
    egg->id = FunctionalItemDefine::FIRST_EGG - index;
    egg->mob = static_cast<uint16_t>(animal.mobId);
    egg->displayName = animal.name + " Egg";
    egg->icon = ItemPictures::Egg(animal.eggShell, animal.eggSpots);
    egg->blockGroup = BlockGroup::Animal1;
    egg->refilPrice = 20;
    return egg;
}

FunctionalItemDefine Make()
{
    FunctionalItemDefine define;
    const auto& animals = AnimalCatalogue::Animals();
    for (size_t i = 0; i < animals.size(); ++i) {
        define.functionalItems.push_back(Egg(static_cast<int>(i), animals[i]));
    }
    // No group is set, so the remover keeps the default `Animal1` and is listed with the eggs.
    auto killer = std::make_shared<MobKiller>();
    killer->id = FunctionalItemDefine::MOB_KILLER;
    killer->displayName = "Animal Remover";
    killer->icon = ItemPictures::Killer();
    killer->refilPrice = 10;
    define.functionalItems.push_back(killer);

    auto bomb = std::make_shared<TimerBombSpawner>();
    bomb->id = FunctionalItemDefine::TIMER_BOMB;
    bomb->displayName = "Timer Bomb";
    bomb->icon = ItemPictures::Bomb();
    bomb->blockGroup = BlockGroup::Special;
    bomb->refilPrice = 30;
    bomb->timerBomb = FunctionalItemDefine::TimerBombTemplate();
    define.functionalItems.push_back(bomb);

    // No price is set, so the refill price stays 0.
    auto flag = std::make_shared<SpawnPointSetter>();
    flag->id = FunctionalItemDefine::SPAWN_POINT_SETTER;
    flag->displayName = "Spawn Flag";
    flag->icon = ItemPictures::Flag();
    flag->blockGroup = BlockGroup::Special;
    define.functionalItems.push_back(flag);

    auto arch = std::make_shared<BlockGroupSpawner>();
    arch->id = FunctionalItemDefine::GARDEN_ARCH;
    arch->displayName = "Garden Arch";
    arch->icon = ItemPictures::House({0.62f, 0.42f, 0.24f, 1.0f}, {0.96f, 0.66f, 0.78f, 1.0f});
    arch->blockGroup = BlockGroup::Furniture;
    arch->refilPrice = 25;
    // Two posts of three logs stand at x -1 and 1, and three blossom blocks lie across them at y
    // 3, nine blocks in all. The cells at x 0 below the top stay open, and as they are not in the
    // list, `Place` does not test them.
    for (int y = 0; y < 3; ++y) {
        arch->blocks.push_back({{-1, y, 0}, OAK_LOG, 0});
        arch->blocks.push_back({{1, y, 0}, OAK_LOG, 0});
    }
    for (int x = -1; x <= 1; ++x) {
        arch->blocks.push_back({{x, 3, 0}, CHERRY_BLOSSOM, 0});
    }
    define.functionalItems.push_back(arch);
    return define;
}

} // namespace

// Made at the first call rather than at program start, so the item pictures are drawn then too.
const FunctionalItemDefine& FunctionalItemDefine::Global()
{
    static const FunctionalItemDefine define = Make();
    return define;
}

void FunctionalItemDefine::Install()
{
    // The first `Global` call runs `Make`, which reads the animal list; the catalogues are
    // installed ahead of it.
    AnimalCatalogue::Install();
    VehicleCatalogue::Install();
    for (const auto& item : Global().functionalItems) {
        InventoryItems::Add(item);
    }
}

// Returns a recipe that captures nothing: each bomb gets its own model and flash material when the
// recipe runs.
SceneObject::Template FunctionalItemDefine::TimerBombTemplate()
{
    return [](SceneObject& o) {
        Ref<SceneObject> model =
            BoxModel::Instantiate(BombModel(), CreatureSkin::SkinMaterial(), o, "Model");
        // The model's origin is the cell's centre at its floor: the bomb stands in the cell.
        model->GetTransform().SetLocalPosition({0.5f, 0.0f, 0.5f});
        model->AddComponent<BlobShadow>();
        auto& bomb = o.AddComponent<TimerBomb>();
        if (SceneObject* body = model->FindChild("Body")) {
            bomb.meshRenderer = Ref<MeshRenderer>(body->GetComponent<MeshRenderer>());
        }
        bomb.whiteMaterial = FlashMaterial();
        bomb.explosionEffect = EffectTemplates::Explosion();
        bomb.explosionSound = SynthSounds::Boom();
        bomb.tickSound = SynthSounds::Tick();
    };
}

Ref<SceneObject> FunctionalItemDefine::BuildSpawnPointFlag()
{
    BoxModelData model = CreatureSkin::Model();
    model.parts = {
        {"Pole", -1, {0, 0, 0}, {0, 0, 0}, {CreatureSkin::Box({-1, 0, -1}, {2, 30, 2}, POLE)}},
        {"Banner",
         0,
         {1, 28, 0},
         {0, 0, 0},
         {CreatureSkin::Box({1, 19, -0.5f}, {12, 9, 1}, BANNER)}},
    };
    // The lambda holds `model` by reference, so it has to run before this function returns.
    return SceneObject::Create("SpawnPointFlag", {}, [&](SceneObject& o) {
        Ref<SceneObject> figure =
            BoxModel::Instantiate(model, CreatureSkin::SkinMaterial(), o, "Model");
        // Same half-cell shift as the bomb's, so the pole stands in the middle of the cell and not
        // on its corner.
        figure->GetTransform().SetLocalPosition({0.5f, 0.0f, 0.5f});
        o.AddComponent<SpawnPointFlag>();
    });
}

} // namespace palomir
