/*
 * Plays through blueprints placed in the world as ghosts, from the first tap to the finished
 * build. A ghost works on a stored record: taps on offered cells take blocks from the inventory,
 * write them to the world and update the record's progress, and the last one announces the
 * completion and removes both ghost and record. BakeBlueprint makes the ghosts again from the
 * stored records. A ghost that is still being placed is created directly and stays out of the
 * stored list and the lookup by cell. The fixture supplies the tower, the stored list and the
 * counters for announcements.
 */
#include "tests/blueprints/ghost/GhostWorldFixture.h"

namespace palomir {
namespace {

TEST_F(GhostBuild, ATurnedBlueprintIsBuiltFromTheInventoryAndCompletesOnce)
{
    // One quarter turn: box +x runs toward world -z, and the stair faces (1 + 1) mod 4.
    const Ref<BlueprintGroupVisualizer> ghost =
        BlueprintGhosts::PlaceBluePrint(Record(tower->UniqueId(), 1));
    ASSERT_TRUE(ghost);
    ASSERT_EQ(Stored().size(), 1u);
    const glm::ivec3 first = ghost->WorldCellOf({0, 0, 0});
    const glm::ivec3 second = ghost->WorldCellOf({1, 0, 0});
    const glm::ivec3 top = ghost->WorldCellOf({0, 1, 0});
    EXPECT_EQ(second - first, glm::ivec3(0, 0, -1));
    EXPECT_EQ(ghost->Blocks().size(), 2u) << "the bottom layer is offered";
    // The offered blocks are drawn, batched.
    std::vector<MeshRenderer*> renderers;
    ghost->Owner().GetComponentsInChildren(renderers);
    ASSERT_FALSE(renderers.empty());
    EXPECT_GT(renderers[0]->mesh->VertexCount(), 0);
    EXPECT_TRUE(BlueprintGhosts::FindBlueprintBlock(first));
    // A cell of the upper row can be tapped only once the block below it is built.
    EXPECT_FALSE(BlueprintGhosts::FindBlueprintBlock(top)) << "not offered yet";

    const int stones = Inventory::GetItemCount(STONE);
    ASSERT_TRUE(Tap(first));
    EXPECT_EQ(World::GetBlockId(first), STONE);
    EXPECT_EQ(Inventory::GetItemCount(STONE), stones - 1);
    // Progress is indexed by the blueprint's own cells, not by world cells, so the quarter turn
    // makes no difference to this index.
    EXPECT_EQ(Stored()[0].progress[static_cast<size_t>(tower->IndexOf(0, 0, 0))], 1)
        << "the stored record follows the build";
    ASSERT_TRUE(Tap(top));
    EXPECT_EQ(World::GetBlockId(top), stairs);
    EXPECT_EQ(World::GetBlockDirection(top), 2);
    // Two of the three blocks stand now, which must not count as complete; the tap on the second
    // bottom cell finishes the build.
    EXPECT_TRUE(completed.empty());
    ASSERT_TRUE(Tap(second));
    EXPECT_EQ(completed, (std::vector<std::string>{"Step"}));
    EXPECT_TRUE(Stored().empty());
    EXPECT_TRUE(BlueprintGhosts::Visualizers().empty());
    // Tapping the finished cell again must not announce a second completion.
    EXPECT_FALSE(Tap(second)) << "nothing is left to build, and the hand is empty";
    EXPECT_EQ(completed.size(), 1u);
}

TEST_F(GhostBuild, AnUnknownOrShortRecordMakesNoGhostAndKeepsItsPlace)
{
    BlueprintProgressInfo unknown = Record("no such blueprint");
    // Two kinds of bad record come before the good one: an id that matches no blueprint, and one
    // progress byte for a blueprint of four cells.
    unknown.progress = {1, 2};
    BlueprintProgressInfo cut = Record(tower->UniqueId());
    cut.progress = {1};
    BlueprintProgressInfo good = Record(tower->UniqueId());
    good.position += glm::ivec3(4, 0, 0);
    good.progress.assign(4, 0);
    Stored() = {unknown, cut, good};
    BlueprintGhosts::BakeBlueprint();
    // The only ghost has index 0 while its record has index 2. The two lists do not line up, so a
    // finished ghost has to find its record by something other than its own position.
    ASSERT_EQ(BlueprintGhosts::Visualizers().size(), 1u);
    BlueprintGroupVisualizer& ghost = *BlueprintGhosts::Visualizers()[0].Get();
    ghost.FinishAll();
    EXPECT_EQ(quickBuilds, 1);
    EXPECT_EQ(completed.size(), 1u);
    // The finished build's own record went, not the first one.
    ASSERT_EQ(Stored().size(), 2u);
    EXPECT_EQ(Stored()[0], unknown);
    EXPECT_EQ(Stored()[1], cut);
    EXPECT_EQ(World::GetBlockId(good.position), STONE);
}

TEST_F(GhostBuild, ARecordBuiltThroughIsDroppedAtLoadWithoutASecondCompletion)
{
    BlueprintProgressInfo done = Record(tower->UniqueId());
    // The tower's three blocks built; its empty cell never is.
    done.progress = {1, 1, 1, 0};
    BlueprintProgressInfo half = Record(tower->UniqueId());
    half.position += glm::ivec3(4, 0, 0);
    // One cell is built and one offered. Progress counts only the built one, so the ghost made
    // from this record reports 1.
    half.progress = {1, 2, 0, 0};
    Stored() = {done, half};
    BlueprintGhosts::BakeBlueprint();
    ASSERT_EQ(BlueprintGhosts::Visualizers().size(), 1u);
    EXPECT_EQ(BlueprintGhosts::Visualizers()[0]->BakedData().Progress(), 1);
    ASSERT_EQ(Stored().size(), 1u);
    // The finished record was first in the list, so checking the position shows that the right one
    // was dropped.
    EXPECT_EQ(Stored()[0].position, half.position);
    EXPECT_TRUE(completed.empty());
}

TEST_F(GhostBuild, AGhostBlockInAChunkThatIsNotLoadedTakesNothing)
{
    BlueprintProgressInfo far = Record(tower->UniqueId());
    // Chunks are 16 cells wide, so this moves the ghost five chunks past the view distance.
    far.position.x += 16 * (VIEW + 5);
    const Ref<BlueprintGroupVisualizer> ghost = BlueprintGhosts::PlaceBluePrint(far);
    ASSERT_TRUE(ghost);
    const glm::ivec3 cell = ghost->WorldCellOf({0, 0, 0});
    ASSERT_EQ(World::GetBlockChunk(cell), nullptr);
    // Finding a ghost block does not depend on its chunk, so the tap gets as far as placing. That
    // step has to notice the missing chunk before it takes a stone or marks the cell built.
    ASSERT_TRUE(BlueprintGhosts::FindBlueprintBlock(cell));
    const int stones = Inventory::GetItemCount(STONE);
    EXPECT_FALSE(Tap(cell));
    ghost->PlaceTo(0); // the guide box's road
    EXPECT_EQ(Inventory::GetItemCount(STONE), stones);
    EXPECT_EQ(ghost->BakedData().Progress(), 0);
    EXPECT_EQ(Stored()[0].progress, std::vector<uint8_t>(4, 0));
    EXPECT_EQ(ghost->Blocks().size(), 2u) << "both still offered, to be built once loaded";
}

TEST_F(GhostBuild, FourTurnsCoverTheSameCellsAndAPlacingGhostIsNeverListed)
{
    const Ref<BlueprintGroupVisualizer> ghost = BlueprintGroupVisualizer::Create();
    // The last argument makes this a placing ghost: it shows its three blocks at once, the upper
    // one included, where a placed ghost would start with two.
    ghost->Init(Record(tower->UniqueId()), {}, true);
    EXPECT_EQ(ghost->Blocks().size(), 3u) << "a placing ghost shows every cell";
    std::vector<glm::ivec3> before;
    for (const auto& block : ghost->Blocks()) {
        before.push_back(block.worldPos);
    }
    ghost->Rotate(1);
    EXPECT_NE(ghost->Blocks()[1].worldPos, before[1]);
    ghost->Rotate(3);
    // The turns are added up without wrapping, so four turns give 4 and not 0, although the cells
    // are back where they started.
    EXPECT_EQ(ghost->Rotation(), 4);
    // Compared index by index: a rotation moves the blocks but keeps their order in the list.
    for (size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(ghost->Blocks()[i].worldPos, before[i]);
    }
    EXPECT_FALSE(BlueprintGhosts::FindBlueprintBlock(before[0]));
    // Its instant build writes the cells, over what stands there, and announces nothing.
    ASSERT_NE(TheWorld().PlaceBlockFree(before[0], 3, 0), nullptr);
    EXPECT_TRUE(ghost->UpdateBlockState());
    ghost->FinishAll();
    EXPECT_EQ(World::GetBlockId(before[0]), STONE);
    EXPECT_EQ(quickBuilds, 1);
    EXPECT_TRUE(completed.empty());
}

TEST_F(GhostBuild, CellsNearTheFloorOrTheTopAreOutsideTheWorld)
{
    const int h = VoxelData::ChunkHeight();
    // The blueprint's rows stand at the origin's height and one above.
    struct Case {
        int y;
        bool outside;
    };
    // The rows from 2 to h - 2 count as inside. An origin at 1 puts the lower row too low, and one
    // at h - 2 puts the upper row at h - 1, too high. With a height of 128, an origin at 125 still
    // fits and 126 does not.
    for (const Case c : {Case{1, true}, Case{2, false}, Case{h - 3, false}, Case{h - 2, true}}) {
        const Ref<BlueprintGroupVisualizer> ghost = BlueprintGroupVisualizer::Create();
        BlueprintProgressInfo info = Record(tower->UniqueId());
        info.position.y = c.y;
        ghost->Init(info, {}, true);
        // The state is brought up to date before the question is asked, as AnyBlockOutsideWorld
        // takes no position itself.
        ghost->UpdateBlockState();
        EXPECT_EQ(ghost->AnyBlockOutsideWorld(), c.outside) << "height " << c.y;
        ghost->Owner().Destroy();
    }
}

TEST_F(GhostBuild, ThePointerMeetsGhostBlocksAndSolidBlocksButNotLiquidsPlantsOrTheOutside)
{
    const Ref<BlueprintGroupVisualizer> ghost =
        BlueprintGhosts::PlaceBluePrint(Record(tower->UniqueId()));
    ASSERT_TRUE(ghost);
    const glm::ivec3 offered = ghost->WorldCellOf({0, 0, 0});
    // The world has only air in this cell, so a hit there can come only from the ghost block.
    ASSERT_EQ(World::GetBlockId(offered), 0);
    const int water = World::Blocktypes().Find("Water")->blockId;
    const int tuft = World::Blocktypes().Find("Grass Tuft")->blockId;
    const glm::ivec3 base = origin + glm::ivec3(6, 0, 0);
    Chunk* chunk = World::GetBlockChunk(base);
    ASSERT_TRUE(chunk);
    const std::pair<int, glm::ivec3> cells[] = {
        {STONE, base}, {water, base + glm::ivec3(1, 0, 0)}, {tuft, base + glm::ivec3(2, 0, 0)}};
    for (const auto& [id, cell] : cells) {
        // EditBlock returns the id it wrote. Checking it makes sure the water and the plant really
        // stand there, as a failed write would leave air and their cases would pass for the wrong
        // reason.
        ASSERT_EQ(chunk->EditBlock(glm::vec3(cell), id, 0, true, true), id);
    }
    // Moves each point off the cell's corner, to the middle of its floor area and a quarter of the
    // way up.
    const glm::vec3 inside(0.5f, 0.25f, 0.5f);
    const struct {
        glm::vec3 pos;
        int ignorePassId;
        bool meets;
        const char* what;
    } cases[] = {
        {glm::vec3(offered) + inside, 0, true, "a ghost block still to build"},
        {glm::vec3(base) + inside, 0, true, "stone"},
        {glm::vec3(base) + inside, STONE, true, "stone that is let through by id"},
        {glm::vec3(base + glm::ivec3(1, 0, 0)) + inside, 0, false, "water"},
        {glm::vec3(base + glm::ivec3(1, 0, 0)) + inside, water, false, "water is never solid"},
        {glm::vec3(base + glm::ivec3(2, 0, 0)) + inside, 0, false, "a plant"},
        {glm::vec3(base + glm::ivec3(0, 1, 0)) + inside, 0, false, "air"},
        {glm::vec3(base.x, -0.5f, base.z), 0, false, "below the world"},
        {glm::vec3(base.x, static_cast<float>(VoxelData::ChunkHeight()) + 0.5f, base.z), 0, false,
         "above the world"},
        {glm::vec3(-0.5f, 50.0f, 10.0f), 0, false, "a negative x"},
        {glm::vec3(10.0f, 50.0f, -0.5f), 0, false, "a negative z"},
    };
    // Passing an id to ignore does not open a solid block, and water lets the pointer through with
    // or without it. The points at -0.5 matter because cutting off the fraction would give 0, a
    // cell inside the world, while rounding down gives -1.
    for (const auto& c : cases) {
        EXPECT_EQ(World::CheckBlockAtPointer(c.pos, c.ignorePassId), c.meets) << c.what;
    }
}

} // namespace
} // namespace palomir
