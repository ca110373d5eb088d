#include "foundation/hub/SignalHub.h"
#include "voxel/palette/BlockType.h"
#include "voxel/palette/BlockUseServices.h"

#include <gtest/gtest.h>

#include <map>

namespace palomir {
namespace {

/// Records what a hotbar use asked of the game.
struct RecordingServices : BlockUseServices {
    int serializeVersion = 1;
    bool hasBlock = true;
    bool worldAccepts = true;
    std::map<std::string, int64_t> remoteLongs;
    int placements = 0;
    int highlightResets = 0;
    std::vector<std::string> notices;
    std::vector<std::string> bubbles;
    int experience = 0;

    int WorldSerializeVersion() const override { return serializeVersion; }
    bool HasBlock(int) const override { return hasBlock; }
    // Counts only placements the world accepted, so refused uses leave the number unchanged.
    bool PlaceBlockAt(glm::vec3, glm::ivec3, int) override
    {
        placements += worldAccepts ? 1 : 0;
        return worldAccepts;
    }
    void ResetHighlight() override { ++highlightResets; }
    void ShowNotice(const std::string& text, float) override { notices.push_back(text); }
    // Returns the fallback, so a test sees the text built into the block code.
    std::string RemoteText(const std::string&, const std::string& fallback) const override
    {
        return fallback;
    }
    int64_t RemoteLong(const std::string& key, int64_t fallback) const override
    {
        const auto it = remoteLongs.find(key);
        return it == remoteLongs.end() ? fallback : it->second;
    }
    void ShowRewardBubble(glm::vec3, glm::vec3, const std::string& text) override
    {
        bubbles.push_back(text);
    }
    void AddExperience(int amount) override { experience += amount; }
};

class BlockUse : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The counter is static and outlives a test; without the reset, earlier placements would
        // bring the bonus forward.
        BlockType::ResetBlockPlaceCounter();
        emptyEvents = 0;
        subscription = SignalHub::OnTryToUseEmptyBlock().Subscribe([this](int) { ++emptyEvents; });
        type.blockId = 4;
    }
    // The handler holds this fixture's address, so it must be gone before the fixture is
    // destroyed.
    void TearDown() override { SignalHub::OnTryToUseEmptyBlock().Unsubscribe(subscription); }

    void UseTimes(int times)
    {
        for (int i = 0; i < times; ++i)
            type.OnUse({10, 20, 30}, {10, 21, 30}, services);
    }

    BlockType type;
    RecordingServices services;
    int emptyEvents = 0;
    Subscription subscription;
};

TEST_F(BlockUse, TheBonusComesWithThePlacementAfterTheCount)
{
    // The 200th placement fills the count and the 201st pays. The paying placement does not count
    // toward the next round, so the second bonus comes at 402, not 401.
    UseTimes(200);
    EXPECT_TRUE(services.bubbles.empty());
    UseTimes(1);
    EXPECT_EQ(services.bubbles, std::vector<std::string>{" +40"});
    EXPECT_EQ(services.experience, 40);
    UseTimes(200);
    EXPECT_EQ(services.experience, 40);
    UseTimes(1);
    EXPECT_EQ(services.experience, 80);
    EXPECT_EQ(services.placements, 402);
    EXPECT_EQ(services.highlightResets, 402);
}

TEST_F(BlockUse, RemoteSettingsChangeTheCountAndTheBonus)
{
    // A count of 2 makes a round of three placements, so six uses pay on the third and the sixth:
    // 2 x 7 = 14.
    services.remoteLongs = {{"block_place_bonus_count", 2}, {"block_place_bonus", 7}};
    UseTimes(6);
    EXPECT_EQ(services.experience, 14);
}

TEST_F(BlockUse, RefusedPlacementsDoNotCount)
{
    // The first use fills the count of 1. Five refusals must neither raise it nor spend it, so the
    // next accepted use pays the default 40.
    services.remoteLongs = {{"block_place_bonus_count", 1}};
    UseTimes(1);
    services.worldAccepts = false;
    UseTimes(5);
    EXPECT_EQ(BlockType::BlockPlaceCounter(), 1);
    EXPECT_EQ(services.highlightResets, 1);
    services.worldAccepts = true;
    UseTimes(1);
    EXPECT_EQ(services.experience, 40);
}

TEST_F(BlockUse, ANewBlockInAnOldWorldOnlyShowsTheNotice)
{
    // The item is missing as well, which shows that the version check comes first: a notice
    // appears and no refill is requested.
    type.blockId = 251;
    services.serializeVersion = 0;
    services.hasBlock = false;
    UseTimes(1);
    EXPECT_EQ(services.notices,
              std::vector<std::string>{"Current world's version doesn't support this block"});
    EXPECT_EQ(emptyEvents, 0);
    EXPECT_EQ(services.placements, 0);

    type.blockId = 250; // the classic ids work everywhere
    services.hasBlock = true;
    UseTimes(1);
    EXPECT_EQ(services.placements, 1);
}

TEST_F(BlockUse, WithoutTheItemItAsksForARefill)
{
    services.hasBlock = false;
    UseTimes(2);
    EXPECT_EQ(emptyEvents, 2);
    EXPECT_EQ(services.placements, 0);
    EXPECT_TRUE(services.notices.empty());
}

} // namespace
} // namespace palomir
