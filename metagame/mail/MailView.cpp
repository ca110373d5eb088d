/*
 * Builds the mailbox's widgets and hands them to the controller, which owns the behaviour. The
 * screen has two panes, the list of mails and the reader, above a line of buttons that act on the
 * whole mailbox. Rows and gift entries are not built here up front: the controller receives two
 * functions and calls them when it has mails to show. Texts start empty and are filled later from
 * the mail data.
 */
#include "metagame/mail/MailView.h"

#include "metagame/mail/MailController.h"
#include "metagame/mail/MailItem.h"
#include "metagame/mail/MailNotifyDot.h"
#include "metagame/screens/MetaGameScreen.h"
#include "metagame/screens/ShopParts.h"
#include "platform/Ui.h"
#include "ui/theme/Column.h"
#include "ui/theme/Row.h"
#include "ui/theme/Theme.h"
#include "ui/theme/ThemeParts.h"

namespace palomir {
namespace {

constexpr float WIDTH = 120 * Theme::STEP;
// The two panes take 44 + 66 = 110 of the 120 steps of width, which leaves 10 for gaps and
// padding; widening one pane means narrowing the other or raising WIDTH.
constexpr float LIST_WIDTH = 44 * Theme::STEP;
constexpr float READER_WIDTH = 66 * Theme::STEP;
constexpr float LIST_HEIGHT = 48 * Theme::STEP;
constexpr float BODY_HEIGHT = 26 * Theme::STEP;
// A list of 48 steps has room for five full rows of 9 steps, before any spacing; further mails lie
// outside the visible height.
constexpr float ROW_HEIGHT = 9 * Theme::STEP;
constexpr float TITLE_WIDTH = 24 * Theme::STEP;

// Makes an empty row under the list container and returns its MailItem. MailItem::Init must follow
// to give it an id, a controller and its texts.
Ref<MailItem> BuildRow(Ref<SceneObject> container)
{
    Column list(container);
    // Set inside the ListRow callback and returned after it, so this relies on ListRow running the
    // callback before it returns.
    Ref<MailItem> view;
    list.ListRow([&](Row& row) {
        ThemeParts::Size(*row.Object()).SetPreferred(Axis::Vertical, ROW_HEIGHT);
        auto& item = row.Object()->AddComponent<MailItem>();
        view = Ref<MailItem>(item);
        // The row object already carries its background image; MailItem::SetSelected recolours
        // this one.
        item.mailBG = Ref<UiImage>(row.Object()->GetComponent<UiImage>());
        item.mailIcon = row.Icon("");
        Ref<SceneObject> texts = ThemeParts::Element("Texts", row.Object());
        ThemeParts::Size(*texts).SetPreferred(Axis::Horizontal, TITLE_WIDTH);
        Column column(texts);
        texts->GetComponent<VerticalLayout>()->SetSpacing(0);
        item.mailTitle = column.Label("");
        item.mailDate = column.Label("", {.soft = true, .size = Theme::TEXT_SMALL});
        auto& tap = row.Object()->AddComponent<PointerEvents>();
        // The handler copies `view`, so `view` must be assigned before this line. The subscription
        // is tied to the item, and the Ref is tested again at the tap in case the row is gone.
        tap.OnClick().Subscribe(item, [view](const PointerEvent&) {
            if (MailItem* i = view.Get()) {
                i->OnClick();
            }
        });
    });
    return view;
}

// Matches the signature of the controller's `giftTemplate`; `amount` arrives as finished text.
void BuildGift(Ref<SceneObject> container, const std::string& icon, const std::string& amount)
{
    Row(container).Chip(icon, amount);
}

void BuildList(Row& panes, MailController& mail)
{
    Ref<SceneObject> side = ThemeParts::Element("Mails", panes.Object());
    ThemeParts::Size(*side).SetPreferred(Axis::Horizontal, LIST_WIDTH);
    Column column(side);
    // The container handed over is the inner object of the list, where the rows go, not the pane
    // around it.
    column.List(LIST_HEIGHT, [&](Column& rows) { mail.mailListContainer = rows.Object(); });
    // The controller gets the label's scene object rather than its text, so it can act on the
    // whole line.
    mail.noMailText = Ref<SceneObject>(
        &column.Label("Your mailbox is empty.", {.soft = true, .centred = true})->Owner());
}

void BuildReader(Row& panes, MailController& mail)
{
    Ref<SceneObject> side = ThemeParts::Element("Reader", panes.Object());
    ThemeParts::Size(*side).SetPreferred(Axis::Horizontal, READER_WIDTH);
    Column column(side);
    // This hint sits beside the mail panel in the same column, not inside it, so either can be
    // shown without the other.
    mail.noContentShowText = Ref<SceneObject>(
        &column.Label("Choose a mail to read it.", {.soft = true, .centred = true})->Owner());
    Ref<SceneObject> reader = ThemeParts::Element("Mail", side);
    mail.mailViewPanel = reader;
    Column page(reader);
    mail.mailTitleTxt = page.Heading("");
    Ref<SceneObject> body = ThemeParts::Element("Body", reader);
    ThemeParts::Size(*body).SetPreferred(Axis::Vertical, BODY_HEIGHT);
    // The panel is only a backdrop, so it takes no pointer hits.
    ThemeParts::Fill(*body, Theme::Panel(), Theme::CreamDark()).SetRaycastTarget(false);
    Ref<SceneObject> text = ThemeParts::Text(body, "", Theme::TEXT_BODY, Theme::Ink());
    auto& rect = *text->GetComponent<UiRect>();
    rect.Stretch();
    // After Stretch the offsets count from the parent's edges: two steps inwards at the lower
    // corner and, with negative values, two at the upper one.
    rect.SetOffsets({Theme::STEP * 2, Theme::STEP * 2}, {-Theme::STEP * 2, -Theme::STEP * 2});
    auto& content = *text->GetComponent<UiText>();
    content.SetWrap(true);
    // The operator writes mails: their text may carry markup.
    content.SetRichText(true);
    content.SetAlignment({0.0f, 1.0f});
    mail.mailContentTxt = Ref<UiText>(content);
    Ref<SceneObject> gifts = ThemeParts::Element("Gifts", reader);
    // `rewardPanel` covers the caption and the chips, while `giftContainer` is the chip row alone,
    // so emptying the latter keeps the caption.
    mail.rewardPanel = gifts;
    Column giftColumn(gifts);
    giftColumn.Label("Gifts", {.soft = true});
    Ref<SceneObject> chips = ThemeParts::Element("Gift list", gifts);
    auto& chipRow = chips->AddComponent<HorizontalLayout>();
    chipRow.SetSpacing(Theme::GAP);
    chipRow.SetChildAlignment({0.0f, 0.5f});
    mail.giftContainer = chips;
    page.Row([&](Row& buttons) {
        buttons.Spring();
        mail.deleteBtn = buttons.Button(Danger("Delete", mail, &MailController::Delete));
        mail.claimBtn = buttons.Button(Primary("Claim", mail, &MailController::Claim));
    });
}

} // namespace

Ref<MailController> MailView::Build(Ref<SceneObject> root)
{
    MailController& mail = MetaGameScreen::Build<MailController>(
        root, "Mailbox", WIDTH, [](Column& column, MailController& screen) {
            // Both functions are plain and keep no state, so the controller may call them any
            // number of times while the screen lives.
            screen.mailItemTemplate = BuildRow;
            screen.giftTemplate = BuildGift;
            column.Row([&](Row& panes) {
                BuildList(panes, screen);
                BuildReader(panes, screen);
            });
            column.Buttons({Danger("Delete read", screen, &MailController::DeleteRead),
                            Primary("Claim all", screen, &MailController::ClaimAll)});
        });
    return Ref<MailController>(mail);
}

void MailView::AttachOpener(Ref<SceneObject> button)
{
    MetaGameScreen::AttachOpener<MailController, MailNotifyDot>(button);
}

} // namespace palomir
