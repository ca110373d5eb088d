#include "metagame/gifts/OnlineGiftView.h"

#include "metagame/gifts/OnlineGiftButton.h"
#include "metagame/gifts/OnlineGiftController.h"
#include "metagame/gifts/OnlineGiftItem.h"
#include "platform/Ui.h"
#include "ui/popups/GlobalUI.h"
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

constexpr float WIDTH = 110 * Theme::STEP;
constexpr float TILE_WIDTH = 15 * Theme::STEP;
constexpr float TILE_ICON = 36.0f;
constexpr float GLOW = 4.0f;

UiRect& RectOf(const Ref<SceneObject>& o)
{
    return *o->GetComponent<UiRect>();
}

Ref<OnlineGiftItem> BuildTile(Row& row, int index)
{
    Ref<SceneObject> tile = ThemeParts::Element(fmt::format("Gift {}", index + 1), row.Object());
    tile->AddComponent<LayoutSize>().SetPreferred(Axis::Horizontal, TILE_WIDTH);
    auto& item = tile->AddComponent<OnlineGiftItem>();
    // A gold frame while this gift can be claimed.
    Ref<SceneObject> glow = ThemeParts::Element("Due", tile);
    glow->AddComponent<LayoutSize>().SetIgnoreLayout(true);
    RectOf(glow).Stretch(-GLOW);
    ThemeParts::Fill(*glow, Theme::Panel(), Theme::Role(ButtonRole::Cost)).SetRaycastTarget(false);
    glow->SetActive(false);
    item.claimableFX = glow;
    Ref<SceneObject> face = ThemeParts::Element("Face", tile);
    face->AddComponent<LayoutSize>().SetIgnoreLayout(true);
    RectOf(face).Stretch();
    ThemeParts::Fill(*face, Theme::Panel(), Theme::CreamDark()).SetRaycastTarget(false);
    Column stack(tile);
    tile->GetComponent<VerticalLayout>()->SetPadding(Padding::All(Theme::STEP));
    tile->GetComponent<VerticalLayout>()->SetSpacing(Theme::STEP / 2);
    item.txtTime = stack.Label("", {.centred = true});
    item.icon = stack.Label(Emoji::GIFT, {.centred = true, .size = TILE_ICON});
    item.txtGift = stack.Label("", {.soft = true, .centred = true, .size = Theme::TEXT_SMALL});
    Ref<SceneObject> claimed = ThemeParts::Element("Claimed", tile);
    claimed->AddComponent<LayoutSize>().SetIgnoreLayout(true);
    RectOf(claimed).Stretch();
    ThemeParts::Fill(*claimed, Theme::Panel(),
                     glm::vec4(Theme::Cream().x, Theme::Cream().y, Theme::Cream().z, 0.7f))
        .SetRaycastTarget(false);
    Ref<SceneObject> mark = ThemeParts::Text(claimed, Emoji::CHECK, TILE_ICON, Theme::Ink());
    RectOf(mark).Stretch();
    mark->GetComponent<UiText>()->SetAlignment({0.5f, 0.5f});
    claimed->SetActive(false);
    item.claimedOverlay = claimed;
    return Ref<OnlineGiftItem>(item);
}

} // namespace

Ref<OnlineGiftController> OnlineGiftView::Build(Ref<SceneObject> root,
                                                std::vector<OnlineGiftData> chain)
{
    std::vector<Ref<OnlineGiftItem>> tiles;
    Ref<UiText> countdown;
    Ref<Button> claim;
    Ref<Button> claimX2;
    const Ref<Popup> popup = Dialog(root, "Online gifts", [&](Column& body) {
        body.Label("Stay and build: a gift unlocks every few minutes.",
                   {.soft = true, .centred = true});
        body.Row([&](Row& row) {
            for (size_t i = 0; i < chain.size(); ++i) {
                tiles.push_back(BuildTile(row, static_cast<int>(i)));
            }
        });
        countdown = body.Label("", {.centred = true});
        body.Row([&](Row& row) {
            row.Spring();
            claim = row.Button(Primary("Claim", [] {
                if (const Ref<OnlineGiftController> panel = OnlineGiftController::Instance()) {
                    panel->Claim();
                }
            }));
            claimX2 = row.Button(Cost("Claim x2", [] {
                if (const Ref<OnlineGiftController> panel = OnlineGiftController::Instance()) {
                    panel->ClaimX2();
                }
            }));
            row.Spring();
        });
    });
    SceneObject& object = popup->Owner();
    object.FindChild("Window")->GetComponent<UiRect>()->SetSizeDelta({WIDTH, 0});
    // Closing claims a gift that is due, as the panel's own close does.
    OnDialogClose(*popup, [] {
        if (const Ref<OnlineGiftController> panel = OnlineGiftController::Instance()) {
            panel->Hide();
        }
    });
    object.SetActive(false);
    auto& panel = object.AddComponent<OnlineGiftController>();
    panel.popup = popup;
    panel.onlineGiftDataList = std::move(chain);
    panel.onlineGiftItems = std::move(tiles);
    panel.countdownTimer = countdown;
    panel.claimButton = claim;
    panel.claimX2Button = claimX2;
    if (const Ref<GlobalUI> registry = GlobalUI::Instance()) {
        registry->Register(OnlineGiftController::POPUP_NAME, Ref<SceneObject>(object));
    }
    return Ref<OnlineGiftController>(panel);
}

void OnlineGiftView::AttachOpener(Ref<SceneObject> button, Ref<SceneObject> countdown)
{
    auto& notify = button->AddComponent<OnlineGiftButton>();
    notify.notifyIcon = NotifyButton::BuildDot(button);
    if (countdown) {
        notify.countdownTimer = Ref<UiText>(countdown->GetComponent<UiText>());
    }
    button->GetComponent<Button>()->OnClick().Subscribe(notify, [] {
        if (const Ref<OnlineGiftController> panel = OnlineGiftController::Instance()) {
            panel->Open();
        }
    });
}

} // namespace palomir
