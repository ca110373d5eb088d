// The online services' screens over a themed backdrop: the native and house ads, the banner,
// the maintenance popup and the connection-problem popup, drawn offscreen at the window sizes
// the game supports: nothing is cut off or overlaps, and what each one says is drawn.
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
#include "tests/support/ScreenPictures.h"
#include "tests/support/TempFolder.h"
#include "tests/support/UiDriver.h"
#include "ui/loading/SoftLoading.h"
#include "ui/notice/StackedNoticeController.h"
#include "ui/theme/Popup.h"
#include "ui/theme/Theme.h"
#include "ui/theme/ThemeParts.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>

namespace palomir {
namespace {

/// Frames for the native ad's panel to slide all the way, and some.
constexpr int SLIDE_FRAMES = 40;
/// The strip along the window's top edge, where the native ad hangs, in pixel rows.
constexpr int TOP_ROWS = 48;

/// How many pixels of the top `rows` rows differ between two pictures of one size.
int DifferingPixels(const Image& a, const Image& b, int rows)
{
    if (a.width != b.width || a.height != b.height) {
        return a.width * a.height;
    }
    int differing = 0;
    for (int y = std::max(0, a.height - rows); y < a.height; ++y) {
        for (int x = 0; x < a.width; ++x) {
            differing += std::equal(a.At(x, y), a.At(x, y) + 3, b.At(x, y)) ? 0 : 1;
        }
    }
    return differing;
}

TEST(OnlinePicture, AdsAndServerPopupsAreTidyAndDrawnAtEverySupportedSize)
{
    const ScreenPictures pictures("online");
    std::string error;
    ASSERT_TRUE(ScreenPictures::Start(&error, 1'800'000'000'000)) << error;
    ScreenPictures::Backdrop();
    SoftLoading::Create();
    StackedNoticeController::Create();
    const Ref<HouseAdCard> card = HouseAdCard::Create();
    const Ref<SceneObject> root = SceneObject::Create("root");
    ServerStateChecker& checker = root->AddComponent<ServerStateChecker>();
    ScreenPictures::RunFrames(2);
    const auto photograph = [&](const std::string& name, glm::ivec2 size,
                                std::initializer_list<const char*> drawn) {
        ScreenPictures::RunFrames(30);
        ScreenPictures::ExpectTidy(name);
        const Image shot = pictures.Save(name, size);
        for (const char* label : drawn) {
            ScreenPictures::ExpectDrawn(shot, label, name);
        }
        return shot;
    };
    AdMediation::SetFill(AdFormat::Banner, true);
    AdMediation::SetFill(AdFormat::Native, true);
    TempFolder values("online-picture");
    Files::WriteText(values.String() + "/values.json", R"({"enable_collap_ad": true})");
    RemoteConfig::SetSources({values.String() + "/values.json"});
    RemoteConfigLoader::Init();
    ScreenPictures::RunFrames(6);
    const Ref<NativeHolder> native = NativeHolder::Create();
    ScreenPictures::RunFrames(3);
    for (const glm::ivec2 size : ScreenPictures::SIZES) {
        Window::SetSize(size);
        ScreenPictures::RunFrames(1);
        const Image bare = pictures.Save("online-backdrop", size);
        native->ShowUp();
        ScreenPictures::RunFrames(SLIDE_FRAMES);
        EXPECT_TRUE(native->IsShown());
        photograph("online-native", size, {"Sponsored", "Let's go"});
        native->Hide();
        ScreenPictures::RunFrames(SLIDE_FRAMES);
        EXPECT_FALSE(native->IsShown()) << "slid out of view, it is put away";
        AdMediation::PresentBanner(true, BannerPosition::BottomCenter);
        const Image banner = photograph("online-banner", size, {"Palomir: build, share, play"});
        EXPECT_EQ(DifferingPixels(bare, banner, TOP_ROWS), 0) << "the ad left nothing behind";
        AdMediation::PresentBanner(false, BannerPosition::BottomCenter);
        // A rewarded ad: the house card, up for a few seconds.
        AdMediation::Load(AdFormat::Rewarded, "reward");
        ScreenPictures::RunFrames(2);
        AdMediation::Show(AdFormat::Rewarded, "reward");
        photograph("online-house-card", size, {"Thanks for watching! Your reward is on its way."});
        EXPECT_TRUE(card->IsCardShown());
        ScreenPictures::RunFrames(180);
        EXPECT_FALSE(card->IsCardShown());

        const int64_t now = Clock::UnixSeconds();
        checker.ShowMaintainPopup(
            {true, now + 90, now + 3690, "We are adding <b>new blocks</b>! Back in an hour."});
        photograph("online-maintenance", size, {"Server maintenance", "Starts", "Ends"});
        checker.HideMaintainPopup();
        ScreenPictures::RunFrames(30);
        checker.fakeReason->SetText("Fail to sync /player.sig/. Cause: E101 Connection timeout. "
                                    "Server are maintaining or internet connection has problem.");
        checker.connectionProblemPopup->Show();
        photograph("online-connection", size, {"Connection problem", "Retry"});
        checker.connectionProblemPopup->Hide();
        ScreenPictures::RunFrames(30);
    }
    RemoteConfig::SetSources({});
    RemoteConfigLoader::Reset();
    Engine::Shutdown();
}

} // namespace
} // namespace palomir
