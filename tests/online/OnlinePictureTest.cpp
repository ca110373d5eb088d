// The online services' screens over a themed backdrop: the house ad card and banner, the
// maintenance popup and the connection-problem popup. Checked for layout faults at the window
// sizes the game supports, and photographed when PALOMIR_SCREENSHOT_DIR names a folder (run it
// under a real display).
#include "online/ads/HouseAdCard.h"
#include "online/ads/NativeHolder.h"
#include "online/config/RemoteConfigLoader.h"
#include "online/maintenance/ServerStateChecker.h"
#include "platform/Ads.h"
#include "platform/Engine.h"
#include "platform/Files.h"
#include "platform/Image.h"
#include "platform/RemoteConfig.h"
#include "platform/Render.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/Ui.h"
#include "platform/Window.h"
#include "tests/support/Photographer.h"
#include "tests/support/TempFolder.h"
#include "tests/support/UiDriver.h"
#include "ui/loading/SoftLoading.h"
#include "ui/notice/StackedNoticeController.h"
#include "ui/theme/Popup.h"
#include "ui/theme/Theme.h"
#include "ui/theme/ThemeParts.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace palomir {
namespace {

constexpr glm::ivec2 SIZES[] = {{1280, 720}, {2400, 1080}, {1024, 768}};

void RunFrames(int frames)
{
    for (int i = 0; i < frames; ++i) {
        Clock::Advance(1.0 / 60.0);
        Engine::Step();
    }
}

TEST(OnlinePicture, TakesScreenshots)
{
    const char* folder = std::getenv("PALOMIR_SCREENSHOT_DIR");
    if (!folder) {
        GTEST_SKIP() << "set PALOMIR_SCREENSHOT_DIR and run under a display";
    }
    EngineOptions options;
    options.targetFrameRate = 0;
    std::string error;
    ASSERT_TRUE(Engine::Init(options, &error)) << error;
    Clock::SetManual(true, 1'800'000'000'000);
    const Ref<SceneObject> canvas = Canvas::CreateScreen("Backdrop");
    const Ref<SceneObject> backdrop = ThemeParts::Element("Backdrop", canvas);
    backdrop->GetComponent<UiRect>()->Stretch();
    ThemeParts::Fill(*backdrop, Theme::Backdrop(), glm::vec4(1.0f));
    SoftLoading::Create();
    StackedNoticeController::Create();
    const Ref<HouseAdCard> card = HouseAdCard::Create();
    const Ref<SceneObject> root = SceneObject::Create("root");
    ServerStateChecker& checker = root->AddComponent<ServerStateChecker>();
    RunFrames(2);
    const auto photograph = [&](const std::string& name, glm::ivec2 size) {
        RunFrames(30);
        for (const std::string& fault : UiDriver::LayoutFaults()) {
            ADD_FAILURE() << name << ": " << fault;
        }
        for (const std::string& cut : UiDriver::CutOffTexts()) {
            ADD_FAILURE() << name << " cut off: " << cut;
        }
        const Ref<SceneObject> camera = SceneObject::Create("Photographer");
        auto& photographer = camera->AddComponent<Photographer>();
        RunFrames(1);
        const std::vector<uint8_t> png = photographer.shot.EncodePng();
        std::ofstream(fmt::format("{}/{}-{}x{}.png", folder, name, size.x, size.y),
                      std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()),
                   static_cast<std::streamsize>(png.size()));
        camera->Destroy();
    };
    AdMediation::SetFill(AdFormat::Banner, true);
    AdMediation::SetFill(AdFormat::Native, true);
    TempFolder values("online-picture");
    Files::WriteText(values.String() + "/values.json", R"({"enable_collap_ad": true})");
    RemoteConfig::SetSources({values.String() + "/values.json"});
    RemoteConfigLoader::Init();
    RunFrames(6);
    const Ref<NativeHolder> native = NativeHolder::Create();
    RunFrames(3);
    for (const glm::ivec2 size : SIZES) {
        native->ShowUp();
        photograph("online-native", size);
        native->Hide();
        RunFrames(40);
        Window::SetSize(size);
        AdMediation::PresentBanner(true, BannerPosition::BottomCenter);
        photograph("online-banner", size);
        AdMediation::PresentBanner(false, BannerPosition::BottomCenter);
        // A rewarded ad: the house card, up for a few seconds.
        AdMediation::Load(AdFormat::Rewarded, "reward");
        RunFrames(2);
        AdMediation::Show(AdFormat::Rewarded, "reward");
        photograph("online-house-card", size);
        EXPECT_TRUE(card->IsCardShown());
        RunFrames(180);
        EXPECT_FALSE(card->IsCardShown());

        const int64_t now = Clock::UnixSeconds();
        checker.ShowMaintainPopup(
            {true, now + 90, now + 3690, "We are adding <b>new blocks</b>! Back in an hour."});
        photograph("online-maintenance", size);
        checker.HideMaintainPopup();
        RunFrames(30);
        checker.fakeReason->SetText("Fail to sync /player.sig/. Cause: E101 Connection timeout. "
                                    "Server are maintaining or internet connection has problem.");
        checker.connectionProblemPopup->Show();
        photograph("online-connection", size);
        checker.connectionProblemPopup->Hide();
        RunFrames(30);
    }
    RemoteConfig::SetSources({});
    RemoteConfigLoader::Reset();
    Engine::Shutdown();
}

} // namespace
} // namespace palomir
