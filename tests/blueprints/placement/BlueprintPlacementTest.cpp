/*
 * Opens the blueprint placement mode on a tower at a fixed spot and checks its outcomes: an
 * instant build paid in coins, a guided build kept as a stored record, a developer's build that is
 * free, and refusals that leave everything alone. The tests drive BlueprintUI directly, then read
 * the effects from the world's blocks, the coins, Stored() and the base fixture's quickBuilds and
 * completed. Coins live in CurrencyData, outside the screen, so the fixture resets them at both
 * ends of a test.
 */
#include "blueprints/placement/BlueprintUI.h"

#include "online/player/CurrencyData.h"
#include "tests/blueprints/ghost/GhostWorldFixture.h"
#include "ui/notice/StackedNoticeController.h"
#include "ui/popups/ConfirmPopup.h"

namespace palomir {
namespace {

class BlueprintPlacement : public GhostBuild {
protected:
    void SetUp() override
    {
        GhostBuild::SetUp();
        confirm = ConfirmPopup::Create();
        // The popup registry shows and hides every popup once at its start.
        confirm->Show("", "", "", "", {});
        confirm->OnConfirm(false);
        StepFrames(30);
        // Half a cell in from the corner of spot and 0.2 above its floor, so the player is inside
        // cell (4805, 80, 4805) itself. A block the tests put at spot is therefore exactly where
        // the ghost would start.
        viewpoint->GetTransform().SetPosition(glm::vec3(spot) + glm::vec3(0.5f, 0.2f, 0.5f));
        screen = SceneObject::Create("BlueprintUI");
        ui = Ref<BlueprintUI>(screen->AddComponent<BlueprintUI>());
        CurrencyData::Reset();
    }
    void TearDown() override
    {
        CurrencyData::Reset();
        GhostBuild::TearDown();
    }
    // Visualizer() is set from here until the mode closes, so the tests use it to tell whether the
    // mode is still open.
    void Open()
    {
        screen->SetActive(true);
        ui->InitVisualizer(tower->UniqueId());
    }
    int Coins() const { return CurrencyData::GetCurrency(Currency::Coin); }

    /// Where the player stands: the mode starts no higher than 85.
    const glm::ivec3 spot{4805, 80, 4805};
    Ref<ConfirmPopup> confirm;
    Ref<SceneObject> screen;
    Ref<BlueprintUI> ui;
};

// The hill block occupies the cell the ghost needs, so CanPlace() is false and InstantBuild() has
// to go through the popup. The build runs inside OnConfirm(true): 100 coins less the price of 30
// leaves 70.
TEST_F(BlueprintPlacement, AnInstantBuildIntoAHillAsksThenChargesBuildsAndCountsOnce)
{
    CurrencyData::UpdateCurrency(Currency::Coin, 100, false);
    ASSERT_NE(TheWorld().PlaceBlockFree(spot, 3, 0), nullptr); // the hill
    Open();
    ASSERT_TRUE(ui->Visualizer());
    EXPECT_EQ(ui->Price(), 30);
    EXPECT_FALSE(ui->CanPlace());
    ui->InstantBuild();
    ASSERT_TRUE(confirm);
    ConfirmPopup& popup = *confirm;
    ASSERT_TRUE(popup.IsShown()) << "the player is warned of the collision";
    EXPECT_EQ(Coins(), 100) << "nothing is paid before the answer";
    popup.OnConfirm(true);
    EXPECT_EQ(Coins(), 70);
    EXPECT_EQ(World::GetBlockId(spot), STONE) << "the hill's block was replaced";
    EXPECT_EQ(quickBuilds, 1);
    EXPECT_EQ(completed, (std::vector<std::string>{"Step"}));
    EXPECT_FALSE(screen->ActiveSelf()) << "the mode closed";
    EXPECT_FALSE(ui->Visualizer());
    EXPECT_TRUE(Stored().empty()) << "an instant build stores no record";
}

// The snow fills the player's own cell at y 80, yet it must not count as a collision: the ghost
// starts at y 81 or higher instead.
TEST_F(BlueprintPlacement, StandingOnSettledSnowTheGhostStartsOnItAndMayBePlaced)
{
    const BlockType* snow = World::Blocktypes().Find("Deep Snow");
    ASSERT_NE(snow, nullptr);
    ASSERT_NE(TheWorld().PlaceBlockFree(spot, snow->blockId, 0), nullptr);
    Open();
    ASSERT_TRUE(ui->Visualizer());
    EXPECT_TRUE(ui->CanPlace()) << "the snow under the player is not in the way";
    for (const auto& block : ui->Visualizer()->Blocks()) {
        EXPECT_GT(block.worldPos.y, spot.y) << "the ghost stands on the snow";
    }
    // Opening the mode writes no block, so the snow is still there.
    EXPECT_EQ(World::GetBlockId(spot), snow->blockId);
}

// The coins would cover the price here, so it is the unwritable cells alone that stop the build.
// No popup is shown either, since there is nothing the player could agree to.
TEST_F(BlueprintPlacement, NothingIsPaidForBlocksThatCannotBeWritten)
{
    CurrencyData::UpdateCurrency(Currency::Coin, 100, false);
    Open();
    // Far beyond the loaded chunks.
    ui->Visualizer()->Move({16 * 40, 0, 0});
    ui->InstantBuild();
    EXPECT_EQ(Coins(), 100);
    EXPECT_EQ(quickBuilds, 0);
    EXPECT_TRUE(ui->Visualizer()) << "the mode stays open";
    EXPECT_FALSE(confirm->IsShown());
}

TEST_F(BlueprintPlacement, TooFewCoinsBuildNothingAndThePriceShowsIt)
{
    // One coin less than the price of 30.
    CurrencyData::UpdateCurrency(Currency::Coin, 29, false);
    Open();
    EXPECT_TRUE(ui->PriceIsShort());
    ui->InstantBuild();
    EXPECT_EQ(Coins(), 29);
    EXPECT_EQ(quickBuilds, 0);
    // 29 + 1 = 30, which equals the price, so an exact amount is enough.
    CurrencyData::UpdateCurrency(Currency::Coin, 1, true);
    EXPECT_FALSE(ui->PriceIsShort()) << "the price follows the coins while the mode is open";
}

TEST_F(BlueprintPlacement, AGuidedBuildIsStoredWhereTheTurnedGhostStood)
{
    Open();
    ui->Rotate();
    // The cells are copied before Place(), because a successful placement closes the mode and its
    // ghost goes with it.
    std::vector<glm::ivec3> shown;
    for (const auto& block : ui->Visualizer()->Blocks()) {
        shown.push_back(block.worldPos);
    }
    ASSERT_TRUE(ui->CanPlace());
    ui->Place();
    ASSERT_EQ(Stored().size(), 1u);
    EXPECT_EQ(Stored()[0].rotation, 1);
    ASSERT_EQ(BlueprintGhosts::Visualizers().size(), 1u);
    const BlueprintGroupVisualizer& placed = *BlueprintGhosts::Visualizers()[0].Get();
    // The bottom layer of the placed build covers the cells the placing ghost showed.
    for (const auto& block : placed.Blocks()) {
        EXPECT_NE(std::find(shown.begin(), shown.end(), block.worldPos), shown.end());
    }
    EXPECT_FALSE(screen->ActiveSelf());
}

TEST_F(BlueprintPlacement, AVisitorMayOnlyBuildAtOnce)
{
    // Replaces the current world before the mode is opened, so that the whole placement runs under
    // the visitor's rights.
    WorldState::SetCurrent({7, false, 10, {4808, 60, 4808}}, storage);
    Open();
    ui->Place();
    EXPECT_TRUE(Stored().empty());
    EXPECT_TRUE(ui->Visualizer()) << "the mode stays open";
}

// Unlike InstantBuild(), this path takes no coins, reports no completion and leaves both the
// screen and the ghost in place, so it can be used again straight away.
TEST_F(BlueprintPlacement, TheDevelopersBuildWritesEverythingFreeAndStaysOpen)
{
    CurrencyData::UpdateCurrency(Currency::Coin, 100, false);
    Open();
    ui->InstantBuildWithoutExit();
    EXPECT_EQ(World::GetBlockId(spot), STONE);
    EXPECT_EQ(Coins(), 100);
    EXPECT_TRUE(completed.empty()) << "a developer's build completes nothing";
    EXPECT_TRUE(screen->ActiveSelf());
    EXPECT_TRUE(ui->Visualizer());
}

} // namespace
} // namespace palomir
