/*
 * Runs a file dialog from its opening to a single answer. `Show` makes a canvas, lets
 * `FileDialogView::Build` fill it and lists the start folder; row taps and buttons then come back
 * through the public methods. Folder changes go through `OpenFolder`, which keeps `folder`, the
 * title, the notice and the rows in step. Choosing, saving and cancelling all end in `Finish`,
 * which answers once and destroys the canvas.
 */
#include "ui/popups/FileDialog.h"

#include "platform/Device.h"
#include "platform/Files.h"
#include "platform/Ui.h"
#include "ui/loading/OverlayOrder.h"
#include "ui/notice/StackedNoticeController.h"
#include "ui/popups/FileDialogView.h"
#include "ui/theme/ListStatus.h"
#include "ui/theme/Popup.h"
#include "ui/theme/ThemeParts.h"

namespace palomir {
namespace {

constexpr float UNREADABLE_SECONDS = 3.0f;

} // namespace

Ref<FileDialog> FileDialog::Show(FileDialogOptions options, Answer answer)
{
    const Ref<SceneObject> canvas = Canvas::CreateScreen("File dialog", OverlayOrder::POPUPS);
    FileDialog& dialog = canvas->AddComponent<FileDialog>();
    // Build reads the mode, title and file name from the options, so they are set first;
    // `OpenFolder` waits for the labels and rows that Build makes.
    dialog.options = std::move(options);
    dialog.answer = std::move(answer);
    FileDialogView::Build(dialog);
    const std::string start =
        dialog.options.folder.empty() ? PictureFolder::Home() : dialog.options.folder;
    dialog.OpenFolder(Files::IsFolder(start) ? start : PictureFolder::Home());
    return Ref<FileDialog>(dialog);
}

Ref<FileDialog> FileDialog::ShowAndRead(FileDialogOptions options, Bytes bytes)
{
    options.mode = FileDialogMode::Open;
    return Show(std::move(options), [bytes = std::move(bytes)](std::optional<std::string> path) {
        if (!path) {
            return;
        }
        std::optional<std::vector<uint8_t>> read;
        try {
            read = Files::Read(*path);
        } catch (const std::exception&) {
            read.reset();
        }
        // An exception and an empty result end alike: the notice appears and `bytes` is not
        // called.
        if (!read) {
            StackedNoticeController::Push("That file could not be read.", UNREADABLE_SECONDS);
            return;
        }
        bytes(std::move(*read));
    });
}

void FileDialog::OpenFolder(const std::string& path)
{
    // Copied first: `path` may belong to the callback of a row that the new listing replaces, so
    // the later steps read only `folder`.
    folder = path;
    pendingReplace.clear();
    ThemeParts::SetText(notice, "");
    ThemeParts::SetText(folderLabel, FolderTitle());
    ShowEntries();
}

void FileDialog::Up()
{
    OpenFolder(FolderListing::Parent(folder));
}

void FileDialog::ShowEntries()
{
    ListStatus* status = list ? list->Owner().GetComponent<ListStatus>() : nullptr;
    std::vector<FileInfo> entries;
    try {
        entries = FolderListing::List(folder, options.extension);
    } catch (const FileError&) {
        // The previous folder's rows are removed too, so none of them can be tapped under the
        // failed state.
        FileDialogView::Rows(*this, {});
        if (status) {
            status->Show(ListState::Failed, "This folder cannot be opened.");
        }
        return;
    }
    FileDialogView::Rows(*this, entries);
    if (status) {
        if (entries.empty()) {
            status->Show(ListState::Empty, options.extension.empty()
                                               ? "This folder is empty."
                                               : "No ." + options.extension + " files here.");
        } else {
            status->Show(ListState::Rows);
        }
    }
    if (list) {
        list->SetNormalizedPosition({0.0f, 1.0f});
    }
}

void FileDialog::Pick(const std::string& name)
{
    if (options.mode == FileDialogMode::Open) {
        Finish(FolderListing::Join(folder, name));
        return;
    }
    if (TextField* field = nameField.Get()) {
        field->SetText(name);
    }
}

void FileDialog::Save()
{
    std::string name = nameField ? nameField->Text() : options.fileName;
    while (!name.empty() && name.back() == ' ') {
        name.pop_back();
    }
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos) {
        ThemeParts::SetText(notice, "Give the file a name without slashes.");
        return;
    }
    // Done before the existence check, so that the check sees the final path: with extension
    // `png`, `cat` in `/tmp` is looked up as `/tmp/cat.png`.
    if (!options.extension.empty() && !FolderListing::HasExtension(name, options.extension)) {
        name += "." + options.extension;
    }
    const std::string path = FolderListing::Join(folder, name);
    if (Files::Exists(path) && pendingReplace != path) {
        // The first press only warns; a second one on the same name replaces the file.
        pendingReplace = path;
        ThemeParts::SetText(notice, name + " is there already. Press Save again to replace it.");
        return;
    }
    Finish(path);
}

void FileDialog::Cancel()
{
    Finish(std::nullopt);
}

void FileDialog::Finish(std::optional<std::string> path)
{
    if (answered) {
        return;
    }
    // Set before the callback runs, so a Cancel raised by the callback or by the popup hiding
    // returns above.
    answered = true;
    if (answer) {
        Answer call = std::move(answer);
        call(std::move(path));
    }
    Owner().Destroy();
}

std::string FileDialog::FolderTitle() const
{
    const std::string home = PictureFolder::Home();
    if (folder == home) {
        return "Home";
    }
    if (folder == "/") {
        return "/";
    }
    const std::string parent = FolderListing::Parent(folder);
    // A root parent already ends in the slash, any other parent is followed by one: `/tmp` is cut
    // at 1 to `tmp`, and `/home/user/Pics` at 11 to `Pics`, shown as `Home / Pics` if `/home/user`
    // is home.
    const std::string name = folder.substr(parent.size() == 1 ? 1 : parent.size() + 1);
    return parent == home ? "Home / " + name : name;
}

} // namespace palomir
