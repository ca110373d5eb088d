/*
 * Lays out the file dialog and turns its controls into calls on `FileDialog`. Build runs once and
 * stores the pieces it makes in the dialog, whose later code writes to them; Rows runs again for
 * each listing and refills the stored rows object. The callbacks hold a `Ref` to the dialog, not a
 * plain pointer.
 */
#include "ui/popups/FileDialogView.h"

#include "platform/Device.h"
#include "platform/Files.h"
#include "platform/Ui.h"
#include "ui/popups/FileDialog.h"
#include "ui/theme/Column.h"
#include "ui/theme/Dialog.h"
#include "ui/theme/Emoji.h"
#include "ui/theme/Icons.h"
#include "ui/theme/ListStatus.h"
#include "ui/theme/Popup.h"
#include "ui/theme/Row.h"

namespace palomir {

namespace {

/// Rows and a half, so a player sees that the list scrolls; the whole dialog, with the name
/// field when saving, then fits a 1280 x 720 window with room to spare.
constexpr float OPEN_LIST_HEIGHT = 4.5f * (Theme::ROW_HEIGHT + Theme::STEP);
constexpr float SAVE_LIST_HEIGHT = 3.5f * (Theme::ROW_HEIGHT + Theme::STEP);

// Wraps a call on the dialog as a button action. The `Ref` is looked up at each press, so an
// action that outlives the dialog does nothing; `call` is copied in because the lambda passed here
// is a temporary.
template<class F>
std::function<void()> On(FileDialog& dialog, const F& call)
{
    return [ref = Ref<FileDialog>(dialog), call] {
        if (FileDialog* d = ref.Get()) {
            call(*d);
        }
    };
}

} // namespace

void FileDialogView::Build(FileDialog& dialog)
{
    const bool saving = dialog.options.mode == FileDialogMode::Save;
    const Ref<SceneObject> canvas = dialog.Owner();
    dialog.popup = Dialog(canvas, dialog.options.title, [&](Column& body) {
        body.Row([&](Row& row) {
            row.IconButton(Icons::BACK, ButtonRole::Secondary,
                           On(dialog, [](FileDialog& d) { d.Up(); }))
                ->Owner()
                .SetName("Up a folder");
            dialog.folderLabel = row.Label("");
            row.Spring();
            row.IconButton(Icons::HOME, ButtonRole::Secondary,
                           On(dialog, [](FileDialog& d) { d.OpenFolder(PictureFolder::Home()); }))
                ->Owner()
                .SetName("Home folder");
        });
        // The list's content object is kept, as Rows later empties and refills it.
        dialog.list = body.List(saving ? SAVE_LIST_HEIGHT : OPEN_LIST_HEIGHT,
                                [&](Column& rows) { dialog.rows = rows.Object(); });
        // When opening, `nameField` stays empty, which Pick and Save allow for.
        if (saving) {
            dialog.nameField = body.TextField(
                {.placeholder = "File name", .text = dialog.options.fileName, .maxLength = 120});
        }
        dialog.notice = body.Label("", {.soft = true, .centred = true, .size = Theme::TEXT_SMALL});
        std::vector<ButtonSpec> buttons = {
            Secondary("Cancel", On(dialog, [](FileDialog& d) { d.Cancel(); }))};
        if (saving) {
            buttons.push_back(Primary("Save", On(dialog, [](FileDialog& d) { d.Save(); })));
        }
        body.Buttons(buttons);
    });
    // However the popup comes to be hidden, the caller gets an answer: hiding counts as a cancel.
    // After a choice has been made, Finish has already marked the dialog answered and ignores this
    // call.
    dialog.popup->OnHidden().Subscribe(dialog, [ref = Ref<FileDialog>(dialog)] {
        if (FileDialog* d = ref.Get()) {
            d->Cancel();
        }
    });
}

void FileDialogView::Rows(FileDialog& dialog, const std::vector<FileInfo>& entries)
{
    SceneObject* rows = dialog.rows.Get();
    if (!rows) {
        return;
    }
    for (int i = 0; i < rows->ChildCount(); ++i) {
        rows->Child(i).Destroy();
    }
    Column column(dialog.rows);
    for (const FileInfo& entry : entries) {
        column.ListRow([&](Row& row) {
            row.Icon(entry.isFolder ? Emoji::FOLDER : Emoji::PAGE);
            // Copied for the callbacks, since the entries are gone by the time a row is tapped. A
            // folder row carries its full path for `OpenFolder`; a file row carries only the name,
            // which Pick or Save joins to the current folder.
            const std::string name = entry.name;
            const std::string path = entry.path;
            if (entry.isFolder) {
                row.Button(
                    Secondary(name, On(dialog, [path](FileDialog& d) { d.OpenFolder(path); })));
            } else {
                row.Button(Secondary(name, On(dialog, [name](FileDialog& d) { d.Pick(name); })));
            }
            row.Spring();
        });
    }
}

} // namespace palomir
