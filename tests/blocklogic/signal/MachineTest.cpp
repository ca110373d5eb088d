// Buttons, wires, relays, lamps and doors in an open world, tapped through real input.
#include "tests/blocklogic/support/LogicWorld.h"

#include "actors/inventory/Inventory.h"
#include "blocklogic/function/BlockEdits.h"
#include "blocklogic/multicell/DestructTogether.h"
#include "blocklogic/multicell/InteractRedirector.h"
#include "voxel/data/VoxelData.h"
#include "voxel/palette/BlockFunction.h"

namespace palomir {
namespace {

class Machine : public LogicWorld {
protected:
    void SetUp() override
    {
        LogicWorld::SetUp();
        const glm::ivec3 feet = FeetCell();
        ground = feet.y;
        // Work a few cells ahead of the player along +z, at foot level.
        origin = feet + glm::ivec3(0, 0, 3);
    }
    int ground = 0;
    glm::ivec3 origin{0};
};

TEST_F(Machine, AButtonOpensADoorThroughWiresAndTheReleaseClosesIt)
{
    const int button = IdOf("Push Button");
    const int wire = IdOf("Wire");
    // button - wire - wire - door, along +x
    Put(origin, button);
    Put(origin + glm::ivec3(1, 0, 0), wire);
    Put(origin + glm::ivec3(2, 0, 0), wire);
    const glm::ivec3 door = origin + glm::ivec3(3, 0, 0);
    Put(door, IdOf("Oak Door"), 1);
    Put(door + glm::ivec3(0, 1, 0), IdOf("Oak Door (upper)"), 1);

    Tap(origin);
    EXPECT_EQ(World::GetBlockId(origin), button) << "a tap on a button places nothing";
    Tick();
    EXPECT_EQ(World::GetBlockId(door), IdOf("Oak Door (open)")) << "the press opened it";
    EXPECT_EQ(World::GetBlockId(door + glm::ivec3(0, 1, 0)), IdOf("Oak Door (open, upper)"));
    EXPECT_EQ(World::GetBlockDirection(door), 1) << "the door keeps its facing";
    Tick(5);
    EXPECT_EQ(World::GetBlockId(door), IdOf("Oak Door (open)")) << "not yet released";
    Tick();
    EXPECT_EQ(World::GetBlockId(door), IdOf("Oak Door")) << "the release, 6 ticks later";
    EXPECT_EQ(World::GetBlockId(door + glm::ivec3(0, 1, 0)), IdOf("Oak Door (upper)"));
}

TEST_F(Machine, ARingOfWiresFiresEachCellOnceAndTheTickEnds)
{
    const int wire = IdOf("Wire");
    const int lamp = IdOf("Lamp");
    // A closed square of wires, a switch (no release) on one corner and a lamp beside the far
    // side, so that a second pass through the ring would put the lamp out again.
    const glm::ivec3 ring[] = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {2, 0, 1},
                               {2, 0, 2}, {1, 0, 2}, {0, 0, 2}, {0, 0, 1}};
    for (const glm::ivec3& offset : ring) {
        Put(origin + offset, wire);
    }
    Put(origin + glm::ivec3(-1, 0, 0), IdOf("Switch Button"));
    Put(origin + glm::ivec3(3, 0, 1), lamp);

    Tap(origin + glm::ivec3(-1, 0, 0));
    Tick();
    EXPECT_EQ(ElectricFlow::WaitingCount(), 0u) << "the ring's signals were all consumed";
    EXPECT_EQ(ElectricFlow::HeldCount(), 0u);
    EXPECT_EQ(World::GetBlockId(origin + glm::ivec3(3, 0, 1)), IdOf("Lit Lamp"))
        << "the lamp swapped once";
    Tick(3);
    EXPECT_EQ(World::GetBlockId(origin + glm::ivec3(3, 0, 1)), IdOf("Lit Lamp"));
}

TEST_F(Machine, TappingAWireCyclesItsDelayAndTheDelayHoldsTheSignal)
{
    const int wire = IdOf("Wire");
    const glm::ivec3 cell = origin + glm::ivec3(1, 0, 0);
    Put(cell, wire);
    const int cycle[] = {IdOf("Wire (delay 1)"), IdOf("Wire (delay 2)"), IdOf("Wire (delay 3)"),
                         wire};
    for (const int next : cycle) {
        Tap(cell);
        EXPECT_EQ(World::GetBlockId(cell), next);
    }
    Tap(cell); // delay 1
    Tap(cell); // delay 2
    Put(origin, IdOf("Switch Button"));
    Put(origin + glm::ivec3(2, 0, 0), IdOf("Lamp"));
    Tap(origin);
    Tick();
    EXPECT_EQ(World::GetBlockId(origin + glm::ivec3(2, 0, 0)), IdOf("Lamp")) << "held two ticks";
    Tick(2);
    EXPECT_EQ(World::GetBlockId(origin + glm::ivec3(2, 0, 0)), IdOf("Lit Lamp"));
}

TEST_F(Machine, AOneWayRelayPassesOnlyBehindItsBackAndLetsATapPlace)
{
    const int stone = IdOf("Stone");
    // Relay facing -x (3): its back is +x.
    const glm::ivec3 relay = origin + glm::ivec3(1, 0, 0);
    Put(origin, IdOf("Switch Button"));
    Put(relay, IdOf("One-Way Relay"), 3);
    Put(relay + glm::ivec3(1, 0, 0), IdOf("Lamp"));
    Put(relay + glm::ivec3(0, 0, 1), IdOf("Lamp"));
    Tap(origin);
    Tick();
    EXPECT_EQ(World::GetBlockId(relay + glm::ivec3(1, 0, 0)), IdOf("Lit Lamp")) << "behind";
    EXPECT_EQ(World::GetBlockId(relay + glm::ivec3(0, 0, 1)), IdOf("Lamp")) << "not beside";

    // From behind the flow stops at the relay's front: the button is never reached again.
    Toolbar::Instance()->UpdateSlotItem(0, stone);
    Input::Inject(InputEvent::KeyDown(Key::Digit1));
    StepFrames(1);
    Input::Inject(InputEvent::KeyUp(Key::Digit1));
    LookAtPoint(glm::vec3(relay) + glm::vec3(0.5f, 0.2f, 0.0f)); // its -z side, low
    const auto hit = CameraSystem::Instance()->Target(ScreenCentre(), 8.0f);
    ASSERT_TRUE(hit.has_value());
    ASSERT_EQ(hit->pos, relay);
    Press(ScreenCentre());
    EXPECT_EQ(World::GetBlockId(hit->lastPos), stone) << "the tap fell through to placing";
}

TEST_F(Machine, TheUpperHalfStandsForTheDoorWhenTappedAndBroken)
{
    const glm::ivec3 door = origin + glm::ivec3(0, 0, 1);
    const glm::ivec3 upper = door + glm::ivec3(0, 1, 0);
    Put(door, IdOf("Glass Door"), 2);
    Put(upper, IdOf("Glass Door (upper)"), 2);
    LookAt(upper);
    const auto hit = CameraSystem::Instance()->Target(ScreenCentre(), 8.0f);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->pos, door) << "the ray takes the upper half for the door cell";
    Press(ScreenCentre());
    EXPECT_EQ(World::GetBlockId(door), IdOf("Glass Door (open)"));
    EXPECT_EQ(World::GetBlockId(upper), IdOf("Glass Door (open, upper)"));

    EXPECT_TRUE(ThePlayer().DestroyBlockAt(upper));
    EXPECT_EQ(World::GetBlockId(upper), 0);
    EXPECT_EQ(World::GetBlockId(door), 0) << "the door goes with its upper half";
}

TEST_F(Machine, MultiCellBlocksSkipCellsOutsideTheWorldAndRedirectorsInARingEnd)
{
    // A door at the top of the world: its upper half would lie above it, and is skipped.
    const int top = VoxelData::ChunkHeight() - 1;
    const glm::ivec3 high{origin.x, top, origin.z};
    Put(high, IdOf("Oak Door"));
    EXPECT_TRUE(BlockEdits::BehaviourAt(high)->Interact(high, SignalType::PositiveSignal, nullptr));
    EXPECT_EQ(World::GetBlockId(high), IdOf("Oak Door (open)"));
    EXPECT_TRUE(BlockEdits::BehaviourAt(high)->OnDestruct(high, -1, nullptr));
    EXPECT_EQ(World::GetBlockId(high), 0);

    // A part of a block whose chunk is not loaded is skipped.
    DestructTogether far;
    far.offsets = {{0, 0, 16 * 40}};
    EXPECT_TRUE(far.OnDestruct(origin, -1, nullptr));

    // Two cells that stand for each other: a tap and a break each end.
    const glm::ivec3 low = origin + glm::ivec3(0, 0, 1);
    Put(low, IdOf("Points Up"));
    Put(low + glm::ivec3(0, 1, 0), IdOf("Points Down"));
    EXPECT_TRUE(BlockEdits::BehaviourAt(low)->Interact(low, SignalType::PositiveSignal, nullptr));
    Tap(low + glm::ivec3(0, 1, 0));
    EXPECT_TRUE(BlockEdits::BehaviourAt(low)->OnDestruct(low, -1, nullptr));
}

} // namespace
} // namespace palomir
