#include "metagame/costume/CostumeShopView.h"

#include "metagame/buttons/InterButton.h"
#include "metagame/costume/CostumeItem.h"
#include "metagame/costume/CostumeShopController.h"
#include "metagame/costume/Mannequin.h"
#include "platform/Ui.h"
#include "ui/popups/GlobalUI.h"
#include "ui/theme/Column.h"
#include "ui/theme/Dialog.h"
#include "ui/theme/Icons.h"
#include "ui/theme/Popup.h"
#include "ui/theme/Row.h"
#include "ui/theme/Theme.h"
#include "ui/theme/ThemeParts.h"

#include <array>
#include <utility>

namespace palomir {
namespace {

constexpr float WIDTH = 128 * Theme::STEP;
constexpr glm::vec2 PREVIEW_SIZE{36 * Theme::STEP, 56 * Theme::STEP};
constexpr float SHOP_WIDTH = 80 * Theme::STEP;
constexpr float LIST_HEIGHT = 46 * Theme::STEP;
constexpr float TAB_WIDTH = 9 * Theme::STEP;
constexpr float ROW_HEIGHT = 9 * Theme::STEP;
constexpr float SWATCH = 6 * Theme::STEP;
constexpr float NAME_WIDTH = 24 * Theme::STEP;
constexpr float PRICE_WIDTH = 7 * Theme::STEP;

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

LayoutSize& SizeOf(SceneObject& o)
{
    LayoutSize* size = o.GetComponent<LayoutSize>();
    return size ? *size : o.AddComponent<LayoutSize>();
}

template<class T>
Ref<T> Fixed(Ref<T> piece, float width)
{
    SizeOf(piece->Owner()).SetPreferred(Axis::Horizontal, width);
    return piece;
}

/// A rounded frame over the whole row, shown on the row being tried on.
Ref<SceneObject> Overlay(Ref<SceneObject> row, const char* name, glm::vec4 colour)
{
    Ref<SceneObject> overlay = ThemeParts::Element(name, row);
    overlay->GetComponent<UiRect>()->Stretch();
    overlay->AddComponent<LayoutSize>().SetIgnoreLayout(true);
    ThemeParts::Fill(*overlay, Theme::Pill(), colour).SetRaycastTarget(false);
    overlay->SetActive(false);
    return overlay;
}

Ref<CostumeItem> BuildRow(Ref<SceneObject> container)
{
    Column list(container);
    Ref<CostumeItem> view;
    list.ListRow([&](Row& row) {
        SizeOf(*row.Object()).SetPreferred(Axis::Vertical, ROW_HEIGHT);
        auto& item = row.Object()->AddComponent<CostumeItem>();
        view = Ref<CostumeItem>(item);
        item.selectingOverlay = Overlay(row.Object(), "Trying on",
                                        Theme::Lighter(Theme::Role(ButtonRole::Secondary), 0.45f));
        Ref<SceneObject> well = ThemeParts::Element("Picture", row.Object());
        SizeOf(*well).SetPreferred({SWATCH, SWATCH});
        item.bgImg = Ref<UiImage>(ThemeParts::Fill(*well, Theme::Panel(), Theme::CreamDark()));
        item.bgImg->SetRaycastTarget(false);
        Ref<SceneObject> picture = ThemeParts::Element("Icon", well);
        picture->GetComponent<UiRect>()->Stretch();
        picture->GetComponent<UiRect>()->SetOffsets({6, 6}, {-6, -6});
        auto& icon = picture->AddComponent<UiImage>();
        icon.SetPreserveAspect(true);
        icon.SetRaycastTarget(false);
        item.iconImg = Ref<UiImage>(icon);
        item.nameTxt = Fixed(row.Label(""), NAME_WIDTH);
        row.Spring();
        item.equippedTxt = row.Label("");
        item.equippedTxt->SetColour(Theme::InkSoft());
        item.currencyImg = row.Icon("");
        item.costTxt = Fixed(row.Label(""), PRICE_WIDTH);
        item.buyBtn = row.Button(Cost("Buy", [view] {
            if (CostumeItem* i = view.Get()) {
                i->OnBuyClick();
            }
        }));
        item.equipBtn = row.Button(Primary("Wear", [view] {
            if (CostumeItem* i = view.Get()) {
                i->OnEquip();
            }
        }));
        item.equipOverlay =
            Ref<SceneObject>(&row.Label(std::string(Icons::CHECK) + " Worn")->Owner());
        auto& tap = row.Object()->AddComponent<PointerEvents>();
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
    Ref<SceneObject> stage = ThemeParts::Element("Mannequin", side);
    stage->AddComponent<LayoutSize>().SetPreferred(PREVIEW_SIZE);
    ThemeParts::Fill(*stage, Theme::Panel(), Theme::CreamDark());
    Ref<SceneObject> picture = ThemeParts::Element("Picture", stage);
    picture->GetComponent<UiRect>()->Stretch();
    auto& image = picture->AddComponent<UiImage>();
    image.SetPreserveAspect(true);
    image.SetRaycastTarget(false);
    shop.mannequinPreviewModel = Ref<UiImage>(image);
    auto& drag = stage->AddComponent<PointerEvents>();
    drag.OnDrag().Subscribe(shop, [ref = Ref<CostumeShopController>(shop)](const PointerEvent& e) {
        if (ref) {
            ref->OnDrawPreview(e.delta);
        }
    });
    shop.uidShow = column.Label("", {.soft = true, .centred = true, .size = Theme::TEXT_SMALL});
}

void BuildShop(Row& row, CostumeShopController& shop)
{
    Ref<SceneObject> side = ThemeParts::Element("Parts", row.Object());
    SizeOf(*side).SetPreferred(Axis::Horizontal, SHOP_WIDTH);
    Column column(side);
    std::vector<std::string> names;
    for (const auto& [slot, name] : TABS) {
        names.emplace_back(name);
    }
    const Ref<CostumeShopController> ref(shop);
    const auto tabs = column.Tabs(names, 0, [ref](int index) {
        const CostumeType slot = TABS[static_cast<size_t>(index)].first;
        if (ref && ref->currentFilterType != slot) {
            ref->Filter(slot);
        }
    });
    for (size_t i = 0; i < tabs.size(); ++i) {
        SizeOf(tabs[i]->Owner()).SetPreferred(Axis::Horizontal, TAB_WIDTH);
        shop.filterButtons.emplace_back(TABS[i].first, tabs[i]);
    }
    shop.scrollRect =
        column.List(LIST_HEIGHT, [&](Column& rows) { shop.itemContainer = rows.Object(); });
}

} // namespace

Ref<CostumeShopController>
CostumeShopView::Build(Ref<SceneObject> root, std::shared_ptr<const CostumePartDefine> catalogue)
{
    Ref<CostumeShopController> shop;
    Ref<SceneObject> body;
    const Ref<Popup> popup =
        Dialog(root, "Costumes", [&](Column& column) { body = column.Object(); });
    SceneObject& object = popup->Owner();
    object.SetActive(false);
    auto& controller = object.AddComponent<CostumeShopController>();
    shop = Ref<CostumeShopController>(controller);
    controller.popup = popup;
    controller.itemTemplate = BuildRow;
    controller.mannequinTemplate = Mannequin::Template(std::move(catalogue));
    Column(body).Row([&](Row& row) {
        BuildPreview(row, controller);
        BuildShop(row, controller);
    });
    if (SceneObject* close = object.FindChild("Close")) {
        close->AddComponent<InterButton>();
    }
    object.FindChild("Window")->GetComponent<UiRect>()->SetSizeDelta({WIDTH, 0});
    if (const Ref<GlobalUI> registry = GlobalUI::Instance()) {
        registry->Register(CostumeShopController::POPUP_NAME, Ref<SceneObject>(object));
    }
    return shop;
}

void CostumeShopView::AttachOpener(Ref<SceneObject> button)
{
    button->GetComponent<Button>()->OnClick().Subscribe(*button, [] {
        if (const Ref<CostumeShopController> shop = CostumeShopController::Instance()) {
            shop->Open();
        }
    });
}

} // namespace palomir
