// Two games on one server: a world renamed, photographed and shared by one player is found by
// the other in the gallery, visited, liked and commented on, and a comment leads to its author.
#include "tests/journeys/TwoGamesJourney.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <string>

namespace palomir {
namespace {

using CommunityJourney = TwoGamesJourney;

constexpr const char* WORLD_NAME = "Harbour Town";
constexpr const char* COMMENT = "Welcome to my harbour";
constexpr const char* OWNER_NAME = "Captain Mira";
/// Longer than any screen waits for an answer before it counts it as failed.
constexpr double ANSWER_TIMEOUT_SECONDS = 16.0;

TEST_F(CommunityJourney, ASharedWorldIsFoundVisitedLikedAndCommentedOn)
{
    OwnerMakesAWorld(OWNER_NAME);
    owner->ClickWhenShown("World info");
    owner->ClickWhenShown(std::string(Icons::EDIT) + " Rename");
    owner->Retype("Enter new world name", WORLD_NAME);
    owner->Click("OK");
    owner->Advance(GameDriver::HOME_SETTLE_SECONDS);
    CloseAll(*owner);
    owner->ClickWhenShown("World info");
    EXPECT_TRUE(owner->IsShown(WORLD_NAME)) << owner->Output();
    owner->ClickWhenShown(std::string(Icons::VIEW) + " Photo");
    owner->ClickWhenShown("Take picture");
    owner->Advance(1.0);
    owner->Screenshot("community-picture");
    owner->ClickWhenShown("Use");
    owner->Advance(GameDriver::HOME_SETTLE_SECONDS);
    CloseAll(*owner);
    OwnerPublishes();
    owner->Screenshot("community-published");
    CloseAll(*owner);
    owner->ClickWhenShown("Comments");
    owner->Retype("Say something nice", COMMENT);
    owner->Click("Send");
    EXPECT_TRUE(owner->WaitShown(COMMENT)) << owner->Output();
    Leave(*owner);

    // The other player finds it on the newest tab and by its name.
    ASSERT_TRUE(visitor->ReachHome("Visitor"));
    visitor->Advance(GameDriver::HOME_SETTLE_SECONDS);
    visitor->ClickWhenShown("Explore");
    visitor->ClickWhenShown("New");
    EXPECT_TRUE(visitor->WaitShown(WORLD_NAME));
    visitor->Retype("Search field", "Harbour");
    visitor->Advance(GameDriver::HOME_SETTLE_SECONDS);
    EXPECT_TRUE(visitor->WaitShown(WORLD_NAME)) << "found by search";
    visitor->Click(WORLD_NAME);
    visitor->Advance(1.0);
    visitor->Screenshot("community-gallery-found");
    const int likes = std::stoi(visitor->Text("Like count"));
    const int visits = std::stoi(visitor->Text("Visit count"));
    visitor->ClickWhenShown("Visit");
    ASSERT_TRUE(visitor->WaitForScene("Main")) << visitor->Output();
    visitor->Advance(GameDriver::WORLD_SETTLE_SECONDS);

    visitor->ClickWhenShown("Like");
    visitor->Advance(GameDriver::HOME_SETTLE_SECONDS);
    visitor->ClickWhenShown("Comments");
    EXPECT_TRUE(visitor->WaitShown(COMMENT)) << visitor->Output();
    visitor->Screenshot("community-comments");
    // The comment leads to its author: name, level, figure with mount, and shared worlds.
    visitor->Click(COMMENT);
    EXPECT_TRUE(visitor->WaitShown("Shared worlds"));
    visitor->Advance(GameDriver::HOME_SETTLE_SECONDS);
    EXPECT_TRUE(visitor->IsShown("Lvl 1")) << "the author's level";
    visitor->Screenshot("community-author-profile");
    CloseAll(*visitor);
    Leave(*visitor);

    // Back in the gallery the visit and the like have moved the counts by one.
    if (!visitor->IsShown("Search field")) {
        visitor->ClickWhenShown("Explore");
    }
    visitor->Retype("Search field", "Harbour");
    visitor->Advance(GameDriver::HOME_SETTLE_SECONDS);
    visitor->ClickWhenShown(WORLD_NAME);
    visitor->Advance(1.0);
    EXPECT_EQ(std::stoi(visitor->Text("Like count")), likes + 1);
    EXPECT_EQ(std::stoi(visitor->Text("Visit count")), visits + 1);
    visitor->Screenshot("community-counts-moved");
}

TEST_F(CommunityJourney, PagingGoesPastTheFirstServerPage)
{
    // More shared worlds than one request brings (ten screen pages of three), newest last.
    constexpr int WORLDS = 35;
    constexpr int64_t BUILDER = 777;
    constexpr int64_t FIRST_ID = 5000;
    constexpr int64_t CREATED = 1'800'000'000;
    {
        Database db(serverData.String() + "/server.db");
        auto lock = db.Lock();
        db.Prepare("INSERT INTO users(id, device_id, name, created_at) VALUES(?, ?, ?, ?)")
            ->Bind(1, BUILDER)
            .Bind(2, std::string("journey-builder"))
            .Bind(3, std::string("Builder"))
            .Bind(4, CREATED)
            .Run();
        for (int i = 0; i < WORLDS; ++i) {
            db.Prepare("INSERT INTO worlds(id, user_id, name, serialize_version, is_share, "
                       "permission_key, created_at, updated_at) VALUES(?, ?, ?, 8, 1, 'k', ?, ?)")
                ->Bind(1, FIRST_ID + i)
                .Bind(2, BUILDER)
                .Bind(3, fmt::format("Isle {:02}", i))
                .Bind(4, CREATED)
                .Bind(5, CREATED + i)
                .Run();
        }
    }
    ASSERT_TRUE(visitor->ReachHome("Visitor"));
    visitor->Advance(GameDriver::HOME_SETTLE_SECONDS);
    visitor->ClickWhenShown("Explore");
    visitor->ClickWhenShown("New");
    EXPECT_TRUE(visitor->WaitShown("Isle 34"));
    constexpr int SERVER_PAGE_SCREENS = 10;
    for (int page = 1; page <= SERVER_PAGE_SCREENS; ++page) {
        visitor->ClickWhenShown("Next page");
        visitor->Advance(0.5);
    }
    EXPECT_EQ(visitor->Text("Page"), std::to_string(SERVER_PAGE_SCREENS + 1));
    // The eleventh screen page is the first of the second request: the 31st newest world on.
    EXPECT_TRUE(visitor->WaitShown("Isle 04")) << visitor->Output();
    EXPECT_TRUE(visitor->IsShown("Isle 02"));
    visitor->Screenshot("community-second-server-page");
    // The last page has a world or two and nothing after it.
    visitor->ClickWhenShown("Next page");
    visitor->Advance(1.0);
    EXPECT_TRUE(visitor->WaitShown("Isle 00"));
}

TEST_F(CommunityJourney, WithTheServerSilentEachScreenFailsAsItShouldAndCanBeLeft)
{
    OwnerMakesAWorld(OWNER_NAME);
    OwnerPublishes();
    CloseAll(*owner);
    owner->Stall(true);

    // A comment that gets no answer fails, and the text waits in the field for another try.
    owner->ClickWhenShown("Comments");
    owner->Advance(ANSWER_TIMEOUT_SECONDS);
    EXPECT_TRUE(owner->IsShown("The comments could not be read."));
    owner->Screenshot("failing-comments");
    owner->Retype("Say something nice", COMMENT);
    owner->Click("Send");
    owner->Advance(ANSWER_TIMEOUT_SECONDS);
    EXPECT_TRUE(owner->IsShown("Send")) << "the send ended";
    EXPECT_TRUE(owner->IsShown(COMMENT)) << "the text stays";
    CloseAll(*owner);

    // A rename that gets no answer keeps the old name and the popup open.
    owner->ClickWhenShown("World info");
    owner->ClickWhenShown(std::string(Icons::EDIT) + " Rename");
    owner->Retype("Enter new world name", WORLD_NAME);
    owner->Click("OK");
    owner->Advance(ANSWER_TIMEOUT_SECONDS);
    EXPECT_TRUE(owner->IsShown("Change World Name"));
    owner->Screenshot("failing-rename");
    CloseAll(*owner);
    owner->ClickWhenShown("World info");
    EXPECT_FALSE(owner->IsShown(WORLD_NAME)) << "the name the server never took";
    CloseAll(*owner);

    // Back on Home, the gallery shows that it got nothing.
    owner->Stall(false);
    Leave(*owner);
    owner->Stall(true);
    owner->ClickWhenShown("Explore");
    owner->ClickWhenShown("Liked");
    owner->Advance(ANSWER_TIMEOUT_SECONDS);
    EXPECT_TRUE(owner->IsShown("The worlds could not be fetched. Try again later."))
        << owner->Output();
    owner->Screenshot("failing-gallery");
    PressEscape(*owner);
    EXPECT_TRUE(owner->IsShown("Explore")) << "Home is back";
    owner->Stall(false);
}

} // namespace
} // namespace palomir
