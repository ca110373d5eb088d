/*
 * Checks how a chunk's helper component reacts to the player's distance and how it answers
 * questions about block metadata. Player moves reach it through a shared event. From the squared
 * chunk distance it sets two separate states, a narrow one for decorations and a wide one for the
 * near material, which SwapIn exchanges in a material list. Metadata is bound as one list of
 * records and looked up by cell index.
 */
#include "voxel/world/ChunkSubControl.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Render.h"
#include "platform/Scene.h"
#include "tests/support/EngineFixture.h"
#include "tests/voxel/world/OpenWorldFixture.h"
#include "voxel/data/VoxelData.h"

namespace palomir {
namespace {

using Bytes = ChunkSubControl::Bytes;

Bytes Text(const std::string& text)
{
    return Bytes(text.begin(), text.end());
}

class ChunkHost : public OpenWorld {
protected:
    /// Moves the viewpoint into a chunk and lets the world notice.
    void StandIn(ChunkCoord c)
    {
        // The added 8 puts the viewpoint in the middle of the chunk, clear of its sides: chunk 299
        // gives x = 4792.
        viewpoint->GetTransform().SetPosition({16.0f * c.x + 8, 60.0f, 16.0f * c.z + 8});
        StepFrames(1);
    }
};

TEST(ChunkMaterialSwap, OnlyTheFirstEntryOfTheOtherKindIsReplacedAndOnlyWithAPair)
{
    // All three use the same shader, since the lists are compared by pointer and not by what the
    // materials look like.
    const auto solid = Material::Create(Shader::Find("Standard"));
    const auto nearOne = Material::Create(Shader::Find("Standard"));
    const auto farOne = Material::Create(Shader::Find("Standard"));
    using List = std::vector<std::shared_ptr<Material>>;
    const struct {
        List list;
        bool nearby;
        bool pair;
        List after;
    } cases[] = {
        {{solid, farOne, farOne}, true, true, {solid, nearOne, farOne}},
        {{solid, nearOne}, false, true, {solid, farOne}},
        {{solid, nearOne}, true, true, {solid, nearOne}},   // already near
        {{solid}, false, true, {solid}},                    // neither in the list
        {{solid, nearOne}, false, false, {solid, nearOne}}, // the root has no pair
    };
    for (const auto& c : cases) {
        List list = c.list;
        const bool swapped =
            ChunkSubControl::SwapIn(list, c.nearby, c.pair ? nearOne : nullptr, farOne);
        EXPECT_EQ(list, c.after);
        // The return value must be true exactly when the list was changed.
        EXPECT_EQ(swapped, list != c.list);
    }
}

TEST_F(ChunkHost, DecorationsGoFromSquaredDistance10AndTheNearMaterialFrom32)
{
    BuildAll();
    ChunkSubControl* host = World::LookupChunk(302, 300)->SubControl();
    ASSERT_NE(host, nullptr);
    // The chunk is just 2 away from the start, a squared distance of 4, yet the state stays false
    // until a move is reported.
    EXPECT_FALSE(host->NearbyState()) << "nothing is wanted before the player moves";
    StandIn({299, 300}); // squared distance 9
    EXPECT_TRUE(host->NearbyState());
    EXPECT_TRUE(host->CurrentNearbyState());
    Ref<SceneObject> sign = SceneObject::Create("sign");
    // Stands in for a decoration, to show that leaving the near range both empties the list and
    // destroys what was in it.
    host->visualObjects.push_back(sign);
    StandIn({299, 299}); // (3, 1) away: squared distance 10
    EXPECT_FALSE(host->NearbyState());
    EXPECT_TRUE(host->visualObjects.empty());
    // The list is emptied at once, but the object itself is gone only after another frame.
    StepFrames(1);
    EXPECT_FALSE(sign) << "the decoration was destroyed";
    EXPECT_TRUE(host->CurrentNearbyState()) << "the near material stays below 32";
}

TEST_F(ChunkHost, MetadataAnswersByCellInTheOrderAsked)
{
    BuildAll();
    ChunkSubControl* host = World::LookupChunk(300, 300)->SubControl();
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(host->GetBlockMeta(5), nullptr) << "not loaded";
    // For a list of cells, an empty optional means the chunk's metadata is not loaded. Once it is
    // loaded, a cell without a record gives a null entry instead.
    EXPECT_FALSE(host->GetBlockMeta(std::vector<int>{5}).has_value());

    // Cell 5 appears twice and cell 6 not at all, to cover duplicates and gaps in one question.
    auto meta = std::make_shared<const ChunkSubControl::MetaList>(
        ChunkSubControl::MetaList{{5, Text("hello")}, {7, Text("world")}, {5, Text("later")}});
    host->BindMetaData(meta);
    const auto found = host->GetBlockMeta(std::vector<int>{5, 6, 7});
    ASSERT_TRUE(found.has_value());
    ASSERT_EQ(found->size(), 3u);
    EXPECT_EQ(*(*found)[0], Text("hello")) << "the first record of a cell counts";
    EXPECT_EQ((*found)[1], nullptr);
    EXPECT_EQ(*(*found)[2], Text("world"));
    bool answered = false;
    // The callback captures a local by reference, which works here because it runs inside the
    // call, with no frame in between.
    host->GetBlockMeta(7, [&](const Bytes* bytes) { answered = bytes && *bytes == Text("world"); });
    EXPECT_TRUE(answered) << "a loaded chunk answers at once";
}

using ChunkHostOfOldWorlds = EngineFixture;

TEST_F(ChunkHostOfOldWorlds, NeverFollowsThePlayer)
{
    // The version is set before the component is created, here and again for the second object
    // below.
    VoxelData::SetCurrentSerializeVersion(0);
    Ref<SceneObject> o =
        SceneObject::Create("Chunk", {}, [](SceneObject& s) { s.AddComponent<ChunkSubControl>(); });
    ChunkSubControl::OnPlayerMoveToOtherChunk().Raise();
    EXPECT_FALSE(o->GetComponent<ChunkSubControl>()->NearbyState());
    VoxelData::SetCurrentSerializeVersion(10);
    Ref<SceneObject> current =
        SceneObject::Create("Chunk", {}, [](SceneObject& s) { s.AddComponent<ChunkSubControl>(); });
    // The same event does reach a component at version 10, so the false result at version 0 is not
    // due to an event that nobody receives.
    ChunkSubControl::OnPlayerMoveToOtherChunk().Raise();
    EXPECT_TRUE(current->GetComponent<ChunkSubControl>()->NearbyState());
}

} // namespace
} // namespace palomir
