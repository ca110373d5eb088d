#include "metagame/achievements/AchievementView.h"

#include "metagame/achievements/AchievementController.h"
#include "metagame/achievements/AchievementNotifyButton.h"
#include "metagame/achievements/AchivementItem.h"
#include "metagame/buttons/InterButton.h"
#include "metagame/buttons/RateAppBtn.h"
#include "platform/Ui.h"
#include "ui/popups/GlobalUI.h"
#include "ui/theme/Column.h"
#include "ui/theme/Dialog.h"
#include "ui/theme/Popup.h"
#include "ui/theme/Row.h"
#include "ui/theme/Theme.h"
#include "ui/theme/ThemeParts.h"

namespace palomir {
namespace {

constexpr float WIDTH = 110 * Theme::STEP;
constexpr float LIST_HEIGHT = 54 * Theme::STEP;
constexpr float ROW_HEIGHT = 11 * Theme::STEP;
constexpr float ICON_WIDTH = 6 * Theme::STEP;
constexpr float TEXT_WIDTH = 41 * Theme::STEP;
constexpr float LEVEL_WIDTH = 7 * Theme::STEP;
constexpr float PROGRESS_WIDTH = 12 * Theme::STEP;
constexpr float REWARD_WIDTH = 6 * Theme::STEP;
constexpr glm::vec2 BAR{12 * Theme::STEP, 2 * Theme::STEP};

UiRect& RectOf(const Ref<SceneObject>& o)
{
    return *o->GetComponent<UiRect>();
}

LayoutSize& SizeOf(SceneObject& o)
{
    LayoutSize* size = o.GetComponent<LayoutSize>();
    return size ? *size : o.AddComponent<LayoutSize>();
}

Ref<UiText> Fixed(Ref<UiText> text, float width)
{
    SizeOf(text->Owner()).SetPreferred(Axis::Horizontal, width);
    return text;
}

Ref<UiImage> Bar(Ref<SceneObject> parent)
{
    Ref<SceneObject> track = ThemeParts::Element("Bar", parent);
    track->AddComponent<LayoutSize>().SetPreferred(BAR);
    ThemeParts::Fill(*track, Theme::Pill(), Theme::CreamDark()).SetRaycastTarget(false);
    Ref<SceneObject> fill = ThemeParts::Element("Fill", track);
    RectOf(fill).SetAnchors({0, 0}, {0, 1});
    RectOf(fill).SetOffsets({0, 0}, {0, 0});
    UiImage& image = ThemeParts::Fill(*fill, Theme::Pill(), Theme::Role(ButtonRole::Cost));
    image.SetRaycastTarget(false);
    return Ref<UiImage>(image);
}

Ref<AchivementItem> BuildRow(Ref<SceneObject> container)
{
    Column list(container);
    Ref<AchivementItem> view;
    list.ListRow([&](Row& row) {
        SizeOf(*row.Object()).SetPreferred(Axis::Vertical, ROW_HEIGHT);
        auto& item = row.Object()->AddComponent<AchivementItem>();
        view = Ref<AchivementItem>(item);
        item.icon = Fixed(row.Icon(""), ICON_WIDTH);
        Ref<SceneObject> texts = ThemeParts::Element("Texts", row.Object());
        SizeOf(*texts).SetPreferred(Axis::Horizontal, TEXT_WIDTH);
        Column column(texts);
        texts->GetComponent<VerticalLayout>()->SetSpacing(0);
        item.achivementName = column.Label("");
        item.achivementDescription = column.Label("", {.soft = true, .size = Theme::TEXT_SMALL});
        item.achivementLevel = Fixed(row.Label(""), LEVEL_WIDTH);
        item.achivementProgressBar = Bar(row.Object());
        item.achivementProgress = Fixed(row.Label(""), PROGRESS_WIDTH);
        item.achivementProgress->SetSize(Theme::TEXT_SMALL);
        row.Spring();
        item.rewardIcon = Fixed(row.Icon(""), ICON_WIDTH);
        item.rewardAmount = Fixed(row.Label(""), REWARD_WIDTH);
        item.claimButton = row.Button(Primary("Claim", [view] {
            if (view) {
                view->Claim();
            }
        }));
    });
    return view;
}

} // namespace

Ref<AchievementController> AchievementView::Build(Ref<SceneObject> root)
{
    Ref<SceneObject> container;
    const Ref<Popup> popup = Dialog(root, "Achievements", [&](Column& body) {
        body.Label("Long goals that pay at every milestone.", {.soft = true, .centred = true});
        body.List(LIST_HEIGHT, [&](Column& rows) { container = rows.Object(); });
        body.Row([&](Row& row) {
            row.Spring();
            row.Label("Enjoying Palomir?")->SetColour(Theme::InkSoft());
            Ref<Button> rate = row.Button({"Rate us", ButtonRole::Secondary, {}});
            rate->Owner().AddComponent<RateAppBtn>();
        });
    });
    SceneObject& object = popup->Owner();
    // Leaving the panel is a pause in play: the ad service may show an interstitial.
    if (SceneObject* close = object.FindChild("Close")) {
        close->AddComponent<InterButton>();
    }
    object.FindChild("Window")->GetComponent<UiRect>()->SetSizeDelta({WIDTH, 0});
    object.SetActive(false);
    auto& panel = object.AddComponent<AchievementController>();
    panel.popup = popup;
    panel.achivementContainer = container;
    panel.rowTemplate = BuildRow;
    if (const Ref<GlobalUI> registry = GlobalUI::Instance()) {
        registry->Register(AchievementController::POPUP_NAME, Ref<SceneObject>(object));
    }
    return Ref<AchievementController>(panel);
}

void AchievementView::AttachOpener(Ref<SceneObject> button)
{
    auto& notify = button->AddComponent<AchievementNotifyButton>();
    notify.notifyIcon = NotifyButton::BuildDot(button);
    button->GetComponent<Button>()->OnClick().Subscribe(notify, [] {
        if (const Ref<AchievementController> panel = AchievementController::Instance()) {
            panel->Open();
        }
    });
}

} // namespace palomir
