/*
 * Builds the capture screen as two alternating parts under one layer object: a framing of dimmed
 * strips with the capture buttons, and a confirm panel with the preview. Both are handed to the
 * WorldCaptureLayer component, which switches between them and supplies every button's action. The
 * whole layer starts inactive and appears when its Open is called.
 */
#include "community/capture/WorldCaptureView.h"

#include "community/capture/WorldCaptureLayer.h"
#include "platform/Ui.h"
#include "ui/theme/Column.h"
#include "ui/theme/Dialog.h"
#include "ui/theme/Icons.h"
#include "ui/theme/Row.h"
#include "ui/theme/Theme.h"
#include "ui/theme/ThemeParts.h"

#include <memory>

namespace palomir {
namespace {

constexpr glm::vec2 PREVIEW_SIZE{50 * Theme::STEP, 36 * Theme::STEP};
// The picture's frame as shares of the screen; the layer's rules cut the same rectangle.
constexpr float LEFT = 0.15f;
// The left edge plus the picture's 0.7 of the width; the top is likewise the bottom plus 0.9 of
// the height. Changing the layer's shares means changing these too, or the frame no longer shows
// what is cut.
constexpr float RIGHT = 0.85f;
constexpr float BOTTOM = 0.05f;
constexpr float TOP = 0.95f;

/// A dimmed strip outside the picture; the pointer passes through it to the world.
void Strip(Ref<SceneObject> parent, const std::string& name, glm::vec2 min, glm::vec2 max)
{
    Ref<SceneObject> strip = ThemeParts::Element(name, parent);
    // The anchors are shares of the parent and the offsets are zero, so the strip follows the
    // screen at any size.
    ThemeParts::Rect(strip).SetAnchors(min, max);
    ThemeParts::Rect(strip).SetOffsets({0, 0}, {0, 0});
    ThemeParts::Fill(*strip, Sprite{}, Theme::Dimmer()).SetRaycastTarget(false);
}

} // namespace

Ref<WorldCaptureLayer> WorldCaptureView::Build(Ref<SceneObject> canvas,
                                               std::vector<Ref<SceneObject>> hidden)
{
    Ref<SceneObject> layerObject = ThemeParts::Element("World capture", canvas);
    ThemeParts::Rect(layerObject).Stretch();
    // Switched off before the component is added, so that OnEnable waits for Open, by which time
    // the hidden objects and panels below have been assigned.
    layerObject->SetActive(false);
    auto& layer = layerObject->AddComponent<WorldCaptureLayer>();
    const Ref<WorldCaptureLayer> ref(layer);
    const auto call = [ref](void (WorldCaptureLayer::*method)()) {
        return [ref, method] {
            if (WorldCaptureLayer* l = ref.Get()) {
                (l->*method)();
            }
        };
    };
    layer.disableGameObjects = std::move(hidden);

    Ref<SceneObject> framing = ThemeParts::Element("Framing", layerObject);
    ThemeParts::Rect(framing).Stretch();
    Strip(framing, "Left", {0, 0}, {LEFT, 1});
    Strip(framing, "Right", {RIGHT, 0}, {1, 1});
    // Bottom and top reach only from LEFT to RIGHT, as the side strips already cover the corners;
    // overlapping them would dim the corners twice.
    Strip(framing, "Bottom", {LEFT, 0}, {RIGHT, BOTTOM});
    Strip(framing, "Top", {LEFT, TOP}, {RIGHT, 1});
    Ref<SceneObject> buttons = ThemeParts::Element("Capture buttons", framing);
    ThemeParts::Rect(buttons).SetAnchors({RIGHT, 0.5f}, {1, 0.5f});
    // The column sits in the right strip, one step in from either side, and is four button heights
    // tall, centred on the screen's middle.
    ThemeParts::Rect(buttons).SetOffsets({Theme::STEP, -2 * Theme::BUTTON_HEIGHT},
                                         {-Theme::STEP, 2 * Theme::BUTTON_HEIGHT});
    Column column(buttons);
    column.Label("Frame your world", {.centred = true})->SetColour(Theme::WorldText());
    column.Button(
        {"Take picture", ButtonRole::Primary, call(&WorldCaptureLayer::Capture), Icons::VIEW});
    column.Button(Secondary("Cancel", call(&WorldCaptureLayer::Cancel)));
    buttons->GetComponent<VerticalLayout>()->SetChildAlignment({0.5f, 0.5f});
    layer.framing = framing;

    Ref<SceneObject> confirm = ThemeParts::Element("Confirm", layerObject);
    ThemeParts::Rect(confirm).Stretch();
    // Unlike the strips, this dimmer isn't told to let the pointer through.
    ThemeParts::Fill(*confirm, Sprite{}, Theme::Dimmer());
    Panel(confirm, "Your picture", {0.5f, 0.5f}, {0, 0}, {0, 0}, [&](Column& body) {
        Ref<SceneObject> frame = ThemeParts::Element("Preview", body.Object());
        frame->AddComponent<LayoutSize>().SetPreferred(PREVIEW_SIZE);
        UiImage& image = ThemeParts::Fill(*frame, Sprite{}, glm::vec4(1.0f));
        // The preview box is 50 to 36, about 1.39, close to the 1.38 of a picture from a 1920 by
        // 1080 screen. Pictures from other screen shapes are fitted inside it, not stretched.
        image.SetPreserveAspect(true);
        image.SetRaycastTarget(false);
        layer.previewCaptureImage = Ref<UiImage>(image);
        body.Buttons({Secondary("Retake", call(&WorldCaptureLayer::ReCapture)),
                      Secondary("Save", call(&WorldCaptureLayer::SaveToDevice)),
                      Primary("Use", call(&WorldCaptureLayer::UseTextureAsThumbnail))});
    });
    confirm->SetActive(false);
    layer.confirmPanel = confirm;
    // From here on Instance() returns this layer; building another one replaces it.
    WorldCaptureLayer::SetInstance(ref);
    return ref;
}

} // namespace palomir
