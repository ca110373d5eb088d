/*
 * Builds the daily quest panel: a bar for today's claims, a row of chests and a container for the
 * quest rows. Chests are laid out here from the observer's catalogue, while quest rows are left to
 * the panel, which gets BuildRow as its template. The widgets are handed over as references in the
 * panel, its chest views and QuestItemView, and the buttons only pass a press on to those objects.
 * The observer and its catalogue must be in place before Build, or the panel has no chests.
 */
#include "metagame/quests/QuestView.h"

#include "metagame/quests/QuestCatalogue.h"
#include "metagame/quests/QuestController.h"
#include "metagame/quests/QuestItemView.h"
#include "metagame/quests/QuestNotifyButton.h"
#include "metagame/quests/QuestObserver.h"
#include "metagame/screens/MetaGameScreen.h"
#include "metagame/screens/ShopParts.h"
#include "platform/Ui.h"
#include "ui/currency/CurrencyItem.h"
#include "ui/theme/Column.h"
#include "ui/theme/Dialog.h"
#include "ui/theme/Emoji.h"
#include "ui/theme/Popup.h"
#include "ui/theme/Row.h"
#include "ui/theme/Theme.h"
#include "ui/theme/ThemeParts.h"

#include <fmt/format.h>

namespace palomir {
namespace {

// The fixed parts of a quest row are icon 6, tag 8, name 46, bar 13, progress text 10, reward icon
// 6 and reward 5, together 94 of these 110 steps. The other 16 are left for the gaps and the
// button or done mark, so a wider column takes its room from those.
constexpr float WIDTH = 110 * Theme::STEP;
constexpr float LIST_HEIGHT = 40 * Theme::STEP;
constexpr glm::vec2 CLAIMED_BAR{60 * Theme::STEP, 2 * Theme::STEP};
constexpr glm::vec2 ROW_BAR{13 * Theme::STEP, 2 * Theme::STEP};
constexpr float CHEST_WIDTH = 16 * Theme::STEP;
constexpr float PROGRESS_TEXT_WIDTH = 10 * Theme::STEP;
constexpr float REWARD_WIDTH = 5 * Theme::STEP;
constexpr glm::vec2 TAG_SIZE{8 * Theme::STEP, 3 * Theme::STEP};
constexpr float NAME_WIDTH = 46 * Theme::STEP;
constexpr float ICON_WIDTH = 6 * Theme::STEP;
constexpr float CHEST_ICON = 36.0f;

// Makes one row with empty texts and returns its view, whose references are set here for Init to
// fill. A widget added to the row needs its reference stored in the view too, or the view cannot
// reach it later.
Ref<QuestItemView> BuildRow(Ref<SceneObject> container)
{
    Column list(container);
    Ref<QuestItemView> view;
    list.ListRow([&](Row& row) {
        auto& item = row.Object()->AddComponent<QuestItemView>();
        view = Ref<QuestItemView>(item);
        item.icon = row.Icon("");
        // A fixed width keeps the glyph's own width from shifting the columns after it.
        ThemeParts::Size(item.icon->Owner()).SetPreferred(Axis::Horizontal, ICON_WIDTH);
        Ref<SceneObject> block = ThemeParts::Element("Block", row.Object());
        block->AddComponent<LayoutSize>().SetPreferred({Theme::ICON, Theme::ICON});
        item.blockIcon = Ref<UiImage>(ThemeParts::Fill(*block, Sprite{}, glm::vec4(1.0f)));
        item.blockIcon->SetRaycastTarget(false);
        // The row starts with the text icon alone; the block picture stays off until it is
        // switched on.
        block->SetActive(false);

        Ref<SceneObject> tag = ThemeParts::Element("Tag", row.Object());
        tag->AddComponent<LayoutSize>().SetPreferred(TAG_SIZE);
        item.questTagColor = Ref<UiImage>(ThemeParts::Fill(*tag, Theme::Pill(), glm::vec4(1.0f)));
        Ref<SceneObject> tagText = ThemeParts::Text(tag, "", Theme::TEXT_SMALL, Theme::Ink());
        ThemeParts::Rect(tagText).Stretch();
        tagText->GetComponent<UiText>()->SetAlignment({0.5f, 0.5f});
        item.questTagName = Ref<UiText>(tagText->GetComponent<UiText>());

        item.questName = ShopParts::FixedLabel(row, NAME_WIDTH);
        item.questName->SetRichText(true);
        item.progressFill = ShopParts::ProgressBar(row.Object(), ROW_BAR, ButtonRole::Primary);
        item.progressText = ShopParts::FixedLabel(row, PROGRESS_TEXT_WIDTH);
        item.progressText->SetSize(Theme::TEXT_SMALL);
        // The spring takes up the spare width, which pushes the reward and the buttons to the
        // right.
        row.Spring();
        item.rewardsIcon = row.Icon("");
        ThemeParts::Size(item.rewardsIcon->Owner()).SetPreferred(Axis::Horizontal, ICON_WIDTH);
        item.rewardValue = ShopParts::FixedLabel(row, REWARD_WIDTH);
        // The callbacks hold a reference and test it, because rows are rebuilt when the popup
        // opens and a press must not reach a row that is gone.
        const Ref<QuestItemView> ref(item);
        item.claimButton = row.Button(Primary("Claim",
                                              [ref] {
                                                  if (ref) {
                                                      ref->ClaimReward();
                                                  }
                                              }))
                               ->Owner();
        item.goButton = row.Button(Secondary("Go",
                                             [ref] {
                                                 if (ref) {
                                                     ref->Go();
                                                 }
                                             }))
                            ->Owner();
        // Claim, Go and this mark are all built into the row. Their owners are kept, not the
        // widgets, so that each can be shown or hidden as a whole object.
        Ref<UiText> done = row.Label(std::string(Emoji::CHECK) + " Claimed");
        item.claimedContainer = done->Owner();
    });
    return view;
}

// Gives "1 quest" for 1 and "3 quests" for 3; 0 takes the plural too.
std::string QuestCount(int count)
{
    return fmt::format("{} {}", count, count == 1 ? "quest" : "quests");
}

// Lays out one chest as a tile with its rewards, both buttons, the opened mark and a hint. `data`
// must outlive the panel, since the view keeps its address. `index` is the chest's place in the
// catalogue's list and in dailyChests, and the buttons know the chest by that number alone.
QuestController::ChestView BuildChest(Row& row, const DailyChestData& data, int index)
{
    Ref<SceneObject> tile = ThemeParts::Element(fmt::format("Chest {}", index), row.Object());
    tile->AddComponent<LayoutSize>().SetPreferred(Axis::Horizontal, CHEST_WIDTH);
    ThemeParts::Fill(*tile, Theme::Panel(), Theme::CreamDark()).SetRaycastTarget(false);
    Column stack(tile);
    tile->GetComponent<VerticalLayout>()->SetSpacing(Theme::STEP / 2);
    tile->GetComponent<VerticalLayout>()->SetPadding(Padding::All(Theme::STEP / 2));
    stack.Label(Emoji::GIFT, {.centred = true, .size = CHEST_ICON});
    std::string rewards;
    for (const auto& [currency, amount] : data.rewardList) {
        // Each reward adds its icon, its amount and a space, so several rewards share one line.
        rewards += fmt::format("{}{} ", CurrencyItem::Of(currency).currencyIcon, amount);
    }
    stack.Label(rewards, {.soft = true, .centred = true, .size = Theme::TEXT_SMALL});

    QuestController::ChestView view;
    view.data = &data;
    view.claimButton =
        stack
            .Button(Cost("Open",
                         [index] {
                             // The panel is looked up at the press, since it is still being built
                             // here; a press without a panel does nothing.
                             if (const Ref<QuestController> panel = QuestController::Instance()) {
                                 panel->ClaimChest(index);
                             }
                         }))
            ->Owner();
    view.goButton = stack
                        .Button(Secondary(QuestCount(data.requiredQuestCount),
                                          [index] {
                                              if (const Ref<QuestController> panel =
                                                      QuestController::Instance()) {
                                                  panel->ShowChestHint(index);
                                              }
                                          }))
                        ->Owner();
    view.claimedContainer =
        stack.Label(std::string(Emoji::CHECK) + " Opened", {.centred = true})->Owner();
    Ref<UiText> hint = stack.Label("Claim " + QuestCount(data.requiredQuestCount) + " to open",
                                   {.soft = true, .centred = true, .size = Theme::TEXT_SMALL});
    // The hint starts hidden; the go button above asks the panel to show it.
    hint->Owner().SetActive(false);
    view.goContainer = hint->Owner();
    return view;
}

} // namespace

Ref<QuestController> QuestView::Build(Ref<SceneObject> root)
{
    const QuestObserver* observer = QuestObserver::Instance().Get();
    // The panel rebuilds its rows each time the popup opens.
    QuestController& panel = MetaGameScreen::Build<QuestController>(
        root, "Daily quests", WIDTH, [observer](Column& body, QuestController& screen) {
            body.Row([&](Row& row) {
                row.Label("Claimed today");
                screen.dailyQuestProgress =
                    ShopParts::ProgressBar(row.Object(), CLAIMED_BAR, ButtonRole::Primary);
                screen.claimedCountText = row.Label("");
            });
            body.Row([&](Row& row) {
                // Without an observer or a catalogue this row stays empty, and the rest of the
                // panel is still built.
                if (!observer || !observer->catalogue) {
                    return;
                }
                const auto& list = observer->catalogue->chests;
                for (size_t i = 0; i < list.size(); ++i) {
                    // `list` is a reference into the catalogue, so the tile points at the
                    // catalogue's own entry and not at a copy that would end with this callback.
                    screen.dailyChests.push_back(BuildChest(row, list[i], static_cast<int>(i)));
                }
            });
            body.List(LIST_HEIGHT,
                      [&](Column& rows) { screen.dailyQuestContainer = rows.Object(); });
            screen.rowTemplate = BuildRow;
        });
    // Closing asks for an interstitial, as the panel's own close does.
    OnDialogClose(*panel.popup, [] {
        if (const Ref<QuestController> quests = QuestController::Instance()) {
            quests->Hide();
        }
    });
    return Ref<QuestController>(panel);
}

void QuestView::AttachOpener(Ref<SceneObject> button)
{
    MetaGameScreen::AttachOpener<QuestController, QuestNotifyButton>(button);
}

} // namespace palomir
