/*
 * Builds the loading screen from themed parts on its own canvas and keeps references to the pieces
 * that change later. Build returns a view by value; its owner then drives SetProgress and
 * SetBarVisible, which change the existing objects and never rebuild them. On a view that Build
 * did not make, both find empty references and do nothing.
 */
#include "foundation/root/LoadingScreenView.h"

#include "platform/Scene.h"
#include "platform/Ui.h"
#include "ui/theme/Theme.h"
#include "ui/theme/ThemeParts.h"

#include <algorithm>

namespace palomir {

namespace {

constexpr const char* GAME_NAME = "Palomir";
constexpr const char* LOADING = "Loading";
/// Where the pieces stand, as shares of the screen's height.
constexpr float TITLE_HEIGHT_SHARE = 0.6f;
constexpr float BAR_HEIGHT_SHARE = 0.36f;
constexpr float LABEL_HEIGHT_SHARE = 0.28f;
/// An empty pill would draw as a dot: the bar always shows a little.
constexpr float LEAST_FILL = 0.06f;
constexpr float TITLE_SCALE = 2.0f;
constexpr float BAR_THICKNESS = 3 * Theme::STEP;

// Anchors an object at mid-width and at a share of its parent's height, so it must be a direct
// child of the canvas for the shares to mean the screen.
void Place(const Ref<SceneObject>& object, float heightShare, glm::vec2 size)
{
    UiRect& rect = ThemeParts::Rect(object);
    rect.SetAnchorPoint({0.5f, heightShare});
    rect.SetSize(size);
}

} // namespace

LoadingScreenView LoadingScreenView::Build(SceneObject& parent)
{
    const Ref<SceneObject> canvas =
        Canvas::CreateScreen("Loading screen", 0, Ref<SceneObject>(&parent));

    const Ref<SceneObject> backdrop = ThemeParts::Element("Backdrop", canvas);
    ThemeParts::Rect(backdrop).Stretch();
    ThemeParts::Fill(*backdrop, Theme::Backdrop(), glm::vec4(1.0f));

    const float titleSize = Theme::TEXT_HEADLINE * TITLE_SCALE;
    const Ref<SceneObject> title = ThemeParts::WorldText(canvas, GAME_NAME, titleSize);
    // The scale applies twice: the text is 2 times the headline size, and its box is 2 times that
    // again.
    Place(title, TITLE_HEIGHT_SHARE, {Theme::DIALOG_WIDTH, titleSize * TITLE_SCALE});

    // The bar sits in a darker rim, like the lip under the game's thick buttons.
    const Ref<SceneObject> rim = ThemeParts::Element("Progress rim", canvas);
    // Same anchor as the track but larger by BUTTON_LIP both ways; the excess is what shows as the
    // rim.
    Place(rim, BAR_HEIGHT_SHARE,
          {Theme::DIALOG_WIDTH + Theme::BUTTON_LIP, BAR_THICKNESS + Theme::BUTTON_LIP});
    ThemeParts::Fill(*rim, Theme::Pill(), Theme::Darker(Theme::CreamDark()));
    const Ref<SceneObject> track = ThemeParts::Element("Progress", canvas);
    Place(track, BAR_HEIGHT_SHARE, {Theme::DIALOG_WIDTH, BAR_THICKNESS});
    ThemeParts::Fill(*track, Theme::Pill(), Theme::Cream());
    // As a child of the track, the fill measures its anchors against the track and disappears with
    // it.
    const Ref<SceneObject> bar = ThemeParts::Element("Fill", track);
    ThemeParts::Fill(*bar, Theme::Pill(), Theme::Role(ButtonRole::Primary));

    const Ref<SceneObject> label = ThemeParts::WorldText(canvas, LOADING, Theme::TEXT_BUTTON);
    Place(label, LABEL_HEIGHT_SHARE, {Theme::DIALOG_WIDTH, Theme::TARGET});

    LoadingScreenView view;
    view.fill = Ref<UiRect>(&ThemeParts::Rect(bar));
    view.rim = rim;
    view.track = track;
    view.label = label;
    // With zero offsets the fill's edges lie exactly on its anchors, so SetProgress only has to
    // move the right one.
    view.fill->SetAnchors({0.0f, 0.0f}, {LEAST_FILL, 1.0f});
    view.fill->SetOffsets({0.0f, 0.0f}, {0.0f, 0.0f});
    return view;
}

void LoadingScreenView::SetProgress(float share)
{
    if (UiRect* rect = fill.Get()) {
        // A share of 0 gives 0.06, 0.5 stays 0.5, and 1.2 gives 1.
        rect->SetAnchorMax({std::clamp(share, LEAST_FILL, 1.0f), 1.0f});
    }
}

} // namespace palomir

namespace palomir {

void LoadingScreenView::SetBarVisible(bool visible)
{
    for (const Ref<SceneObject>& part : {rim, track, label}) {
        // Callers may ask every frame; SetActive runs only when the state differs.
        if (SceneObject* object = part.Get(); object && object->ActiveSelf() != visible) {
            object->SetActive(visible);
        }
    }
}

} // namespace palomir
