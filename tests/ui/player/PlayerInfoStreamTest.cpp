/*
 * Shows a player panel and checks that its badge picture follows the gender held in
 * PlayerGlobalInfo. The fixture sets the gender to Male before it builds the panel; the test then
 * asks for one update and afterwards only changes the gender, relying on the panel to hear of it.
 */
#include "ui/player/PlayerInfoStream.h"

#include "online/player/PlayerGlobalInfo.h"
#include "platform/Prefs.h"
#include "platform/Ui.h"
#include "tests/support/EngineFixture.h"
#include "ui/player/GenderPictures.h"

#include <gtest/gtest.h>

namespace palomir {
namespace {

class PlayerPanel : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        // Preferences and player info outlive a test, so both are reset before and after it.
        Prefs::DeleteAll();
        PlayerGlobalInfo::ResetForTests();
        PlayerGlobalInfo::SetPlayerGender(PlayerGlobalInfo::Gender::Male);
        SceneObject::Create("Player", {}, [&](SceneObject& o) {
            auto& image = o.AddComponent<UiImage>();
            auto& info = o.AddComponent<PlayerInfoStream>();
            // Image and panel share one object, which lets the test find the panel through the
            // icon's owner.
            info.playerGenderIcon = Ref<UiImage>(image);
            info.genderSprites = GenderPictures::All();
            icon = Ref<UiImage>(image);
        });
        StepFrames(1);
    }
    void TearDown() override
    {
        PlayerGlobalInfo::ResetForTests();
        Prefs::DeleteAll();
        EngineFixture::TearDown();
    }
    const Texture* Shown() const { return icon->GetSprite().texture.get(); }
    Ref<UiImage> icon;
};

TEST_F(PlayerPanel, TheGenderBadgeFollowsEachChangeOfTheGender)
{
    const auto& badges = GenderPictures::All();
    // With one picture for both genders, the checks below would pass whatever the panel did.
    ASSERT_NE(badges[0].texture, badges[1].texture) << "a badge for each";
    PlayerInfoStream* panel = icon->Owner().GetComponent<PlayerInfoStream>();
    panel->UpdateInfo();
    EXPECT_EQ(Shown(), badges[0].texture.get());
    PlayerGlobalInfo::SetPlayerGender(PlayerGlobalInfo::Gender::Female);
    EXPECT_EQ(Shown(), badges[1].texture.get()) << "the panel hears the change at once";
    PlayerGlobalInfo::SetPlayerGender(PlayerGlobalInfo::Gender::Male);
    EXPECT_EQ(Shown(), badges[0].texture.get());
}

} // namespace
} // namespace palomir
