/*
 * Builds the wheel's dialog out of themed elements and connects it to its controller. The board
 * gets one slot item per reward in the same order, since the controller pairs them by index. Texts
 * and the spin button are handed to the controller, which fills and updates them when the screen
 * is enabled; the pictures here are only the starting layout.
 */
#include "metagame/wheel/FortuneWheelView.h"

#include "metagame/screens/MetaGameScreen.h"
#include "metagame/wheel/FortuneSpinController.h"
#include "metagame/wheel/SpinRewardItem.h"
#include "metagame/wheel/WheelNotifyButton.h"
#include "platform/Ui.h"
#include "ui/theme/Column.h"
#include "ui/theme/Dialog.h"
#include "ui/theme/Icons.h"
#include "ui/theme/Row.h"
#include "ui/theme/Theme.h"
#include "ui/theme/ThemeParts.h"

#include <fmt/format.h>

namespace palomir {
namespace {

constexpr float BOARD = 46 * Theme::STEP;
// Distance from the board's middle to a slot's middle. A slot reaches 17 + 5.5 = 22.5 steps out,
// just inside the board's radius of 23. Eight slots lie about 13 steps apart, wider than a slot's
// 11; ten would lie about 10.5 apart and overlap.
constexpr float RING = 17 * Theme::STEP;
constexpr float SLOT = 11 * Theme::STEP;
constexpr float SLOT_ICON = 32.0f;
constexpr float POINTER = 40.0f;
constexpr float HUB = 10 * Theme::STEP;

Ref<SpinRewardItem> BuildSlot(Ref<SceneObject> board, int index)
{
    Ref<SceneObject> slot = ThemeParts::Element(fmt::format("Slot {}", index + 1), board);
    auto& rect = ThemeParts::Rect(slot);
    // Anchor and pivot are both centred, so the position the controller sets is the offset of the
    // slot's middle from the board's middle.
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.SetPivot({0.5f, 0.5f});
    rect.SetSizeDelta({SLOT, SLOT});
    // Alternating tones, so neighbouring slots tell apart.
    const glm::vec4 tone = index % 2 == 0 ? Theme::Cream() : Theme::CreamDark();
    ThemeParts::Fill(*slot, Theme::Circle(), tone).SetRaycastTarget(false);
    auto& item = slot->AddComponent<SpinRewardItem>();
    Ref<SceneObject> icon = ThemeParts::Text(slot, "", SLOT_ICON, Theme::Ink());
    // The icon takes the upper part of the circle and the amount the strip below; they meet at
    // 0.42 of the height, so neither covers the other.
    ThemeParts::Rect(icon).SetAnchors({0, 0.42f}, {1, 0.95f});
    ThemeParts::Rect(icon).SetOffsets({0, 0}, {0, 0});
    icon->GetComponent<UiText>()->SetAlignment({0.5f, 0.5f});
    item.icon = Ref<UiText>(icon->GetComponent<UiText>());
    Ref<SceneObject> amount = ThemeParts::Text(slot, "", Theme::TEXT_SMALL, Theme::Ink());
    ThemeParts::Rect(amount).SetAnchors({0, 0.08f}, {1, 0.42f});
    ThemeParts::Rect(amount).SetOffsets({0, 0}, {0, 0});
    amount->GetComponent<UiText>()->SetAlignment({0.5f, 0.5f});
    item.rewardAmount = Ref<UiText>(amount->GetComponent<UiText>());
    return Ref<SpinRewardItem>(item);
}

Ref<SceneObject> BuildBoard(Ref<SceneObject> parent, size_t count,
                            std::vector<Ref<SpinRewardItem>>& items)
{
    Ref<SceneObject> frame = ThemeParts::Element("Wheel", parent);
    // The extra height above the square board makes room for the pointer.
    frame->AddComponent<LayoutSize>().SetPreferred({BOARD, BOARD + POINTER});
    // The board below, the pointer above it with its tip on the rim.
    Ref<SceneObject> holder = ThemeParts::Element("Board", frame);
    // Anchored along the frame's bottom and BOARD high, the holder leaves the top POINTER units
    // free.
    ThemeParts::Rect(holder).SetAnchors({0, 0}, {1, 0});
    ThemeParts::Rect(holder).SetPivot({0.5f, 0});
    ThemeParts::Rect(holder).SetOffsets({0, 0}, {0, BOARD});
    Ref<SceneObject> rim = ThemeParts::Element("Rim", holder);
    ThemeParts::Rect(rim).Stretch();
    ThemeParts::Fill(*rim, Theme::Circle(), Theme::Role(ButtonRole::Cost)).SetRaycastTarget(false);
    Ref<SceneObject> face = ThemeParts::Element("Face", holder);
    // The inset of one step lets the rim's colour show as a ring round the face.
    ThemeParts::Rect(face).Stretch(Theme::STEP);
    ThemeParts::Fill(*face, Theme::Circle(), Theme::Role(ButtonRole::Secondary))
        .SetRaycastTarget(false);
    for (size_t i = 0; i < count; ++i) {
        // The board's index becomes the item's index, which must match the reward list given to
        // the controller.
        items.push_back(BuildSlot(holder, static_cast<int>(i)));
    }
    Ref<SceneObject> hub = ThemeParts::Element("Hub", holder);
    ThemeParts::Rect(hub).SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    ThemeParts::Rect(hub).SetSizeDelta({HUB, HUB});
    ThemeParts::Fill(*hub, Theme::Circle(), Theme::Role(ButtonRole::Cost)).SetRaycastTarget(false);
    Ref<SceneObject> star = ThemeParts::Text(hub, Icons::STAR, SLOT_ICON, Theme::OnColour());
    ThemeParts::Rect(star).Stretch();
    star->GetComponent<UiText>()->SetAlignment({0.5f, 0.5f});
    // The pointer belongs to the frame, not the holder, and the controller moves just the slots,
    // so it stays fixed at the top.
    Ref<SceneObject> pointer =
        ThemeParts::Text(frame, Icons::ARROW_DOWN, POINTER, Theme::Role(ButtonRole::Danger));
    auto& rect = ThemeParts::Rect(pointer);
    rect.SetAnchors({0.5f, 1}, {0.5f, 1});
    rect.SetPivot({0.5f, 1});
    // The box is 60 units high in a gap of 40, so it hangs 20 units over the top of the board.
    rect.SetSizeDelta({POINTER * 2, POINTER * 1.5f});
    pointer->GetComponent<UiText>()->SetAlignment({0.5f, 0.5f});
    return frame;
}

} // namespace

Ref<FortuneSpinController>
FortuneWheelView::Build(Ref<SceneObject> root, std::vector<std::shared_ptr<SpinRewardData>> slots)
{
    // Taken now, because the list is moved into the controller further down.
    const size_t count = slots.size();
    FortuneSpinController& wheel = MetaGameScreen::Build<FortuneSpinController>(
        root, "Lucky wheel", Theme::DIALOG_WIDTH,
        [count](Column& body, FortuneSpinController& screen) {
            body.Row([&](Row& row) {
                row.Spring();
                BuildBoard(row.Object(), count, screen.spinRewardItems);
                row.Spring();
            });
            body.Row([&](Row& row) {
                row.Spring();
                screen.currencyImage = row.Icon("");
                screen.priceText = row.Label("");
                screen.priceText->SetColour(Theme::Ink());
                screen.spinButton = row.Button(Cost("Spin", [] {
                    // The controller is looked up at each press, so the button holds no reference
                    // to a wheel that may be gone.
                    if (const Ref<FortuneSpinController> w = FortuneSpinController::Instance()) {
                        w->SpinByCurrency();
                    }
                }));
                row.Button({"Ad spin", ButtonRole::Secondary, [] {
                                if (const Ref<FortuneSpinController> w =
                                        FortuneSpinController::Instance()) {
                                    // This button is not handed to the controller and is never
                                    // greyed by it; SpinByAd itself turns down presses during a
                                    // spin or a pending ad.
                                    w->SpinByAd();
                                }
                            }});
                screen.adsCounter = row.Label("");
                row.Spring();
            });
        });
    // Rewards and radius can be set after the build because the screen is still inactive; OnEnable
    // needs both to fill and place the slots.
    wheel.spinRewardDatas = std::move(slots);
    wheel.ringRadius = RING;
    return Ref<FortuneSpinController>(wheel);
}

void FortuneWheelView::AttachOpener(Ref<SceneObject> button)
{
    // The notify button also owns the click subscription, so the opener works while that component
    // lives.
    MetaGameScreen::AttachOpener<FortuneSpinController, WheelNotifyButton>(button);
}

} // namespace palomir
