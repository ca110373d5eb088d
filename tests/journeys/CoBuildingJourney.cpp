// Two games on one server: the owner hands out the key, a second player builds with it until
// the owner resets it, and every rule the owner sets binds that visitor.
#include "tests/journeys/TwoGamesJourney.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace palomir {
namespace {

using CoBuildingJourney = TwoGamesJourney;

/// Longer than the screens wait for an answer before they count it as failed.
constexpr double ANSWER_TIMEOUT_SECONDS = 16.0;

TEST_F(CoBuildingJourney, WithTheKeyTheSecondPlayerBuildsUntilTheOwnerResetsIt)
{
    OwnerSharesAWorldByKey();
    const auto ownerCell = PlaceAt(*owner, SCREEN_MIDDLE);
    ASSERT_TRUE(ownerCell);
    const int ownerBlock = owner->BlockAt(*ownerCell);
    Leave(*owner);
    const std::string key = WorldKey();
    ASSERT_FALSE(key.empty());

    VisitorEnters();
    EXPECT_TRUE(visitor->IsShown("Visitor"));
    EXPECT_EQ(visitor->BlockAt(*ownerCell), ownerBlock) << "the visitor sees the owner's block";
    visitor->Screenshot("cobuild-visitor-role");
    // The role popup says why the visitor cannot build yet, its picture clear of its words.
    visitor->Click("Visitor");
    visitor->Advance(0.5);
    visitor->Screenshot("cobuild-role-popup");
    CloseAll(*visitor);
    visitor->Click("Enter key");
    visitor->Retype("Permission key", key);
    visitor->Screenshot("cobuild-key-entry");
    visitor->Click("OK");
    EXPECT_TRUE(visitor->WaitShown("Co-builder")) << visitor->Output();
    visitor->Screenshot("cobuild-co-builder");
    std::vector<glm::ivec3> visitorCells;
    for (const char* point : GROUND_POINTS) {
        if (const auto cell = PlaceAt(*visitor, point)) {
            visitorCells.push_back(*cell);
        }
    }
    ASSERT_EQ(visitorCells.size(), std::size(GROUND_POINTS)) << "the co-builder builds";
    const int visitorBlock = visitor->BlockAt(visitorCells.front());
    EXPECT_EQ(visitorCells.front().x / CHUNK_SIZE, ownerCell->x / CHUNK_SIZE);
    EXPECT_EQ(visitorCells.front().z / CHUNK_SIZE, ownerCell->z / CHUNK_SIZE);
    Leave(*visitor);

    // The owner sees the co-builder's blocks beside their own.
    OwnerReenters();
    EXPECT_EQ(owner->BlockAt(*ownerCell), ownerBlock);
    for (const glm::ivec3& cell : visitorCells) {
        EXPECT_EQ(owner->BlockAt(cell), visitorBlock) << owner->Output();
    }
    owner->Screenshot("cobuild-owner-sees");

    // A new key: the stored one is refused at the visitor's next entry.
    owner->ClickWhenShown("World info");
    owner->ClickWhenShown("Access");
    owner->ClickWhenShown("Show key");
    owner->ClickWhenShown("New key");
    owner->Advance(1.0);
    const std::string newKey = WorldKey();
    EXPECT_NE(newKey, key);
    Leave(*owner);
    VisitorEnters();
    visitor->Advance(1.0);
    EXPECT_TRUE(visitor->IsShown("Visitor")) << visitor->Output();
    EXPECT_TRUE(visitor->IsShown("Enter key"));
    visitor->Screenshot("cobuild-key-refused");

    // The key lay only in the encrypted credentials, and no log or other file holds a key.
    const std::filesystem::path data = visitor->DataFolder();
    ASSERT_TRUE(std::filesystem::exists(data / "credentials.bin"));
    for (const std::string& secret : {key, newKey}) {
        EXPECT_EQ(FolderText(data, "").find(secret), std::string::npos);
        EXPECT_EQ(FolderText(owner->DataFolder(), "").find(secret), std::string::npos);
        EXPECT_EQ(visitor->Output().find(secret), std::string::npos);
        EXPECT_EQ(owner->Output().find(secret), std::string::npos);
    }
}

TEST_F(CoBuildingJourney, EachRuleTheOwnerSetsBindsTheVisitor)
{
    OwnerSharesAWorldByKey();
    const auto ownerCell = PlaceAt(*owner, SCREEN_MIDDLE);
    ASSERT_TRUE(ownerCell);
    const int ownerBlock = owner->BlockAt(*ownerCell);
    owner->ClickWhenShown("World info");
    owner->ClickWhenShown("Rules");
    for (const char* choice : {"Flying: Not allowed", "Breaking: Not allowed",
                               "Building: Not allowed", "Time of day: Stands still"}) {
        owner->ClickWhenShown(choice);
    }
    owner->Advance(0.5);
    owner->Screenshot("cobuild-rules");
    owner->ClickWhenShown("Done");
    Leave(*owner);

    VisitorEnters();
    // Building is refused, with the rule's reason.
    EXPECT_FALSE(PlaceAt(*visitor, GROUND_POINTS[0]));
    // The toast says why (a label over the world, which takes no pointer).
    EXPECT_TRUE(visitor->Send("text Building is restricted in this world"));
    visitor->Screenshot("cobuild-building-refused");
    // Breaking is refused: a long press on the owner's block leaves it standing.
    const double breakHold = 2.0;
    visitor->LongPress(ScreenOf(*visitor, *ownerCell), breakHold);
    visitor->Advance(0.5);
    EXPECT_EQ(visitor->BlockAt(*ownerCell), ownerBlock) << "the visitor broke nothing";
    visitor->Screenshot("cobuild-breaking-refused");
    // The day stands still at the owner's start time.
    const auto daytime = [this] { return std::stoi(visitor->Send("daytime").value_or("-1")); };
    const int before = daytime();
    visitor->Advance(10.0);
    EXPECT_EQ(daytime(), before) << "the time of day stands";
    // Flying is refused: the fly switch and the up key lift the visitor no higher than a jump.
    const auto height = [this] { return visitor->PlayerCell().y; };
    const int ground = height();
    visitor->KeyDown("G");
    visitor->KeyUp("G");
    visitor->KeyDown("Space");
    visitor->Advance(2.0);
    const int lifted = height();
    visitor->KeyUp("Space");
    visitor->Advance(1.0);
    EXPECT_LE(lifted - ground, 2) << "the visitor did not fly";
    // The rule's panel shows the visitor what the owner chose, and a change springs back.
    visitor->ClickWhenShown("World info");
    visitor->ClickWhenShown("Rules");
    visitor->Click("Building: Allowed");
    visitor->Advance(0.5);
    visitor->Screenshot("cobuild-visitor-rules"); // sprung back, with the toast that says why
    visitor->ClickWhenShown("Done");
    Leave(*visitor);
    VisitorEnters();
    EXPECT_FALSE(PlaceAt(*visitor, GROUND_POINTS[1])) << "the visitor's flip changed nothing";

    // The owner is not bound by their own rule: the same long press breaks the block.
    OwnerReenters();
    EXPECT_TRUE(PlaceAt(*owner, GROUND_POINTS[1]));
    owner->LongPress(ScreenOf(*owner, *ownerCell), breakHold);
    owner->Advance(0.5);
    EXPECT_NE(owner->BlockAt(*ownerCell), ownerBlock) << "the owner's long press breaks";
}

TEST_F(CoBuildingJourney, WithTheServerSilentTheAccessAndKeyScreensFailAndCanBeLeft)
{
    OwnerSharesAWorldByKey();
    Leave(*owner);
    const std::string key = WorldKey();

    // A key check that gets no answer ends, and the role stays a visitor's.
    VisitorEnters();
    visitor->Click("Enter key");
    visitor->Retype("Permission key", key);
    visitor->Stall(true);
    visitor->Click("OK");
    visitor->Advance(ANSWER_TIMEOUT_SECONDS);
    visitor->Screenshot("cobuild-key-check-failed");
    visitor->Stall(false);
    visitor->Advance(1.0);
    CloseAll(*visitor);
    EXPECT_TRUE(visitor->IsShown("Visitor")) << "an answer after the check ended changes nothing";
    Leave(*visitor);

    // An access change that no answer confirms is shown as it was; the late answer stands.
    OwnerReenters();
    owner->ClickWhenShown("World info");
    owner->ClickWhenShown("Access");
    owner->ClickWhenShown("Change");
    owner->ClickWhenShown("View only");
    owner->Stall(true);
    owner->Click("Apply");
    owner->Advance(ANSWER_TIMEOUT_SECONDS);
    EXPECT_TRUE(owner->IsShown("With key")) << "the stored setting is shown again";
    owner->Screenshot("cobuild-access-failed");
    owner->Stall(false);
    owner->Advance(1.0);
    EXPECT_EQ(ServerText("SELECT world_setting FROM worlds"), "0");
    EXPECT_TRUE(owner->IsShown("View only")) << "what the server holds";
    CloseAll(*owner);
    Leave(*owner);
}

} // namespace
} // namespace palomir
