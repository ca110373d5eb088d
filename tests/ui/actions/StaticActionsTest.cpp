/*
 * Calls the static button actions the way the UI does and reads the outcome back from shared
 * state: currency balances, the camera's culling mask, scene loads, notice messages and the
 * request left waiting for the home screen. Currency and preferences are process-wide, so the
 * fixture clears them before and after a test. Actions that finish later are followed by stepping
 * frames by hand. The last test checks bare address strings and needs no engine.
 */
#include "ui/actions/GlobalStaticMethodCaller.h"
#include "ui/popups/GlobalCameraOverlayUI.h"

#include "foundation/hub/SignalHub.h"
#include "foundation/root/GlobalData.h"
#include "foundation/settings/Settings.h"
#include "online/ads/BannerState.h"
#include "online/player/CurrencyData.h"
#include "platform/Device.h"
#include "platform/Prefs.h"
#include "platform/Render.h"
#include "storage/home/RequestExecuter.h"
#include "tests/support/EngineFixture.h"
#include "ui/notice/NoticeMessage.h"
#include "ui/notice/StackedNoticeController.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace palomir {
namespace {

class StaticActions : public EngineFixture {
protected:
    void SetUp() override
    {
        // The engine comes up before the resets and, in TearDown, goes down after them, so both
        // resets run while it is alive.
        EngineFixture::SetUp();
        Prefs::DeleteAll();
        CurrencyData::ResetForTests();
    }
    void TearDown() override
    {
        CurrencyData::ResetForTests();
        Prefs::DeleteAll();
        EngineFixture::TearDown();
    }
};

// Three gems must turn into 3 * 100 = 300 coins. With 2 gems the call must change nothing and
// announce nothing, so a partial conversion of the gems at hand would fail here.
TEST_F(StaticActions, GemsBuyAHundredCoinsEachOnlyWhenThePlayerHasThem)
{
    CurrencyData::UpdateCurrency(Currency::Gem, 2);
    std::vector<std::pair<Currency, int>> announced;
    // Subscribing after the first grant keeps those 2 gems out of the list.
    const Subscription s = SignalHub::OnCurrencyChange().Subscribe(
        [&](Currency c, int delta) { announced.emplace_back(c, delta); });
    GlobalStaticMethodCaller::CurrencyConvert(3);
    EXPECT_TRUE(announced.empty());
    EXPECT_EQ(CurrencyData::GetCurrency(Currency::Coin), 0);

    CurrencyData::UpdateCurrency(Currency::Gem, 1);
    // The top-up to 3 gems is a currency change too, so the list is emptied to leave just what the
    // conversion announces.
    announced.clear();
    GlobalStaticMethodCaller::CurrencyConvert(3);
    EXPECT_EQ(CurrencyData::GetCurrency(Currency::Gem), 0);
    EXPECT_EQ(CurrencyData::GetCurrency(Currency::Coin), 300);
    // Comparing whole vectors also fixes the order: the gems are announced as spent before the
    // coins arrive.
    EXPECT_EQ(announced,
              (std::vector<std::pair<Currency, int>>{{Currency::Gem, -3}, {Currency::Coin, 300}}));
    // The callback writes to a local vector by reference, so it has to be removed before the test
    // returns.
    SignalHub::OnCurrencyChange().Unsubscribe(s);
}

// Two popups are opened because the second must not overwrite the saved mask. If it did, the
// overlay's own mask would come back at the end instead of 0b1011.
TEST_F(StaticActions, CameraOverlaysHideTheWorldUntilTheLastOneClosesAndIsChecked)
{
    const Ref<SceneObject> eye = SceneObject::Create("Eye", {}, [](SceneObject& o) {
        o.SetTag("MainCamera");
        o.AddComponent<Camera>().cullingMask = 0b1011;
    });
    Ref<GlobalCameraOverlayUI> registry;
    SceneObject::Create("Overlays", {}, [&](SceneObject& o) {
        registry = Ref<GlobalCameraOverlayUI>(o.AddComponent<GlobalCameraOverlayUI>());
    });
    for (const char* name : {"Wardrobe", "Mounts"}) {
        registry->Register(name, SceneObject::Create(name, Ref<SceneObject>(&registry->Owner())));
    }
    int shown = 0;
    int allHidden = 0;
    registry->onPopupShow.Subscribe([&] { ++shown; });
    registry->onAllPopupHide.Subscribe([&] { ++allHidden; });
    StepFrames(1);
    Camera& camera = *eye->GetComponent<Camera>();

    GlobalStaticMethodCaller::ShowPopupCameraOverlay("Wardrobe");
    GlobalStaticMethodCaller::ShowPopupCameraOverlay("Mounts");
    EXPECT_EQ(camera.cullingMask, registry->UILayerMask);
    EXPECT_EQ(shown, 2);
    registry->CheckAllPopupHide();
    EXPECT_EQ(allHidden, 0) << "popups are still open";
    registry->CloseAllPopup();
    EXPECT_EQ(camera.cullingMask, registry->UILayerMask) << "closing alone restores nothing";
    // Restoring takes two calls: CloseAllPopup closes the popups, then this check finds none open,
    // puts the old mask back and raises the hide event once.
    registry->CheckAllPopupHide();
    EXPECT_EQ(camera.cullingMask, 0b1011u) << "the mask from before the first popup";
    EXPECT_EQ(allHidden, 1);
}

TEST_F(StaticActions, LeavingAPortraitGameDropsItsBannerThenOpensTheGameListOnHome)
{
    int homes = 0;
    SceneManager::Register("Home", [&] { ++homes; });
    SceneObject::Create("Root", {}, [](SceneObject& o) { o.AddComponent<GlobalData>(); });
    Ref<BannerState> banner;
    const Ref<SceneObject> screen = SceneObject::Create("Game screen", {}, [&](SceneObject& o) {
        banner = Ref<BannerState>(o.AddComponent<BannerState>());
    });
    StepFrames(1);
    // The banner is disabled within the call itself, while the move to Home comes frames later.
    GlobalStaticMethodCaller::OnExitPotraitScreen(banner.Get());
    EXPECT_FALSE(banner->Enabled());
    screen->Destroy(); // the closing screen goes; the wait lives on the root
    // Four frames fall short of the six-frame wait and eight go past it, so the test does not hang
    // on the exact frame.
    StepFrames(4);
    EXPECT_EQ(homes, 0) << "six frames later, not before";
    StepFrames(4);
    EXPECT_EQ(homes, 1);
    // The request is still waiting because the Home registered here just counts loads and takes
    // nothing.
    EXPECT_EQ(RequestExecuter::WaitingRequest(), std::optional<std::string>("MiniGames"));
}

// Neither address can be opened, and each attempt must leave a message of its own, hence two
// messages for two calls.
TEST_F(StaticActions, AStorePageThatCannotBeOpenedIsToldToThePlayer)
{
    const Ref<StackedNoticeController> notices = StackedNoticeController::Create();
    for (const char* address : {"", "file:///etc/passwd"}) {
        Settings::SetString("store_page_url", address);
        GlobalStaticMethodCaller::OpenStorePage();
    }
    ASSERT_EQ(notices->Messages().size(), 2u);
    EXPECT_EQ(notices->Messages()[0]->Text(), "The store page could not be opened");
    Settings::SetString("store_page_url", "");
}

TEST(OpenUrl, OnlyWebAddressesGoToTheBrowser)
{
    for (const char* good : {"http://palomir.test/privacy", "https://a.b/p?q=1#x"}) {
        EXPECT_TRUE(Device::IsOpenableUrl(good)) << good;
    }
    // The entries fail in different ways: nothing at all, a scheme without a host, other schemes,
    // a command-line option, and a space or line break inside the address.
    for (const char* bad : {"", "http://", "file:///etc/passwd", "javascript:alert(1)", "--help",
                            "https://a b", "https://a\nb", "ftp://a.b"}) {
        EXPECT_FALSE(Device::IsOpenableUrl(bad)) << bad;
        // OpenUrl has to refuse by itself, for callers that never ask IsOpenableUrl. The good
        // addresses are not passed to it, so the test starts no browser.
        EXPECT_FALSE(Device::OpenUrl(bad)) << bad;
    }
}

} // namespace
} // namespace palomir
