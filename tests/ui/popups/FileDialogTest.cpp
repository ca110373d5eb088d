/*
 * Opens the file dialog on a temporary folder and works it by clicking the labels a player would
 * see, then compares the path it answers with the files on disk. Show passes a callback that
 * stores each answer and counts it, so the tests can tell a cancelled dialog from one that has not
 * answered yet. Show and Click both run frames afterwards, so the next label is looked for in a
 * settled dialog.
 */
#include "ui/popups/FileDialog.h"

#include "platform/Files.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempFolder.h"
#include "tests/support/UiDriver.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace palomir {
namespace {

/// A folder of models with one sub-folder, browsed through real clicks.
class FileDialogTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        // Comes first because ships/boat.vox is written into it; notes.txt is there to be left out
        // of the listing.
        Files::CreateFolder((folder / "ships").string());
        for (const char* name : {"castle.vox", "notes.txt", "ships/boat.vox"}) {
            Files::WriteText((folder / name).string(), "x");
        }
    }

    // Opens the dialog on the test folder and waits 30 frames for it to appear. The callback
    // writes to the fixture, so a test that opens two dialogs keeps counting in `answers` and
    // finds the later path in `answer`.
    Ref<FileDialog> Show(FileDialogMode mode, const char* extension, const char* fileName = "")
    {
        Ref<FileDialog> dialog = FileDialog::Show({.mode = mode,
                                                   .title = "Select a model",
                                                   .folder = folder.String(),
                                                   .extension = extension,
                                                   .fileName = fileName},
                                                  [this](std::optional<std::string> path) {
                                                      ++answers;
                                                      answer = std::move(path);
                                                  });
        StepFrames(30);
        return dialog;
    }
    void Click(const char* label)
    {
        ASSERT_TRUE(UiDriver::Click(label)) << label;
        StepFrames(3);
    }

    // Created with the fixture object, so the folder exists before SetUp fills it.
    TempFolder folder{"dialog"};
    std::optional<std::string> answer;
    int answers = 0;
};

TEST_F(FileDialogTest, OpeningBrowsesIntoAFolderAndAnswersTheTappedFile)
{
    Ref<FileDialog> dialog = Show(FileDialogMode::Open, "vox");
    EXPECT_EQ(UiDriver::LayoutFaults(), std::vector<std::string>{});
    EXPECT_EQ(UiDriver::CutOffTexts(), std::vector<std::string>{});
    EXPECT_TRUE(UiDriver::Find("castle.vox"));
    EXPECT_FALSE(UiDriver::Find("notes.txt")) << "only models are listed";
    Click("ships");
    EXPECT_EQ(dialog->Folder(), (folder / "ships").string());
    EXPECT_FALSE(UiDriver::Find("castle.vox"));
    // Going up leads back to the starting folder, from which the sub-folder can be entered again.
    Click("Up a folder");
    EXPECT_EQ(dialog->Folder(), folder.String());
    Click("ships");
    Click("boat.vox");
    EXPECT_EQ(answers, 1);
    // The answer is the full path, including the folder browsed into, and a single tap on the file
    // is enough to give it.
    EXPECT_EQ(answer, (folder / "ships" / "boat.vox").string());
    StepFrames(2);
    EXPECT_FALSE(dialog) << "the dialog removes itself once answered";
}

TEST_F(FileDialogTest, CancellingAnswersNothingOnce)
{
    Ref<FileDialog> dialog = Show(FileDialogMode::Open, "vox");
    Click("Cancel");
    StepFrames(30);
    // The count shows that the callback did run; the empty answer then means cancelled.
    EXPECT_EQ(answers, 1);
    EXPECT_FALSE(answer);
    EXPECT_FALSE(dialog);
}

TEST_F(FileDialogTest, SavingAddsTheExtensionAndAsksBeforeReplacing)
{
    // "harbour" becomes harbour.vox, and as no such file exists the first press answers at once.
    Show(FileDialogMode::Save, "vox", "harbour");
    Click("Save");
    EXPECT_EQ(answer, (folder / "harbour.vox").string());

    // A second dialog in the same test, so the count starts from the 1 left by the first.
    Show(FileDialogMode::Save, "vox", "");
    Click("castle.vox"); // a tap on a file takes its name
    Click("Save");
    EXPECT_EQ(answers, 1) << "the first press on a taken name only warns";
    EXPECT_TRUE(UiDriver::Find("castle.vox is there already. Press Save again to replace it."));
    Click("Save");
    // The second press on the same name is taken as consent and answers with the existing file's
    // path.
    EXPECT_EQ(answers, 2);
    EXPECT_EQ(answer, (folder / "castle.vox").string());
}

} // namespace
} // namespace palomir
