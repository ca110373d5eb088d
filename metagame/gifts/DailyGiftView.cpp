/*
 * Lays out the seven tiles, the two claim buttons and the automatic opening of the panel. BuildDay
 * and BuildDay7 create the tiles and hand their texts and overlays to DailyGiftItem, while Build
 * copies the gift table into the controller, which fills the tiles when the panel is enabled. The
 * buttons and the close handler find the controller through Instance() at the moment of use.
 * OpenOnFirstHome works on its own, through the scene-loaded event and the popup registry.
 */
#include "metagame/gifts/DailyGiftView.h"

#include "blueprints/preview/ModelViewer.h"
#include "foundation/commons/Commons.h"
#include "metagame/gifts/DailyGiftController.h"
#include "metagame/gifts/DailyGiftItem.h"
#include "metagame/gifts/DailyGiftNotifyButton.h"
#include "metagame/gifts/GiftCatalogue.h"
#include "metagame/gifts/GiftTile.h"
#include "metagame/screens/MetaGameScreen.h"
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

// Six tiles of 13 steps and one of 20 take 98 of these 118, leaving 20 for gaps and margins.
constexpr float WIDTH = 118 * Theme::STEP;
constexpr float TILE_WIDTH = 13 * Theme::STEP;
constexpr float DAY7_WIDTH = 20 * Theme::STEP;
constexpr float TILE_ICON = 36.0f;
constexpr float DAY7_ICON = 64.0f;
constexpr float DAY7_STAGE = 16 * Theme::STEP;

// Only the picture is fixed here; the day and gift texts stay blank until SetData writes them.
Ref<DailyGiftItem> BuildDay(Row& row, int day, const std::string& picture)
{
    Ref<SceneObject> tile = GiftTile::Build(row, fmt::format("Day {} gift", day), TILE_WIDTH);
    auto& item = tile->AddComponent<DailyGiftItem>();
    item.aura = GiftTile::Frame(tile, "Today");
    Column stack = GiftTile::Stack(tile);
    item.dayTxt = stack.Label("", {.centred = true});
    stack.Label(picture, {.centred = true, .size = TILE_ICON});
    item.giftTxt = stack.Label("", {.soft = true, .centred = true, .size = Theme::TEXT_SMALL});
    item.claimedOverlay = GiftTile::Cover(tile);
    return Ref<DailyGiftItem>(item);
}

// Unlike the other tiles, this one gives no giftTxt: the mount's name takes that line, and the
// panel itself keeps the picture, the stage image and the name for ShowDay7Model.
void BuildDay7(Row& row, DailyGiftController& panel)
{
    Ref<SceneObject> tile = GiftTile::Build(row, "Day 7 gift", DAY7_WIDTH);
    auto& item = tile->AddComponent<DailyGiftItem>();
    item.aura = GiftTile::Frame(tile, "Today");
    Column stack = GiftTile::Stack(tile);
    item.dayTxt = stack.Label("", {.centred = true});
    panel.day7Preview = stack.Label(Emoji::GIFT, {.centred = true, .size = DAY7_ICON});
    // The mount running on the preview stage, in the picture's place once it is there.
    Ref<SceneObject> preview = ThemeParts::Element("Day 7 mount", tile);
    preview->AddComponent<LayoutSize>().SetPreferred({DAY7_STAGE, DAY7_STAGE});
    auto& image = preview->AddComponent<UiImage>();
    image.SetPreserveAspect(true);
    image.SetRaycastTarget(false);
    // Starts hidden with the gift emoji visible; ShowDay7Model shows one of the two and hides the
    // other.
    preview->SetActive(false);
    panel.previewImage = Ref<UiImage>(image);
    panel.day7Name = stack.Label("", {.soft = true, .centred = true, .size = Theme::TEXT_SMALL});
    item.claimedOverlay = GiftTile::Cover(tile);
    panel.dailyGiftItems.push_back(Ref<DailyGiftItem>(item));
}

// Without a registry there is nothing to own the subscription, and the panel then opens only on
// request.
void OpenOnFirstHome()
{
    const Ref<GlobalUI> registry = GlobalUI::Instance();
    if (!registry) {
        return;
    }
    // Shared by every call of the handler, so that a later return to Home finds it set and does
    // not open the panel again.
    auto opened = std::make_shared<bool>(false);
    SceneManager::OnSceneLoaded().Subscribe(*registry, [opened](const std::string& scene) {
        const Ref<GlobalUI> owner = GlobalUI::Instance();
        // Other scenes leave the flag down, so the opening still waits for the first Home.
        if (*opened || scene != "Home" || !owner) {
            return;
        }
        *opened = true;
        Commons::SetTimeoutScaledTime(
            *owner,
            [] {
                // The prize waits for the preview stage when another screen holds it.
                if (const Ref<GlobalUI> o = GlobalUI::Instance()) {
                    // The routine captures nothing on purpose. The lambda is a temporary that is
                    // destroyed before the wait ends, so captured values would be gone when the
                    // routine resumes; it asks for Instance() instead.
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
    DailyGiftController& panel = MetaGameScreen::Build<DailyGiftController>(
        root, "Seven-day gift", WIDTH, [&content](Column& body, DailyGiftController& screen) {
            body.Label("Come back each day: the seventh day brings a mount!",
                       {.soft = true, .centred = true});
            body.Row([&](Row& row) {
                // Runs from 1 to 6 and is followed by BuildDay7. The order of insertion matters,
                // because InitView takes a tile's position as its day index.
                for (int day = 1; day < DailyGiftController::DAYS; ++day) {
                    // A day with a costume shows the gift picture even if it also pays coins. The
                    // size check comes first, so a short table gives a coin, not a read past its
                    // end.
                    const bool costume = static_cast<size_t>(day - 1) < content.days.size() &&
                                         content.days[static_cast<size_t>(day - 1)].costumeId >= 0;
                    screen.dailyGiftItems.push_back(
                        BuildDay(row, day, costume ? Emoji::GIFT : Emoji::COIN));
                }
                BuildDay7(row, screen);
            });
            body.Row([&](Row& row) {
                row.Spring();
                screen.claimBtn = row.Button(Primary("Claim", [] {
                    if (const Ref<DailyGiftController> gifts = DailyGiftController::Instance()) {
                        gifts->Claim();
                    }
                }));
                screen.claimX2Button = row.Button(Cost("Claim x2", [] {
                    if (const Ref<DailyGiftController> gifts = DailyGiftController::Instance()) {
                        gifts->ClaimX2();
                    }
                }));
                row.Spring();
            });
        });
    // Closing asks for an interstitial, as the panel's own close does.
    OnDialogClose(*panel.popup, [] {
        if (const Ref<DailyGiftController> gifts = DailyGiftController::Instance()) {
            gifts->Hide();
        }
    });
    // One entry per paid day, in order: entry 0 belongs to the "Day 1" tile.
    for (const SevenDayGifts::Day& day : content.days) {
        panel.gifts.push_back({day.coins, day.gems, day.costumeId});
    }
    panel.day7Gifts = content.day7Mounts;
    OpenOnFirstHome();
    return Ref<DailyGiftController>(panel);
}

void DailyGiftView::AttachOpener(Ref<SceneObject> button)
{
    MetaGameScreen::AttachOpener<DailyGiftController, DailyGiftNotifyButton>(button);
}

} // namespace palomir
