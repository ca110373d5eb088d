/*
 * Checks the rules for player names and the panel that asks a new player for one. The rule test is
 * a plain table, while the panel tests share a fixture that loads the costume catalogue and builds
 * the panel from it. A test first sets who the player is, through Identity or LoadLocal, and then
 * calls NamingCheck, which decides whether to open the panel. Player identity, worn costumes,
 * maintenance state and preferences are all global, so the fixture clears them between tests.
 */
#include "ui/naming/NameRules.h"
#include "ui/naming/NamingPanel.h"

#include "blueprints/preview/ModelViewer.h"
#include "metagame/costume/CostumeCatalogueLoader.h"
#include "metagame/costume/CostumeController.h"
#include "metagame/costume/CostumePartDefine.h"
#include "online/maintenance/ServerStateChecker.h"
#include "online/player/PlayerGlobalInfo.h"
#include "online/sync/CostumeData.h"
#include "platform/Json.h"
#include "platform/Prefs.h"
#include "platform/Ui.h"
#include "platform/animation/ClipPlayer.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace palomir {
namespace {

TEST(NameRules, RefusesShortLongAndSpecialNamesWithTheFirstRuleBroken)
{
    // A missing error means the name is accepted. Length is judged before characters: the lone
    // emoji counts as two and is too short, while the letter followed by an emoji counts as three
    // and fails on its characters. A name of 20 passes and one of 21 doesn't.
    const struct {
        std::string name;
        std::optional<std::string> error;
    } cases[] = {
        {"Jo", "Name must be at least 3 characters"},
        {"", "Name must be at least 3 characters"},
        {"Abc", std::nullopt},
        {"a b", std::nullopt},
        {"Robin_Builder-2 x", std::nullopt},
        {std::string(20, 'x'), std::nullopt},
        {std::string(21, 'x'), "Name must be less than 20 characters"},
        {"Hey!", "Name must not contain special characters"},
        {"Zoë", "Name must not contain special characters"},
        // One character beyond the basic plane counts as two.
        {"A\xF0\x9F\x98\x80", "Name must not contain special characters"},
        {"\xF0\x9F\x98\x80", "Name must be at least 3 characters"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NameRules::Check(c.name), c.error) << c.name;
    }
}

class NamingPanelTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        // Names can be kept on the device, so leftovers from another run are removed before any
        // identity is loaded.
        Prefs::DeleteAll();
        PlayerGlobalInfo::ResetForTests();
        ModelViewer::Create();
        // The catalogue is read from the asset directory, so the outfit ids expected below, such
        // as woodSword and redCap, depend on that data and its order.
        catalogue = CostumeCatalogueLoader::LoadFile(
            CostumeCatalogueLoader::DefaultFile(PALOMIR_ASSET_DIR));
        panel = NamingPanel::Build(catalogue);
    }
    void TearDown() override
    {
        // SetUp doesn't reset costumes or the maintenance state, so a test that changes them
        // relies on this to leave nothing behind.
        CostumeData::ResetForTests();
        ServerStateChecker::ResetMaintainState();
        PlayerGlobalInfo::ResetForTests();
        Prefs::DeleteAll();
        EngineFixture::TearDown();
    }
    // Feeds a player record through the same handler that takes the server's data. A changed value
    // of 1 means that the player has already chosen a name.
    static void Identity(const std::string& name, int changed)
    {
        const Json data = {{"id", 3}, {"name", name}, {"is_change_name", changed}};
        PlayerGlobalInfo::HandleData(&data);
    }
    std::shared_ptr<CostumePartDefine> catalogue;
    Ref<NamingPanel> panel;
};

TEST_F(NamingPanelTest, OnlyAPlayerWithAGeneratedNameNeverChangedIsAsked)
{
    // Each of the first two identities fails one condition: a generated name marked as changed,
    // then an unchanged name that lacks the generated form. The panel opens only when both hold.
    Identity("Player_ab12c", 1);
    EXPECT_FALSE(panel->NamingCheck()) << "the server says the name was chosen";
    Identity("Robin", 0);
    EXPECT_FALSE(panel->NamingCheck());
    EXPECT_FALSE(panel->Owner().ActiveSelf());

    Identity("Player_ab12c", 0);
    ASSERT_TRUE(panel->NamingCheck());
    EXPECT_TRUE(panel->Owner().ActiveSelf());
    EXPECT_EQ(panel->nameInput->Text(), "Player_ab12c");
    ASSERT_TRUE(panel->manequinInstance);
    EXPECT_FALSE(panel->manequinInstance->GetComponent<CostumeController>()
                     ->Pieces(CostumeType::Hand)
                     .empty())
        << "the figure wears the first outfit";
    const auto* clips = panel->manequinInstance->FindChild("Figure")->GetComponent<ClipPlayer>();
    ASSERT_NE(clips, nullptr);
    EXPECT_TRUE(clips->IsPlaying()) << "the figure stands idle rather than frozen";

    // Looks for the slot among the worn pieces and compares its id. A slot that isn't listed
    // counts as not worn.
    const auto wears = [](CostumeType slot, const std::string& id) {
        for (const auto& [s, worn] : CostumeData::CostumeSetIds()) {
            if (s == slot) {
                return worn == id;
            }
        }
        return false;
    };
    EXPECT_TRUE(wears(CostumeType::Hand, "woodSword")) << "the player wears it before confirming";
    StepFrames(1);
    // Index 1 is the second preset. Switching it on dresses the player at once, without a call to
    // Create.
    panel->presetCostumeToggles[1]->SetIsOn(true);
    EXPECT_TRUE(wears(CostumeType::Head, "redCap"));
}

TEST_F(NamingPanelTest, ABadNameIsShownAndThePanelStaysUntilTheTextChanges)
{
    Identity("Player_ab12c", 0);
    ASSERT_TRUE(panel->NamingCheck());
    panel->nameInput->SetText("Jo");
    // Create confirms the typed name. A refused name sets the error text and returns with the
    // panel open and the stored name as it was.
    panel->Create();
    EXPECT_EQ(panel->nameErrorText->Text(), "Name must be at least 3 characters");
    EXPECT_TRUE(panel->Owner().ActiveSelf());
    EXPECT_EQ(PlayerGlobalInfo::PlayerName(), "Player_ab12c") << "nothing was taken";
    // Editing the text is enough to clear the error; Create isn't called again.
    panel->nameInput->SetText("Jon");
    EXPECT_EQ(panel->nameErrorText->Text(), "");
}

TEST_F(NamingPanelTest, TwoTapsWithinHalfASecondChangeTheAnimationOnce)
{
    StepFrames(1);
    panel->ChangeAnimation();
    // The second tap comes 0.2 s after the first and is ignored. The third comes at 0.7 s and
    // counts, so three taps move the index by two.
    AdvanceSeconds(0.2);
    panel->ChangeAnimation();
    EXPECT_EQ(panel->currentAnimationIndex, 1);
    AdvanceSeconds(0.5);
    panel->ChangeAnimation();
    EXPECT_EQ(panel->currentAnimationIndex, 2);
}

TEST_F(NamingPanelTest, ADeviceThatNeverKnewThePlayerMeetsANewcomerOffline)
{
    PlayerGlobalInfo::ResetForTests();
    // With the server marked as under maintenance and no stored name, LoadLocal makes up a name
    // that starts with Player_ and counts as unchanged, so the naming check still passes.
    ServerStateChecker::SetServerMaintaining(true);
    PlayerGlobalInfo::LoadLocal();
    EXPECT_EQ(PlayerGlobalInfo::PlayerName().rfind("Player_", 0), 0u);
    EXPECT_FALSE(PlayerGlobalInfo::IsChangedName());
    EXPECT_TRUE(panel->NamingCheck());

    PlayerGlobalInfo::SetPlayerName("Robin");
    PlayerGlobalInfo::KeepNameOnDevice();
    // The reset clears the name from memory but not from the device, so the second LoadLocal can
    // only get Robin from what KeepNameOnDevice stored.
    PlayerGlobalInfo::ResetForTests();
    PlayerGlobalInfo::LoadLocal();
    EXPECT_EQ(PlayerGlobalInfo::PlayerName(), "Robin");
    EXPECT_TRUE(PlayerGlobalInfo::IsChangedName()) << "the next offline start skips naming";
}

} // namespace
} // namespace palomir
