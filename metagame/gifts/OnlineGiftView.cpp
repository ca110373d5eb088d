/*
 * Builds the online gift panel through MetaGameScreen and wires it to its controller. The layout
 * callback fills in the controller's tiles, labels and buttons, after which the chain itself is
 * moved into it. Button presses and closing look the controller up through Instance when they
 * happen, so those callbacks hold no reference to the panel.
 */
#include "metagame/gifts/OnlineGiftView.h"

#include "metagame/gifts/GiftTile.h"
#include "metagame/gifts/OnlineGiftButton.h"
#include "metagame/gifts/OnlineGiftController.h"
#include "metagame/gifts/OnlineGiftItem.h"
#include "metagame/screens/MetaGameScreen.h"
#include "platform/Ui.h"
#include "ui/theme/Column.h"
#include "ui/theme/Dialog.h"
#include "ui/theme/Emoji.h"
#include "ui/theme/Popup.h"
#include "ui/theme/Row.h"
#include "ui/theme/Theme.h"

#include <fmt/format.h>

namespace palomir {
namespace {

constexpr float WIDTH = 110 * Theme::STEP;
constexpr float TILE_WIDTH = 15 * Theme::STEP;
constexpr float TILE_ICON = 36.0f;

// Builds the tile from back to front: frame and face, then texts, then the cover, and hands each
// changeable part to the item that SetData later fills.
Ref<OnlineGiftItem> BuildTile(Row& row, int index)
{
    Ref<SceneObject> tile = GiftTile::Build(row, fmt::format("Gift {}", index + 1), TILE_WIDTH);
    auto& item = tile->AddComponent<OnlineGiftItem>();
    // A gold frame while this gift can be claimed.
    item.claimableFX = GiftTile::Frame(tile, "Due");
    Column stack = GiftTile::Stack(tile);
    item.txtTime = stack.Label("", {.centred = true});
    item.icon = stack.Label(Emoji::GIFT, {.centred = true, .size = TILE_ICON});
    item.txtGift = stack.Label("", {.soft = true, .centred = true, .size = Theme::TEXT_SMALL});
    item.claimedOverlay = GiftTile::Cover(tile);
    return Ref<OnlineGiftItem>(item);
}

} // namespace

Ref<OnlineGiftController> OnlineGiftView::Build(Ref<SceneObject> root,
                                                std::vector<OnlineGiftData> chain)
{
    // `chain` is captured by reference and read for its size while the body is laid out, so it has
    // to stay intact until this call returns.
    OnlineGiftController& panel = MetaGameScreen::Build<OnlineGiftController>(
        root, "Online gifts", WIDTH, [&chain](Column& body, OnlineGiftController& screen) {
            body.Label("Stay and build: a gift unlocks every few minutes.",
                       {.soft = true, .centred = true});
            body.Row([&](Row& row) {
                for (size_t i = 0; i < chain.size(); ++i) {
                    // Tiles go in chain order, because LoadData pairs tile i with gift i.
                    screen.onlineGiftItems.push_back(BuildTile(row, static_cast<int>(i)));
                }
            });
            screen.countdownTimer = body.Label("", {.centred = true});
            body.Row([&](Row& row) {
                row.Spring();
                screen.claimButton = row.Button(Primary("Claim", [] {
                    if (const Ref<OnlineGiftController> gifts = OnlineGiftController::Instance()) {
                        gifts->Claim();
                    }
                }));
                screen.claimX2Button = row.Button(Cost("Claim x2", [] {
                    if (const Ref<OnlineGiftController> gifts = OnlineGiftController::Instance()) {
                        gifts->ClaimX2();
                    }
                }));
                row.Spring();
            });
        });
    // Closing claims a gift that is due, as the panel's own close does.
    OnDialogClose(*panel.popup, [] {
        if (const Ref<OnlineGiftController> gifts = OnlineGiftController::Instance()) {
            gifts->Hide();
        }
    });
    // Moved last: an earlier move would have left the loop above no gifts to build tiles for.
    panel.onlineGiftDataList = std::move(chain);
    return Ref<OnlineGiftController>(panel);
}

void OnlineGiftView::AttachOpener(Ref<SceneObject> button, Ref<SceneObject> countdown)
{
    MetaGameScreen::AttachOpener<OnlineGiftController, OnlineGiftButton>(button);
    // The countdown is optional; without it the button still opens the panel and shows its dot.
    if (countdown) {
        button->GetComponent<OnlineGiftButton>()->countdownTimer =
            Ref<UiText>(countdown->GetComponent<UiText>());
    }
}

} // namespace palomir
