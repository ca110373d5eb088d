// World comments: masking, the record written by the author's device and checked on the
// reader's, the send button's states, and sending and reporting against the game's own server.

#include "community/comments/CommentController.h"
#include "community/comments/CommentData.h"
#include "community/comments/CommentItem.h"
#include "community/comments/CommentView.h"
#include "foundation/codecs/ByteEncoder.h"
#include "platform/Http.h"
#include "platform/Time.h"
#include "platform/Ui.h"
#include "storage/world/WorldState.h"
#include "storage/worlds/WorldModel.h"
#include "tests/community/CommunityFixture.h"
#include "ui/theme/ListStatus.h"

#include <gtest/gtest.h>

#include <cstring>

namespace palomir {
namespace {

// The replacement also hits inside longer words and leaves other capitalisation alone. The masked
// text keeps its length, with one star for each hidden letter.
TEST(CommentMasking, IsAPlainCaseSensitiveSubstringReplacement)
{
    EXPECT_EQ(CommentController::CensorerFilter("a cumbersome bitch"), "a c**bersome b***h");
    EXPECT_EQ(CommentController::CensorerFilter("Cumbersome"), "Cumbersome");
    EXPECT_EQ(CommentController::CensorerFilter("nice castle!"), "nice castle!");
}

// The cases sit on both sides of each limit: 59 and 60 seconds, 3599 and 3600, 86399 and 86400.
// Partial units are cut off, so 3599 seconds are 59 minutes. A time 30 seconds in the future, as
// from a device whose clock runs ahead, still reads "Recently".
TEST(CommentTime, ReadsAsTheRowsShowIt)
{
    constexpr int64_t NOW = 1767225600; // 2026-01-01 00:00 UTC
    struct Case {
        int64_t ago;
        const char* text;
    };
    for (const Case c : {Case{-30, "Recently"}, Case{59, "Recently"}, Case{60, "1 minutes ago"},
                         Case{3599, "59 minutes ago"}, Case{3600, "1 hours ago"},
                         Case{86399, "23 hours ago"}, Case{86400, "31/12/2025"}}) {
        EXPECT_EQ(CommentController::TimeText(NOW, NOW - c.ago), c.text) << c.ago;
    }
}

// The send time is the moment the next comment may be sent; 0 means free and a negative value
// means a send is still waiting for its answer. Seconds are cut off, so 4.9 left reads "04s" and
// 0.5 left reads "00s", still not "Send". The button is free only when the time is reached.
TEST(CommentSendButton, CountsDownTheCooldownInWholeSeconds)
{
    struct Case {
        double sendTime;
        float cooldown;
        const char* label;
    };
    constexpr double NOW = 100.0;
    for (const Case c :
         {Case{0.0, 5, "Send"}, Case{-99.0, 5, "Sending..."}, Case{NOW + 4.9, 5, "04s"},
          Case{NOW + 0.5, 5, "00s"}, Case{NOW, 5, "Send"}, Case{NOW + 89.9, 90, "01:29"}}) {
        EXPECT_EQ(CommentController::SendLabel(c.sendTime, NOW, c.cooldown), c.label) << c.sendTime;
    }
}

/// A record as a stranger's device might have written it.
class Record {
public:
    // Each writer appends its value and returns the record, so a case reads in the order of the
    // bytes: time, name length, name, a byte for the costume pairs, text length, text. Lengths are
    // given separately from the text, which lets a case state a wrong one.
    Record& I64(int64_t v) { return Put(v); }
    Record& I32(int32_t v) { return Put(v); }
    Record& U8(uint8_t v) { return Put(v); }
    Record& Text(const std::string& text)
    {
        bytes.insert(bytes.end(), text.begin(), text.end());
        return *this;
    }
    // Packs the bytes as a real record is packed, so a damaged field gets past the outer layers
    // and is met by the field checks in Decode().
    std::string Message() const { return ByteEncoder::ToBase91(ByteEncoder::Compress(bytes)); }

private:
    template<class T>
    Record& Put(T v)
    {
        // Copies the value's bytes as they lie in memory, exactly 8, 4 or 1 of them according to
        // the type, with no padding between fields.
        uint8_t raw[sizeof(T)];
        std::memcpy(raw, &v, sizeof(T));
        bytes.insert(bytes.end(), raw, raw + sizeof(T));
        return *this;
    }
    std::vector<uint8_t> bytes;
};

// Only the message is carried over to the second object, so all the decoded fields must come out
// of that one string. The two leading spaces of the text are kept.
TEST(CommentRecord, RoundTripsWhatTheAuthorWrote)
{
    const CommentData written =
        CommentData::Write(7, 42, 1767225600, "Bea", {{4, 12}, {8, 3}}, "  hi there");
    CommentData read;
    read.message = written.message;
    ASSERT_TRUE(read.Decode());
    EXPECT_TRUE(read.active);
    EXPECT_EQ(read.DecodedTime, 1767225600);
    EXPECT_EQ(read.DecodedUsername, "Bea");
    EXPECT_EQ(read.DecodedCostumeData, (CommentData::CostumePairs{{4, 12}, {8, 3}}));
    EXPECT_EQ(read.DecodedMessage, "  hi there");
}

// Apart from the first two, the cases unpack properly and then break one rule each. A name length
// of 50 has 3 bytes behind it, and a pair byte of 8 has only 4. The time -62135596801 is one
// second before the start of year 1. The last record has 20 bytes of other fields on top of a text
// that fills the limit; its repeated letter packs small, so the limit has to be checked on the
// unpacked size.
TEST(CommentRecord, AStrangersDamagedRecordIsNotRead)
{
    const std::string huge(CommentData::MAX_RECORD_BYTES, 'a');
    struct Case {
        const char* what;
        std::string message;
    };
    const Case cases[] = {
        {"not the alphabet", "a b\"c"},
        {"a failed check", Record().I64(0).Message().substr(1)},
        {"a negative name length",
         Record().I64(0).I32(-1).Text("Bea").U8(0).I32(3).Text("hey").Message()},
        {"a name past the end", Record().I64(0).I32(50).Text("Bea").Message()},
        {"a negative text length",
         Record().I64(0).I32(3).Text("Bea").U8(0).I32(-5).Text("hey").Message()},
        {"pairs past the end", Record().I64(0).I32(3).Text("Bea").U8(8).I32(3).Message()},
        {"a time before year 1",
         Record().I64(-62135596801).I32(3).Text("Bea").U8(0).I32(3).Text("hey").Message()},
        {"more than 64 KiB", Record()
                                 .I64(0)
                                 .I32(3)
                                 .Text("Bea")
                                 .U8(0)
                                 .I32(static_cast<int32_t>(huge.size()))
                                 .Text(huge)
                                 .Message()},
    };
    for (const Case& c : cases) {
        CommentData comment;
        comment.message = c.message;
        EXPECT_FALSE(comment.Decode()) << c.what;
        // A record that fails partway must not be left marked as active.
        EXPECT_FALSE(comment.active) << c.what;
    }
}

// Builds the comment panel for a world that really exists on the fixture's server. The controller
// keeps its send time and its reported ids in static state, so it is reset on both sides of a
// test; otherwise one test's cooldown would block the next one's first comment.
class Comments : public CommunityFixture {
protected:
    void SetUp() override
    {
        CommunityFixture::SetUp();
        CommentController::ResetForTests();
        auto world = std::make_shared<WorldModel>();
        world->Id = ShareWorld("Harbour");
        WorldState::SetCurrent(world);
        panel = CommentView::Build(Canvas::CreateScreen("Hud"));
    }
    void TearDown() override
    {
        CommentController::ResetForTests();
        WorldState::ResetForTests();
        CommunityFixture::TearDown();
    }
    // Waits for the requests to end and then a little longer than the controller's own pause after
    // a send.
    void Settle()
    {
        Pump([] { return Http::Pending() == 0; });
        AdvanceSeconds(CommentController::SENT_SETTLE_SECONDS + 0.1);
    }
    // Goes through the input field and SendComment() as the player would, so a text may be
    // refused. The callers check Shown() to see whether it went out.
    void Say(const std::string& text)
    {
        panel->input->SetText(text);
        panel->SendComment();
        Settle();
    }
    std::vector<std::string> Shown() const
    {
        std::vector<std::string> texts;
        for (const Ref<CommentItem>& row : panel->Rows()) {
            // A reported row may stay in the list but be switched off, so only active rows count
            // as shown.
            if (row->Owner().ActiveSelf()) {
                texts.push_back(row->messageText->Text());
            }
        }
        return texts;
    }

    Ref<CommentController> panel;
};

// Follows the send time through its states: a refused text leaves it at 0, a sent one moves it
// into the future, and while it lies there the next send does nothing.
TEST_F(Comments, ASentCommentIsShownMaskedAndTheNextWaitsForTheCooldown)
{
    panel->Open();
    Settle();
    EXPECT_TRUE(Shown().empty());
    Say(" a ");
    EXPECT_TRUE(Shown().empty()); // too short: refused before sending
    EXPECT_EQ(CommentController::SendTime(), 0.0);

    Say("  you bitch");
    EXPECT_EQ(Shown(), (std::vector<std::string>{"  you b***h"}));
    EXPECT_GT(CommentController::SendTime(), Clock::RealTime());
    Say("again");
    EXPECT_EQ(Shown().size(), 1u); // the cooldown runs

    // A fresh fetch reads the record back from the server.
    panel->FetchData();
    Settle();
    EXPECT_EQ(Shown(), (std::vector<std::string>{"  you b***h"}));
    // The row built from the server's answer carries the comment's id, which a report needs.
    EXPECT_FALSE(panel->Rows().front()->CommentId().empty());
    EXPECT_TRUE(panel->Rows().front()->avatar) << "each row has a place for its author's portrait";
}

TEST_F(Comments, ASendThatIsNeverAnsweredEndsAsAFailure)
{
    panel->Open();
    // The first fetch is finished against the working server, so that only the send runs into the
    // dead address.
    Settle();
    UseApiBase("http://127.0.0.1:9/api/v"); // nobody answers
    panel->input->SetText("hello world");
    panel->SendComment();
    StepFrames(2);
    EXPECT_EQ(panel->sendLabel->Text(), "Sending...");
    AdvanceSeconds(CommentController::ANSWER_TIMEOUT_SECONDS + 1);
    // Back to 0 and not to a cooldown: a failed send may be repeated at once.
    EXPECT_EQ(CommentController::SendTime(), 0.0);
    EXPECT_EQ(panel->sendLabel->Text(), "Send");
    EXPECT_EQ(panel->input->Text(), "hello world"); // kept for another try
}

TEST_F(Comments, AFetchThatIsNeverAnsweredShowsTheListFailedUntilAnAnswerComes)
{
    // Stalled before the panel opens, so its very first fetch is the one left waiting.
    Http::SetStalled(true);
    panel->Open();
    StepFrames(2);
    EXPECT_EQ(panel->listStatus->State(), ListState::Loading);
    AdvanceSeconds(CommentController::ANSWER_TIMEOUT_SECONDS + 1);
    EXPECT_EQ(panel->listStatus->State(), ListState::Failed);
    // A second full timeout passes, to show that the list does not fall back to Loading in
    // between.
    AdvanceSeconds(CommentController::ANSWER_TIMEOUT_SECONDS);
    EXPECT_EQ(panel->listStatus->State(), ListState::Failed) << "the re-checks keep it failed";
    // The stall is lifted before Settle(), which waits for the pending requests to end. The world
    // has no comments, so the answer that arrives late turns Failed into Empty.
    Http::SetStalled(false);
    Settle();
    EXPECT_EQ(panel->listStatus->State(), ListState::Empty) << "the late answer is shown";
}

TEST_F(Comments, AReportedCommentIsHiddenAndLeftOutOfLaterFetches)
{
    panel->Open();
    Settle();
    Say("lovely harbour");
    // Without this wait the cooldown of the first comment would swallow the second.
    AdvanceSeconds(panel->cooldown + 1);
    Say("tall tower");
    panel->FetchData();
    Settle();
    ASSERT_EQ(Shown().size(), 2u);
    CommentItem& first = *panel->Rows().front();
    // Copied, because the rows are filled again by the later fetch while the id is still needed.
    const std::string id = first.CommentId();
    // Report() only picks the comment and shows the preselected reason; ReportSend() is what sends
    // it.
    first.Report();
    EXPECT_EQ(panel->reportTypeText->Text(), "Rude");
    panel->ReportSend();
    Settle();
    EXPECT_TRUE(CommentController::IsReported(id));
    EXPECT_EQ(Shown(), (std::vector<std::string>{"tall tower"}));
    // The report must outlast the row: after a new fetch the comment is still left out.
    panel->FetchData();
    Settle();
    EXPECT_EQ(Shown(), (std::vector<std::string>{"tall tower"}));
}

} // namespace
} // namespace palomir
