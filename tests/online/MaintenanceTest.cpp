#include "online/maintenance/ServerStateChecker.h"

#include "platform/Http.h"
#include "platform/Time.h"
#include "tests/online/OnlineFixture.h"

#include <gtest/gtest.h>

namespace palomir {
namespace {

class Maintenance : public OnlineFixture {
protected:
    void SetUp() override
    {
        OnlineFixture::SetUp();
        checker = &rootObject->AddComponent<ServerStateChecker>();
    }
    /// Lets the maintenance document arrive and be read.
    void SettleChecks()
    {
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
    SettleChecks();
    EXPECT_FALSE(ServerStateChecker::IsServerMaintaining());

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

} // namespace
} // namespace palomir
