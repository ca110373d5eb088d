/*
 * Builds the costume shop's screen and hands its widgets to the CostumeShopController that runs
 * it. Build lays out the mannequin preview and, beside it, the tabs and the scrolling list, and
 * stores BuildRow as the controller's itemTemplate. The controller later calls that template for
 * each listed part, so rows appear when it fills the list and not during layout. Taps on a row,
 * tab changes and drags come back through Refs that are checked before use.
 */
#include "metagame/costume/CostumeShopView.h"

#include "metagame/costume/CostumeItem.h"
#include "metagame/costume/CostumeShopController.h"
#include "metagame/costume/Mannequin.h"
#include "metagame/screens/MetaGameScreen.h"
#include "metagame/screens/ShopParts.h"
#include "platform/Ui.h"
#include "ui/theme/Column.h"
#include "ui/theme/Icons.h"
#include "ui/theme/Popup.h"
#include "ui/theme/Row.h"
#include "ui/theme/Theme.h"
#include "ui/theme/ThemeParts.h"

#include <array>
#include <utility>

namespace palomir {
namespace {

// Of the 128 steps, the preview takes 36 and the shop side 80, which leaves 12 for gaps and
// padding.
constexpr float WIDTH = 128 * Theme::STEP;
constexpr glm::vec2 PREVIEW_SIZE{36 * Theme::STEP, 56 * Theme::STEP};
constexpr float SHOP_WIDTH = 80 * Theme::STEP;
// At 9 steps a row, 46 steps show about five rows before spacing is counted.
constexpr float LIST_HEIGHT = 46 * Theme::STEP;
// Eight tabs of 9 steps fill 72 of the shop side's 80; a ninth would need 81.
constexpr float TAB_WIDTH = 9 * Theme::STEP;
constexpr float ROW_HEIGHT = 9 * Theme::STEP;
constexpr float SWATCH = 6 * Theme::STEP;
constexpr float NAME_WIDTH = 24 * Theme::STEP;
constexpr float PRICE_WIDTH = 7 * Theme::STEP;

// A tab's index is its position here, for both the callback and filterButtons. Head stays first
// because the tabs open on index 0 and the shop's OnEnable filters on Head.
constexpr std::array<std::pair<CostumeType, const char*>, 8> TABS{{
    {CostumeType::Head, "Head"},
    {CostumeType::Face, "Face"},
    {CostumeType::Eyes, "Eyes"},
    {CostumeType::Shirt, "Shirt"},
    {CostumeType::Pants, "Pants"},
    {CostumeType::Shoes, "Shoes"},
    {CostumeType::Hand, "Hand"},
    {CostumeType::Back, "Back"},
}};

Ref<CostumeItem> BuildRow(Ref<SceneObject> container)
{
    Ref<CostumeItem> view;
    // Fills view through a reference, so ListRow has to run this builder before it returns.
    ShopParts::ListRow(container, ROW_HEIGHT, [&](Row& row, Ref<SceneObject> chosen) {
        auto& item = row.Object()->AddComponent<CostumeItem>();
        view = Ref<CostumeItem>(item);
        item.selectingOverlay = chosen;
        Ref<SceneObject> well = ThemeParts::Element("Picture", row.Object());
        ThemeParts::Size(*well).SetPreferred({SWATCH, SWATCH});
        item.bgImg = Ref<UiImage>(ThemeParts::Fill(*well, Theme::Panel(), Theme::CreamDark()));
        // Swatch and icon ignore raycasts so that a tap on them reaches the row's own
        // PointerEvents.
        item.bgImg->SetRaycastTarget(false);
        Ref<SceneObject> picture = ThemeParts::Element("Icon", well);
        picture->GetComponent<UiRect>()->Stretch();
        // An inset of 2 units on each side keeps the swatch visible as a frame around the icon.
        picture->GetComponent<UiRect>()->SetOffsets({2, 2}, {-2, -2});
        auto& icon = picture->AddComponent<UiImage>();
        icon.SetPreserveAspect(true);
        icon.SetRaycastTarget(false);
        item.iconImg = Ref<UiImage>(icon);
        item.nameTxt = ShopParts::FixedLabel(row, NAME_WIDTH);
        row.Spring();
        item.equippedTxt = row.Label("");
        item.equippedTxt->SetColour(Theme::InkSoft());
        item.currencyImg = row.Icon("");
        item.costTxt = ShopParts::FixedLabel(row, PRICE_WIDTH);
        item.buyBtn = row.Button(Cost("Buy", item, &CostumeItem::OnBuyClick));
        item.equipBtn = row.Button(Primary("Wear", item, &CostumeItem::OnEquip));
        item.equipOverlay =
            Ref<SceneObject>(&row.Label(std::string(Icons::CHECK) + " Worn")->Owner());
        auto& tap = row.Object()->AddComponent<PointerEvents>();
        // Copies view, so it must come after view is set; a copy taken earlier would stay empty
        // and ignore taps.
        tap.OnClick().Subscribe(item, [view](const PointerEvent&) {
            if (CostumeItem* i = view.Get()) {
                i->OnClick();
            }
        });
    });
    return view;
}

void BuildPreview(Row& row, CostumeShopController& shop)
{
    Ref<SceneObject> side = ThemeParts::Element("Mannequin side", row.Object());
    Column column(side);
    shop.mannequinPreviewModel =
        ShopParts::Preview(side, "Mannequin", PREVIEW_SIZE, shop,
                           [ref = Ref<CostumeShopController>(shop)](glm::vec2 delta) {
                               if (ref) {
                                   ref->OnDrawPreview(delta);
                               }
                           });
    shop.uidShow = column.Label("", {.soft = true, .centred = true, .size = Theme::TEXT_SMALL});
}

void BuildShop(Row& row, CostumeShopController& shop)
{
    Ref<SceneObject> side = ThemeParts::Element("Parts", row.Object());
    ThemeParts::Size(*side).SetPreferred(Axis::Horizontal, SHOP_WIDTH);
    Column column(side);
    std::vector<std::string> names;
    names.reserve(TABS.size());
    for (const auto& [slot, name] : TABS) {
        names.emplace_back(name);
    }
    const Ref<CostumeShopController> ref(shop);
    const auto tabs = column.Tabs(names, 0, [ref](int index) {
        const CostumeType slot = TABS[static_cast<size_t>(index)].first;
        // Filter switches the tab on itself after setting currentFilterType, so this test stops it
        // from being called a second time.
        if (ref && ref->currentFilterType != slot) {
            ref->Filter(slot);
        }
    });
    for (size_t i = 0; i < tabs.size(); ++i) {
        ThemeParts::Size(tabs[i]->Owner()).SetPreferred(Axis::Horizontal, TAB_WIDTH);
        shop.filterButtons.emplace_back(TABS[i].first, tabs[i]);
    }
    shop.scrollRect =
        column.List(LIST_HEIGHT, [&](Column& rows) { shop.itemContainer = rows.Object(); });
}

} // namespace

Ref<CostumeShopController>
CostumeShopView::Build(Ref<SceneObject> root, std::shared_ptr<const CostumePartDefine> catalogue)
{
    CostumeShopController& shop = MetaGameScreen::Build<CostumeShopController>(
        root, "Costumes", WIDTH, [&](Column& body, CostumeShopController& controller) {
            // Set during layout because InitView builds no rows while the template is empty.
            controller.itemTemplate = BuildRow;
            controller.mannequinTemplate = Mannequin::Template(std::move(catalogue));
            body.Row([&](Row& row) {
                BuildPreview(row, controller);
                BuildShop(row, controller);
            });
            // Needs popup already set on the controller when this builder runs, as it is
            // dereferenced here.
            ShopParts::CloseOffersAnInterstitial(*controller.popup);
        });
    return Ref<CostumeShopController>(shop);
}

void CostumeShopView::AttachOpener(Ref<SceneObject> button)
{
    MetaGameScreen::AttachOpener<CostumeShopController>(button);
}

} // namespace palomir
