#include "metagame/gifts/DailyGiftView.h"

#include "blueprints/preview/ModelViewer.h"
#include "foundation/commons/Commons.h"
#include "metagame/gifts/DailyGiftController.h"
#include "metagame/gifts/DailyGiftItem.h"
#include "metagame/gifts/DailyGiftNotifyButton.h"
#include "metagame/gifts/GiftCatalogue.h"
#include "platform/Routine.h"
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

constexpr float WIDTH = 118 * Theme::STEP;
constexpr float TILE_WIDTH = 13 * Theme::STEP;
constexpr float DAY7_WIDTH = 20 * Theme::STEP;
constexpr float TILE_ICON = 36.0f;
constexpr float DAY7_ICON = 64.0f;
constexpr float DAY7_STAGE = 16 * Theme::STEP;
constexpr float AURA = 4.0f;

UiRect& RectOf(const Ref<SceneObject>& o)
{
    return *o->GetComponent<UiRect>();
}

/// A tile's gold frame and claimed cover, behind and over its column.
void Decorate(Ref<SceneObject> tile, DailyGiftItem& item)
{
    Ref<SceneObject> aura = ThemeParts::Element("Today", tile);
    aura->AddComponent<LayoutSize>().SetIgnoreLayout(true);
    RectOf(aura).Stretch(-AURA);
    ThemeParts::Fill(*aura, Theme::Panel(), Theme::Role(ButtonRole::Cost)).SetRaycastTarget(false);
    aura->SetActive(false);
    item.aura = aura;
    Ref<SceneObject> face = ThemeParts::Element("Face", tile);
    face->AddComponent<LayoutSize>().SetIgnoreLayout(true);
    RectOf(face).Stretch();
    ThemeParts::Fill(*face, Theme::Panel(), Theme::CreamDark()).SetRaycastTarget(false);
}

void Cover(Ref<SceneObject> tile, DailyGiftItem& item)
{
    Ref<SceneObject> claimed = ThemeParts::Element("Claimed", tile);
    claimed->AddComponent<LayoutSize>().SetIgnoreLayout(true);
    RectOf(claimed).Stretch();
    const glm::vec4 cream = Theme::Cream();
    ThemeParts::Fill(*claimed, Theme::Panel(), {cream.x, cream.y, cream.z, 0.7f})
        .SetRaycastTarget(false);
    Ref<SceneObject> mark = ThemeParts::Text(claimed, Emoji::CHECK, TILE_ICON, Theme::Ink());
    RectOf(mark).Stretch();
    mark->GetComponent<UiText>()->SetAlignment({0.5f, 0.5f});
    claimed->SetActive(false);
    item.claimedOverlay = claimed;
}

Ref<DailyGiftItem> BuildDay(Row& row, int day, const std::string& picture)
{
    Ref<SceneObject> tile = ThemeParts::Element(fmt::format("Day {} gift", day), row.Object());
    tile->AddComponent<LayoutSize>().SetPreferred(Axis::Horizontal, TILE_WIDTH);
    auto& item = tile->AddComponent<DailyGiftItem>();
    Decorate(tile, item);
    Column stack(tile);
    tile->GetComponent<VerticalLayout>()->SetPadding(Padding::All(Theme::STEP));
    tile->GetComponent<VerticalLayout>()->SetSpacing(Theme::STEP / 2);
    item.dayTxt = stack.Label("", {.centred = true});
    stack.Label(picture, {.centred = true, .size = TILE_ICON});
    item.giftTxt = stack.Label("", {.soft = true, .centred = true, .size = Theme::TEXT_SMALL});
    Cover(tile, item);
    return Ref<DailyGiftItem>(item);
}

Ref<DailyGiftItem> BuildDay7(Row& row, Ref<UiText>* picture, Ref<UiImage>* stage, Ref<UiText>* name)
{
    Ref<SceneObject> tile = ThemeParts::Element("Day 7 gift", row.Object());
    tile->AddComponent<LayoutSize>().SetPreferred(Axis::Horizontal, DAY7_WIDTH);
    auto& item = tile->AddComponent<DailyGiftItem>();
    Decorate(tile, item);
    Column stack(tile);
    tile->GetComponent<VerticalLayout>()->SetPadding(Padding::All(Theme::STEP));
    tile->GetComponent<VerticalLayout>()->SetSpacing(Theme::STEP / 2);
    item.dayTxt = stack.Label("", {.centred = true});
    *picture = stack.Label(Emoji::GIFT, {.centred = true, .size = DAY7_ICON});
    // The mount running on the preview stage, in the picture's place once it is there.
    Ref<SceneObject> preview = ThemeParts::Element("Day 7 mount", tile);
    preview->AddComponent<LayoutSize>().SetPreferred({DAY7_STAGE, DAY7_STAGE});
    auto& image = preview->AddComponent<UiImage>();
    image.SetPreserveAspect(true);
    image.SetRaycastTarget(false);
    preview->SetActive(false);
    *stage = Ref<UiImage>(image);
    *name = stack.Label("", {.soft = true, .centred = true, .size = Theme::TEXT_SMALL});
    Cover(tile, item);
    return Ref<DailyGiftItem>(item);
}

void OpenOnFirstHome()
{
    const Ref<GlobalUI> registry = GlobalUI::Instance();
    if (!registry) {
        return;
    }
    auto opened = std::make_shared<bool>(false);
    SceneManager::OnSceneLoaded().Subscribe(*registry, [opened](const std::string& scene) {
        const Ref<GlobalUI> owner = GlobalUI::Instance();
        if (*opened || scene != "Home" || !owner) {
            return;
        }
        *opened = true;
        Commons::SetTimeoutScaledTime(
            *owner,
            [] {
                // The prize waits for the preview stage when another screen holds it.
                if (const Ref<GlobalUI> o = GlobalUI::Instance()) {
                    o->StartRoutine([]() -> Routine {
                        co_await WaitUntil([] { return !ModelViewer::IsBusy(); });
                        if (const Ref<DailyGiftController> panel =
                                DailyGiftController::Instance()) {
                            panel->Open();
                        }
                    }());
                }
            },
            DailyGiftController::OPEN_DELAY_SECONDS);
    });
}

} // namespace

Ref<DailyGiftController> DailyGiftView::Build(Ref<SceneObject> root, const SevenDayGifts& content)
{
    std::vector<Ref<DailyGiftItem>> days;
    Ref<UiText> picture;
    Ref<UiImage> stage;
    Ref<UiText> name;
    const Ref<Popup> popup = Dialog(root, "Seven-day gift", [&](Column& body) {
        body.Label("Come back each day: the seventh day brings a mount!",
                   {.soft = true, .centred = true});
        body.Row([&](Row& row) {
            for (int day = 1; day < DailyGiftController::DAYS; ++day) {
                const bool costume = static_cast<size_t>(day - 1) < content.days.size() &&
                                     content.days[static_cast<size_t>(day - 1)].costumeId >= 0;
                days.push_back(BuildDay(row, day, costume ? Emoji::GIFT : Emoji::COIN));
            }
            days.push_back(BuildDay7(row, &picture, &stage, &name));
        });
        body.Row([&](Row& row) {
            row.Spring();
            row.Button(Primary("Claim", [] {
                if (const Ref<DailyGiftController> panel = DailyGiftController::Instance()) {
                    panel->Claim();
                }
            }));
            row.Button(Cost("Claim x2", [] {
                if (const Ref<DailyGiftController> panel = DailyGiftController::Instance()) {
                    panel->ClaimX2();
                }
            }));
            row.Spring();
        });
    });
    SceneObject& object = popup->Owner();
    object.FindChild("Window")->GetComponent<UiRect>()->SetSizeDelta({WIDTH, 0});
    // Closing asks for an interstitial, as the panel's own close does.
    OnDialogClose(*popup, [] {
        if (const Ref<DailyGiftController> panel = DailyGiftController::Instance()) {
            panel->Hide();
        }
    });
    object.SetActive(false);
    auto& panel = object.AddComponent<DailyGiftController>();
    panel.popup = popup;
    panel.dailyGiftItems = std::move(days);
    panel.day7Preview = picture;
    panel.day7Name = name;
    panel.previewImage = stage;
    if (SceneObject* claim = object.FindChild("Claim")) {
        panel.claimBtn = Ref<Button>(claim->GetComponent<Button>());
    }
    if (SceneObject* claimX2 = object.FindChild("Claim x2")) {
        panel.claimX2Button = Ref<Button>(claimX2->GetComponent<Button>());
    }
    for (const SevenDayGifts::Day& day : content.days) {
        panel.gifts.push_back({day.coins, day.gems, day.costumeId});
    }
    panel.day7Gifts = content.day7Mounts;
    if (const Ref<GlobalUI> registry = GlobalUI::Instance()) {
        registry->Register("DailyGift", Ref<SceneObject>(object));
    }
    OpenOnFirstHome();
    return Ref<DailyGiftController>(panel);
}

void DailyGiftView::AttachOpener(Ref<SceneObject> button)
{
    auto& notify = button->AddComponent<DailyGiftNotifyButton>();
    notify.notifyIcon = NotifyButton::BuildDot(button);
    button->GetComponent<Button>()->OnClick().Subscribe(notify, [] {
        if (const Ref<DailyGiftController> panel = DailyGiftController::Instance()) {
            panel->Open();
        }
    });
}

} // namespace palomir
