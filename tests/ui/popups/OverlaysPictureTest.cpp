// The shared overlays over a themed backdrop, drawn offscreen at the window sizes the game
// supports: nothing is cut off or overlaps, and each overlay's texts are drawn where they lie.

#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Render.h"
#include "platform/Routine.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/Ui.h"
#include "platform/Window.h"
#include "tests/support/ScreenPictures.h"
#include "tests/support/UiDriver.h"
#include "ui/loading/LoadingPanel.h"
#include "ui/loading/SoftLoading.h"
#include "ui/notice/StackedNoticeController.h"
#include "ui/popups/ConfirmPopup.h"
#include "ui/popups/InputPopup.h"
#include "ui/popups/WarningConfirmPopup.h"
#include "ui/theme/Theme.h"
#include "ui/theme/ThemeParts.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace palomir {
namespace {

/// The share of the middle row of `box` in `shot` that the bar's green covers.
float GreenShare(const Image& shot, const Box& box)
{
    // A pixel counts as green when its green is more than 40 above its red; blue is not looked at.
    constexpr int GREENER = 40;
    // The clamps keep the reads inside the picture when the box reaches past it. The row may be at
    // most height - 1, while the right edge may equal the width because the loop stops before it.
    const int y = std::clamp(static_cast<int>((box.min.y + box.max.y) / 2.0f), 0, shot.height - 1);
    const int left = std::clamp(static_cast<int>(box.min.x), 0, shot.width);
    const int right = std::clamp(static_cast<int>(box.max.x), 0, shot.width);
    int green = 0;
    for (int x = left; x < right; ++x) {
        const uint8_t* pixel = shot.At(x, y);
        green += pixel[1] > pixel[0] + GREENER ? 1 : 0;
    }
    // A box without width gives 0 and no division by zero.
    return static_cast<float>(green) / static_cast<float>(std::max(1, right - left));
}

// Starts the engine through ScreenPictures and not a fixture, so it also ends it. The overlays are
// created once and used again for each window size, which is why each pass has to close everything
// it opened except the toasts.
TEST(OverlaysPicture, EachOverlayIsTidyAndDrawnAtEverySupportedSize)
{
    const ScreenPictures pictures("overlays");
    std::string error;
    ASSERT_TRUE(ScreenPictures::Start(&error)) << error;
    ScreenPictures::Backdrop();
    LoadingPanel::Create();
    SoftLoading::Create();
    StackedNoticeController::Create();
    const Ref<ConfirmPopup> confirm = ConfirmPopup::Create();
    const Ref<InputPopup> input = InputPopup::Create();
    const Ref<WarningConfirmPopup> warning = WarningConfirmPopup::Create();
    ScreenPictures::RunFrames(2);
    // Waits for the overlay to settle, checks the layout in the scene, saves the picture and looks
    // for the given texts in it. The picture is returned so that the caller can measure it
    // further.
    const auto photograph = [&](const std::string& name, glm::ivec2 size,
                                const std::vector<std::string>& drawn) {
        ScreenPictures::RunFrames(40);
        ScreenPictures::ExpectTidy(name);
        const Image shot = pictures.Save(name, size);
        for (const std::string& label : drawn) {
            ScreenPictures::ExpectDrawn(shot, label, name);
        }
        return shot;
    };
    for (const glm::ivec2 size : ScreenPictures::SIZES) {
        Window::SetSize(size);
        // A long time, so the toasts stay up behind the overlays. Each size pushes two more, and
        // the controller keeps the stack at four by dropping the oldest.
        StackedNoticeController::Push("Event has ended!", 60.0f);
        StackedNoticeController::Push("You can't teleport while driving!", 60.0f);
        // Stays up behind the three popups below until it is unlocked with the same key.
        SoftLoading::Show("Fetching worlds...", "fetch");
        confirm->Show("Open world", "Open \"Harbour\" now?", "Cancel", "Open", [](bool) {});
        photograph("overlays-confirm", size, {"Open world", "Cancel", "Open"});
        // Answers no, which closes the popup before the next one is shown.
        confirm->OnConfirm(false);
        input->Show("Rename world", "Choose a new name for your world.", "World name",
                    [](const std::string&) {});
        // The icon and the error are added after Show, so the layout is checked with both in
        // place.
        input->SetAdIconOn();
        input->SetError("That name is too short.");
        photograph("overlays-input", size, {"Rename world", "That name is too short."});
        input->Hide();
        warning->Init("Everyone will be able to change your world.", [] {}, [] {});
        photograph("overlays-warning", size, {"Everyone will be able to change your world."});
        warning->Cancel();
        SoftLoading::Unlock("fetch");
        // All three are taken before the first is released, so the bar has three parts to count.
        LoadingPanel::Lock("A");
        LoadingPanel::Lock("B");
        LoadingPanel::Lock("C");
        LoadingPanel::Unlock("A");
        const Image loading = photograph("overlays-loading", size, {"Loading..."});
        // One lock of three released: the bar is a third full, as its text says.
        EXPECT_EQ(LoadingPanel::Instance()->ShownText(), "33%");
        const SceneObject* track = UiDriver::Find("Track");
        // The track is dereferenced next, so the test must stop here if it is missing.
        ASSERT_NE(track, nullptr);
        // Measured in the picture, so a bar that is drawn wrongly fails even when its text is
        // right. A share from about 0.28 to 0.38 passes.
        EXPECT_NEAR(GreenShare(loading, UiDriver::ScreenRect(*track)), 1.0f / 3.0f, 0.05f);
        // Releases what is left and gives the panel time to go away before the next size is
        // photographed.
        LoadingPanel::Unlock("B");
        LoadingPanel::Unlock("C");
        ScreenPictures::RunFrames(180);
    }
    Engine::Shutdown();
    // Hands the clock back to real time for the tests that run after this one.
    Clock::SetManual(false);
}

} // namespace
} // namespace palomir
