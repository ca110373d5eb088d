// The file dialog over a themed backdrop, drawn offscreen at the window sizes the game
// supports: nothing is cut off or overlaps, and its title, folders and files are drawn.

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

// Runs without the fixture: ScreenPictures::Start brings up the engine, so the test itself shuts
// it down and releases the clock at the end. For each window size it opens the dialog in both
// modes, checks the layout in the scene and then looks for the labels in the saved picture.
TEST(FileDialogPicture, OpenAndSaveAreTidyAndDrawnAtEverySupportedSize)
{
    const ScreenPictures pictures("file-dialog");
    TempFolder models("models");
    for (const char* name : {"Art", "Castles", "Ships"}) {
        Files::CreateFolder((models / name).string());
    }
    for (const char* name : {"harbour.vox", "lighthouse.vox", "windmill.vox", "tree.vox"}) {
        // The dialog is only asked to list these files, so their content does not matter.
        Files::WriteText((models / name).string(), "x");
    }
    std::string error;
    // Nothing below can run without a started engine, so a failure ends the test with its reason.
    ASSERT_TRUE(ScreenPictures::Start(&error)) << error;
    ScreenPictures::Backdrop();
    for (const glm::ivec2 size : ScreenPictures::SIZES) {
        // Set before the dialog is shown, so that it is laid out for this size from the beginning.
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
            // Gives the dialog time to finish appearing before it is measured and photographed.
            ScreenPictures::RunFrames(40);
            const std::string name = saving ? "file-dialog-save" : "file-dialog-open";
            ScreenPictures::ExpectTidy(name);
            const Image shot = pictures.Save(name, size);
            for (const char* label :
                 {saving ? "Save Blueprint" : "Select Vox File", "Art", "Castles"}) {
                ScreenPictures::ExpectDrawn(shot, label, name);
            }
            dialog->Cancel();
            // Lets the cancelled dialog go, so it does not lie under the next one in the following
            // picture.
            ScreenPictures::RunFrames(2);
        }
    }
    Engine::Shutdown();
    Clock::SetManual(false);
}

} // namespace
} // namespace palomir
