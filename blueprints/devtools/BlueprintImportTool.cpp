/*
 * Builds a developers' screen that turns a voxel model into a blueprint file. Reading a model
 * fills the colour rows; picking a row and then a block changes the colour table, and the model
 * and table together give the preview, the size line and the exported bytes. Changes to the model
 * or the table are followed by `UpdateInfo`, which refreshes the model's blueprint before showing
 * it. `Build` must run first, since it creates the widgets, loads the table and registers the live
 * tool that the menu entry looks up.
 */
#include "blueprints/devtools/BlueprintImportTool.h"

#include <algorithm>

#include <fmt/format.h>

#include "actors/inventory/ToolBarSlot.h"
#include "blueprints/devtools/ColorMappingItem.h"
#include "blueprints/mesh/BlueprintMesh.h"
#include "blueprints/preview/MeshViewer.h"
#include "foundation/files/AssetCollection.h"
#include "foundation/settings/DeveloperTools.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Ui.h"
#include "ui/hud/InventoryView.h"
#include "ui/hud/UIManager.h"
#include "ui/notice/StackedNoticeController.h"
#include "ui/pointer/DragComponent.h"
#include "ui/popups/FileDialog.h"
#include "ui/theme/Column.h"
#include "ui/theme/Dialog.h"
#include "ui/theme/Popup.h"
#include "ui/theme/Row.h"
#include "ui/theme/ThemeParts.h"
#include "voxel/palette/BlockPallete.h"
#include "voxel/palette/IInventoryItem.h"
#include "voxel/palette/InventoryItems.h"
#include "voxel/world/World.h"

namespace palomir {
namespace {

constexpr int SCREEN_SORT_ORDER = 16;
constexpr float MARGIN = 2 * Theme::STEP;
constexpr float SIDE_WIDTH = 40 * Theme::STEP;
constexpr float PREVIEW_SIZE = 52 * Theme::STEP;
constexpr float COLOUR_LIST_HEIGHT = 26 * Theme::STEP;
constexpr float BLOCK_LIST_HEIGHT = 34 * Theme::STEP;
constexpr float SLOT_SIZE = 7 * Theme::STEP;
constexpr float SWATCH = 5 * Theme::STEP;
constexpr float TOAST_SECONDS = 3.0f;
const glm::vec4 BACKDROP{0.2f, 0.16f, 0.12f, 0.55f};

// Shared by `Build`, `OnDestroy` and the menu entry. `Build` overwrites it, so the screen built
// last is the live one; it is empty before the first build and after that screen is destroyed.
Ref<BlueprintImportTool>& Live()
{
    static Ref<BlueprintImportTool> live;
    return live;
}

void Toast(const std::string& message)
{
    StackedNoticeController::Push(message, TOAST_SECONDS);
}

// The square ignores the pointer, so a click on a swatch or block icon goes to the button of the
// row it sits in.
Ref<UiImage> Square(Ref<SceneObject> parent, const char* name, float size)
{
    Ref<SceneObject> o = ThemeParts::Element(name, parent);
    o->AddComponent<LayoutSize>().SetPreferred({size, size});
    UiImage& image = ThemeParts::Fill(*o, Theme::Panel(), glm::vec4(1.0f));
    image.SetRaycastTarget(false);
    return Ref<UiImage>(image);
}

/// A dark backdrop over the whole screen, which takes the pointer off the world behind.
Ref<SceneObject> AddBackdrop(Ref<SceneObject> screen)
{
    Ref<SceneObject> backdrop = ThemeParts::Element("Backdrop", screen);
    backdrop->GetComponent<UiRect>()->Stretch();
    ThemeParts::Fill(*backdrop, Theme::Panel(), BACKDROP);
    return backdrop;
}

/// The left panel: the colour table in use, and what the developer does with the model.
void AddMenu(Ref<SceneObject> screen, BlueprintImportTool& tool)
{
    const Ref<BlueprintImportTool> ref(tool);
    // Makes the click handler for one axis. The handler holds a `Ref` and tests it on each click,
    // because the tool may be gone by then.
    const auto turnWhole = [ref](bool isX) {
        return [ref, isX] {
            if (BlueprintImportTool* t = ref.Get()) {
                t->RotateWholeModelAxis(isX);
            }
        };
    };
    Panel(screen, BlueprintImportTool::MENU_NAME, {0.0f, 1.0f}, {MARGIN, -MARGIN},
          {SIDE_WIDTH, 0.0f}, [&](Column& body) {
              // `LoadPallete` writes the table's file name into this label, so the menu has to be
              // built before it runs.
              tool.usingPallete = body.Label("", {.soft = true});
              body.Button(Primary("Open a model", tool, &BlueprintImportTool::ImportVoxFile));
              body.Button(Secondary("Stand it up", turnWhole(true)));
              body.Button(Secondary("Turn it round", turnWhole(false)));
              body.Button(Secondary("Turn this colour", tool, &BlueprintImportTool::Rotate));
              body.Buttons({Secondary("Close", tool, &BlueprintImportTool::Hide),
                            Primary("Export", tool, &BlueprintImportTool::Naming)});
          });
}

/// The preview in the middle, on the backdrop: drags turn it, pinches and the wheel scale it.
void AddPreview(Ref<SceneObject> backdrop, BlueprintImportTool& tool)
{
    Ref<SceneObject> picture = ThemeParts::Element("Preview", backdrop);
    auto& rect = *picture->GetComponent<UiRect>();
    rect.SetAnchorPoint({0.5f, 0.5f});
    rect.SetSizeDelta({PREVIEW_SIZE, PREVIEW_SIZE});
    rect.SetAnchoredPosition({-4 * Theme::STEP, 2 * Theme::STEP});
    ThemeParts::Fill(*picture, Theme::Panel(), Theme::CreamDark());
    Ref<SceneObject> shown = ThemeParts::Element("Model", picture);
    shown->GetComponent<UiRect>()->Stretch();
    // Starts transparent because there is no picture yet; `ShowPreview` sets the sprite and makes
    // it opaque once the model has blocks.
    tool.preview = Ref<UiImage>(ThemeParts::Fill(*shown, Sprite{}, glm::vec4(0.0f)));
    // The parent picture carries the drag handling, so the image lying over it must let the
    // pointer through.
    tool.preview->SetRaycastTarget(false);
    auto& drag = picture->AddComponent<DragComponent>();
    drag.onDelta.Subscribe(drag, [](glm::vec2 d) {
        if (Ref<MeshViewer> v = MeshViewer::Instance()) {
            v->OnDrag(d);
        }
    });
    // Dividing by `WHEEL_PINCH` turns the distance into steps: a pinch of twice that constant
    // reaches the viewer as 2.
    drag.onPinch.Subscribe(drag, [](float d) {
        if (Ref<MeshViewer> v = MeshViewer::Instance()) {
            v->OnPinch(d / DragComponent::WHEEL_PINCH);
        }
    });
}

/// The model's size and block count, under the preview.
void AddModelInfo(Ref<SceneObject> backdrop, BlueprintImportTool& tool)
{
    Ref<SceneObject> info = ThemeParts::WorldText(backdrop, "", Theme::TEXT_BODY);
    auto& infoRect = *info->GetComponent<UiRect>();
    infoRect.SetAnchorPoint({0.5f, 0.0f});
    infoRect.SetSizeDelta({PREVIEW_SIZE, 6 * Theme::STEP});
    infoRect.SetAnchoredPosition({-4 * Theme::STEP, 4 * Theme::STEP});
    tool.modelInfo = Ref<UiText>(info->GetComponent<UiText>());
}

/// The right panel: the model's colours with their blocks, over the blocks to choose from.
void AddBlockLists(Ref<SceneObject> screen, BlueprintImportTool& tool)
{
    Panel(screen, "Blocks", {1.0f, 1.0f}, {-MARGIN, -MARGIN}, {SIDE_WIDTH, 0.0f},
          [&](Column& body) {
              body.List(COLOUR_LIST_HEIGHT,
                        [&](Column& rows) { tool.colorMappingContainer = rows.Object(); });
              tool.blockListContainer = ThemeParts::ScrollWell(body.Object(), "Blocks");
              ThemeParts::Size(*tool.blockListContainer->Parent())
                  .SetPreferred(Axis::Vertical, BLOCK_LIST_HEIGHT);
              auto& grid = tool.blockListContainer->AddComponent<GridLayout>();
              grid.SetCellSize({SLOT_SIZE, SLOT_SIZE});
              grid.SetSpacing({Theme::GAP, Theme::GAP});
              grid.SetPadding(Padding::All(Theme::GAP));
              grid.SetConstraint(GridLayout::Constraint::FixedColumns, 4);
          });
}

/// The hidden popup that names the blueprint before it is saved.
void AddNamingPanel(Ref<SceneObject> screen, BlueprintImportTool& tool)
{
    tool.namingPanel = Dialog(screen, "Name the blueprint", [&](Column& body) {
        tool.nameInput = body.TextField({.placeholder = "Blueprint name", .maxLength = 172});
        body.Buttons({Secondary("Cancel",
                                [ref = Ref<BlueprintImportTool>(tool)] {
                                    if (BlueprintImportTool* t = ref.Get(); t && t->namingPanel) {
                                        t->namingPanel->Hide();
                                    }
                                }),
                      Primary("Next", tool, &BlueprintImportTool::Export)});
    });
    // Built together with the screen but kept inactive until `Naming` shows it.
    tool.namingPanel->Owner().SetActive(false);
}

/// The tool's line in the developers' menu, added once however often the screen is built.
void AddMenuEntry()
{
    const auto& entries = DeveloperTools::MenuEntries();
    if (std::any_of(entries.begin(), entries.end(),
                    [](const auto& e) { return e.name == BlueprintImportTool::MENU_NAME; })) {
        return;
    }
    // Looks the tool up at click time instead of capturing it, so the single entry follows a
    // rebuilt screen and does nothing once the tool is destroyed.
    DeveloperTools::AddMenuEntry(BlueprintImportTool::MENU_NAME, [] {
        if (BlueprintImportTool* t = Live().Get()) {
            t->Show();
        }
    });
}

} // namespace

Ref<BlueprintImportTool> BlueprintImportTool::Instance()
{
    return Live();
}

// Assembles the screen and leaves it hidden until `Show`. The component is added before the panels
// because they store their widgets in it, and the table is loaded after them because loading fills
// the menu's label.
Ref<BlueprintImportTool> BlueprintImportTool::Build()
{
    Ref<SceneObject> screen = Canvas::CreateScreen("ModelImport", SCREEN_SORT_ORDER);
    Ref<SceneObject> backdrop = AddBackdrop(screen);
    auto& tool = screen->AddComponent<BlueprintImportTool>();
    const Ref<BlueprintImportTool> ref(tool);
    Live() = ref;
    AddMenu(screen, tool);
    AddPreview(backdrop, tool);
    AddModelInfo(backdrop, tool);
    AddBlockLists(screen, tool);
    AddNamingPanel(screen, tool);
    tool.LoadPallete();
    screen->SetActive(false);
    AddMenuEntry();
    return ref;
}

void BlueprintImportTool::OnDestroy()
{
    // A newer screen may have taken over: if B was built after A, destroying A must leave B as the
    // live tool.
    if (Live().Get() == this) {
        Live() = {};
    }
}

void BlueprintImportTool::Show()
{
    Owner().SetActive(true);
    // The world's HUD would show through the dimmed world.
    if (Ref<UIManager> hud = UIManager::Instance(); hud && hud->worldUI) {
        hud->worldUI->SetActive(false);
    }
    // The slots are made on showing rather than in `Build` because they need a `World`. If there
    // is none yet, the container stays empty and the next `Show` tries again.
    if (blockListContainer && blockListContainer->ChildCount() == 0) {
        BuildBlockList();
    }
    UpdateInfo();
}

// Undoes what `Show` did to the HUD and also hides the shared viewer. The model, table and rows
// are kept, so the next `Show` carries on with the same model.
void BlueprintImportTool::Hide()
{
    if (Ref<MeshViewer> viewer = MeshViewer::Instance()) {
        viewer->Hide();
    }
    if (Ref<UIManager> hud = UIManager::Instance(); hud && hud->worldUI) {
        hud->worldUI->SetActive(true);
    }
    Owner().SetActive(false);
}

// Replaces the table in memory without refreshing rows or preview; a call made after a model is
// read would need both refreshed.
void BlueprintImportTool::LoadPallete()
{
    blueprintPallete = BlueprintPallete::Load();
    if (UiText* t = usingPallete.Get()) {
        t->SetText(fmt::format("Pallete: {}", BlueprintPallete::FILE_NAME));
    }
}

// A failed save is reported but not passed on: the choice stays in the table in memory, and the
// next block selection tries to save again.
void BlueprintImportTool::SavePallete()
{
    try {
        blueprintPallete.Save();
    } catch (const std::exception& error) {
        Log::Warning("The colour table was not saved: {}", error.what());
        Toast("The colour table could not be saved.");
    }
}

void BlueprintImportTool::ImportVoxFile()
{
    FileDialogOptions options;
    options.title = "Select Vox File";
    options.extension = "vox";
    // The screen can be destroyed while the dialog is open, so the callback checks the tool before
    // handing it the bytes.
    FileDialog::ShowAndRead(
        options, [ref = Ref<BlueprintImportTool>(*this)](const std::vector<uint8_t>& bytes) {
            if (BlueprintImportTool* tool = ref.Get()) {
                tool->ReadVoxelFile(bytes);
            }
        });
}

// On failure shows the reader's message and returns false, leaving the colour rows and the focus
// as they were.
bool BlueprintImportTool::ReadVoxelFile(std::span<const uint8_t> rawData)
{
    std::string error;
    if (!model.ReadVoxelFile(rawData, blueprintPallete, &error)) {
        Toast(error);
        return false;
    }
    // The focused row belongs to the previous model and is about to be destroyed by
    // `LoadColorMapping`, so the focus is dropped first.
    focusingColorItem = {};
    LoadColorMapping();
    UpdateInfo();
    return true;
}

// Has to follow each change to the model or the table. The model is refreshed first because the
// preview, size and count are read from its blueprint. With a size of 3, 4, 5 and 20 blocks the
// line reads "3 × 4 × 5 cells, 20 blocks".
void BlueprintImportTool::UpdateInfo()
{
    model.UpdateInfo(blueprintPallete);
    ShowPreview();
    const glm::ivec3 s = model.blueprint.size;
    if (UiText* t = modelInfo.Get()) {
        t->SetText(model.voxels.empty() ? "Open a model to begin"
                                        : fmt::format("{} × {} × {} cells, {} blocks", s.x, s.y,
                                                      s.z, model.blueprint.blockCount));
    }
}

void BlueprintImportTool::ShowPreview()
{
    const Ref<MeshViewer> viewer = MeshViewer::Get();
    // With no blocks, as before a model is opened, the viewer is hidden and the image made
    // transparent, so no earlier picture stays on screen.
    if (model.blueprint.blockCount == 0) {
        viewer->Hide();
        if (UiImage* p = preview.Get()) {
            p->SetColour(glm::vec4(0.0f));
        }
        return;
    }
    viewer->isAutoRotate = false;
    // Must be read before `SetMesh`, after which a mesh is shown. The default angle is set just
    // for the first mesh, so changing a block does not turn the preview back.
    const bool first = !viewer->ShownMesh();
    viewer->SetMesh(BlueprintMesh::Build(model.blueprint), false);
    if (first) {
        viewer->InstantlyRotate(MeshViewer::DEFAULT_CARD_ANGLE, true);
    }
    if (UiImage* p = preview.Get()) {
        p->SetSprite(Sprite::Whole(viewer->renderTexture));
        p->SetColour(glm::vec4(1.0f));
    }
}

// Replaces the rows with one for each colour the model uses. The old rows go first, and the list
// is cleared even when the container is gone, so it keeps no references to destroyed rows.
void BlueprintImportTool::LoadColorMapping()
{
    for (const Ref<ColorMappingItem>& row : rows) {
        if (ColorMappingItem* r = row.Get()) {
            r->Owner().SetActive(false);
            r->Owner().Destroy();
        }
    }
    rows.clear();
    SceneObject* container = colorMappingContainer.Get();
    if (!container) {
        return;
    }
    Column list{Ref<SceneObject>(container)};
    for (const VoxColor& color : model.usingColors) {
        // Set inside the callback and used after it, so `ListRow` has to run the callback before
        // it returns.
        ColorMappingItem* item = nullptr;
        list.ListRow([&](Row& row) {
            Ref<SceneObject> o = row.Object();
            item = &o->AddComponent<ColorMappingItem>();
            item->background = Ref<UiImage>(o->GetComponent<UiImage>());
            item->swatch = Square(o, "Swatch", SWATCH);
            item->hexText = row.Label("");
            row.Spring();
            item->blockIcon = Square(o, "Block", SWATCH);
            auto& button = o->AddComponent<Button>();
            button.OnClick().Subscribe(*item, [ref = Ref<ColorMappingItem>(*item)] {
                if (ColorMappingItem* i = ref.Get()) {
                    i->OnClick();
                }
            });
        });
        // A colour missing from the table starts its row with block 1; `OnBlockSelect` is where a
        // choice is stored.
        item->Init(*this, color, blueprintPallete.Find(color).value_or(1));
        rows.emplace_back(*item);
    }
}

void BlueprintImportTool::BuildBlockList()
{
    SceneObject* container = blockListContainer.Get();
    if (!container || !World::Instance()) {
        return;
    }
    const BlockPallete& palette = World::Blocktypes();
    // Id 0 is left out, and ids without a block or an inventory item are passed over. With a
    // `Count` of 5, the ids tried are 1 to 4.
    for (int id = 1; id < palette.Count(); ++id) {
        const IInventoryItem* item = InventoryItems::Find(id);
        if (!palette.GetUnsafeBlock(id) || !item) {
            continue;
        }
        Ref<ToolBarSlot> slot = InventoryView::HotbarSlot(Ref<SceneObject>(container), SLOT_SIZE);
        slot->Init(*this, item);
        slot->DisableBlockCount();
    }
}

void BlueprintImportTool::OnSelectColor(ColorMappingItem& item)
{
    // The old row loses focus before the new one gains it. Clicking the row already in focus
    // therefore leaves it focused; the reverse order would clear it.
    if (ColorMappingItem* previous = focusingColorItem.Get()) {
        previous->SetFocus(false);
    }
    focusingColorItem = Ref<ColorMappingItem>(item);
    item.SetFocus(true);
}

void BlueprintImportTool::OnToolBarSlotClick(ToolBarSlot& slot)
{
    if (const IInventoryItem* item = slot.Item()) {
        OnBlockSelect(item->Id());
    }
}

// Does nothing unless a colour row is in focus. The table is changed before `UpdateInfo`, which
// works from it, and the save comes last, so a failed save still leaves the new block in the
// preview.
void BlueprintImportTool::OnBlockSelect(int blockId)
{
    ColorMappingItem* row = focusingColorItem.Get();
    if (!row) {
        return;
    }
    row->SetBlock(blockId);
    blueprintPallete.Set(row->color, blockId);
    UpdateInfo();
    SavePallete();
}

void BlueprintImportTool::Rotate()
{
    // The focused row's colour tells the model what to turn, so without a focus nothing happens.
    if (ColorMappingItem* row = focusingColorItem.Get()) {
        model.Rotate(row->color, blueprintPallete);
        UpdateInfo();
    }
}

void BlueprintImportTool::RotateWholeModelAxis(bool isX)
{
    model.RotateWholeModelAxis(isX, blueprintPallete);
    UpdateInfo();
}

// Stops only when no model is open. A model that has voxels but no blocks still gets the popup,
// and `Export` reports the missing blocks.
void BlueprintImportTool::Naming()
{
    if (model.voxels.empty()) {
        Toast("Open a model first.");
        return;
    }
    if (Popup* p = namingPanel.Get()) {
        p->Show();
    }
}

// When the model gives no bytes, the block count picks the message: zero means there is nothing to
// save, otherwise a side is over the limit, such as 256 cells. The popup stays open in both cases.
void BlueprintImportTool::Export()
{
    const std::string name = nameInput ? nameInput->Text() : "";
    const std::optional<std::vector<uint8_t>> bytes = model.Export(name);
    if (!bytes) {
        Toast(model.blueprint.blockCount == 0
                  ? "This model has no blocks to save."
                  : "This model is too large for a blueprint: at most 255 cells a side.");
        return;
    }
    if (Popup* p = namingPanel.Get()) {
        p->Hide();
    }
    FileDialogOptions options;
    options.mode = FileDialogMode::Save;
    options.title = "Save Blueprint";
    options.extension = "txt";
    // The default stands in only for the suggested file name; the model was already exported with
    // the empty name.
    options.fileName = name.empty() ? "Blueprint" : name;
    // The callback owns a copy of the bytes, so it does not depend on this method's locals, and
    // later edits to the model do not change what is written. No path means the dialog gave no
    // target, and nothing is written.
    FileDialog::Show(options, [bytes = *bytes](std::optional<std::string> path) {
        if (!path) {
            return;
        }
        try {
            Files::Write(*path, bytes);
            Toast("The blueprint is saved.");
        } catch (const std::exception& error) {
            Log::Warning("The blueprint was not saved: {}", error.what());
            Toast("The blueprint could not be saved there.");
        }
    });
}

} // namespace palomir
