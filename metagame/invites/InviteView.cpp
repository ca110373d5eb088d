/*
 * Builds the widgets of the invite panel in code and stores references to them in the controller,
 * leaving prize and state texts empty to be filled in later. `Build` lets `MetaGameScreen` make
 * the screen and adds the codes, the milestone track and the quest list, the last two only when
 * there is a catalogue. Order matters: milestones are claimed by index, and quest ticks are
 * matched to conditions by index. `AttachOpener` is separate and ties a button to the panel and
 * its red dot.
 */
#include "metagame/invites/InviteView.h"

#include "metagame/invites/FriendInviteController.h"
#include "metagame/invites/InviteCatalogue.h"
#include "metagame/invites/InviteNotifyDot.h"
#include "metagame/invites/InviteQuestItem.h"
#include "metagame/screens/MetaGameScreen.h"
#include "metagame/screens/ShopParts.h"
#include "platform/Ui.h"
#include "ui/theme/Column.h"
#include "ui/theme/Icons.h"
#include "ui/theme/Row.h"
#include "ui/theme/Theme.h"
#include "ui/theme/ThemeParts.h"

namespace palomir {
namespace {

constexpr float WIDTH = 112 * Theme::STEP;
// Less than two rows: two at `ROW_HEIGHT` would need 18 steps, so the second does not fit whole.
constexpr float QUEST_LIST_HEIGHT = 17 * Theme::STEP;
constexpr float ROW_HEIGHT = 9 * Theme::STEP;
// Also the width of the friend's code field, so a change here resizes both.
constexpr float QUEST_NAME_WIDTH = 40 * Theme::STEP;
constexpr float TICK_WIDTH = 4 * Theme::STEP;
constexpr float PATH_WIDTH = 4 * Theme::STEP;
constexpr float PATH_HEIGHT = Theme::STEP;

// Puts the player's own code first, then the part for a friend's code. That part sits under one
// object, `enterCodeField`, so switching that object off hides the input, its button and the error
// text together.
void BuildCodes(Column& body, FriendInviteController& panel)
{
    body.Row([&](Row& row) {
        panel.myCodeText = row.Label("");
        panel.myCodeText->SetRichText(true);
        row.Spring();
        row.Button(Secondary("Copy", panel, &FriendInviteController::CopyCode));
    });
    Ref<SceneObject> entry = ThemeParts::Element("Enter a code", body.Object());
    panel.enterCodeField = entry;
    Column column(entry);
    column.Row([&](Row& row) {
        row.Label("A friend's code:");
        Ref<SceneObject> holder = ThemeParts::Element("Code field", row.Object());
        ThemeParts::Size(*holder).SetPreferred(Axis::Horizontal, QUEST_NAME_WIDTH);
        Column field(holder);
        panel.codeInput = field.TextField({.placeholder = "Friend's code"});
        panel.codeInput->Owner().SetName("Friend's code");
        // Holds a `Ref` and tests it, so a text change after the panel is gone does nothing.
        panel.codeInput->OnValueChanged().Subscribe(
            panel, [ref = Ref<FriendInviteController>(panel)](const std::string&) {
                if (ref) {
                    ref->OnInputChange();
                }
            });
        row.Button(Primary("Enter", panel, &FriendInviteController::SubmitCode));
    });
    panel.errorText = column.Label("", {.soft = true});
    panel.errorText->SetColour(Theme::Role(ButtonRole::Danger));
}

// Adds one `MilestoneView` for each milestone, in catalogue order, so `panel.milestones[i]`
// belongs to `catalogue.milestones[i]`.
void BuildTrack(Column& body, FriendInviteController& panel, const InviteCatalogue& catalogue)
{
    panel.invitedText = body.Label("");
    panel.invitedText->SetRichText(true);
    body.Row([&](Row& track) {
        track.Spring();
        for (size_t i = 0; i < catalogue.milestones.size(); ++i) {
            FriendInviteController::MilestoneView view;
            // Connectors stand between milestones only: three milestones get two, and the first
            // view's `path` stays empty, so code that uses it must test it.
            if (i > 0) {
                Ref<SceneObject> path = ThemeParts::Element("Path", track.Object());
                ThemeParts::Size(*path).SetPreferred({PATH_WIDTH, PATH_HEIGHT});
                ThemeParts::Fill(*path, Theme::Pill(), Theme::Role(ButtonRole::Primary))
                    .SetRaycastTarget(false);
                view.path = path;
            }
            Ref<SceneObject> milestone = ThemeParts::Element("Milestone", track.Object());
            Column column(milestone);
            milestone->GetComponent<VerticalLayout>()->SetChildAlignment({0.5f, 0.5f});
            // Lit once enough friends came.
            Ref<UiText> lit = column.Label(Icons::STAR, {.centred = true});
            lit->SetColour(Theme::Role(ButtonRole::Cost));
            Ref<SceneObject> node(&lit->Owner());
            column.Row([&](Row& prize) {
                view.rewardIcon = prize.Icon("");
                view.rewardText = prize.Label("");
            });
            const int friends = catalogue.milestones[i].friends;
            const std::string label =
                std::to_string(friends) + (friends == 1 ? " friend" : " friends");
            // Captures the index alone and looks the panel up at each tap, so the button keeps no
            // pointer to it.
            view.rewardBtn =
                column.Button({label, ButtonRole::Cost, [i] {
                                   if (const auto p = FriendInviteController::Instance()) {
                                       p->Claim(i);
                                   }
                               }});
            view.claimedOverlay = Ref<SceneObject>(
                &column.Label(std::string(Icons::CHECK) + " Claimed", {.centred = true})->Owner());
            view.node = node;
            panel.milestones.push_back(view);
        }
        track.Spring();
    });
}

void BuildQuests(Column& body, FriendInviteController& panel, const InviteCatalogue& catalogue)
{
    body.Label("Invite quests", {.soft = true});
    body.List(QUEST_LIST_HEIGHT, [&](Column& rows) {
        for (const InviteCatalogue::Quest& quest : catalogue.quests) {
            rows.ListRow([&](Row& row) {
                ThemeParts::Size(*row.Object()).SetPreferred(Axis::Vertical, ROW_HEIGHT);
                auto& item = row.Object()->AddComponent<InviteQuestItem>();
                // A raw pointer into `catalogue.quests`: it holds as long as the catalogue lives
                // and that vector is not changed. The share in `panel.catalogue` keeps the
                // catalogue alive.
                item.quest = &quest;
                Ref<SceneObject> texts = ThemeParts::Element("Texts", row.Object());
                ThemeParts::Size(*texts).SetPreferred(Axis::Horizontal, QUEST_NAME_WIDTH);
                Column column(texts);
                texts->GetComponent<VerticalLayout>()->SetSpacing(0);
                column.Label(quest.name);
                // One tick for each condition, in the same order, because `ValidateCondition`
                // pairs them by index.
                for (const int condition : quest.conditions) {
                    column.Row([&](Row& line) {
                        item.conditionTicks.push_back(line.Icon(""));
                        ThemeParts::Size(item.conditionTicks.back()->Owner())
                            .SetPreferred(Axis::Horizontal, TICK_WIDTH);
                        line.Label(InviteQuestItem::ConditionText(condition))
                            ->SetSize(Theme::TEXT_SMALL);
                    });
                }
                row.Spring();
                item.rewardIcon = row.Icon("");
                item.rewardAmount = row.Label("");
                const Ref<InviteQuestItem> ref(item);
                item.claimBtn = row.Button(Primary("Claim", [ref] {
                    if (InviteQuestItem* i = ref.Get()) {
                        i->Claim();
                    }
                }));
                item.claimedOverlay =
                    Ref<SceneObject>(&row.Label(std::string(Icons::CHECK) + " Done")->Owner());
                panel.inviteQuestItems.push_back(ref);
            });
        }
    });
}

} // namespace

Ref<FriendInviteController> InviteView::Build(Ref<SceneObject> root,
                                              std::shared_ptr<const InviteCatalogue> catalogue)
{
    FriendInviteController& panel = MetaGameScreen::Build<FriendInviteController>(
        root, "Invite friends", WIDTH, [&](Column& body, FriendInviteController& screen) {
            // Kept before the rows are built, as they take pointers into it. A null catalogue
            // leaves a panel with the codes alone.
            screen.catalogue = catalogue;
            BuildCodes(body, screen);
            if (catalogue) {
                BuildTrack(body, screen, *catalogue);
                BuildQuests(body, screen, *catalogue);
            }
        });
    return Ref<FriendInviteController>(panel);
}

// The callback stores the visit and raises the claim-state event, at which the dot recomputes
// itself; it stays lit if a prize is waiting.
void InviteView::AttachOpener(Ref<SceneObject> button)
{
    // Opening the panel once is what clears its first red dot.
    MetaGameScreen::AttachOpener<FriendInviteController, InviteNotifyDot>(
        button, [] { InviteNotifyDot::MarkAsVisited(); });
}

} // namespace palomir
