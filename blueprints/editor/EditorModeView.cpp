/*
 * Builds the area editor's hidden screen and connects its controls to an AreaEditor, which does
 * the work on cells. InitView enters the mode: it switches to the orbit camera, opens a box at the
 * player and shows it; CancelViewMode hands the camera back and hides box and screen. Moves,
 * corner switches, fills, clears and undos change the editor and then call Refresh, which brings
 * the texts and the box in the world up to date.
 */
#include "blueprints/editor/EditorModeView.h"

#include <algorithm>

#include <fmt/format.h>

#include "actors/player/Player.h"
#include "blueprints/capture/BoxOrbitCamera.h"
#include "blueprints/capture/SelectionBoxVisual.h"
#include "blueprints/capture/SelectionControls.h"
#include "blueprints/editor/EditorBlockPallete.h"
#include "foundation/settings/DeveloperTools.h"
#include "platform/Ui.h"
#include "ui/theme/Column.h"
#include "ui/theme/Dialog.h"
#include "ui/theme/Icons.h"
#include "ui/theme/Row.h"
#include "ui/theme/ThemeParts.h"
#include "voxel/palette/BlockPallete.h"
#include "voxel/world/World.h"

namespace palomir {
namespace {

constexpr int SCREEN_SORT_ORDER = 15;
constexpr float PANEL_WIDTH = 40 * Theme::STEP;
constexpr float MARGIN = 2 * Theme::STEP;
constexpr const char* MENU_NAME = "Area editor";
constexpr float PALETTE_SLOT = 7 * Theme::STEP;
constexpr float PALETTE_WIDTH = 30 * Theme::STEP;
constexpr int PALETTE_COLUMNS = 3;

Ref<EditorModeView>& Live()
{
    static Ref<EditorModeView> live;
    return live;
}

} // namespace

Ref<EditorModeView> EditorModeView::Instance()
{
    return Live();
}

Ref<EditorModeView> EditorModeView::Build()
{
    Ref<SceneObject> screen = Canvas::CreateScreen("AreaEditor", SCREEN_SORT_ORDER);
    auto& view = screen->AddComponent<EditorModeView>();
    const Ref<EditorModeView> ref(view);
    Live() = ref;

    // The camera is looked up when the surface asks for it, because orbit is still empty here and
    // is set in InitView.
    SelectionControls::OrbitSurface(screen, [ref] {
        EditorModeView* v = ref.Get();
        return v ? v->orbit.Get() : nullptr;
    });
    // The analyzer loses the button handlers inside std::function and reports them as leaked.
    // NOLINTBEGIN(clang-analyzer-cplusplus.NewDeleteLeaks)
    Panel(screen, MENU_NAME, {1.0f, 1.0f}, {-MARGIN, -MARGIN}, {PANEL_WIDTH, 0.0f},
          [&](Column& body) {
              view.sizeText = body.Label("");
              view.historyText = body.Label("", {.soft = true});
              body.Toggle("Move the whole box", false, [ref](bool on) {
                  if (EditorModeView* v = ref.Get()) {
                      v->ToggleMoveMode(on);
                  }
              });
              body.Button(Secondary("Switch corner", view, &EditorModeView::SwapControllingPoint));
              body.Toggle("Replace blocks", view.overwrite, [ref](bool on) {
                  if (EditorModeView* v = ref.Get()) {
                      v->overwrite = on;
                  }
              });
              body.Button({"Fill the box", ButtonRole::Primary,
                           detail::Bind(view, &EditorModeView::Fill), Icons::BUILD});
              body.Button({"Clear the box", ButtonRole::Danger,
                           detail::Bind(view, &EditorModeView::Clear), Icons::DELETE});
              body.Row([&](Row& row) {
                  row.Button(Secondary("Undo", view, &EditorModeView::Undo));
                  row.Button(Primary("Done", view, &EditorModeView::CancelViewMode));
              });
          });
    // NOLINTEND(clang-analyzer-cplusplus.NewDeleteLeaks)
    // The blocks to fill with, top left, clear of the arrow pad below.
    Panel(screen, "Fill with", {0.0f, 1.0f}, {MARGIN, -MARGIN}, {PALETTE_WIDTH, 0.0f},
          [&](Column& body) {
              Ref<SceneObject> slots = ThemeParts::Element("Blocks", body.Object());
              // Nine slots in three columns make three rows, so one side serves as width and
              // height: 3 * 7 + 2 * 1 = 23 steps, within the panel's 30. A different SLOT_COUNT
              // would need a height of its own.
              const float side =
                  PALETTE_COLUMNS * PALETTE_SLOT + (PALETTE_COLUMNS - 1) * Theme::STEP;
              slots->AddComponent<LayoutSize>().SetPreferred({side, side});
              auto& grid = slots->AddComponent<GridLayout>();
              grid.SetCellSize({PALETTE_SLOT, PALETTE_SLOT});
              grid.SetSpacing({Theme::STEP, Theme::STEP});
              grid.SetConstraint(GridLayout::Constraint::FixedColumns, PALETTE_COLUMNS);
              view.blockPallete = EditorBlockPallete::Build(slots, PALETTE_SLOT);
          });
    SelectionControls::MovePad(screen, [ref](glm::ivec3 d) {
        if (EditorModeView* v = ref.Get()) {
            v->Move(d);
        }
    });

    // The box is shown and hidden separately from the screen, in InitView and CancelViewMode, and
    // OnDestroy has to destroy it explicitly.
    view.visual = SelectionBoxVisual::Build({});
    screen->SetActive(false);

    const auto& entries = DeveloperTools::MenuEntries();
    // A second Build must not list the tool twice, since OnDestroy leaves the menu entry in place.
    const bool listed = std::any_of(entries.begin(), entries.end(),
                                    [](const auto& e) { return e.name == MENU_NAME; });
    if (!listed) {
        DeveloperTools::AddMenuEntry(MENU_NAME, [] {
            // Asks for the live view when the entry is chosen, so one entry serves whichever view
            // was built last and does nothing once that is gone.
            if (EditorModeView* v = Live().Get()) {
                v->InitView();
            }
        });
    }
    return ref;
}

void EditorModeView::OnDestroy()
{
    if (SceneObject* v = visual ? &visual->Owner() : nullptr) {
        v->Destroy();
    }
    // A newer view may already have taken this place, so a view clears the reference only if it is
    // its own.
    if (Live().Get() == this) {
        Live() = {};
    }
}

void EditorModeView::InitView()
{
    orbit = BoxOrbitCamera::SwitchTo();
    Owner().SetActive(true);
    const Player* player = Player::Instance();
    // Without a player the box opens around the world's origin.
    const glm::vec3 p = player ? player->Owner().GetTransform().Position() : glm::vec3(0.0f);
    // Must come before Refresh and Begin, which read the selection set here.
    editor.Open(p);
    if (SelectionBoxVisual* v = visual.Get()) {
        v->Show(true);
        v->ShowMarkers(!editor.moveMode);
    }
    Refresh();
    // The player's position is floored to a whole cell first: from (4.7, 64.2, -1.5) the camera
    // starts at (14, 94, 8).
    orbit->Begin(editor.selection.Center(), glm::floor(p) + CAMERA_OFFSET);
}

void EditorModeView::CancelViewMode()
{
    BoxOrbitCamera::SwitchBack(orbit);
    if (SelectionBoxVisual* v = visual.Get()) {
        v->Show(false);
    }
    // The editor object stays, so its undo steps are still there at the next InitView, though the
    // box is opened afresh.
    Owner().SetActive(false);
}

void EditorModeView::Move(glm::ivec3 d)
{
    // The yaw makes the step relative to the view; without a camera it counts as 0.
    editor.Move(d, orbit ? orbit->Yaw() : 0.0f);
    Refresh();
    if (BoxOrbitCamera* o = orbit.Get()) {
        // Comes after the move, so that the camera is given the new centre.
        o->Follow(editor.selection.Center());
    }
}

void EditorModeView::SwapControllingPoint()
{
    editor.selection.SwapControllingPoint();
    Refresh();
}

void EditorModeView::ToggleMoveMode(bool on)
{
    editor.moveMode = on;
    if (SelectionBoxVisual* v = visual.Get()) {
        // Move mode hides the corner markers; InitView applies the same rule when the mode was
        // left on.
        v->ShowMarkers(!on);
    }
}

void EditorModeView::Clear()
{
    if (World* world = World::Instance()) {
        editor.Clear(*world);
    }
    Refresh();
}

void EditorModeView::Fill()
{
    const EditorBlockPallete* palette = blockPallete.Get();
    // A missing palette counts as block 0, which AreaEditor::Fill refuses even if the lookup below
    // finds a block for it.
    const int id = palette ? palette->SelectedBlockId() : 0;
    // The inventory also holds items that are no blocks; those fill nothing.
    if (World* world = World::Instance(); world && World::Blocktypes().GetUnsafeBlock(id)) {
        editor.Fill(*world, id, overwrite);
    }
    Refresh();
}

void EditorModeView::Undo()
{
    if (World* world = World::Instance()) {
        editor.Undo(*world);
    }
    Refresh();
}

void EditorModeView::Refresh()
{
    const glm::ivec3 s = editor.selection.Size();
    if (UiText* t = sizeText.Get()) {
        t->SetText(fmt::format("{} × {} × {} cells", s.x, s.y, s.z));
    }
    if (UiText* t = historyText.Get()) {
        const size_t steps = editor.HistorySize();
        t->SetText(steps == 0 ? "Nothing to undo"
                              : fmt::format("{} step{} to undo", steps, steps == 1 ? "" : "s"));
    }
    if (SelectionBoxVisual* v = visual.Get()) {
        v->Place(editor.selection);
    }
}

} // namespace palomir
