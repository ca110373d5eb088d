// Buttons, wires, relays, lamps and doors in an open world, tapped through real input.
#include "tests/blocklogic/support/LogicWorld.h"

#include "actors/inventory/Inventory.h"
#include "actors/items/BlockGroupSpawner.h"
#include "blocklogic/function/BlockEdits.h"
#include "blocklogic/multicell/DestructTogether.h"
#include "blocklogic/multicell/InteractRedirector.h"
#include "blocklogic/multicell/StructureItems.h"
#include "online/player/SharedInventory.h"
#include "voxel/data/VoxelData.h"
#include "voxel/palette/BlockFunction.h"
#include "voxel/palette/VertData.h"

namespace palomir {
namespace {

class Machine : public LogicWorld {
protected:
    void SetUp() override
    {
        // Must run first: FeetCell reads the position of a player who is there only once the world
        // is set up.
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
    // Put sets single cells, so both halves are placed by hand with the same facing, 1, which
    // opening must preserve.
    Put(door, IdOf("Oak Door"), 1);
    Put(door + glm::ivec3(0, 1, 0), IdOf("Oak Door (upper)"), 1);

    Tap(origin);
    EXPECT_EQ(World::GetBlockId(origin), button) << "a tap on a button places nothing";
    Tick();
    EXPECT_EQ(World::GetBlockId(door), IdOf("Oak Door (open)")) << "the press opened it";
    EXPECT_EQ(World::GetBlockId(door + glm::ivec3(0, 1, 0)), IdOf("Oak Door (open, upper)"));
    EXPECT_EQ(World::GetBlockDirection(door), 1) << "the door keeps its facing";
    // The press arrived on tick 1. After five more, tick 6, the door is still open; tick 7 is the
    // sixth after the press and brings the release.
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

    // The signal enters at corner (0, 0, 0), three steps from the wire at (2, 0, 1) one way round
    // and five the other. Were that wire to fire for both, the lamp would swap twice and end
    // unlit.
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
    // Each tap takes effect without a tick, and the fourth returns to the plain wire, so the two
    // taps after the loop count from no delay.
    for (const int next : cycle) {
        Tap(cell);
        EXPECT_EQ(World::GetBlockId(cell), next);
    }
    Tap(cell); // delay 1
    Tap(cell); // delay 2
    Put(origin, IdOf("Switch Button"));
    Put(origin + glm::ivec3(2, 0, 0), IdOf("Lamp"));
    Tap(origin);
    // On this tick the wire gets the signal and holds it. With delay 2 the lamp changes on the
    // second tick after, so the Tick(2) below is exactly enough.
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
    // The button sits at the relay's front, one lamp at its back and the other at its +z side, so
    // a single press tests both the way through and the side.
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
    // The point lies on the relay's -z face, the one toward the player. lastPos is then the cell
    // in front of that face, which is where a placed block goes.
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
    // The door swaps both halves during the press itself: no Tick runs before the checks, unlike
    // for a door that is reached by a signal.
    Press(ScreenCentre());
    EXPECT_EQ(World::GetBlockId(door), IdOf("Glass Door (open)"));
    EXPECT_EQ(World::GetBlockId(upper), IdOf("Glass Door (open, upper)"));

    // Names the upper cell directly instead of going through the ray, so the link between the
    // halves must also hold without the help of Target.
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
    // 16 * 40 is 640 cells along z. The call must still report success with that part left out.
    far.offsets = {{0, 0, 16 * 40}};
    EXPECT_TRUE(far.OnDestruct(origin, -1, nullptr));

    // Two cells that stand for each other: a tap and a break each end.
    const glm::ivec3 low = origin + glm::ivec3(0, 0, 1);
    Put(low, IdOf("Points Up"));
    Put(low + glm::ivec3(0, 1, 0), IdOf("Points Down"));
    // Points Up hands the signal to the cell above, whose Points Down hands it back. Without a
    // stop the calls would recurse until the stack ran out, so returning at all is the main
    // result.
    EXPECT_TRUE(BlockEdits::BehaviourAt(low)->Interact(low, SignalType::PositiveSignal, nullptr));
    Tap(low + glm::ivec3(0, 1, 0));
    EXPECT_TRUE(BlockEdits::BehaviourAt(low)->OnDestruct(low, -1, nullptr));
}

/// The game's structure items, in the inventory with a few of each.
class Structures : public Machine {
protected:
    void SetUp() override
    {
        Machine::SetUp();
        for (auto item : StructureItems::Make(World::Blocktypes())) {
            SharedInventory::UpdateSharedItemCount(item->Id(), 3);
            InventoryItems::Add(std::move(item));
        }
    }
    // Selects through real input: the item goes into slot 0 and the 1 key picks that slot. A
    // failed ASSERT_EQ leaves only Hold, and the calling test goes on after it.
    void Hold(int itemId)
    {
        Toolbar::Instance()->UpdateSlotItem(0, itemId);
        Input::Inject(InputEvent::KeyDown(Key::Digit1));
        StepFrames(1);
        Input::Inject(InputEvent::KeyUp(Key::Digit1));
        ASSERT_EQ(ThePlayer().HeldItemId(), itemId);
    }
};

constexpr int OAK_DOOR_ITEM = StructureItems::OAK_DOOR;
constexpr int LONG_BED_ITEM = StructureItems::LONG_BED;

TEST_F(Structures, ADoorItemPlacesBothHalvesFacingTheCameraAndTheDoorWorks)
{
    Hold(OAK_DOOR_ITEM);
    const glm::ivec3 ground = origin - glm::ivec3(0, 1, 0);
    CameraSystem::Instance()->SetRotation(90.0f, 0.0f); // facing +x
    // Aims just under the top face of the floor block, so the item is used on that face and the
    // door lands in the cell above it, origin.
    LookAtPoint(glm::vec3(ground) + glm::vec3(0.5f, 0.99f, 0.5f));
    // Read after aiming, since LookAtPoint turns the camera, and before the press, which places
    // both halves with this direction.
    const int facing = CameraSystem::Instance()->GetDirection();
    const int count = Inventory::GetItemCount(OAK_DOOR_ITEM);
    Press(ScreenCentre());
    ASSERT_EQ(World::GetBlockId(origin), IdOf("Oak Door"));
    EXPECT_EQ(World::GetBlockId(origin + glm::ivec3(0, 1, 0)), IdOf("Oak Door (upper)"));
    EXPECT_EQ(World::GetBlockDirection(origin), facing);
    EXPECT_EQ(World::GetBlockDirection(origin + glm::ivec3(0, 1, 0)), facing);
    EXPECT_EQ(Inventory::GetItemCount(OAK_DOOR_ITEM), count - 1) << "one spent";

    Tap(origin + glm::ivec3(0, 1, 0));
    EXPECT_EQ(World::GetBlockId(origin), IdOf("Oak Door (open)")) << "the item's door opens";

    // Under a roof one cell up there is no room for the upper half: nothing is placed or spent.
    const glm::ivec3 other = origin + glm::ivec3(0, 0, 2);
    Put(other + glm::ivec3(0, 1, 0), IdOf("Stone"));
    // Aims at the floor of a free cell, so it is the filled cell above that refuses the door. Both
    // the world and the item count must stay as they were.
    LookAtPoint(glm::vec3(other) + glm::vec3(0.5f, 0.01f, 0.5f));
    Press(ScreenCentre());
    EXPECT_EQ(World::GetBlockId(other), 0);
    EXPECT_EQ(Inventory::GetItemCount(OAK_DOOR_ITEM), count - 1);
}

TEST_F(Structures, EitherHalfOfALongBedTakesTheOtherWithIt)
{
    // Pass 0 breaks the head, as along * 0 adds nothing, and pass 1 breaks the foot, one step
    // along. The second bed is laid two cells over in +x.
    for (const int half : {0, 1}) {
        Hold(LONG_BED_ITEM);
        const glm::ivec3 at = origin + glm::ivec3(2 * half, 0, 0);
        LookAtPoint(glm::vec3(at) + glm::vec3(0.5f, 0.01f, 0.5f));
        // The foot goes one cell further in the camera's direction, so this is read once the aim
        // is set.
        const glm::ivec3 along =
            VertData::FORWARD_DIRECTIONS[CameraSystem::Instance()->GetDirection()];
        Press(ScreenCentre());
        ASSERT_EQ(World::GetBlockId(at), IdOf("Long Bed (head)"));
        ASSERT_EQ(World::GetBlockId(at + along), IdOf("Long Bed (foot)"));
        EXPECT_TRUE(ThePlayer().DestroyBlockAt(at + along * half));
        EXPECT_EQ(World::GetBlockId(at), 0);
        EXPECT_EQ(World::GetBlockId(at + along), 0);
    }
}

} // namespace
} // namespace palomir
