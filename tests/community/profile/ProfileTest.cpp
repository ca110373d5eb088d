// Player profiles against the game's own server: the record, the worlds, and a quick change of
// player.

#include "community/profile/ProfileView.h"
#include "community/profile/RandomPlayerInfo.h"
#include "community/profile/RandomPlayerInfoWorldItem.h"
#include "foundation/codecs/ByteEncoder.h"
#include "metagame/costume/CostumeType.h"
#include "online/player/CurrencyData.h"
#include "platform/Http.h"
#include "platform/Ui.h"
#include "storage/worlds/WorldModel.h"
#include "tests/community/CommunityFixture.h"
#include "ui/theme/ListStatus.h"

#include <gtest/gtest.h>

namespace palomir {
namespace {

// The tests rely on the server having no player with this id: its answer brings an empty name and
// ListState::Empty, not Failed.
constexpr int NOBODY = 876543;

// Gives `length` flags with the listed positions set. Each position must be below `length`,
// because the subscript does no range check.
std::vector<bool> Bits(std::initializer_list<int> set, size_t length)
{
    std::vector<bool> bits(length, false);
    for (const int i : set) {
        bits[i] = true;
    }
    return bits;
}

TEST(ProfileMount, ComesFromTheFirstTenEquipmentBits)
{
    struct Case {
        std::string equipment;
        int mount;
    };
    // Bit i is worth 2^i: bits 0 and 2 give 1 + 4 = 5, and bits 1 and 9 give 2 + 512. Empty text
    // and text that is not base64 both end in the default mount, so a bad record raises no
    // exception here.
    const Case cases[] = {
        {ByteEncoder::ToBase64(Bits({0, 2}, 16)), 5},
        {ByteEncoder::ToBase64(Bits({1, 9}, 10)), 2 + 512},
        {ByteEncoder::ToBase64(Bits({0, 10}, 16)), 1}, // bit 10 is not the mount's
        {"", RandomPlayerInfo::DEFAULT_MOUNT},
        {"not base64!", RandomPlayerInfo::DEFAULT_MOUNT},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RandomPlayerInfo::MountFromEquipment(c.equipment), c.mount) << c.equipment;
    }
}

class Profile : public CommunityFixture {
protected:
    void SetUp() override
    {
        CommunityFixture::SetUp();
        profile = ProfileView::Build(nullptr);
    }
    // Lets half a second of game time pass, then pumps until no request is pending. The last frame
    // gives the view a turn after the final reply. With the network stalled the pump has nothing
    // to wait for, so lift the stall first.
    void Settle()
    {
        AdvanceSeconds(0.5);
        Pump([] { return Http::Pending() == 0; });
        StepFrames(1);
    }
    // Names come in the order of the rows, so comparing them checks the sorting as well as the
    // content.
    std::vector<std::string> WorldNames() const
    {
        std::vector<std::string> names;
        for (const Ref<RandomPlayerInfoWorldItem>& row : profile->Rows()) {
            names.push_back(row->Model()->Name);
        }
        return names;
    }
    ListState WorldsShow() const { return profile->worldStatus->State(); }

    Ref<RandomPlayerInfo> profile;
};

TEST_F(Profile, ShowsAPlayersSharedWorldsAndDefaultCostume)
{
    ShareWorld("Orchard");
    ShareWorld("Quarry");
    profile->SetupDataFor(playerId);
    Settle();
    EXPECT_EQ(profile->uidText->Text(), "UID: " + std::to_string(playerId));
    EXPECT_FALSE(profile->nameText->Text().empty());
    // Orchard was shared first and Quarry second, so the list puts the newest world on top.
    EXPECT_EQ(WorldNames(), (std::vector<std::string>{"Quarry", "Orchard"}));
    EXPECT_EQ(WorldsShow(), ListState::Rows);
    // The player has saved no costume or mount, so both fall back to the defaults.
    EXPECT_EQ(profile->CachedCostumeData(), RandomPlayerInfo::DefaultCostumeSet());
    EXPECT_EQ(profile->MountId(), RandomPlayerInfo::DEFAULT_MOUNT);
}

TEST_F(Profile, AnotherPlayerOpenedAtOnceNeverShowsTheFirstOnesReplies)
{
    ShareWorld("Orchard");
    profile->SetupDataFor(playerId);
    // No frame runs between the two calls, so the first player's requests are still open. Their
    // replies must be dropped when they come in, or Orchard would show under the wrong id.
    profile->SetupDataFor(NOBODY); // before the first player's replies arrive
    Settle();
    EXPECT_EQ(profile->PlayerId(), NOBODY);
    EXPECT_EQ(profile->uidText->Text(), "UID: " + std::to_string(NOBODY));
    EXPECT_EQ(profile->nameText->Text(), "");
    EXPECT_TRUE(profile->Rows().empty());
    EXPECT_EQ(WorldsShow(), ListState::Empty);

    // Shown once, then opened for nobody: the first player's name and worlds are gone.
    profile->SetupDataFor(playerId);
    Settle();
    ASSERT_EQ(WorldNames().size(), 1u);
    // The checks that follow run before any frame, so SetupDataFor itself has to clear the old
    // name and rows and go to Loading. Waiting for the reply to do it would leave the first player
    // on screen.
    profile->SetupDataFor(NOBODY);
    EXPECT_EQ(profile->nameText->Text(), "");
    EXPECT_TRUE(profile->Rows().empty());
    EXPECT_EQ(WorldsShow(), ListState::Loading);
    Settle();
    EXPECT_EQ(WorldsShow(), ListState::Empty);
}

TEST_F(Profile, SharedWorldsThatGetNoAnswerShowTheListFailed)
{
    ShareWorld("Orchard");
    Http::SetStalled(true);
    profile->SetupDataFor(playerId);
    StepFrames(1);
    EXPECT_EQ(WorldsShow(), ListState::Loading);
    // One second past the limit, so the timeout has surely struck. It changes what the list shows
    // but does not give up the request: once the stall ends, the late answer replaces Failed with
    // the rows.
    AdvanceSeconds(RandomPlayerInfo::ANSWER_TIMEOUT_SECONDS + 1);
    EXPECT_EQ(WorldsShow(), ListState::Failed);
    Http::SetStalled(false);
    Settle();
    EXPECT_EQ(WorldNames(), (std::vector<std::string>{"Orchard"})) << "the late answer shows";
}

TEST_F(Profile, LevelShowsPointsIntoTheLevelAndAFullBarAtTheTop)
{
    // ShowLevel is static and writes into the widgets it is given, so a few bare objects stand in
    // for the panel.
    Ref<SceneObject> panel = SceneObject::Create("Level");
    auto text = [&](const char* name) {
        return Ref<UiText>(SceneObject::Create(name, panel)->AddComponent<UiText>());
    };
    const Ref<UiText> level = text("Lvl");
    const Ref<UiText> exp = text("Exp");
    // The bar fills by its right anchor.
    Ref<SceneObject> barObject = SceneObject::Create("Bar", panel);
    UiRect& fill = barObject->AddComponent<UiRect>();
    const Ref<UiImage> bar(barObject->AddComponent<UiImage>());
    struct Case {
        int intoLevel;
        bool top;
    };
    // The top level has no next threshold: its record answers 0 there.
    const CurrencyData::LevelInfo top = CurrencyData::GetLevelInfo(1 << 30);
    ASSERT_EQ(top.next, 0);
    const CurrencyData::LevelInfo first = CurrencyData::GetLevelInfo(0);
    // Three points into the first level read "3/span" with the bar at 3/span. At the top the label
    // is the bare number of points past the start, and the bar is full even at 0 points.
    for (const Case c : {Case{3, false}, Case{0, true}, Case{1234, true}}) {
        const CurrencyData::LevelInfo info = c.top ? top : first;
        RandomPlayerInfo::ShowLevel(info.start + c.intoLevel, level, exp, bar);
        // The bar is read after a second, so one that glides to its value has come to rest.
        AdvanceSeconds(1.0);
        EXPECT_EQ(level->Text(), "Lvl " + std::to_string(info.level));
        if (c.top) {
            EXPECT_EQ(exp->Text(), std::to_string(c.intoLevel)) << "no span beyond the top";
            EXPECT_FLOAT_EQ(fill.AnchorMax().x, 1.0f);
        } else {
            const int span = info.next - info.start;
            EXPECT_EQ(exp->Text(), std::to_string(c.intoLevel) + "/" + std::to_string(span));
            EXPECT_NEAR(fill.AnchorMax().x, static_cast<float>(c.intoLevel) / span, 1e-4f);
        }
    }
}

} // namespace
} // namespace palomir
