/*
 * Builds the comments panel, its report popup and the function that makes list rows, then hands
 * the pieces to a CommentController. The buttons and fields are laid out before that controller
 * exists, so their callbacks share a holder that is filled once it has been added. Build therefore
 * keeps a fixed order: both dialogs, then the controller, then the references it needs. No row is
 * built here; the controller receives BuildRow as a function.
 */
#include "community/comments/CommentView.h"

#include "community/comments/CommentController.h"
#include "community/comments/CommentItem.h"
#include "platform/Ui.h"
#include "ui/theme/Column.h"
#include "ui/theme/Dialog.h"
#include "ui/theme/Icons.h"
#include "ui/theme/ListStatus.h"
#include "ui/theme/Popup.h"
#include "ui/theme/Row.h"
#include "ui/theme/Theme.h"
#include "ui/theme/ThemeParts.h"

#include <memory>

namespace palomir {
namespace {

constexpr float WINDOW_WIDTH = 100 * Theme::STEP;
constexpr float LIST_HEIGHT = 40 * Theme::STEP;
constexpr float ROW_INSET = Theme::STEP;
constexpr float PORTRAIT_SIZE = 6 * Theme::STEP;
// A reason is known by its position here: the tabs are built from this list and the controller
// gets the same one, so picking "Spam" passes 1 to ChooseReason.
const std::vector<std::string> REASONS{"Rude", "Spam", "Cheating", "Other"};

/// One comment: the author's portrait beside who and when, and what below; a tap opens the
/// author's profile.
Ref<CommentItem> BuildRow(Ref<SceneObject> parent)
{
    Ref<SceneObject> row = ThemeParts::Element("Comment", parent);
    ThemeParts::Fill(*row, Theme::Panel(), Theme::Cream());
    auto& item = row->AddComponent<CommentItem>();
    // The callbacks below keep this Ref and test it first, so a tap after the row is gone does
    // nothing.
    const Ref<CommentItem> ref(item);
    auto& line = row->AddComponent<HorizontalLayout>();
    line.SetPadding(Padding::All(ROW_INSET));
    line.SetSpacing(Theme::STEP);
    line.SetChildAlignment({0.0f, 1.0f});

    // Clear until the portrait is drawn.
    Ref<SceneObject> portrait = ThemeParts::Element("Portrait", row);
    portrait->AddComponent<LayoutSize>().SetPreferred({PORTRAIT_SIZE, PORTRAIT_SIZE});
    auto& face = portrait->AddComponent<UiImage>();
    face.SetPreserveAspect(true);
    // The portrait must not catch taps, which are meant for the button on the whole row.
    face.SetRaycastTarget(false);
    face.SetColour(glm::vec4(0.0f));
    item.avatar = Ref<UiImage>(face);

    Ref<SceneObject> words = ThemeParts::Element("Words", row);
    // The words take the width that the fixed-size portrait leaves over.
    words->AddComponent<LayoutSize>().SetFlexible(Axis::Horizontal, 1.0f);
    Column column(words);
    words->GetComponent<VerticalLayout>()->SetSpacing(Theme::STEP / 2);
    column.Row([&](Row& top) {
        item.nameText = top.Label("");
        item.nameText->SetSize(Theme::TEXT_BODY);
        item.timeText = top.Label("");
        item.timeText->SetSize(Theme::TEXT_SMALL);
        item.timeText->SetColour(Theme::InkSoft());
        // The spring takes up the free width, which pushes the flag button to the far end of the
        // line.
        top.Spring();
        top.IconButton(Icons::FLAG, ButtonRole::Secondary,
                       [ref] {
                           if (ref) {
                               ref->Report();
                           }
                       })
            ->Owner()
            .SetName("Report");
    });
    item.messageText = column.Label("");
    auto& button = row->AddComponent<Button>();
    button.OnClick().Subscribe(item, [ref] {
        if (ref) {
            ref->Inspect();
        }
    });
    return ref;
}

} // namespace

Ref<CommentController> CommentView::Build(Ref<SceneObject> canvas)
{
    // The callbacks copy the shared pointer, not the Ref inside it, so filling that one Ref
    // further down reaches them all. A copied Ref would stay empty for good. Until it is filled,
    // Get returns null and the callbacks written out below do nothing.
    auto holder = std::make_shared<Ref<CommentController>>();
    // Set inside the dialog's body callback and read after Dialog returns.
    Ref<SceneObject> content;
    Ref<ListStatus> status;
    Ref<TextField> input;
    Ref<Button> send;
    const Ref<Popup> popup = Dialog(canvas, "Comments", [&](Column& body) {
        Ref<ScrollView> list =
            body.List(LIST_HEIGHT, [&](Column& rows) { content = rows.Object(); });
        status = Ref<ListStatus>(list->Owner().GetComponent<ListStatus>());
        body.Row([&](Row& row) {
            Ref<SceneObject> field = ThemeParts::Element("Input", row.Object());
            field->AddComponent<LayoutSize>().SetFlexible(Axis::Horizontal, 1.0f);
            input = Column(field).TextField({.placeholder = "Say something nice",
                                             .maxLength = CommentController::MAX_COMMENT_LENGTH});
            send = row.Button(
                Primary("Send", detail::BindLater(holder, &CommentController::SendComment)));
        });
    });
    Ref<SceneObject> popupObject(popup->Owner());
    // Hidden before the controller is added, and nothing below shows it again, so callers get a
    // closed panel.
    popupObject->SetActive(false);
    popupObject->FindChild("Window")->GetComponent<UiRect>()->SetSizeDelta({WINDOW_WIDTH, 0});

    Ref<TextField> reportInput;
    Ref<UiText> counter, reason;
    std::vector<Ref<Toggle>> reasonToggles;
    const Ref<Popup> report = Dialog(canvas, "Report comment", [&](Column& body) {
        body.Label("Why should our moderators look at it?");
        reasonToggles = body.Tabs(REASONS, 0, [holder](int index) {
            if (CommentController* panel = holder->Get()) {
                panel->ChooseReason(index);
            }
        });
        reason = body.Label("", {.soft = true});
        reportInput = body.TextField({.placeholder = "Tell us more (optional)",
                                      .maxLength = CommentController::MAX_REPORT_LENGTH});
        // The starting text is a literal and does not follow MAX_REPORT_LENGTH.
        counter = body.Label("0/255", {.soft = true, .size = Theme::TEXT_SMALL});
        body.Buttons({Secondary("Cancel",
                                [holder] {
                                    if (CommentController* panel = holder->Get()) {
                                        panel->reportPopup->Hide();
                                    }
                                }),
                      Danger("Report", detail::BindLater(holder, &CommentController::ReportSend))});
    });
    report->Owner().SetActive(false);

    // Added only now because it takes references to parts of both dialogs.
    auto& panel = popupObject->AddComponent<CommentController>();
    *holder = Ref<CommentController>(panel);
    panel.popup = popup;
    panel.container = content;
    panel.listStatus = status;
    panel.rowBuilder = BuildRow;
    panel.input = input;
    panel.sendButton = send;
    // The label is found by name: this relies on the themed button having a child "Text" that
    // carries a UiText.
    panel.sendLabel = Ref<UiText>(send->Owner().FindChild("Text")->GetComponent<UiText>());
    panel.reportPopup = report;
    panel.reportInput = reportInput;
    panel.reportCounter = counter;
    panel.reportTypeText = reason;
    panel.reasons = REASONS;
    panel.reasonToggles = std::move(reasonToggles);
    // Subscribed here and not while the field is laid out, because the subscription needs the
    // controller itself.
    reportInput->OnValueChanged().Subscribe(panel, [holder](const std::string&) {
        if (CommentController* p = holder->Get()) {
            p->OnReportContentChange();
        }
    });
    return *holder;
}

} // namespace palomir
