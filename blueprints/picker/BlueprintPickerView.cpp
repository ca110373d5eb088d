/*
 * Builds the collection popup, keeps it as the live instance and refills its cards each time it is
 * shown. Show switches on the holder and the popup and then calls Fill, which lists the
 * collection's blueprints ahead of `buildableBlueprint` and selects the first card. The selection
 * drives the name, the block count, the preview and what BuildClick places. Once the popup has
 * hidden, its OnHidden handler clears the cards and switches the holder off. Import adds a file to
 * the collection without touching the list, so its caller has to refill it.
 */
#include "blueprints/picker/BlueprintPickerView.h"

#include <fmt/format.h>

#include "blueprints/capture/BlueprintCaptureUI.h"
#include "blueprints/collection/BlueprintCollection.h"
#include "blueprints/model/BluePrint.h"
#include "blueprints/picker/BlueprintPickerItem.h"
#include "blueprints/picker/BlueprintPreviewPane.h"
#include "blueprints/reward/BlueprintOverlayLock.h"
#include "platform/Log.h"
#include "platform/Ui.h"
#include "ui/notice/StackedNoticeController.h"
#include "ui/popups/FileDialog.h"
#include "ui/theme/Column.h"
#include "ui/theme/Dialog.h"
#include "ui/theme/Popup.h"
#include "ui/theme/Row.h"
#include "ui/theme/ThemeParts.h"

namespace palomir {
namespace {

constexpr float WINDOW_WIDTH = 136 * Theme::STEP;
constexpr float GRID_HEIGHT = 62 * Theme::STEP;
constexpr int GRID_COLUMNS = 4;
constexpr float PREVIEW_SIZE = 36 * Theme::STEP;
constexpr float SIDE_WIDTH = 40 * Theme::STEP;
constexpr float TOAST_SECONDS = 3.0f;
/// The collection view spins its preview a little faster than the picker.
constexpr float ROTATE_SPEED = 19.0f;

Ref<BlueprintPickerView>& Live()
{
    static Ref<BlueprintPickerView> live;
    return live;
}

} // namespace

Ref<BlueprintPickerView> BlueprintPickerView::Instance()
{
    return Live();
}

Ref<BlueprintPickerView> BlueprintPickerView::Build(Ref<SceneObject> root)
{
    Ref<SceneObject> holder = ThemeParts::Element("MyBlueprints", root);
    holder->GetComponent<UiRect>()->Stretch();
    auto& view = holder->AddComponent<BlueprintPickerView>();
    Live() = Ref<BlueprintPickerView>(view);
    view.popup = Dialog(holder, "My blueprints", [&](Column& body) {
        body.Row([&](Row& row) {
            Ref<SceneObject> left = ThemeParts::Element("List", row.Object());
            Column list(left);
            view.blueprintContainer = BlueprintPickerItem::Grid(list, GRID_HEIGHT, GRID_COLUMNS);
            Ref<SceneObject> side = ThemeParts::Element("Side", row.Object());
            side->AddComponent<LayoutSize>().SetPreferred(Axis::Horizontal, SIDE_WIDTH);
            Column pane(side);
            view.preview = BlueprintPreviewPane::Build(pane, PREVIEW_SIZE);
            view.preview->rotateSpeed = ROTATE_SPEED;
            view.nameText = pane.Heading("");
            view.blockCount = pane.Label("", {.soft = true});
            view.buildBtn = pane.Button(Primary("Build", view, &BlueprintPickerView::BuildClick));
            Ref<Button> capture =
                pane.Button(Secondary("Capture", view, &BlueprintPickerView::CaptureClick));
            BlueprintOverlayLock::CoverUntilFirstBuild(Ref<SceneObject>(&capture->Owner()));
            pane.Button(Secondary("Import a file", view, &BlueprintPickerView::ImportBlueprint));
        });
    });
    view.popup->Owner().FindChild("Window")->GetComponent<UiRect>()->SetSizeDelta(
        {WINDOW_WIDTH, 0.0f});
    // The cleanup hangs on the popup's event and not on Hide, so closing the popup in another way
    // that raises the event cleans up as well.
    view.popup->OnHidden().Subscribe(view, [ref = Ref<BlueprintPickerView>(view)] {
        if (BlueprintPickerView* v = ref.Get()) {
            v->ClearEntries();
            v->Owner().SetActive(false);
        }
    });
    view.popup->Owner().SetActive(false);
    holder->SetActive(false);
    return Ref<BlueprintPickerView>(view);
}

void BlueprintPickerView::OnDestroy()
{
    // Build makes the newest view the live one, so an older view destroyed later must not clear
    // the reference to its successor.
    if (Live().Get() == this) {
        Live() = {};
    }
}

void BlueprintPickerView::Show()
{
    // The popup sits under the holder, which the OnHidden handler switched off, so the holder has
    // to come on first.
    Owner().SetActive(true);
    if (Popup* p = popup.Get()) {
        p->Show();
    }
    Fill();
}

void BlueprintPickerView::Hide()
{
    if (Popup* p = popup.Get()) {
        p->Hide();
    }
}

void BlueprintPickerView::ClearEntries()
{
    // The selection is dropped along with the cards, so BuildClick cannot act on a card that has
    // left the list.
    selectedItem = {};
    for (const Ref<BlueprintPickerItem>& item : items) {
        if (BlueprintPickerItem* i = item.Get()) {
            // Switching the card off first hides it at once, at whatever moment Destroy takes
            // effect; Fill adds the new cards within the same call.
            i->Owner().SetActive(false);
            i->Owner().Destroy();
        }
    }
    items.clear();
    if (preview) {
        preview->Clear();
    }
}

// Can run while the view is open, as it does after an import. The old cards are cleared first, and
// the selection moves to the first card of the new list.
void BlueprintPickerView::Fill()
{
    ClearEntries();
    SceneObject* container = blueprintContainer.Get();
    if (!container) {
        return;
    }
    const Ref<BlueprintPickerView> ref(*this);
    std::vector<std::shared_ptr<const BluePrint>> listed =
        BlueprintCollection::CommunityBlueprints();
    listed.insert(listed.end(), buildableBlueprint.begin(), buildableBlueprint.end());
    for (const std::shared_ptr<const BluePrint>& blueprint : listed) {
        // Null entries get no card, so the checks for an empty list below look at `items` and not
        // at `listed`.
        if (!blueprint) {
            continue;
        }
        Ref<BlueprintPickerItem> item = BlueprintPickerItem::Build(Ref<SceneObject>(container));
        item->Init(blueprint);
        // The card's handler holds a Ref to the view and tests it, so a tap does nothing once the
        // view is gone.
        item->onClick = [ref](BlueprintPickerItem& clicked) {
            if (BlueprintPickerView* v = ref.Get()) {
                v->OnItemClicked(clicked);
            }
        };
        items.push_back(item);
    }
    // One call covers both cases: an empty message hides the notice that an earlier, empty list
    // may have left showing.
    BlueprintPickerItem::ShowEmpty(
        *container, items.empty()
                        ? "Nothing here yet: capture a building from your world, or import a file."
                        : "");
    if (Button* b = buildBtn.Get()) {
        b->SetInteractable(!items.empty());
    }
    // Selecting the first card gives the enabled Build button something to build from the start.
    // With no cards, the texts of the last selection are wiped below; ClearEntries has already
    // cleared the preview.
    if (!items.empty()) {
        OnItemClicked(*items.front());
        return;
    }
    if (UiText* t = nameText.Get()) {
        t->SetText("");
    }
    if (UiText* t = blockCount.Get()) {
        t->SetText("");
    }
}

void BlueprintPickerView::OnItemClicked(BlueprintPickerItem& item)
{
    // The old border goes off before the new one comes on. When the selected card is tapped again
    // both are the same card, and this order leaves it marked.
    if (BlueprintPickerItem* previous = selectedItem.Get()) {
        previous->SetSelecting(false);
    }
    selectedItem = Ref<BlueprintPickerItem>(item);
    item.SetSelecting(true);
    const BluePrint* blueprint = item.Blueprint().get();
    // A card without a blueprint stays selected, but the texts and preview keep their state and
    // BuildClick ignores it.
    if (!blueprint) {
        return;
    }
    if (UiText* t = nameText.Get()) {
        t->SetText(item.ShownName());
    }
    if (UiText* t = blockCount.Get()) {
        t->SetText(fmt::format("{} Blocks", blueprint->blockCount));
    }
    // A fresh mesh for each selection: the card's own was let go once its picture was drawn.
    if (BlueprintPreviewPane* p = preview.Get()) {
        p->Show(*blueprint);
    }
}

void BlueprintPickerView::BuildClick()
{
    if (!selectedItem || !selectedItem->Blueprint()) {
        return;
    }
    // The view closes only when placement began; after a refusal it stays open with its selection.
    if (BlueprintPickerItem::StartPlacement(*selectedItem->Blueprint())) {
        Hide();
    }
}

void BlueprintPickerView::CaptureClick()
{
    // Hides before opening the capture screen, so the two do not overlap. The view closes even
    // when there is no capture screen to open.
    Hide();
    if (Ref<BlueprintCaptureUI> capture = BlueprintCaptureUI::Instance()) {
        capture->Open();
    }
}

void BlueprintPickerView::ImportBlueprint()
{
    FileDialogOptions options;
    options.title = "Import a blueprint";
    options.extension = "txt";
    // The callback keeps a Ref instead of a bare `this`, in case the view is gone by the time the
    // file has been read. The list is refilled only after a successful import, so a failed one
    // leaves the cards and the selection as they were.
    FileDialog::ShowAndRead(
        options, [ref = Ref<BlueprintPickerView>(*this)](const std::vector<uint8_t>& bytes) {
            if (BlueprintPickerView* view = ref.Get(); view && view->Import(bytes)) {
                view->Fill();
            }
        });
}

// Bytes that are not a blueprint can show up as a false result or as a BlueprintFormatError, and
// both give the same toast. Any other std::exception is treated as a failure to store and is
// logged too. Handlers are tried in order, so the format error has to stay ahead of the general
// handler, which would also catch it if it derives from std::exception.
bool BlueprintPickerView::Import(std::span<const uint8_t> bytes)
{
    try {
        if (!BlueprintCollection::ImportBlueprint(bytes)) {
            StackedNoticeController::Push("That file is not a blueprint.", TOAST_SECONDS);
            return false;
        }
    } catch (const BlueprintFormatError&) {
        StackedNoticeController::Push("That file is not a blueprint.", TOAST_SECONDS);
        return false;
    } catch (const std::exception& error) {
        Log::Warning("The blueprint was not stored: {}", error.what());
        StackedNoticeController::Push("The blueprint could not be saved on this device.",
                                      TOAST_SECONDS);
        return false;
    }
    return true;
}

} // namespace palomir
