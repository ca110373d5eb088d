/*
 * Runs the connection popup against a scripted network: probes go to a lambda that counts them and
 * answers from the online flag. Creating the popup starts the checking, so a test sets the flag
 * first, advances the engine's time to let rounds and fades run, then reads the popup's readiness,
 * fail panel and opacity.
 */
#include "storage/startup/ConnectionValidatePopup.h"

#include "foundation/commons/Commons.h"
#include "platform/Ui.h"
#include "tests/support/EngineFixture.h"
#include "ui/loading/LoadingPanel.h"

#include <gtest/gtest.h>

namespace palomir {
namespace {

/// The probes answer as the test says, at once.
class ConnectionCheck : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        Commons::SetProbeSender([this](const std::string&, const std::function<void(bool)>& done) {
            ++probes;
            done(online);
        });
    }
    void TearDown() override
    {
        // The sender holds this fixture's address, so it is taken out before the fixture goes.
        Commons::SetProbeSender({});
        EngineFixture::TearDown();
    }
    float Alpha() const { return popup->canvasGroup->Alpha(); }

    bool online = true;
    int probes = 0;
    Ref<ConnectionValidatePopup> popup;
};

TEST_F(ConnectionCheck, WithTheServerThereThePopupNeverShows)
{
    popup = ConnectionValidatePopup::Create();
    // No time has passed yet: the probe is answered inside Create, and one success is enough.
    EXPECT_TRUE(popup->IsReady());
    EXPECT_EQ(probes, 1);
    AdvanceSeconds(1.0);
    EXPECT_EQ(Alpha(), 0.0f);
    EXPECT_FALSE(popup->Owner().ActiveSelf()); // faded and put away
}

TEST_F(ConnectionCheck, WithoutItThePanelFadesInAndARetryChecksAgain)
{
    online = false;
    popup = ConnectionValidatePopup::Create();
    AdvanceSeconds(2.0); // three rounds of two probes, 0.2 s apart
    EXPECT_EQ(probes, 6);
    EXPECT_FALSE(popup->IsReady());
    EXPECT_TRUE(popup->IsFailPanelShown());
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);

    popup->Retry();
    EXPECT_FALSE(popup->failPanel->ActiveSelf()); // hidden while it checks
    // Set after Retry, so a probe sent within that call has already failed and a later one must
    // find the server.
    online = true;
    AdvanceSeconds(1.0);
    EXPECT_TRUE(ConnectionValidatePopup::IsReachedInternet());
}

TEST_F(ConnectionCheck, TheLoadingPanelWaitsForThePlayer)
{
    LoadingPanel::Create();
    LoadingPanel::Lock("networkCheck");
    online = false;
    popup = ConnectionValidatePopup::Create();
    AdvanceSeconds(15.0); // longer than the panel's safety timer
    EXPECT_TRUE(LoadingPanel::IsLockingBy("networkCheck"));
    EXPECT_TRUE(popup->IsFailPanelShown());
}

} // namespace
} // namespace palomir
