#include "ui/hud/InventoryView.h"

#include "actors/inventory/Inventory.h"
#include "foundation/hub/SignalHub.h"
#include "online/ads/NativeStream.h"
#include "platform/Ui.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/FillingNativeAds.h"
#include "tests/support/UiDriver.h"

#include <gtest/gtest.h>

#include <optional>

namespace palomir {
namespace {

/// Native ads fill; the cells load through their manager.
class InventoryAd : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        ads.emplace();
        SceneObject::Create("Ads")->AddComponent<NativeStreamMgr>();
    }
    void TearDown() override
    {
        SignalHub::ClearOverlays();
        ads.reset();
        EngineFixture::TearDown();
    }

    std::optional<FillingNativeAds> ads;
};

// The open inventory covers the world, so it is an overlay itself; its own ad still leads on.
TEST_F(InventoryAd, ItsCallToActionFollowsTheAdWhileTheInventoryIsOpen)
{
    const Ref<SceneObject> canvas = Canvas::CreateScreen("Canvas", 0);
    const Ref<Inventory> inventory = InventoryView::Build(canvas);
    inventory->Owner().SetActive(true);
    SignalHub::SetOverlayState(*inventory, true);
    AdvanceSeconds(1.0);
    StepFrames(2);

    const NativeStream* cell = inventory->Owner().GetComponentInChildren<NativeStream>();
    ASSERT_NE(cell, nullptr);
    ASSERT_NE(cell->ShownAd(), 0);
    EXPECT_TRUE(cell->ctaButton->IsInteractable());
    ASSERT_TRUE(UiDriver::Click("Call to action"));
    StepFrames(3);
    EXPECT_EQ(NativeAds::ClickCount(), 1);
}

} // namespace
} // namespace palomir
