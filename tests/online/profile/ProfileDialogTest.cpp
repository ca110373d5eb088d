/*
 * Opens the name and gender dialog for a known player and checks what it shows and what a submit
 * may change. SetUp clears the stored preferences and player state, loads a record and then
 * creates the dialog; the tests drive its widgets directly and read the result back from
 * PlayerGlobalInfo.
 */
#include "online/profile/ChangeNameGender.h"

#include "online/player/PlayerGlobalInfo.h"
#include "platform/Json.h"
#include "platform/Prefs.h"
#include "platform/Ui.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace palomir {
namespace {

class ProfileDialog : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        Prefs::DeleteAll();
        PlayerGlobalInfo::ResetForTests();
        const Json data = {{"id", 9}, {"name", "Robin"}, {"is_change_name", 1}};
        PlayerGlobalInfo::HandleData(&data);
        // The record above carries no gender, so it is set on its own; Female is the toggle at
        // index 1.
        PlayerGlobalInfo::SetPlayerGender(PlayerGlobalInfo::Gender::Female);
        dialog = ChangeNameGender::Create();
    }
    void TearDown() override
    {
        // The resets undo what the test stored, and they come before the base TearDown so that
        // they still run inside the engine fixture.
        PlayerGlobalInfo::ResetForTests();
        Prefs::DeleteAll();
        EngineFixture::TearDown();
    }
    Ref<ChangeNameGender> dialog;
};

TEST_F(ProfileDialog, OpensWithThePlayersNameAndGender)
{
    EXPECT_FALSE(dialog->IsShown());
    // Open is static, yet it must show the very instance that SetUp created and kept hidden.
    ChangeNameGender::Open();
    ASSERT_TRUE(dialog->IsShown());
    EXPECT_EQ(dialog->nameInput->Text(), "Robin");
    EXPECT_FALSE(dialog->genderToggles[0]->IsOn());
    EXPECT_TRUE(dialog->genderToggles[1]->IsOn());
    EXPECT_EQ(dialog->nameErrorText->Text(), "");
}

TEST_F(ProfileDialog, ABadNameAsksForNoAdvertAndWithNoAdvertReadyNothingChanges)
{
    ChangeNameGender::Open();
    dialog->nameInput->SetText("Hi!");
    dialog->Submit();
    EXPECT_EQ(dialog->nameErrorText->Text(), "Name must not contain special characters");
    dialog->nameInput->SetText("Robin Hood");
    EXPECT_EQ(dialog->nameErrorText->Text(), "") << "typing clears the message";
    // The gender is changed as well as the name, so the two unchanged values at the end both prove
    // that nothing was saved.
    dialog->genderToggles[0]->SetIsOn(true);
    dialog->Submit(); // no advert can be shown here
    StepFrames(2);
    EXPECT_TRUE(dialog->IsShown());
    EXPECT_EQ(PlayerGlobalInfo::PlayerName(), "Robin");
    EXPECT_EQ(PlayerGlobalInfo::PlayerGender(), PlayerGlobalInfo::Gender::Female);
}

} // namespace
} // namespace palomir
