/*
 * Runs the screen on which a player boxes a region of the world, sees it as a turning model, takes
 * a picture, names and tags it, and stores it as a blueprint. Build creates the screen hidden and
 * Open starts a session. Each accepted move of the box goes through Recompute, which refreshes the
 * box, count, preview and buttons and drops the earlier snapshot. Saving therefore needs a
 * snapshot taken after the last move. The capture, the snapshot flag and its angles are the state
 * these steps share.
 */
#include "blueprints/capture/BlueprintCaptureUI.h"

#include <cmath>

#include <fmt/format.h>
#include <glm/gtc/quaternion.hpp>

#include "actors/player/Player.h"
#include "blueprints/capture/BoxOrbitCamera.h"
#include "blueprints/capture/SelectionBoxVisual.h"
#include "blueprints/capture/SelectionControls.h"
#include "blueprints/collection/BlueprintCollection.h"
#include "blueprints/mesh/BlueprintMesh.h"
#include "blueprints/preview/MeshViewer.h"
#include "blueprints/tags/CategoryNames.h"
#include "blueprints/tags/TagSelector.h"
#include "platform/Analytics.h"
#include "platform/Log.h"
#include "platform/Render.h"
#include "platform/Ui.h"
#include "ui/notice/StackedNoticeController.h"
#include "ui/theme/Column.h"
#include "ui/theme/Dialog.h"
#include "ui/theme/Icons.h"
#include "ui/theme/Popup.h"
#include "ui/theme/Row.h"
#include "ui/theme/ThemeParts.h"
#include "voxel/data/VoxelData.h"
#include "voxel/world/World.h"

namespace palomir {
namespace {

constexpr int SCREEN_SORT_ORDER = 15;
constexpr float PANEL_WIDTH = 44 * Theme::STEP;
constexpr float PICTURE_SIZE = 26 * Theme::STEP;
constexpr float TAG_LIST_HEIGHT = 50 * Theme::STEP;
constexpr float MARGIN = 2 * Theme::STEP;
constexpr float TOAST_SECONDS = 3.0f;

Ref<BlueprintCaptureUI>& Live()
{
    static Ref<BlueprintCaptureUI> live;
    return live;
}

// The block source handed to the capture when it opens and when the box moves, so the capture
// reads the world through this one function.
uint16_t ReadWorld(glm::ivec3 cell)
{
    return World::GetBlockInfo(cell);
}

// In the default rounding mode halves go to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4.
int RoundDegrees(float degrees)
{
    return static_cast<int>(std::nearbyint(degrees));
}

} // namespace

Ref<BlueprintCaptureUI> BlueprintCaptureUI::Instance()
{
    return Live();
}

// Callbacks that run later capture the reference and test it, since the view may be destroyed
// before they fire. The layout lambdas use the view directly because they fill it in while Build
// is still running.
Ref<BlueprintCaptureUI> BlueprintCaptureUI::Build()
{
    Ref<SceneObject> screen = Canvas::CreateScreen("BlueprintCapture", SCREEN_SORT_ORDER);
    auto& view = screen->AddComponent<BlueprintCaptureUI>();
    const Ref<BlueprintCaptureUI> ref(view);
    Live() = ref;

    // The camera is looked up on each use: it is assigned only in Open, so it is still empty while
    // the surface is being built.
    SelectionControls::OrbitSurface(screen, [ref] {
        BlueprintCaptureUI* v = ref.Get();
        return v ? v->orbit.Get() : nullptr;
    });
    SelectionControls::MovePad(screen, [ref](glm::ivec3 d) {
        if (BlueprintCaptureUI* v = ref.Get()) {
            v->Move(d);
        }
    });
    Panel(screen, "New blueprint", {1.0f, 1.0f}, {-MARGIN, -MARGIN}, {PANEL_WIDTH, 0.0f},
          [&](Column& body) {
              Ref<SceneObject> well = ThemeParts::Element("Preview", body.Object());
              well->AddComponent<LayoutSize>().SetPreferred(Axis::Vertical, PICTURE_SIZE);
              ThemeParts::Fill(*well, Theme::Panel(), Theme::CreamDark());
              Ref<SceneObject> picture = ThemeParts::Element("Image", well);
              picture->GetComponent<UiRect>()->Stretch();
              auto& image = picture->AddComponent<UiImage>();
              image.SetPreserveAspect(true);
              image.SetRaycastTarget(false);
              view.previewImage = Ref<UiImage>(image);
              view.blockCount = body.Label("", {.centred = true});
              body.Row([&](Row& row) {
                  view.captureBtn =
                      row.Button(Secondary("Snapshot", view, &BlueprintCaptureUI::Capture));
                  row.Button(Secondary("Corner", view, &BlueprintCaptureUI::SwapControllingPoint));
              });
              view.blueprintNameInput =
                  body.TextField({.placeholder = "Name your blueprint",
                                  .maxLength = static_cast<int>(RegionCapture::MAX_NAME_BYTES)});
              view.blueprintNameInput->OnValueChanged().Subscribe(view, [ref](const std::string&) {
                  if (BlueprintCaptureUI* v = ref.Get()) {
                      v->OnBlueprintNameChanged();
                  }
              });
              body.Row([&](Row& row) {
                  row.IconButton(Icons::EDIT, ButtonRole::Secondary,
                                 detail::Bind(view, &BlueprintCaptureUI::OpenTagSelector))
                      ->Owner()
                      .SetName("Edit tags");
                  view.tagsText = row.Label(NO_TAGS);
              });
              body.Row([&](Row& row) {
                  row.Button(Secondary("Cancel", view, &BlueprintCaptureUI::CancelViewMode));
                  view.packBtn = row.Button(Primary("Save", view, &BlueprintCaptureUI::Pack));
              });
          });

    view.tagPopup = Dialog(screen, "Tags", [&](Column& body) {
        body.List(TAG_LIST_HEIGHT, [&](Column& rows) {
            view.tagSelector = TagSelector::Build(rows);
            view.tagSelector->onValueChange.Subscribe(view, [ref](int32_t value) {
                if (BlueprintCaptureUI* v = ref.Get()) {
                    v->OnTagChange(value);
                }
            });
        });
        body.Buttons({Primary("Done", [popup = Ref<BlueprintCaptureUI>(view)] {
            if (BlueprintCaptureUI* v = popup.Get(); v && v->tagPopup) {
                v->tagPopup->Hide();
            }
        })});
    });
    // The dialog stays inactive until OpenTagSelector shows it.
    view.tagPopup->Owner().SetActive(false);
    view.visual = SelectionBoxVisual::Build({});
    screen->SetActive(false);
    return ref;
}

// The selection box is destroyed here explicitly, along with the screen. The shared reference is
// cleared only if it still points to this view, so a screen built later keeps its place.
void BlueprintCaptureUI::OnDestroy()
{
    if (SceneObject* v = visual ? &visual->Owner() : nullptr) {
        v->Destroy();
    }
    if (Live().Get() == this) {
        Live() = {};
    }
}

// Starts a fresh session at the player, or at the world origin without one. The capture must open
// before Recompute and before the camera begins, because both use its selection.
void BlueprintCaptureUI::Open()
{
    orbit = BoxOrbitCamera::SwitchTo();
    Owner().SetActive(true);
    const Player* player = Player::Instance();
    const glm::vec3 p = player ? player->Owner().GetTransform().Position() : glm::vec3(0.0f);
    capture.Open(p, ReadWorld);
    if (SelectionBoxVisual* v = visual.Get()) {
        v->Show(true);
    }
    if (TextField* name = blueprintNameInput.Get()) {
        name->SetText("", false);
    }
    // Runs after the name is emptied, so the button state it works out does not rest on the
    // previous session's name.
    SetPublishState();
    Recompute();
    // Flooring puts the camera's start on whole cells before the offset is added: a player at
    // (10.7, 64.2, -3.5) counts as (10, 64, -4).
    orbit->Begin(capture.selection.Center(), glm::floor(p) + CAMERA_OFFSET);
}

// Also the closing step after a successful save. The name, tags and snapshot flag are left as they
// are, since Open resets them. A viewer may not exist yet if no preview was shown, hence the test.
void BlueprintCaptureUI::CancelViewMode()
{
    BoxOrbitCamera::SwitchBack(orbit);
    if (SelectionBoxVisual* v = visual.Get()) {
        v->Show(false);
    }
    if (Ref<MeshViewer> viewer = MeshViewer::Instance()) {
        viewer->Hide();
    }
    Owner().SetActive(false);
}

// A refused move returns before Recompute, so the snapshot stays valid and the camera does not
// shift. Without a camera the yaw counts as 0.
void BlueprintCaptureUI::Move(glm::ivec3 d)
{
    const float yaw = orbit ? orbit->Yaw() : 0.0f;
    if (!capture.Move(d, yaw, VoxelData::ChunkHeight(), ReadWorld)) {
        return;
    }
    Recompute();
    if (BoxOrbitCamera* o = orbit.Get()) {
        o->Follow(capture.selection.Center());
    }
}

// Only the box visual is placed again. Recompute is left out, so the block count and an existing
// snapshot stay.
void BlueprintCaptureUI::SwapControllingPoint()
{
    capture.selection.SwapControllingPoint();
    if (SelectionBoxVisual* v = visual.Get()) {
        v->Place(capture.selection);
    }
}

void BlueprintCaptureUI::Recompute()
{
    if (SelectionBoxVisual* v = visual.Get()) {
        v->Place(capture.selection);
    }
    // The box changed: an earlier picture no longer shows it.
    hasSnapshot = false;
    if (UiText* t = blockCount.Get()) {
        t->SetText(capture.HasBlocks() ? fmt::format("{} blocks", capture.blueprint.blockCount)
                                       : "No blocks in the box");
    }
    ShowLivePreview();
    UpdateButtons();
}

// Shows the viewer's own render texture, so the picture follows the model without a new sprite per
// frame. This also ends the frozen state that Capture leaves behind.
void BlueprintCaptureUI::ShowLivePreview()
{
    const Ref<MeshViewer> viewer = MeshViewer::Get();
    isSyncingRotate = true;
    if (!capture.HasBlocks()) {
        viewer->Hide();
        if (UiImage* image = previewImage.Get()) {
            image->SetSprite(Sprite{});
            // With no blocks the image is made fully transparent as well as losing its sprite, so
            // no blank rectangle shows.
            image->SetColour(glm::vec4(0.0f));
        }
        return;
    }
    // OnLateFrame sets the rotation from the camera, and the viewer's own turning would work
    // against it.
    viewer->isAutoRotate = false;
    viewer->SetMesh(BlueprintMesh::Build(capture.blueprint));
    if (UiImage* image = previewImage.Get()) {
        image->SetSprite(Sprite::Whole(viewer->renderTexture));
        image->SetColour(glm::vec4(1.0f));
    }
}

void BlueprintCaptureUI::OnLateFrame()
{
    const Ref<MeshViewer> viewer = MeshViewer::Instance();
    BoxOrbitCamera* o = orbit.Get();
    if (!isSyncingRotate || !viewer || !viewer->container || !o) {
        return;
    }
    // The preview shows the blueprint from the side the camera sees the box.
    const glm::vec3 euler = QuatToEuler(o->Owner().GetTransform().Rotation());
    // The model turns instead of the camera, so both angles are negated. In the product yaw acts
    // first and pitch second, which undoes a camera rotation built as pitch first, then yaw. Roll
    // is ignored.
    const glm::quat pitch = glm::angleAxis(glm::radians(-euler.x), glm::vec3(1, 0, 0));
    const glm::quat yaw = glm::angleAxis(glm::radians(-euler.y), glm::vec3(0, 1, 0));
    viewer->container->GetTransform().SetLocalRotation(pitch * yaw);
}

// Freezes the current view into a new texture. The blueprint is rendered at the rounded angles,
// not the exact ones, so the picture agrees with the whole degrees that Pack stores: 29.6 is both
// drawn and saved as 30.
void BlueprintCaptureUI::Capture()
{
    const Ref<MeshViewer> viewer = MeshViewer::Get();
    if (!capture.HasBlocks() || !viewer->container) {
        return;
    }
    const glm::vec3 angle = QuatToEuler(viewer->container->GetTransform().LocalRotation());
    snapAngle = {RoundDegrees(angle.x), RoundDegrees(angle.y), RoundDegrees(angle.z)};
    snapshot =
        Texture::CreateRenderTarget(MeshViewer::CARD_PICTURE_SIZE, MeshViewer::CARD_PICTURE_SIZE);
    viewer->Capture(snapshot, BlueprintMesh::Build(capture.blueprint), glm::vec3(snapAngle));
    viewer->Hide();
    // Without this OnLateFrame would go on turning the viewer's container after the picture is
    // taken.
    isSyncingRotate = false;
    if (UiImage* image = previewImage.Get()) {
        image->SetSprite(Sprite::Whole(snapshot));
        image->SetColour(glm::vec4(1.0f));
    }
    hasSnapshot = true;
    UpdateButtons();
}

void BlueprintCaptureUI::OnBlueprintNameChanged()
{
    UpdateButtons();
}

// Called whenever the name, box or snapshot changes. With a name typed and a snapshot taken Save
// is enabled, but one accepted move clears the flag and disables it until the next snapshot.
// Taking a snapshot needs only blocks in the box.
void BlueprintCaptureUI::UpdateButtons()
{
    if (Button* b = captureBtn.Get()) {
        b->SetInteractable(capture.HasBlocks());
    }
    const bool named = blueprintNameInput && !blueprintNameInput->Text().empty();
    if (Button* b = packBtn.Get()) {
        b->SetInteractable(named && hasSnapshot && capture.HasBlocks());
    }
}

// Resets what belongs to one session; category 0 goes with the text for no tags.
void BlueprintCaptureUI::SetPublishState()
{
    category = 0;
    if (UiText* t = tagsText.Get()) {
        t->SetText(NO_TAGS);
    }
    hasSnapshot = false;
    UpdateButtons();
}

void BlueprintCaptureUI::OpenTagSelector()
{
    if (Popup* p = tagPopup.Get()) {
        p->Show();
    }
    if (TagSelector* s = tagSelector.Get()) {
        // Passes in the current category, so reopening the dialog starts from the tags chosen
        // earlier in this session.
        s->Init(CategoryNames::All(), category);
    }
}

// The new value replaces the whole category instead of being merged into it. A value that yields
// no names shows the same text as a fresh session.
void BlueprintCaptureUI::OnTagChange(int32_t newValue)
{
    category = newValue;
    const std::string names = CategoryNames::Joined(category);
    if (UiText* t = tagsText.Get()) {
        t->SetText(names.empty() ? NO_TAGS : names);
    }
}

// Stores the name, category and snapshot angles with the captured blocks; the snapshot texture
// itself is not passed on. If packing yields nothing or there is no snapshot, the screen stays
// open unchanged.
void BlueprintCaptureUI::Pack()
{
    const std::string name = blueprintNameInput ? blueprintNameInput->Text() : "";
    const auto bytes = capture.Pack(name, category, snapAngle);
    if (!bytes || !hasSnapshot) {
        return;
    }
    try {
        BlueprintCollection::ImportBlueprint(*bytes);
    } catch (const std::exception& error) {
        // The capture stays open, so the player can try again.
        Log::Warning("The captured blueprint was not stored: {}", error.what());
        StackedNoticeController::Push("The blueprint could not be saved on this device.",
                                      TOAST_SECONDS);
        return;
    }
    // Reached only after the import returned without throwing, so failed attempts are not counted
    // and do not close the screen.
    Analytics::LogEvent("blueprint_captured");
    CancelViewMode();
}

} // namespace palomir
