// The file dialog over a themed backdrop at the window sizes the game supports, checked for
// layout faults and photographed when PALOMIR_SCREENSHOT_DIR names a folder (run it under a
// real display).

#include "platform/Engine.h"
#include "platform/Files.h"
#include "platform/Image.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/Ui.h"
#include "platform/Window.h"
#include "tests/support/Photographer.h"
#include "tests/support/TempFolder.h"
#include "tests/support/UiDriver.h"
#include "ui/popups/FileDialog.h"
#include "ui/theme/Theme.h"
#include "ui/theme/ThemeParts.h"

#include <gtest/gtest.h>

#include <cstdlib>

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

TEST(FileDialogPicture, TakesScreenshots)
{
    const char* folder = std::getenv("PALOMIR_SCREENSHOT_DIR");
    if (!folder) {
        GTEST_SKIP() << "set PALOMIR_SCREENSHOT_DIR and run under a display";
    }
    TempFolder models("models");
    for (const char* name : {"Art", "Castles", "Ships"}) {
        Files::CreateFolder((models / name).string());
    }
    for (const char* name : {"harbour.vox", "lighthouse.vox", "windmill.vox", "tree.vox"}) {
        Files::WriteText((models / name).string(), "x");
    }
    EngineOptions options;
    options.targetFrameRate = 0;
    options.sound = false;
    std::string error;
    ASSERT_TRUE(Engine::Init(options, &error)) << error;
    Clock::SetManual(true);
    const Ref<SceneObject> canvas = Canvas::CreateScreen("Backdrop");
    const Ref<SceneObject> backdrop = ThemeParts::Element("Backdrop", canvas);
    backdrop->GetComponent<UiRect>()->Stretch();
    ThemeParts::Fill(*backdrop, Theme::Backdrop(), glm::vec4(1.0f));
    for (const glm::ivec2 size : SIZES) {
        Window::SetSize(size);
        for (const FileDialogMode mode : {FileDialogMode::Open, FileDialogMode::Save}) {
            const bool saving = mode == FileDialogMode::Save;
            Ref<FileDialog> dialog =
                FileDialog::Show({.mode = mode,
                                  .title = saving ? "Save Blueprint" : "Select Vox File",
                                  .folder = models.String(),
                                  .extension = "vox",
                                  .fileName = saving ? "Harbour" : ""},
                                 [](const std::optional<std::string>&) {});
            RunFrames(40);
            const std::string name = saving ? "file-dialog-save" : "file-dialog-open";
            for (const std::string& fault : UiDriver::LayoutFaults()) {
                ADD_FAILURE() << name << ": " << fault;
            }
            for (const std::string& cut : UiDriver::CutOffTexts()) {
                ADD_FAILURE() << name << " cut off: " << cut;
            }
            const Ref<SceneObject> camera = SceneObject::Create("Photographer");
            auto& photographer = camera->AddComponent<Photographer>();
            RunFrames(1);
            const std::string path = fmt::format("{}/{}-{}x{}.png", folder, name, size.x, size.y);
            Files::Write(path, photographer.shot.EncodePng());
            camera->Destroy();
            dialog->Cancel();
            RunFrames(2);
        }
    }
    Engine::Shutdown();
    Clock::SetManual(false);
}

} // namespace
} // namespace palomir
