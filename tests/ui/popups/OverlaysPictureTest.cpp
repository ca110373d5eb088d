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

namespace palomir {
namespace {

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
    const auto photograph = [&](const std::string& name, glm::ivec2 size,
                                const std::vector<std::string>& drawn) {
        ScreenPictures::RunFrames(40);
        ScreenPictures::ExpectTidy(name);
        const Image shot = pictures.Save(name, size);
        for (const std::string& label : drawn) {
            ScreenPictures::ExpectDrawn(shot, label, name);
        }
    };
    for (const glm::ivec2 size : ScreenPictures::SIZES) {
        Window::SetSize(size);
        StackedNoticeController::Push("Event has ended!", 60.0f);
        StackedNoticeController::Push("You can't teleport while driving!", 60.0f);
        SoftLoading::Show("Fetching worlds...", "fetch");
        confirm->Show("Open world", "Open \"Harbour\" now?", "Cancel", "Open", [](bool) {});
        photograph("overlays-confirm", size, {"Open world", "Cancel", "Open"});
        confirm->OnConfirm(false);
        input->Show("Rename world", "Choose a new name for your world.", "World name",
                    [](const std::string&) {});
        input->SetAdIconOn();
        input->SetError("That name is too short.");
        photograph("overlays-input", size, {"Rename world", "That name is too short."});
        input->Hide();
        warning->Init("Everyone will be able to change your world.", [] {}, [] {});
        photograph("overlays-warning", size, {"Everyone will be able to change your world."});
        warning->Cancel();
        SoftLoading::Unlock("fetch");
        LoadingPanel::Lock("A");
        LoadingPanel::Lock("B");
        LoadingPanel::Lock("C");
        LoadingPanel::Unlock("A");
        photograph("overlays-loading", size, {LoadingPanel::Instance()->ShownText()});
        LoadingPanel::Unlock("B");
        LoadingPanel::Unlock("C");
        ScreenPictures::RunFrames(180);
    }
    Engine::Shutdown();
    Clock::SetManual(false);
}

} // namespace
} // namespace palomir
