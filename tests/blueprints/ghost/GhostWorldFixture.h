// An open world with the player's own storage and a two-by-two blueprint in the collection.
#pragma once

#include "actors/inventory/Inventory.h"
#include "blueprints/collection/BlueprintCollection.h"
#include "blueprints/ghost/BlueprintGhosts.h"
#include "blueprints/ghost/BlueprintGroupVisualizer.h"
#include "blueprints/model/BluePrint.h"
#include "foundation/hub/SignalHub.h"
#include "foundation/hub/WorldEventSystem.h"
#include "foundation/settings/DataFolder.h"
#include "online/player/SharedInventory.h"
#include "storage/world/BlueprintProgressInfo.h"
#include "storage/world/WorldState.h"
#include "tests/support/TempFolder.h"
#include "tests/voxel/world/OpenWorldFixture.h"
#include "voxel/palette/InventoryItems.h"

namespace palomir {

// Gives each test a fresh in-memory store and one imported blueprint, and records the signals sent
// while it is built. A test can make a record with Record, act on a cell with Tap, then look at
// Stored, completed and quickBuilds.
class GhostBuild : public OpenWorld {
protected:
    void SetUp() override
    {
        OpenWorld::SetUp();
        BuildAll();
        InventoryItems::Bake(TheWorld().blocktypes);
        SharedInventory::ResetForTests();
        DataFolder::SetPath(folder.String());
        BlueprintCollection::Clear();
        storage = std::make_shared<MemoryStorage>();
        WorldState::SetCurrent({7, true, 10, {4808, 60, 4808}}, storage);
        stairs = World::Blocktypes().Find("Oak Stairs")->blockId;
        // Two stones side by side with a stair facing +x on the first.
        tower = BlueprintCollection::ImportBlueprint(
            BluePrint::FromCells("Step", {2, 2, 1},
                                 {STONE, static_cast<uint16_t>(stairs | (1 << 14)), STONE, 0})
                .ToBytes());
        // Both callbacks capture the fixture by reference, so they must not run once it is gone.
        SignalHub::OnBlueprintComplete().Subscribe(
            TheWorld(), [&](const BluePrint& b) { completed.push_back(b.blueprintName); });
        WorldEventSystem::Named("QuickBuild").Subscribe(TheWorld(), [&] { ++quickBuilds; });
    }
    void TearDown() override
    {
        // Undoes SetUp from the inside out: the ghosts go while the world and its storage are
        // still there, and the base fixture comes last.
        BlueprintGhosts::Clear();
        WorldState::SetCurrent({}, nullptr);
        BlueprintCollection::Clear();
        DataFolder::SetPath("");
        OpenWorld::TearDown();
    }
    BlueprintProgressInfo Record(const std::string& id, int rotation = 0) const
    {
        BlueprintProgressInfo info;
        info.blueprintID = id;
        info.position = origin;
        info.rotation = static_cast<uint8_t>(rotation);
        return info;
    }
    bool Tap(glm::ivec3 cell)
    {
        // Goes straight to the world without camera or input, and passes the cell above as the
        // second position.
        return TheWorld().PlaceBlockAt(glm::vec3(cell), cell + glm::ivec3(0, 1, 0), 0, 0);
    }
    // The same object SetUp handed to WorldState, by reference, so records can be read or seeded
    // here.
    std::vector<BlueprintProgressInfo>& Stored() { return storage->blueprintProgressInfos; }

    static constexpr uint16_t STONE = 2;
    const glm::ivec3 origin{4805, 100, 4805};
    TempFolder folder{"ghosts"};
    std::shared_ptr<MemoryStorage> storage;
    // Cells run along z first, then y, then x: stone at (0,0,0), stairs with facing 1 at (0,1,0),
    // stone at (1,0,0), nothing at (1,1,0).
    std::shared_ptr<const BluePrint> tower;
    int stairs = 0;
    std::vector<std::string> completed;
    int quickBuilds = 0;
};

} // namespace palomir
