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
#include "tests/support/ScreenPictures.h"
#include "tests/support/TempFolder.h"
#include "tests/support/UiDriver.h"
#include "ui/popups/FileDialog.h"
#include "ui/theme/Theme.h"
#include "ui/theme/ThemeParts.h"

#include <gtest/gtest.h>

namespace palomir {
namespace {

TEST(FileDialogPicture, TakesScreenshots)
{
    const std::string folder = ScreenPictures::Folder();
    if (folder.empty()) {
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
    ScreenPictures::Backdrop();
    for (const glm::ivec2 size : ScreenPictures::SIZES) {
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
            ScreenPictures::RunFrames(40);
            const std::string name = saving ? "file-dialog-save" : "file-dialog-open";
            ScreenPictures::ExpectTidy(name);
            ScreenPictures::Save(folder, name, size);
            dialog->Cancel();
            ScreenPictures::RunFrames(2);
        }
    }
    Engine::Shutdown();
    Clock::SetManual(false);
}

} // namespace
} // namespace palomir
