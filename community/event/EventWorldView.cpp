/*
 * Lays out the event popup with its info and leaderboard, the course-complete popup, and the
 * button that opens the event. References to the parts are collected while a dialog's body is
 * built; the components that drive them are added afterwards and given those references. Both
 * popups are registered with GlobalUI by name. The opener shares no object with the event popup
 * and reaches it through that name alone.
 */
#include "community/event/EventWorldView.h"

#include "community/event/EventLeaderBoard.h"
#include "community/event/EventWorldBtn.h"
#include "community/event/EventWorldInfo.h"
#include "community/event/LeaderBoardItem.h"
#include "platform/Ui.h"
#include "ui/popups/GlobalUI.h"
#include "ui/popups/SharedDialog.h"
#include "ui/theme/Column.h"
#include "ui/theme/Emoji.h"
#include "ui/theme/ListStatus.h"
#include "ui/theme/Popup.h"
#include "ui/theme/Row.h"
#include "ui/theme/Theme.h"
#include "ui/theme/ThemeParts.h"
#include "ui/theme/ThemedButton.h"

namespace palomir {
namespace {

constexpr float WINDOW_WIDTH = 120 * Theme::STEP;
constexpr float INFO_WIDTH = 44 * Theme::STEP;
constexpr float BOARD_HEIGHT = 36 * Theme::STEP;
// As wide as the info column and half as high: 44 by 22 steps.
constexpr glm::vec2 PICTURE_SIZE{44 * Theme::STEP, 22 * Theme::STEP};
// Rank and time have set widths so that they line up from row to row.
constexpr float RANK_WIDTH = 6 * Theme::STEP;
constexpr float RECORD_WIDTH = 10 * Theme::STEP;
/// Tall enough for a medal at title size, and for a portrait a face reads in.
constexpr float ROW_PICTURE = Theme::ICON + Theme::STEP;
constexpr float OPENER_WIDTH = 30 * Theme::STEP;

// The preferred width keeps the column in place, and with wrapping off a long text stays on one
// line.
Ref<UiText> Fixed(Row& row, const std::string& text, float width)
{
    Ref<UiText> label = row.Label(text);
    label->Owner().AddComponent<LayoutSize>().SetPreferred(Axis::Horizontal, width);
    label->SetWrap(false);
    return label;
}

/// One row of the board: medal or rank, portrait, name and time; a tap opens the profile.
Ref<LeaderBoardItem> BuildRow(Ref<SceneObject> parent)
{
    // Assigned inside the ListRow callback and returned after it, so that callback has to run
    // before ListRow returns.
    Ref<LeaderBoardItem> item;
    Column(parent).ListRow([&](Row& row) {
        auto& component = row.Object()->AddComponent<LeaderBoardItem>();
        item = Ref<LeaderBoardItem>(component);
        // The rank cell holds two texts stretched over the same area, the number and the medal.
        // The medal starts hidden, so the two do not overlap in a new row.
        Ref<SceneObject> rank = ThemeParts::Element("Rank", row.Object());
        rank->AddComponent<LayoutSize>().SetPreferred({RANK_WIDTH, ROW_PICTURE});
        Ref<SceneObject> number = ThemeParts::Text(rank, "", Theme::TEXT_BODY, Theme::Ink());
        ThemeParts::Rect(number).Stretch();
        number->GetComponent<UiText>()->SetAlignment({0.5f, 0.5f});
        component.rankText = Ref<UiText>(number->GetComponent<UiText>());
        Ref<SceneObject> medal = ThemeParts::Text(rank, "", Theme::TEXT_TITLE, Theme::Ink());
        medal->SetName("Medal");
        ThemeParts::Rect(medal).Stretch();
        medal->GetComponent<UiText>()->SetAlignment({0.5f, 0.5f});
        medal->SetActive(false);
        component.topImage = Ref<UiText>(medal->GetComponent<UiText>());
        Ref<SceneObject> well = ThemeParts::Element("Portrait", row.Object());
        well->AddComponent<LayoutSize>().SetPreferred({ROW_PICTURE, ROW_PICTURE});
        auto& face = well->AddComponent<UiImage>();
        face.SetPreserveAspect(true);
        // Lets taps through to the button on the whole row.
        face.SetRaycastTarget(false);
        // Alpha 0 hides the still empty image while the portrait keeps its place in the row.
        face.SetColour(glm::vec4(0.0f));
        component.avatarImage = Ref<UiImage>(face);
        component.nameText = row.Label("");
        component.nameText->SetWrap(false);
        row.Spring();
        // The dashes stand until a time is set. The text is aligned right so that the times end at
        // the same edge.
        component.recordText = Fixed(row, "--:--", RECORD_WIDTH);
        component.recordText->SetAlignment({1.0f, 0.5f});
        // The lambda copies the Ref, so this must come after the assignment above; a copy taken
        // earlier would stay empty.
        row.Object()->AddComponent<Button>().OnClick().Subscribe(component, [item] {
            if (item) {
                item->Inspect();
            }
        });
    });
    return item;
}

// Builds the popup in three steps: the layout, which fills the local references; the info
// component with the enter button; and the leaderboard component. The components come last because
// they are given parts that exist only once the dialog's body has run.
void BuildEventPopup()
{
    Ref<UiImage> picture;
    Ref<UiText> timeLeft;
    Ref<SceneObject> boardRows;
    Ref<ListStatus> boardStatus;
    Ref<LeaderBoardItem> ownRow;
    const Ref<Popup> popup = SharedDialog("Event race", [&](Column& body) {
        body.Row([&](Row& top) {
            Ref<SceneObject> left = ThemeParts::Element("About", top.Object());
            left->AddComponent<LayoutSize>().SetPreferred(Axis::Horizontal, INFO_WIDTH);
            Column about(left);
            // The frame has a fixed size and a fill of its own, so the layout does not jump when
            // the picture appears.
            Ref<SceneObject> frame = ThemeParts::Element("Frame", left);
            frame->AddComponent<LayoutSize>().SetPreferred(PICTURE_SIZE);
            ThemeParts::Fill(*frame, Theme::Panel(), Theme::CreamDark()).SetRaycastTarget(false);
            Ref<SceneObject> image = ThemeParts::Element("Picture", frame);
            ThemeParts::Rect(image).Stretch();
            UiImage& shown = ThemeParts::Fill(*image, Sprite{}, glm::vec4(1.0f));
            // The picture is stretched over the frame without keeping its own proportions.
            shown.SetPreserveAspect(false);
            shown.SetRaycastTarget(false);
            // EventWorldInfo activates this object once the thumbnail has been set.
            image->SetActive(false);
            picture = Ref<UiImage>(shown);
            about.Label("Race from the start pad to the finish flag. Checkpoints save your "
                        "climb; the fastest times top the board.",
                        {.soft = true});
            about.Row([&](Row& row) {
                row.Icon(Emoji::ALARM);
                timeLeft = row.Label("");
                timeLeft->SetWrap(false);
                timeLeft->Owner().SetName("Time left");
            });
            about.Space();
            about.Row([&](Row& row) {
                row.Spring();
                // The action is empty because the component that handles the click does not exist
                // yet; it is subscribed further down.
                row.Button(Primary("Enter", {}));
            });
            Ref<SceneObject> right = ThemeParts::Element("Board", top.Object());
            right->AddComponent<LayoutSize>().SetFlexible(Axis::Horizontal, 1.0f);
            Column board(right);
            board.Label(std::string(Emoji::TROPHY_CUP) + " Fastest runs", {.soft = true});
            Ref<ScrollView> list =
                board.List(BOARD_HEIGHT, [&](Column& rows) { boardRows = rows.Object(); });
            boardStatus = Ref<ListStatus>(list->Owner().GetComponent<ListStatus>());
            board.Label("Your best", {.soft = true});
            // The player's own row sits outside the scrolling list, so clearing the list's
            // container on each load does not destroy it.
            Ref<SceneObject> own = ThemeParts::Element("Your run", right);
            own->AddComponent<VerticalLayout>().SetForceExpand(Axis::Horizontal, true);
            own->AddComponent<ContentFitter>().SetFit(Axis::Vertical,
                                                      ContentFitter::Fit::Preferred);
            // Built by the same function as the listed rows, so it has the same parts and can be
            // filled from one of them.
            ownRow = BuildRow(own);
            // Shows the state without a run until a reply fills the row.
            ownRow->LeaveItEmpty();
        });
    });
    SceneObject& object = popup->Owner();
    object.FindChild("Window")->GetComponent<UiRect>()->SetSizeDelta({WINDOW_WIDTH, 0});

    auto& infoPart = object.AddComponent<EventWorldInfo>();
    infoPart.popup = popup;
    infoPart.timeLeftText = timeLeft;
    infoPart.thumbnail = picture;
    // Found by the name "Enter", so renaming that button's object would leave it without an
    // action.
    if (SceneObject* enter = object.FindChild("Enter")) {
        enter->GetComponent<Button>()->OnClick().Subscribe(infoPart,
                                                           [ref = Ref<EventWorldInfo>(infoPart)] {
                                                               if (ref) {
                                                                   ref->OnClick();
                                                               }
                                                           });
    }
    // Sits on the parent of the rows object, because the board destroys that object's children on
    // each load and must not be among them.
    auto& board = boardRows->Parent()->AddComponent<EventLeaderBoard>();
    board.rowBuilder = BuildRow;
    board.container = boardRows;
    board.listStatus = boardStatus;
    board.currentUserRecord = ownRow;
    // Without a GlobalUI instance the popup is built but not registered, so the opener could not
    // find it by name.
    if (const Ref<GlobalUI> registry = GlobalUI::Instance()) {
        registry->Register(EventWorldBtn::POPUP_NAME, Ref<SceneObject>(object));
    }
}

// This popup holds only text and needs no component of its own; registering it under
// DONE_POPUP_NAME lets other code show it.
void BuildDonePopup()
{
    const Ref<Popup> popup = SharedDialog("Course complete", [&](Column& body) {
        body.Label(Emoji::CHEQUERED_FLAG, {.centred = true, .size = Theme::TEXT_HEADLINE});
        body.Label("You found the last gift box and finished the event course!", {.centred = true});
        body.Label("Your time is on the event board. Run again to beat it.",
                   {.soft = true, .centred = true});
    });
    if (const Ref<GlobalUI> registry = GlobalUI::Instance()) {
        registry->Register(EventWorldView::DONE_POPUP_NAME, Ref<SceneObject>(popup->Owner()));
    }
}

} // namespace

void EventWorldView::Build()
{
    BuildEventPopup();
    BuildDonePopup();
}

// Returns the button's EventWorldBtn with its label and overlay set. The popup itself is not
// touched here.
Ref<EventWorldBtn> EventWorldView::BuildOpener(Ref<SceneObject> parent)
{
    // Made with an empty action; the click is subscribed once the EventWorldBtn it calls has been
    // added.
    Ref<SceneObject> button = ThemeParts::ThickButton(parent, Cost("Event", {}));
    button->GetComponent<ThemedButton>()->SetWidth(OPENER_WIDTH);
    auto& opener = button->AddComponent<EventWorldBtn>();
    button->GetComponent<Button>()->OnClick().Subscribe(opener, [ref = Ref<EventWorldBtn>(opener)] {
        if (ref) {
            ref->OnClick();
        }
    });
    SceneObject* face = button->FindChild("Face");
    Ref<SceneObject> flag = ThemeParts::Text(Ref<SceneObject>(*face), Emoji::CHEQUERED_FLAG,
                                             Theme::TEXT_TITLE, Theme::OnColour());
    // A new text is added behind the face's present content, so the flag is moved to index 0 to
    // come first.
    flag->SetSiblingIndex(0);
    Ref<SceneObject> countdown =
        ThemeParts::Text(Ref<SceneObject>(*face), "", Theme::TEXT_SMALL, Theme::OnColour());
    countdown->SetName("Event time left");
    auto& text = *countdown->GetComponent<UiText>();
    // The countdown text contains a <br> tag, which would show as plain characters without rich
    // text.
    text.SetRichText(true);
    text.SetWrap(false);
    text.SetAlignment({0.0f, 0.5f});
    Ref<SceneObject> soon = ThemeParts::Text(Ref<SceneObject>(*face), "Coming soon",
                                             Theme::TEXT_SMALL, Theme::OnColour());
    soon->GetComponent<UiText>()->SetWrap(false);
    // One object serves as both the countdown label and the event content, so hiding the content
    // hides the time. ShowEvent keeps just one of it and "Coming soon" active; until its first
    // call both are.
    opener.timeLeftText = Ref<UiText>(text);
    opener.eventContent = countdown;
    opener.comingSoon = soon;
    return Ref<EventWorldBtn>(opener);
}

} // namespace palomir
