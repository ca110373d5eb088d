// The look of the blocking loading panel.

#include "platform/Scene.h"
#include "platform/Ui.h"
#include "ui/loading/LoadingPanel.h"
#include "ui/loading/OverlayOrder.h"
#include "ui/theme/Column.h"
#include "ui/theme/Dialog.h"
#include "ui/theme/Theme.h"
#include "ui/theme/ThemeParts.h"

namespace palomir {

namespace {

constexpr float BAR_THICKNESS = 3 * Theme::STEP;
constexpr float CARD_WIDTH = 50 * Theme::STEP;
/// The card sits in the lower part of the screen, below titles and the middle of the world.
constexpr float CARD_HEIGHT_SHARE = 0.3f;

} // namespace

Ref<LoadingPanel> LoadingPanel::Create()
{
    const Ref<SceneObject> canvas =
        Canvas::CreateScreen("LoadingPanel", OverlayOrder::LOADING_PANEL);
    auto& group = canvas->AddComponent<FadeGroup>();
    // Everything behind is dimmed, and no pointer gets through.
    const Ref<SceneObject> dimmer = ThemeParts::Element("Dimmer", canvas);
    dimmer->GetComponent<UiRect>()->Stretch();
    ThemeParts::Fill(*dimmer, Sprite{}, Theme::Dimmer());

    Ref<UiImage> bar;
    Ref<UiText> percent;
    Panel(canvas, "", {0.5f, CARD_HEIGHT_SHARE}, {0.0f, 0.0f}, {CARD_WIDTH, 0.0f},
          [&](Column& body) {
              body.Label("Loading...", {.centred = true, .size = Theme::TEXT_TITLE});
              const Ref<SceneObject> track = ThemeParts::Element("Track", body.Object());
              track->AddComponent<LayoutSize>().SetPreferred(Axis::Vertical, BAR_THICKNESS);
              ThemeParts::Fill(*track, Theme::Pill(), Theme::CreamDark());
              const Ref<SceneObject> fill = ThemeParts::Element("Fill", track);
              fill->GetComponent<UiRect>()->Stretch();
              // The fill's rectangle grows with the share, its pill drawn whole; the image's
              // fill amount only carries the share for the bar's tween.
              UiImage& image =
                  ThemeParts::Fill(*fill, Theme::Pill(), Theme::Role(ButtonRole::Primary));
              image.SetFillAmount(0.0f);
              bar = Ref<UiImage>(image);
              percent = body.Label("0%", {.soft = true, .centred = true});
          });

    auto& panel = canvas->AddComponent<LoadingPanel>();
    panel.canvasGroup = Ref<FadeGroup>(group);
    panel.progressBar = bar;
    panel.loadingText = percent;
    return Ref<LoadingPanel>(panel);
}

} // namespace palomir
