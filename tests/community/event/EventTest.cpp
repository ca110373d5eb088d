// The event's countdowns, entry window, board rows and the world it recognises.
#include "community/event/EventLeaderBoard.h"
#include "community/event/EventWorldBtn.h"
#include "community/event/EventWorldInfo.h"
#include "community/event/LeaderBoardItem.h"
#include "community/event/LeaderBoardRecord.h"
#include "online/player/PlayerGlobalInfo.h"
#include "platform/Http.h"
#include "platform/Scene.h"
#include "platform/Ui.h"
#include "storage/worlds/WorldModel.h"
#include "tests/support/EngineFixture.h"
#include "ui/theme/ListStatus.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <vector>

namespace palomir {
namespace {

// Exercises the event's static helpers directly and the leaderboard inside the engine fixture,
// with its rows built by hand. In the Board tests, JSON goes straight into the board's receive
// handlers, and the checks read back the texts, medals and child objects that result; one test
// sends a request instead and lets it time out. The event world and the player's identity are
// static state that outlives a test, so whoever sets them clears them again.
constexpr int64_t DAY = 86400;

TEST(EventCountdown, TheButtonAndThePopupCountDownInTheirOwnForms)
{
    struct Case {
        int64_t left;
        const char* button;
        const char* popup;
    };
    // The first case is 11045 seconds: no whole day, then 03:04:05. The popup pads days to at
    // least two digits and the button does not. Zero and negative times give the same result, so a
    // clock that has run past the end needs no clamping by the caller.
    const Case cases[] = {
        {3 * 3600 + 4 * 60 + 5, "0 days<br>03:04:05", "00 days 03:04:05"},
        {100 * DAY + 59, "100 days<br>00:00:59", "100 days 00:00:59"},
        {2 * DAY, "2 days<br>00:00:00", "02 days 00:00:00"},
        {0, "", "Event Ended"},
        {-5, "", "Event Ended"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EventWorldBtn::FormatTimeLeft(c.left), c.button) << c.left;
        EXPECT_EQ(EventWorldInfo::FormatTimeLeft(c.left), c.popup) << c.left;
    }
}

TEST(EventCountdown, TheEventMayBeEnteredUpToItsLastSecond)
{
    constexpr int64_t END = 1'800'000'000;
    EXPECT_TRUE(EventWorldInfo::CanEnter(END, END - 1));
    EXPECT_TRUE(EventWorldInfo::CanEnter(END, END)); // the popup already says it ended
    EXPECT_FALSE(EventWorldInfo::CanEnter(END, END + 1));
    // Here the time equals the end, which the case at END allows, yet entry is refused: an end of
    // 0 does not count as an end time.
    EXPECT_FALSE(EventWorldInfo::CanEnter(0, 0));
}

TEST(EventWorld, TheQueryAsksForOneWorldOfAVersionTheGameReads)
{
    // The whole address is compared, so moving a field or parameter fails here. The argument
    // appears only as the id at the end.
    EXPECT_EQ(EventWorldBtn::EventWorldQuery(15283083),
              "/worlds?limit=1&with=world_user+id,user_id,world_id,data&fields=id,name,biome_name,"
              "thumbnail,spawn_point,world_setting,path,path_md5,is_share,liked_all,visited_all,"
              "user_id,permission_key,seed,serialize_version,updated_at&type=client_updated&"
              "where_less=serialize_version+18&where=id+15283083");
}

TEST(EventWorld, AWorldIsTheEventWorldOnlyOnceItsRecordIsLoaded)
{
    // The event world is static, so the test starts from a known empty state.
    EventWorldBtn::SetEventWorld(nullptr);
    EXPECT_FALSE(EventWorldBtn::IsEventWorld(15283083));
    EventWorldBtn::SetEventWorld(std::make_shared<WorldModel>(Json{{"id", 15283083}}));
    EXPECT_TRUE(EventWorldBtn::IsEventWorld(15283083));
    EXPECT_FALSE(EventWorldBtn::IsEventWorld(7));
    EventWorldBtn::SetEventWorld(nullptr);
}

TEST(LeaderBoard, RunTimesShowWholeMinutesAndSeconds)
{
    // Fractions are cut off, not rounded: 125.7 is 2 * 60 + 5, and 59.99 does not roll over to
    // 01:00. Minutes run on past 59 because there is no hours part.
    EXPECT_EQ(LeaderBoardItem::FormatRecord(125.7f), "02:05");
    EXPECT_EQ(LeaderBoardItem::FormatRecord(6000.0f), "100:00");
    EXPECT_EQ(LeaderBoardItem::FormatRecord(59.99f), "00:59");
    // Ranks come in as zero-based indexes, so 2 reads "3". A negative index means the player is
    // not in the list.
    EXPECT_EQ(LeaderBoardItem::RankText(2), "3");
    EXPECT_EQ(LeaderBoardItem::RankText(-1), "30+");
}

TEST(LeaderBoard, TheQueriesNameTheWorldAndThePlayer)
{
    // The world fills {world_id} and the player fills {id}; swapping the two int arguments would
    // still compile, and this is what catches it.
    EXPECT_EQ(EventLeaderBoard::FillQuery(
                  "/leaderboards?where=world_id+{world_id},user_id+{id}&with=user+id", 15, 42),
              "/leaderboards?where=world_id+15,user_id+42&with=user+id");
    // Rows sit in an array at data.data. A missing inner array and text that does not parse both
    // give an empty result instead of an exception.
    EXPECT_TRUE(EventLeaderBoard::RowsOf(R"({"data": {}})").empty());
    EXPECT_TRUE(EventLeaderBoard::RowsOf("not json").empty());
    EXPECT_EQ(EventLeaderBoard::RowsOf(R"({"data": {"data": [{"a": 1}]}})").size(), 1u);
}

// Wires a board to a plain container, a row builder and a separate row for the player, so no real
// layout is needed.
class Board : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        holder = SceneObject::Create("Board");
        rows = SceneObject::Create("Rows", holder);
        board = &holder->AddComponent<EventLeaderBoard>();
        board->container = rows;
        board->rowBuilder = [this](Ref<SceneObject> parent) { return MakeRow(parent); };
        own = MakeRow(SceneObject::Create("Own", holder));
        board->currentUserRecord = own;
        PlayerGlobalInfo::SetPlayerId(PLAYER);
        PlayerGlobalInfo::SetPlayerName("Me");
    }

    // The medal is a UiText like the other three, which lets a test tell medals apart by comparing
    // their text.
    Ref<LeaderBoardItem> MakeRow(Ref<SceneObject> parent)
    {
        Ref<SceneObject> row = SceneObject::Create("Row", parent);
        auto& item = row->AddComponent<LeaderBoardItem>();
        const auto text = [&](const char* name) {
            return Ref<UiText>(SceneObject::Create(name, row)->AddComponent<UiText>());
        };
        item.rankText = text("Rank");
        item.nameText = text("Name");
        item.recordText = text("Record");
        item.topImage = text("Medal");
        return Ref<LeaderBoardItem>(item);
    }

    // Shapes one row as the board receives it; the user id appears both at the top level and
    // inside the nested user, and the record is in seconds.
    static Json Row(int user, float record, const char* name)
    {
        return {{"user_id", user},
                {"world_id", 15283083},
                {"record", record},
                {"timestamp", 1},
                {"user", {{"id", user}, {"name", name}}}};
    }

    static constexpr int PLAYER = 42;
    void TearDown() override
    {
        PlayerGlobalInfo::ResetForTests();
        EngineFixture::TearDown();
    }

    Ref<SceneObject> holder;
    Ref<SceneObject> rows;
    EventLeaderBoard* board = nullptr;
    Ref<LeaderBoardItem> own;
};

TEST_F(Board, APlayerThirdInTheListWearsTheThirdMedalInBothRows)
{
    // The player's entry has index 2, hence rank "3", and 80.2 seconds is 60 + 20, hence "01:20".
    // The player's own row is filled from this same list, without a separate record reply.
    board->OnLeaderBoardDataReceived(
        Json::array({Row(1, 61.0f, "Ann"), Row(2, 75.5f, "Bo"), Row(PLAYER, 80.2f, "Me")}));
    ASSERT_EQ(rows->ChildCount(), 3);
    const auto* third = rows->Child(2).GetComponent<LeaderBoardItem>();
    EXPECT_EQ(third->rankText->Text(), "3");
    EXPECT_EQ(third->recordText->Text(), "01:20");
    EXPECT_TRUE(third->topImage->Owner().ActiveSelf());
    EXPECT_EQ(own->rankText->Text(), "3");
    EXPECT_EQ(own->topImage->Text(), third->topImage->Text());
    EXPECT_EQ(own->userId, PLAYER);
}

TEST_F(Board, APlayerOutsideTheListOrWithoutARecordShowsSo)
{
    // This reply holds the player's record but no place in the list, so the rank falls back to
    // "30+" and the medal is hidden.
    board->OnCurrentUserRecordReceived(Json::array({Row(PLAYER, 200.0f, "Me")}));
    EXPECT_EQ(own->rankText->Text(), "30+");
    EXPECT_FALSE(own->topImage->Owner().ActiveSelf());
    EXPECT_EQ(own->recordText->Text(), "03:20");
    // An empty reply means no record at all. The name then has to come from PlayerGlobalInfo, as
    // no row carries one.
    board->OnCurrentUserRecordReceived(Json::array());
    EXPECT_EQ(own->rankText->Text(), "--");
    EXPECT_EQ(own->nameText->Text(), "Me");
    EXPECT_EQ(own->recordText->Text(), "--:--");
}

TEST_F(Board, ARowWithoutATimeIsLeftOutAndTheRestKeepTheirOrder)
{
    // The middle entry's record is a string. It is dropped before ranks are given out, so Bo moves
    // up to 2 and leaves no hole at that rank.
    board->OnLeaderBoardDataReceived(Json::array(
        {Row(1, 61.0f, "Ann"), Json{{"user_id", 3}, {"record", "fast"}}, Row(2, 75.5f, "Bo")}));
    ASSERT_EQ(rows->ChildCount(), 2);
    EXPECT_EQ(rows->Child(1).GetComponent<LeaderBoardItem>()->nameText->Text(), "Bo");
    EXPECT_EQ(rows->Child(1).GetComponent<LeaderBoardItem>()->rankText->Text(), "2");
}

TEST_F(Board, ARequestThatIsNeverAnsweredShowsTheBoardFailed)
{
    board->listStatus = Ref<ListStatus>(holder->AddComponent<ListStatus>());
    EventWorldBtn::SetEventWorld(std::make_shared<WorldModel>(Json{{"id", 15283083}}));
    // A stalled request gets no reply, which leaves the board's own timeout as the way out of
    // Loading.
    Http::SetStalled(true);
    board->RequestBoard();
    StepFrames(1);
    EXPECT_EQ(board->listStatus->State(), ListState::Loading);
    AdvanceSeconds(EventLeaderBoard::ANSWER_TIMEOUT_SECONDS + 1);
    EXPECT_EQ(board->listStatus->State(), ListState::Failed);
    EXPECT_EQ(own->recordText->Text(), "--:--");
    // Both settings are static and would reach into later tests if left in place.
    Http::SetStalled(false);
    EventWorldBtn::SetEventWorld(nullptr);
}

} // namespace
} // namespace palomir
