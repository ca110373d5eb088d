#include "ui/actions/GlobalStaticMethodCaller.h"
#include "ui/popups/GlobalCameraOverlayUI.h"

#include "foundation/hub/SignalHub.h"
#include "online/player/CurrencyData.h"
#include "platform/Prefs.h"
#include "platform/Render.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace palomir {
namespace {

class StaticActions : public EngineFixture {
protected:
    void SetUp() override
    {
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

TEST_F(StaticActions, GemsBuyAHundredCoinsEachOnlyWhenThePlayerHasThem)
{
    CurrencyData::UpdateCurrency(Currency::Gem, 2);
    std::vector<std::pair<Currency, int>> announced;
    const Subscription s = SignalHub::OnCurrencyChange().Subscribe(
        [&](Currency c, int delta) { announced.emplace_back(c, delta); });
    GlobalStaticMethodCaller::CurrencyConvert(3);
    EXPECT_TRUE(announced.empty());
    EXPECT_EQ(CurrencyData::GetCurrency(Currency::Coin), 0);

    CurrencyData::UpdateCurrency(Currency::Gem, 1);
    announced.clear();
    GlobalStaticMethodCaller::CurrencyConvert(3);
    EXPECT_EQ(CurrencyData::GetCurrency(Currency::Gem), 0);
    EXPECT_EQ(CurrencyData::GetCurrency(Currency::Coin), 300);
    EXPECT_EQ(announced,
              (std::vector<std::pair<Currency, int>>{{Currency::Gem, -3}, {Currency::Coin, 300}}));
    SignalHub::OnCurrencyChange().Unsubscribe(s);
}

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
    registry->CheckAllPopupHide();
    EXPECT_EQ(camera.cullingMask, 0b1011u) << "the mask from before the first popup";
    EXPECT_EQ(allHidden, 1);
}

} // namespace
} // namespace palomir
