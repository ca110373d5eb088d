#include "metagame/mail/MailView.h"

#include "metagame/mail/MailController.h"
#include "metagame/mail/MailItem.h"
#include "metagame/mail/MailNotifyDot.h"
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

constexpr float WIDTH = 120 * Theme::STEP;
constexpr float LIST_WIDTH = 44 * Theme::STEP;
constexpr float READER_WIDTH = 66 * Theme::STEP;
constexpr float LIST_HEIGHT = 48 * Theme::STEP;
constexpr float BODY_HEIGHT = 26 * Theme::STEP;
constexpr float ROW_HEIGHT = 9 * Theme::STEP;
constexpr float TITLE_WIDTH = 24 * Theme::STEP;

LayoutSize& SizeOf(SceneObject& o)
{
    LayoutSize* size = o.GetComponent<LayoutSize>();
    return size ? *size : o.AddComponent<LayoutSize>();
}

template<class F>
ButtonSpec Call(std::string label, ButtonRole role, F method)
{
    return {std::move(label), role, [method] {
                if (const Ref<MailController> mail = MailController::Instance()) {
                    (mail.Get()->*method)();
                }
            }};
}

Ref<MailItem> BuildRow(Ref<SceneObject> container)
{
    Column list(container);
    Ref<MailItem> view;
    list.ListRow([&](Row& row) {
        SizeOf(*row.Object()).SetPreferred(Axis::Vertical, ROW_HEIGHT);
        auto& item = row.Object()->AddComponent<MailItem>();
        view = Ref<MailItem>(item);
        item.mailBG = Ref<UiImage>(row.Object()->GetComponent<UiImage>());
        item.mailIcon = row.Icon("");
        Ref<SceneObject> texts = ThemeParts::Element("Texts", row.Object());
        SizeOf(*texts).SetPreferred(Axis::Horizontal, TITLE_WIDTH);
        Column column(texts);
        texts->GetComponent<VerticalLayout>()->SetSpacing(0);
        item.mailTitle = column.Label("");
        item.mailDate = column.Label("", {.soft = true, .size = Theme::TEXT_SMALL});
        auto& tap = row.Object()->AddComponent<PointerEvents>();
        tap.OnClick().Subscribe(item, [view](const PointerEvent&) {
            if (MailItem* i = view.Get()) {
                i->OnClick();
            }
        });
    });
    return view;
}

void BuildGift(Ref<SceneObject> container, const std::string& icon, const std::string& amount)
{
    Row(container).Chip(icon, amount);
}

void BuildList(Row& panes, MailController& mail)
{
    Ref<SceneObject> side = ThemeParts::Element("Mails", panes.Object());
    SizeOf(*side).SetPreferred(Axis::Horizontal, LIST_WIDTH);
    Column column(side);
    column.List(LIST_HEIGHT, [&](Column& rows) { mail.mailListContainer = rows.Object(); });
    mail.noMailText = Ref<SceneObject>(
        &column.Label("Your mailbox is empty.", {.soft = true, .centred = true})->Owner());
}

void BuildReader(Row& panes, MailController& mail)
{
    Ref<SceneObject> side = ThemeParts::Element("Reader", panes.Object());
    SizeOf(*side).SetPreferred(Axis::Horizontal, READER_WIDTH);
    Column column(side);
    mail.noContentShowText = Ref<SceneObject>(
        &column.Label("Choose a mail to read it.", {.soft = true, .centred = true})->Owner());
    Ref<SceneObject> reader = ThemeParts::Element("Mail", side);
    mail.mailViewPanel = reader;
    Column page(reader);
    mail.mailTitleTxt = page.Heading("");
    Ref<SceneObject> body = ThemeParts::Element("Body", reader);
    SizeOf(*body).SetPreferred(Axis::Vertical, BODY_HEIGHT);
    ThemeParts::Fill(*body, Theme::Panel(), Theme::CreamDark()).SetRaycastTarget(false);
    Ref<SceneObject> text = ThemeParts::Text(body, "", Theme::TEXT_BODY, Theme::Ink());
    auto& rect = *text->GetComponent<UiRect>();
    rect.Stretch();
    rect.SetOffsets({Theme::STEP * 2, Theme::STEP * 2}, {-Theme::STEP * 2, -Theme::STEP * 2});
    auto& content = *text->GetComponent<UiText>();
    content.SetWrap(true);
    // The operator writes mails: their text may carry markup.
    content.SetRichText(true);
    content.SetAlignment({0.0f, 1.0f});
    mail.mailContentTxt = Ref<UiText>(content);
    Ref<SceneObject> gifts = ThemeParts::Element("Gifts", reader);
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
        mail.deleteBtn =
            buttons.Button(Call("Delete", ButtonRole::Danger, &MailController::Delete));
        mail.claimBtn = buttons.Button(Call("Claim", ButtonRole::Primary, &MailController::Claim));
    });
}

} // namespace

Ref<MailController> MailView::Build(Ref<SceneObject> root)
{
    Ref<SceneObject> body;
    const Ref<Popup> popup =
        Dialog(root, "Mailbox", [&](Column& column) { body = column.Object(); });
    SceneObject& object = popup->Owner();
    object.SetActive(false);
    auto& mail = object.AddComponent<MailController>();
    mail.popup = popup;
    mail.mailItemTemplate = BuildRow;
    mail.giftTemplate = BuildGift;
    Column column(body);
    column.Row([&](Row& panes) {
        BuildList(panes, mail);
        BuildReader(panes, mail);
    });
    column.Buttons({Call("Delete read", ButtonRole::Danger, &MailController::DeleteRead),
                    Call("Claim all", ButtonRole::Primary, &MailController::ClaimAll)});
    object.FindChild("Window")->GetComponent<UiRect>()->SetSizeDelta({WIDTH, 0});
    if (const Ref<GlobalUI> registry = GlobalUI::Instance()) {
        registry->Register(MailController::POPUP_NAME, Ref<SceneObject>(object));
    }
    return Ref<MailController>(mail);
}

void MailView::AttachOpener(Ref<SceneObject> button)
{
    auto& notify = button->AddComponent<MailNotifyDot>();
    notify.notifyIcon = NotifyButton::BuildDot(button);
    button->GetComponent<Button>()->OnClick().Subscribe(notify, [] {
        if (const Ref<MailController> mail = MailController::Instance()) {
            mail->Open();
        }
    });
}

} // namespace palomir
