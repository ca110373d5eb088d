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

#include "tests/support/Photographer.h"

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

TEST(OverlaysPicture, TakesScreenshots)
{
    const char* folder = std::getenv("PALOMIR_SCREENSHOT_DIR");
    if (!folder) {
        GTEST_SKIP() << "set PALOMIR_SCREENSHOT_DIR and run under a display";
    }
    EngineOptions options;
    options.targetFrameRate = 0;
    std::string error;
    ASSERT_TRUE(Engine::Init(options, &error)) << error;
    Clock::SetManual(true);
    const Ref<SceneObject> canvas = Canvas::CreateScreen("Backdrop");
    const Ref<SceneObject> backdrop = ThemeParts::Element("Backdrop", canvas);
    backdrop->GetComponent<UiRect>()->Stretch();
    ThemeParts::Fill(*backdrop, Theme::Backdrop(), glm::vec4(1.0f));
    LoadingPanel::Create();
    SoftLoading::Create();
    StackedNoticeController::Create();
    const Ref<ConfirmPopup> confirm = ConfirmPopup::Create();
    const Ref<InputPopup> input = InputPopup::Create();
    const Ref<WarningConfirmPopup> warning = WarningConfirmPopup::Create();
    RunFrames(2);
    const auto photograph = [&](const std::string& name, glm::ivec2 size) {
        RunFrames(40);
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
    for (const glm::ivec2 size : SIZES) {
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
        RunFrames(180);
    }
    Engine::Shutdown();
    Clock::SetManual(false);
}

} // namespace
} // namespace palomir
