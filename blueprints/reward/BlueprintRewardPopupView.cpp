/*
 * Lays out the reward dialog and hands its texts and rows to the BlueprintRewardPopup component,
 * which fills and switches them at each completion. The texts written here are placeholders until
 * then. Build leaves the dialog hidden and returns the component.
 */
#include "blueprints/reward/BlueprintRewardPopupView.h"

#include "blueprints/reward/BlueprintRewardPopup.h"
#include "platform/Ui.h"
#include "ui/currency/CurrencyItem.h"
#include "ui/theme/ButtonSpec.h"
#include "ui/theme/Column.h"
#include "ui/theme/Dialog.h"
#include "ui/theme/Icons.h"
#include "ui/theme/Popup.h"
#include "ui/theme/Row.h"
#include "ui/theme/ThemeParts.h"

namespace palomir {

Ref<BlueprintRewardPopup> BlueprintRewardPopupView::Build(Ref<SceneObject> canvas)
{
    // The component lives on a holder of its own, outside the dialog, so hiding the dialog doesn't
    // deactivate the component's object.
    Ref<SceneObject> holder = ThemeParts::Element("BlueprintRewardPopup", canvas);
    auto& reward = holder->AddComponent<BlueprintRewardPopup>();
    const Ref<BlueprintRewardPopup> ref(reward);
    // Turns a method into a button handler that looks the popup up at each press and does nothing
    // once it is gone. The parameter type also selects the Claim that takes no argument over the
    // one that takes a multiplier.
    const auto call = [ref](void (BlueprintRewardPopup::*method)()) {
        return [ref, method] {
            if (BlueprintRewardPopup* p = ref.Get()) {
                (p->*method)();
            }
        };
    };
    const auto chip = [](Row& row, Currency currency) {
        return row.Chip(CurrencyItem::Of(currency).currencyIcon, "+0");
    };
    reward.popup = Dialog(canvas, "Blueprint complete!", [&](Column& body) {
        reward.blueprintName = body.Heading("");
        body.Label("You built it!", {.soft = true, .centred = true});
        body.Row([&](Row& row) {
            row.Spring();
            reward.coinReward = chip(row, Currency::Coin);
            reward.expReward = chip(row, Currency::Exp);
            reward.gemReward = chip(row, Currency::Gem);
            row.Spring();
        });
        body.Row([&](Row& row) {
            // The row's own object is kept, so ShowRewards can hide both claim buttons with one
            // switch; the close row below is shown in the opposite case.
            reward.receivablePanel = row.Object();
            row.Spring();
            row.Button(
                {"Claim", ButtonRole::Primary, call(&BlueprintRewardPopup::Claim), Icons::CHECK});
            row.Button({"Claim x2", ButtonRole::Cost, call(&BlueprintRewardPopup::ClaimX2),
                        Icons::ADVERT});
            row.Spring();
        });
        // ShowRewards replaces this text with the one that fits the blueprint, and hides the label
        // when there is something to claim.
        reward.unreceivableNote =
            body.Label(BlueprintRewardPopup::LIMIT_REACHED_NOTE, {.centred = true});
        body.Row([&](Row& row) {
            reward.unreceivablePanel = row.Object();
            row.Spring();
            row.Button({"Close", ButtonRole::Secondary, call(&BlueprintRewardPopup::Close), ""});
            row.Spring();
        });
        // The doubled amounts are told on the double button's line.
        body.Row([&](Row& row) {
            reward.doubleOffer = row.Object();
            row.Spring();
            row.Label("Watch an ad for");
            reward.coinX2Reward = chip(row, Currency::Coin);
            reward.expX2Reward = chip(row, Currency::Exp);
            reward.gemX2Reward = chip(row, Currency::Gem);
            row.Spring();
        });
    });
    // Built hidden, without the closing fade.
    reward.popup->Owner().SetActive(false);
    return ref;
}

} // namespace palomir
