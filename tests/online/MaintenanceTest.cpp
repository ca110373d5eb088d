/*
 * Covers the maintenance flag and the two popups of ServerStateChecker, one for announced
 * maintenance and one for a lost connection. The maintaining and session-timeout flags are static,
 * while the popups belong to a checker component on the root object. A fetched maintenance
 * document can clear the first flag, unless it announces a current window or the session has timed
 * out. Tests move the clock or step frames by hand, because the countdown and the connection watch
 * run on engine time.
 */
#include "online/maintenance/ServerStateChecker.h"

#include "foundation/commons/Commons.h"
#include "foundation/settings/Settings.h"
#include "platform/Http.h"
#include "platform/Time.h"
#include "platform/Ui.h"
#include "tests/online/OnlineFixture.h"
#include "ui/loading/SoftLoading.h"
#include "ui/notice/NoticeMessage.h"
#include "ui/notice/StackedNoticeController.h"

#include <gtest/gtest.h>

namespace palomir {
namespace {

class Maintenance : public OnlineFixture {
protected:
    void SetUp() override
    {
        OnlineFixture::SetUp();
        notices = StackedNoticeController::Create();
        SoftLoading::Create();
        checker = &rootObject->AddComponent<ServerStateChecker>();
    }
    int MaintenanceToasts() const
    {
        int count = 0;
        for (const auto& message : notices->Messages()) {
            // Adds 1 for a match and 0 otherwise. The null check comes first because a slot may
            // hold no message.
            count += message && message->Text() == ServerStateChecker::MAINTENANCE_TOAST;
        }
        return count;
    }
    /// Moves the clock on at once, then lets the one-second steps catch up.
    void Leap(double seconds)
    {
        // The jump alone runs no steps; the frames after it must be enough for at least one of the
        // one-second steps.
        Clock::Advance(seconds);
        StepFrames(70);
    }
    std::string Text(const Ref<UiText>& text) const { return text ? text->Text() : ""; }
    Ref<StackedNoticeController> notices;
    /// Lets the maintenance document arrive and be read.
    void SettleChecks()
    {
        // Runs a fixed number of rounds instead of using Pump, because some callers expect nothing
        // to change and so have no condition to wait for.
        for (int i = 0; i < 20; ++i) {
            Http::WaitForInFlight(0.05);
            StepFrames(1);
        }
    }
    ServerStateChecker* checker = nullptr;
};

TEST_F(Maintenance, TheDocumentClearsTheFlagUnlessTheSessionTimedOut)
{
    ServerStateChecker::SetServerMaintaining(true);
    EXPECT_TRUE(ServerStateChecker::IsServerMaintaining());
    // No window is announced here, so the arriving document clears the flag.
    SettleChecks();
    EXPECT_FALSE(ServerStateChecker::IsServerMaintaining());

    // With the session timed out, the same document leaves the flag on, and it takes
    // ResetMaintainState to clear both.
    ServerStateChecker::SetSessionTimeout(true);
    ServerStateChecker::SetServerMaintaining(true);
    SettleChecks();
    EXPECT_TRUE(ServerStateChecker::IsServerMaintaining());
    ServerStateChecker::ResetMaintainState();
    EXPECT_FALSE(ServerStateChecker::IsServerMaintaining());
    EXPECT_FALSE(ServerStateChecker::IsSessionTimeout());
}

TEST_F(Maintenance, AnAnnouncedWindowIsReadAndKeepsTheFlag)
{
    const int64_t now = Clock::UnixMillis() / 1000;
    // The window began 10 seconds ago and ends in an hour, so the present lies inside it and
    // maintain is true. Its bounds are in seconds, hence the division of the milliseconds above.
    server.AnnounceMaintenance(now - 10, now + 3600, "Back soon");
    std::optional<ServerStateChecker::ServerState> state;
    checker->GetMaintainState([&](const ServerStateChecker::ServerState& s) { state = s; });
    ASSERT_TRUE(Pump([&] { return state.has_value(); }));
    EXPECT_TRUE(state->maintain);
    EXPECT_EQ(state->time_end, now + 3600);
    EXPECT_EQ(state->message, "Back soon");

    ServerStateChecker::SetServerMaintaining(true);
    SettleChecks();
    EXPECT_TRUE(ServerStateChecker::IsServerMaintaining());
}

TEST_F(Maintenance, SettingTheFlagTwiceToastsOnce)
{
    ServerStateChecker::SetSessionTimeout(true); // keeps the flag on when the document comes
    ServerStateChecker::SetServerMaintaining(true);
    // The flag is already on, so this call adds no second toast.
    ServerStateChecker::SetServerMaintaining(true);
    StepFrames(1);
    EXPECT_EQ(MaintenanceToasts(), 1);
}

TEST_F(Maintenance, AnAnnouncedWindowCountsDownToItsStartThenItsEnd)
{
    const int64_t now = Clock::UnixSeconds();
    // The start lies 90 seconds ahead, so the popup counts towards it first and shows 00:01:30.
    checker->ShowMaintainPopup({true, now + 90, now + 90 + 3600, "Back <b>soon</b>"});
    EXPECT_TRUE(checker->IsMaintainPopupShown());
    EXPECT_EQ(Text(checker->countdownType), "left until maintenance time");
    EXPECT_EQ(Text(checker->countdown), "00:01:30");
    // After 91 seconds the start is one second past and the count turns to the end: 90 + 3600 - 91
    // = 3599 seconds, or 00:59:59. CountDown is called directly, so no frame moves the clock in
    // between.
    Clock::Advance(91.0);
    checker->CountDown();
    EXPECT_EQ(Text(checker->countdownType), "left until maintenance end");
    EXPECT_EQ(Text(checker->countdown), "00:59:59");
    Leap(1.0); // and the popup's own steps keep counting
    EXPECT_NE(Text(checker->countdown), "00:59:59");

    // Once the end has passed, the popup goes and both flags clear.
    ServerStateChecker::SetSessionTimeout(true);
    ServerStateChecker::SetServerMaintaining(true);
    // The leaps add up to at least 91 + 1 + 3601 = 3693 seconds since the popup opened, past the
    // window's end at 3690.
    Leap(3601.0);
    EXPECT_FALSE(checker->IsMaintainPopupShown());
    EXPECT_FALSE(ServerStateChecker::IsServerMaintaining());
    EXPECT_FALSE(ServerStateChecker::IsSessionTimeout());
}

TEST_F(Maintenance, TimesShowInLocalTimeAndTheCountDropsWholeDays)
{
    // 2027-01-15 08:30:00 UTC.
    constexpr int64_t MOMENT = 1800001800;
    // The offset is given in seconds and added to UTC: 08:30 plus 7 hours is 15:30.
    EXPECT_EQ(ServerStateChecker::FormatLocalTime(MOMENT, 7 * 3600), "15/01/2027 15:30:00 (UTC+7)");
    EXPECT_EQ(ServerStateChecker::FormatLocalTime(MOMENT, -5 * 3600),
              "15/01/2027 03:30:00 (UTC+-5)");
    // 25 hours are one day and one hour; the day is dropped, which leaves 01:00:00.
    EXPECT_EQ(ServerStateChecker::FormatRemaining(25 * 3600), "01:00:00");
    EXPECT_EQ(ServerStateChecker::FormatRemaining(3599), "00:59:59");
}

TEST_F(Maintenance, AFailedDocumentChangesNothing)
{
    UseApiBase("http://127.0.0.1:9/api/v");
    // The document has an address of its own. Changing the API base alone would still let it
    // arrive and clear the flag.
    Settings::SetString("maintain_state_url", "http://127.0.0.1:9/jsons/server_mantain.json");
    ServerStateChecker::SetServerMaintaining(true);
    SettleChecks();
    EXPECT_TRUE(ServerStateChecker::IsServerMaintaining());
    EXPECT_FALSE(checker->IsMaintainPopupShown());
}

TEST_F(Maintenance, ALostNetworkOffersARetryUnlessItCameBack)
{
    // Both probes point at the fixture's server, so the result does not hang on the network of the
    // machine that runs the test.
    Settings::SetString("connectivity_probe_primary", server.BaseUrl() + "/probe");
    Settings::SetString("connectivity_probe_secondary", server.BaseUrl() + "/probe");
    AdvanceSeconds(1.5);
    EXPECT_FALSE(checker->IsConnectionPopupShown());
    // An exchange that gets no answer makes the network unreachable.
    Http::SetOffline(true);
    std::optional<bool> probe;
    Commons::CheckInternetConnection(*root, [&](bool ok) { probe = ok; });
    ASSERT_TRUE(Pump([&] { return probe.has_value(); }));
    ASSERT_FALSE(Http::IsNetworkReachable());
    AdvanceSeconds(2.5);
    EXPECT_TRUE(checker->IsConnectionPopupShown());
    EXPECT_NE(Text(checker->fakeReason).find("E101 Connection timeout"), std::string::npos);

    // Retry hides it and asks again; with the network back the watch stays quiet.
    Http::SetOffline(false);
    checker->Retry();
    ASSERT_TRUE(Pump([&] { return Http::IsNetworkReachable(); }));
    AdvanceSeconds(3.0);
    EXPECT_FALSE(checker->IsConnectionPopupShown());
}

} // namespace
} // namespace palomir
