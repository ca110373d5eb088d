/*
 * Builds the achievement panel in code and wires its parts to the components that drive them.
 * Build lays out the body and gives the controller a container and a row-building function; the
 * controller calls that function later, once for each achievement. Each row stores references to
 * its blank texts, icons and bar in an AchivementItem, which is then given its achievement.
 */
#include "metagame/achievements/AchievementView.h"

#include "metagame/achievements/AchievementController.h"
#include "metagame/achievements/AchievementNotifyButton.h"
#include "metagame/achievements/AchivementItem.h"
#include "metagame/buttons/InterButton.h"
#include "metagame/buttons/RateAppBtn.h"
#include "metagame/screens/MetaGameScreen.h"
#include "metagame/screens/ShopParts.h"
#include "platform/Ui.h"
#include "ui/theme/Column.h"
#include "ui/theme/Row.h"
#include "ui/theme/Theme.h"
#include "ui/theme/ThemeParts.h"

namespace palomir {
namespace {

// In steps, a row's fixed parts take 6 + 41 + 7 + 12 + 12 + 6 + 6 = 90 of the panel's 110. The
// remaining 20 must hold the Claim button, the gaps and the margins, so widening a column means
// checking this sum.
constexpr float WIDTH = 110 * Theme::STEP;
// At 11 steps a row, the list's 54 show just under five rows, before any spacing.
constexpr float LIST_HEIGHT = 54 * Theme::STEP;
constexpr float ROW_HEIGHT = 11 * Theme::STEP;
constexpr float ICON_WIDTH = 6 * Theme::STEP;
constexpr float TEXT_WIDTH = 41 * Theme::STEP;
constexpr float LEVEL_WIDTH = 7 * Theme::STEP;
constexpr float PROGRESS_WIDTH = 12 * Theme::STEP;
constexpr float REWARD_WIDTH = 6 * Theme::STEP;
constexpr glm::vec2 BAR{12 * Theme::STEP, 2 * Theme::STEP};

// Gives the text the same preferred width in every row, so that columns line up whatever their
// contents. Returns its argument so that it can wrap the call that makes the text.
Ref<UiText> Fixed(Ref<UiText> text, float width)
{
    ThemeParts::Size(text->Owner()).SetPreferred(Axis::Horizontal, width);
    return text;
}

Ref<AchivementItem> BuildRow(Ref<SceneObject> container)
{
    Column list(container);
    // Set inside the callback below and returned after it, so ListRow has to run that callback
    // before it returns.
    Ref<AchivementItem> view;
    list.ListRow([&](Row& row) {
        ThemeParts::Size(*row.Object()).SetPreferred(Axis::Vertical, ROW_HEIGHT);
        auto& item = row.Object()->AddComponent<AchivementItem>();
        view = Ref<AchivementItem>(item);
        item.icon = Fixed(row.Icon(""), ICON_WIDTH);
        // A nested column stacks the name above the description within the horizontal row.
        Ref<SceneObject> texts = ThemeParts::Element("Texts", row.Object());
        ThemeParts::Size(*texts).SetPreferred(Axis::Horizontal, TEXT_WIDTH);
        Column column(texts);
        // The layout is used without a null check, so this has to come after the Column is made on
        // `texts`.
        texts->GetComponent<VerticalLayout>()->SetSpacing(0);
        item.achivementName = column.Label("");
        item.achivementDescription = column.Label("", {.soft = true, .size = Theme::TEXT_SMALL});
        item.achivementLevel = Fixed(row.Label(""), LEVEL_WIDTH);
        item.achivementProgressBar = ShopParts::ProgressBar(row.Object(), BAR, ButtonRole::Cost);
        item.achivementProgress = Fixed(row.Label(""), PROGRESS_WIDTH);
        item.achivementProgress->SetSize(Theme::TEXT_SMALL);
        row.Spring();
        item.rewardIcon = Fixed(row.Icon(""), ICON_WIDTH);
        item.rewardAmount = Fixed(row.Label(""), REWARD_WIDTH);
        // The handler copies `view`, so it must be created after `view` is assigned above; an
        // earlier copy would be empty and the click would do nothing.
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
    AchievementController& panel = MetaGameScreen::Build<AchievementController>(
        root, "Achievements", WIDTH, [](Column& body, AchievementController& screen) {
            body.Label("Long goals that pay at every milestone.", {.soft = true, .centred = true});
            body.List(LIST_HEIGHT,
                      [&](Column& rows) { screen.achivementContainer = rows.Object(); });
            body.Row([&](Row& row) {
                row.Spring();
                row.Label("Enjoying Palomir?")->SetColour(Theme::InkSoft());
                // The button gets an empty action; the RateAppBtn added to its object is what ties
                // it to rating.
                Ref<Button> rate = row.Button({"Rate us", ButtonRole::Secondary, {}});
                rate->Owner().AddComponent<RateAppBtn>();
            });
            // Needed before the controller starts, since it makes its rows at that moment.
            screen.rowTemplate = BuildRow;
        });
    // Leaving the panel is a pause in play: the ad service may show an interstitial.
    if (SceneObject* close = panel.Owner().FindChild("Close")) {
        // The button is found by its object name: if "Close" is renamed, this step is skipped
        // without a message.
        close->AddComponent<InterButton>();
    }
    return Ref<AchievementController>(panel);
}

void AchievementView::AttachOpener(Ref<SceneObject> button)
{
    MetaGameScreen::AttachOpener<AchievementController, AchievementNotifyButton>(button);
}

} // namespace palomir
