/*
 * Builds the shop's controls and wires them to the controller, which does the work at run time.
 * Build lays out the preview beside the tabbed list and hands over BuildRow as the template that
 * InitView calls for each mount. The openers find the controller when tapped rather than when
 * attached.
 */
#include "metagame/mounts/MountShopView.h"

#include "metagame/mounts/MountPickerController.h"
#include "metagame/mounts/MountShopItem.h"
#include "metagame/screens/MetaGameScreen.h"
#include "metagame/screens/ShopParts.h"
#include "platform/Ui.h"
#include "ui/theme/Column.h"
#include "ui/theme/Icons.h"
#include "ui/theme/Popup.h"
#include "ui/theme/Row.h"
#include "ui/theme/Theme.h"
#include "ui/theme/ThemeParts.h"

namespace palomir {
namespace {

// The widths must add up: the preview takes 40 steps and the list 66, which leaves 12 of the 118
// for gaps and margins.
constexpr float WIDTH = 118 * Theme::STEP;
constexpr glm::vec2 PREVIEW_SIZE{40 * Theme::STEP, 52 * Theme::STEP};
constexpr float SHOP_WIDTH = 66 * Theme::STEP;
// At 9 steps a row, 42 steps show four rows and part of a fifth, before any spacing; the rest is
// reached by scrolling.
constexpr float LIST_HEIGHT = 42 * Theme::STEP;
constexpr float ROW_HEIGHT = 9 * Theme::STEP;
constexpr float PICTURE_SIZE = 36.0f;
constexpr float NAME_WIDTH = 20 * Theme::STEP;
constexpr float PRICE_WIDTH = 6 * Theme::STEP;

// Makes an unbound row: InitView then calls Init and sets the callbacks, so until that is done the
// row has no mount and its tap does nothing.
Ref<MountShopItem> BuildRow(Ref<SceneObject> container)
{
    Ref<MountShopItem> view;
    // The builder captures local variables by reference and fills `view`, so it has to run before
    // ListRow returns.
    ShopParts::ListRow(container, ROW_HEIGHT, [&](Row& row, Ref<SceneObject> chosen) {
        auto& item = row.Object()->AddComponent<MountShopItem>();
        // Assigned before the tap handler below copies it; a copy taken earlier would be empty and
        // taps would be lost.
        view = Ref<MountShopItem>(item);
        item.border = chosen;
        item.thumbnail = row.Icon("");
        item.thumbnail->SetSize(PICTURE_SIZE);
        item.nameTxt = ShopParts::FixedLabel(row, NAME_WIDTH);
        row.Spring();
        item.currencyIcon = row.Icon("");
        item.priceTxt = ShopParts::FixedLabel(row, PRICE_WIDTH);
        // Buy and Ride are both built into the row; RefreshBuyState never shows the two together.
        item.buyBtn = row.Button(Cost("Buy", item, &MountShopItem::Buy));
        item.useBtn = row.Button(Primary("Ride", item, &MountShopItem::Equip));
        // The label's owning object is kept rather than its text, since the mark is switched as a
        // whole.
        item.equipedOverlay =
            Ref<SceneObject>(&row.Label(std::string(Icons::CHECK) + " Riding")->Owner());
        auto& tap = row.Object()->AddComponent<PointerEvents>();
        tap.OnClick().Subscribe(item, [view](const PointerEvent&) {
            if (MountShopItem* i = view.Get()) {
                i->OnClick();
            }
        });
    });
    return view;
}

void BuildPreview(Row& row, MountPickerController& shop)
{
    // The drag callback holds a Ref and not the reference `shop`, so a drag after the controller
    // is gone is ignored.
    shop.previewImage = ShopParts::Preview(row.Object(), "Preview", PREVIEW_SIZE, shop,
                                           [ref = Ref<MountPickerController>(shop)](glm::vec2 d) {
                                               if (ref) {
                                                   ref->OnDrag(d);
                                               }
                                           });
}

void BuildList(Row& row, MountPickerController& shop)
{
    Ref<SceneObject> side = ThemeParts::Element("Mounts", row.Object());
    ThemeParts::Size(*side).SetPreferred(Axis::Horizontal, SHOP_WIDTH);
    Column column(side);
    const Ref<MountPickerController> ref(shop);
    // The labels must stay in the order of MountPickerController::Filter, and the switch below
    // must agree: OnEnable uses the enum value as an index into these tabs.
    const auto tabs = column.Tabs({"All", "Flying", "Ground"}, 0, [ref](int index) {
        MountPickerController* picker = ref.Get();
        if (!picker) {
            return;
        }
        switch (index) {
        case 1:
            picker->FilterFlyView(true);
            break;
        case 2:
            picker->FilterGroundView(true);
            break;
        default:
            picker->FilterAllView(true);
            break;
        }
    });
    shop.filterButtons = tabs;
    // Only the container is stored here; the rows come later from InitView.
    column.List(LIST_HEIGHT, [&](Column& rows) { shop.mountShopItemContainer = rows.Object(); });
}

} // namespace

Ref<MountPickerController> MountShopView::Build(Ref<SceneObject> root)
{
    MountPickerController& shop = MetaGameScreen::Build<MountPickerController>(
        root, "Mounts", WIDTH, [](Column& body, MountPickerController& controller) {
            controller.mountShopItemTemplate = BuildRow;
            body.Row([&](Row& row) {
                BuildPreview(row, controller);
                BuildList(row, controller);
            });
            // Needs `popup` to be set already, so MetaGameScreen::Build must assign it before it
            // runs this body.
            ShopParts::CloseOffersAnInterstitial(*controller.popup);
        });
    return Ref<MountPickerController>(shop);
}

namespace {

void OpenOn(Ref<SceneObject> button, MountPickerController::Filter filter)
{
    // `button` must be a live object with a Button component, as neither is checked.
    button->GetComponent<Button>()->OnClick().Subscribe(*button, [filter] {
        // Looked up at each tap, so a button can be attached before the shop is built; until then
        // a tap does nothing.
        if (const Ref<MountPickerController> shop = MountPickerController::Instance()) {
            shop->Open(filter);
        }
    });
}

} // namespace

void MountShopView::AttachOpener(Ref<SceneObject> button)
{
    OpenOn(button, MountPickerController::Filter::All);
}

void MountShopView::AttachGroundOpener(Ref<SceneObject> button)
{
    OpenOn(button, MountPickerController::Filter::Ground);
}

} // namespace palomir
