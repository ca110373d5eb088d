// The shared overlays over a themed backdrop, checked for layout faults at the window sizes
// the game supports, and photographed when PALOMIR_SCREENSHOT_DIR names a folder (run it
// under a real display).

#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Render.h"
#include "platform/Routine.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/Ui.h"
#include "platform/Window.h"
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

#include "tests/support/ScreenPictures.h"

namespace palomir {
namespace {

TEST(OverlaysPicture, TakesScreenshots)
{
    const std::string folder = ScreenPictures::Folder();
    if (folder.empty()) {
        GTEST_SKIP() << "set PALOMIR_SCREENSHOT_DIR and run under a display";
    }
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
    const auto photograph = [&](const std::string& name, glm::ivec2 size) {
        ScreenPictures::RunFrames(40);
        ScreenPictures::ExpectTidy(name);
        ScreenPictures::Save(folder, name, size);
    };
    for (const glm::ivec2 size : ScreenPictures::SIZES) {
        Window::SetSize(size);
        StackedNoticeController::Push("Event has ended!", 60.0f);
        StackedNoticeController::Push("You can't teleport while driving!", 60.0f);
        SoftLoading::Show("Fetching worlds...", "fetch");
        confirm->Show("Open world", "Open \"Harbour\" now?", "Cancel", "Open", [](bool) {});
        photograph("overlays-confirm", size);
        confirm->OnConfirm(false);
        input->Show("Rename world", "Choose a new name for your world.", "World name",
                    [](const std::string&) {});
        input->SetAdIconOn();
        input->SetError("That name is too short.");
        photograph("overlays-input", size);
        input->Hide();
        warning->Init("Everyone will be able to change your world.", [] {}, [] {});
        photograph("overlays-warning", size);
        warning->Cancel();
        SoftLoading::Unlock("fetch");
        LoadingPanel::Lock("A");
        LoadingPanel::Lock("B");
        LoadingPanel::Lock("C");
        LoadingPanel::Unlock("A");
        photograph("overlays-loading", size);
        LoadingPanel::Unlock("B");
        LoadingPanel::Unlock("C");
        ScreenPictures::RunFrames(180);
    }
    Engine::Shutdown();
    Clock::SetManual(false);
}

} // namespace
} // namespace palomir
