/*
 * Follows animals from the catalogue through hatching, wandering, being tapped, being removed and
 * being hidden by distance. The fixture attaches a creature store to the world object and points
 * it at a temporary folder; spawning adds a record to a region of that store, and the record
 * refers to the living copy in the scene. Most checks therefore start from a record and go on to
 * its instance. What the toolbar holds decides how an animal responds to a tap.
 */
#include <gtest/gtest.h>

#include "actors/inventory/Inventory.h"
#include "actors/inventory/Toolbar.h"
#include "actors/items/FunctionalItemDefine.h"
#include "actors/mobs/AnimalCatalogue.h"
#include "actors/mobs/BrainlessMobBehaviour.h"
#include "actors/mobs/FlyingBrainlessMobBehaviour.h"
#include "actors/mobs/MobDefine.h"
#include "actors/mobs/MovingModule.h"
#include "actors/player/Player.h"
#include "foundation/hub/WorldEventSystem.h"
#include "storage/creatures/CreatureDataCentral.h"
#include "tests/support/PlayerWorldFixture.h"
#include "tests/support/TempFolder.h"
#include "voxel/world/World.h"

namespace palomir {
namespace {

constexpr int CHICKEN = 1;
constexpr int PARROT = 6;

TEST(AnimalCatalogue, SixOrMoreAnimalsWalkAndFlyWithUniqueIdsAndAModelFirst)
{
    // This test has no fixture to install the catalogue, so it does so itself before reading it.
    AnimalCatalogue::Install();
    const auto& animals = AnimalCatalogue::Animals();
    ASSERT_GE(animals.size(), 6u);
    int flyers = 0;
    for (const auto& animal : animals) {
        flyers += animal.flies ? 1 : 0;
        EXPECT_GT(animal.runThreshold, 0.1f) << animal.name;
        ASSERT_NE(MobDefine::Global().GetMobPrefab(animal.mobId), nullptr) << animal.name;
    }
    EXPECT_GT(flyers, 0);
    // Strictly fewer flyers than animals means that at least one walks.
    EXPECT_LT(flyers, static_cast<int>(animals.size()));
    // The catalogue and the mob registry must agree in size, which is how this test watches for a
    // shared id.
    EXPECT_EQ(MobDefine::Global().MobCount(), static_cast<int>(animals.size()));
}

TEST(MobStride, FarAnimalsStepLessOften)
{
    // The pairs straddle the limits at 600 and 1200. Beyond that the interval no longer grows by
    // one per 600: 3600 gives 4, not 7.
    const struct {
        float d2;
        int every;
    } cases[] = {{0, 1}, {599, 1}, {600, 2}, {1199, 2}, {1200, 3}, {2000, 3}, {3600, 4}};
    for (const auto& c : cases) {
        EXPECT_EQ(Mobs::MovingModule::StepThresholdFor(c.d2), c.every) << c.d2;
    }
}

class Animals : public PlayerWorldFixture {
protected:
    void SetUp() override
    {
        PlayerWorldFixture::SetUp();
        FunctionalItemDefine::Install();
        Inventory::EnsureCounts();
        store = Ref<CreatureDataCentral>(
            World::Instance()->Owner().AddComponent<CreatureDataCentral>());
        // Set before Init, so that the store starts out with the test's own folder.
        store->cacheFolder = folder.String() + "/";
        store->Init(7, "", true);
        StepFrames(1);
    }
    glm::ivec3 GroundAhead(int dz)
    {
        glm::ivec3 c = Cell(Feet()) + glm::ivec3(0, 0, dz);
        while (c.y > 0 && !World::CheckForVoxel(c)) {
            --c.y;
        }
        return c;
    }
    // Needs a first region with at least one record in it. The reference points into the store's
    // list, so do not keep it across a removal.
    const CreatureData& OnlyRecord() { return store->Regions().front().second.front(); }
    // Writes the item into slot 0, then goes to slot 1 and back. Slot 0 may already be
    // highlighted, and the detour makes the last Select a real change, so the new item is the one
    // held.
    void Hold(int itemId)
    {
        Toolbar::Instance()->UpdateSlotItem(0, itemId);
        Toolbar::Instance()->Select(1);
        Toolbar::Instance()->Select(0);
    }
    // Egg ids count down from FIRST_EGG by position in the catalogue, so the third animal's egg is
    // FIRST_EGG - 2. An unknown mob id gives 0.
    int EggOf(int mobId)
    {
        const auto& animals = AnimalCatalogue::Animals();
        for (size_t i = 0; i < animals.size(); ++i) {
            if (animals[i].mobId == mobId) {
                return FunctionalItemDefine::FIRST_EGG - static_cast<int>(i);
            }
        }
        return 0;
    }

    // Members are destroyed in reverse order, so the folder outlives the store reference declared
    // after it.
    TempFolder folder{"animals"};
    Ref<CreatureDataCentral> store;
};

TEST_F(Animals, AnEggHatchesAnAnimalThatWandersAndAnswersATap)
{
    Hold(EggOf(CHICKEN));
    const int eggs = Inventory::GetItemCount(EggOf(CHICKEN));
    const glm::ivec3 ground = GroundAhead(4);
    // With the egg in hand, placing on the ground cell hatches the animal and uses up one egg.
    ThePlayer().PlaceAt(ground, ground + glm::ivec3(0, 1, 0), nullptr, true);
    EXPECT_EQ(Inventory::GetItemCount(EggOf(CHICKEN)), eggs - 1);
    ASSERT_EQ(store->Regions().size(), 1u);
    const CreatureData& record = OnlyRecord();
    EXPECT_EQ(record.mobID, CHICKEN);
    ASSERT_TRUE(record.instance);
    auto* chicken = record.instance->GetComponent<BrainlessMobBehaviour>();
    ASSERT_NE(chicken, nullptr);
    EXPECT_EQ(chicken->instanceId, record.instanceID);
    EXPECT_EQ(record.instance->Child(0).Name(), "Model") << "the model is the first child";

    const glm::vec3 start = record.instance->GetTransform().Position();
    float wandered = 0.0f;
    // Looks once a second for up to 20 s and ends early at half a unit, since the animal may stand
    // still for a while first. Height is left out, so falling does not count as wandering.
    for (int i = 0; i < 20 && wandered < 0.5f; ++i) {
        AdvanceSeconds(1.0);
        const glm::vec3 p = record.instance->GetTransform().Position();
        wandered = std::max(wandered, glm::length(glm::vec2(p.x - start.x, p.z - start.z)));
    }
    EXPECT_GE(wandered, 0.5f) << "it walks about on its own";
    EXPECT_TRUE(World::CheckForVoxel(Cell(record.instance->GetTransform().Position()) -
                                     glm::ivec3(0, 1, 0)))
        << "on the ground, not through it";

    int greetings = 0;
    WorldEventSystem::Named("AnimalInteract").Subscribe(*store, [&] { ++greetings; });
    // The egg is swapped for a plain block, as a usable item in hand could take the tap for
    // itself.
    Hold(STONE_ID);
    chicken->Interact();
    EXPECT_EQ(greetings, 1) << "a block in hand: the animal answers";
    EXPECT_EQ(chicken->Direction(), glm::vec3(0.0f)) << "and stops";
}

TEST_F(Animals, TheRemoverTakesAnAnimalAwayWithoutAGreeting)
{
    const glm::ivec3 ground = GroundAhead(5);
    store->SpawnMobByEgg(CHICKEN, ground + glm::ivec3(0, 1, 0));
    // A Ref rather than a pointer, so that it can be tested after the animal is destroyed.
    Ref<SceneObject> animal = OnlyRecord().instance;
    ASSERT_TRUE(animal);
    int greetings = 0;
    WorldEventSystem::Named("AnimalInteract").Subscribe(*store, [&] { ++greetings; });
    Hold(FunctionalItemDefine::MOB_KILLER);
    const int removers = Inventory::GetItemCount(FunctionalItemDefine::MOB_KILLER);
    animal->GetComponent<BrainlessMobBehaviour>()->Interact();
    StepFrames(1);
    EXPECT_FALSE(animal);
    EXPECT_TRUE(store->Regions().front().second.empty()) << "its record went with it";
    EXPECT_EQ(greetings, 0);
    EXPECT_EQ(Inventory::GetItemCount(FunctionalItemDefine::MOB_KILLER), removers - 1);
}

TEST_F(Animals, DistanceShowsHidesAndDropsTheCopy)
{
    const glm::ivec3 centre{4808, 60, 4808};
    playerObject->GetTransform().SetPosition(glm::vec3(centre));
    // The trailing numbers are squared distances from the centre: 31² + 3² + 23² = 1499. A copy is
    // shown at 1499 and hidden at 1501, still exists at 3000 and is gone at 3001.
    const struct {
        glm::ivec3 offset;
        bool exists;
        bool shown;
    } cases[] = {{{31, 3, 23}, true, true},    // 1499
                 {{30, 5, 24}, true, false},   // 1501
                 {{46, 10, 28}, true, false},  // 3000
                 {{39, 6, 38}, false, false}}; // 3001
    for (const auto& c : cases) {
        store->SpawnMobByEgg(CHICKEN, centre + c.offset);
    }
    playerObject->GetTransform().SetPosition(glm::vec3(centre));
    // Called directly because no frame is stepped here; it makes the store judge each copy by its
    // distance again.
    store->OnPlayerMoveOutOfChunk();
    const auto& records = store->Regions();
    // The offsets may fall into different regions, so the records are gathered from all of them.
    // The pointers hold as long as the store's lists do not change.
    std::vector<const CreatureData*> all;
    for (const auto& [key, list] : records) {
        for (const auto& record : list) {
            all.push_back(&record);
        }
    }
    ASSERT_EQ(all.size(), 4u);
    for (const auto& c : cases) {
        const glm::vec3 at = glm::vec3(centre + c.offset);
        // Exact comparison works because the positions are small whole numbers, which a float
        // holds without rounding, and no two offsets are equal.
        const auto found = std::find_if(all.begin(), all.end(),
                                        [&](const CreatureData* r) { return r->position == at; });
        ASSERT_NE(found, all.end());
        const SceneObject* copy = (*found)->instance.Get();
        // A dropped copy leaves its record behind with an empty instance.
        EXPECT_EQ(copy != nullptr, c.exists) << c.offset.x;
        if (copy) {
            EXPECT_EQ(copy->ActiveSelf(), c.shown) << c.offset.x;
        }
    }
}

TEST_F(Animals, AFlyingAnimalKeepsItsFavouriteHeightWhileItHasNoHeading)
{
    store->SpawnMobByEgg(PARROT, GroundAhead(3) + glm::ivec3(0, 1, 0));
    auto* bird = OnlyRecord().instance->GetComponent<FlyingBrainlessMobBehaviour>();
    ASSERT_NE(bird, nullptr);
    // Without a heading, ChangeFavourHeight must leave the height alone, yet the bird still climbs
    // toward it.
    bird->SetMovingDirection(glm::vec2(0.0f));
    const int height = bird->favourHeight;
    bird->ChangeFavourHeight();
    EXPECT_EQ(bird->favourHeight, height);
    const float startY = OnlyRecord().instance->GetTransform().Position().y;
    AdvanceSeconds(4.0);
    EXPECT_GT(OnlyRecord().instance->GetTransform().Position().y, startY + 2.0f)
        << "it climbs toward its favourite height of 50";
}

} // namespace
} // namespace palomir
