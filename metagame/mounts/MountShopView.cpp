#include "metagame/mounts/MountShopView.h"

#include "metagame/buttons/InterButton.h"
#include "metagame/mounts/MountPickerController.h"
#include "metagame/mounts/MountShopItem.h"
#include "platform/Ui.h"
#include "ui/popups/GlobalUI.h"
#include "ui/theme/Column.h"
#include "ui/theme/Dialog.h"
#include "ui/theme/Icons.h"
#include "ui/theme/Popup.h"
#include "ui/theme/Row.h"
#include "ui/theme/Theme.h"
#include "ui/theme/ThemeParts.h"

namespace palomir {
namespace {

constexpr float WIDTH = 118 * Theme::STEP;
constexpr glm::vec2 PREVIEW_SIZE{40 * Theme::STEP, 52 * Theme::STEP};
constexpr float SHOP_WIDTH = 66 * Theme::STEP;
constexpr float LIST_HEIGHT = 42 * Theme::STEP;
constexpr float ROW_HEIGHT = 9 * Theme::STEP;
constexpr float PICTURE_SIZE = 36.0f;
constexpr float NAME_WIDTH = 20 * Theme::STEP;
constexpr float PRICE_WIDTH = 6 * Theme::STEP;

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

Ref<MountShopItem> BuildRow(Ref<SceneObject> container)
{
    Column list(container);
    Ref<MountShopItem> view;
    list.ListRow([&](Row& row) {
        SizeOf(*row.Object()).SetPreferred(Axis::Vertical, ROW_HEIGHT);
        auto& item = row.Object()->AddComponent<MountShopItem>();
        view = Ref<MountShopItem>(item);
        Ref<SceneObject> border = ThemeParts::Element("Chosen", row.Object());
        border->GetComponent<UiRect>()->Stretch();
        border->AddComponent<LayoutSize>().SetIgnoreLayout(true);
        ThemeParts::Fill(*border, Theme::Pill(),
                         Theme::Lighter(Theme::Role(ButtonRole::Secondary), 0.45f))
            .SetRaycastTarget(false);
        border->SetActive(false);
        item.border = border;
        item.thumbnail = row.Icon("");
        item.thumbnail->SetSize(PICTURE_SIZE);
        item.nameTxt = Fixed(row.Label(""), NAME_WIDTH);
        row.Spring();
        item.currencyIcon = row.Icon("");
        item.priceTxt = Fixed(row.Label(""), PRICE_WIDTH);
        item.buyBtn = row.Button(Cost("Buy", [view] {
            if (MountShopItem* i = view.Get()) {
                i->Buy();
            }
        }));
        item.useBtn = row.Button(Primary("Ride", [view] {
            if (MountShopItem* i = view.Get()) {
                i->Equip();
            }
        }));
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
    Ref<SceneObject> stage = ThemeParts::Element("Preview", row.Object());
    stage->AddComponent<LayoutSize>().SetPreferred(PREVIEW_SIZE);
    ThemeParts::Fill(*stage, Theme::Panel(), Theme::CreamDark());
    Ref<SceneObject> picture = ThemeParts::Element("Picture", stage);
    picture->GetComponent<UiRect>()->Stretch();
    auto& image = picture->AddComponent<UiImage>();
    image.SetPreserveAspect(true);
    image.SetRaycastTarget(false);
    shop.previewImage = Ref<UiImage>(image);
    auto& drag = stage->AddComponent<PointerEvents>();
    drag.OnDrag().Subscribe(shop, [ref = Ref<MountPickerController>(shop)](const PointerEvent& e) {
        if (ref) {
            ref->OnDrag(e.delta);
        }
    });
}

void BuildList(Row& row, MountPickerController& shop)
{
    Ref<SceneObject> side = ThemeParts::Element("Mounts", row.Object());
    SizeOf(*side).SetPreferred(Axis::Horizontal, SHOP_WIDTH);
    Column column(side);
    const Ref<MountPickerController> ref(shop);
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
    column.List(LIST_HEIGHT, [&](Column& rows) { shop.mountShopItemContainer = rows.Object(); });
}

} // namespace

Ref<MountPickerController> MountShopView::Build(Ref<SceneObject> root)
{
    Ref<SceneObject> body;
    const Ref<Popup> popup =
        Dialog(root, "Mounts", [&](Column& column) { body = column.Object(); });
    SceneObject& object = popup->Owner();
    object.SetActive(false);
    auto& controller = object.AddComponent<MountPickerController>();
    controller.popup = popup;
    controller.mountShopItemTemplate = BuildRow;
    Column(body).Row([&](Row& row) {
        BuildPreview(row, controller);
        BuildList(row, controller);
    });
    if (SceneObject* close = object.FindChild("Close")) {
        close->AddComponent<InterButton>();
    }
    object.FindChild("Window")->GetComponent<UiRect>()->SetSizeDelta({WIDTH, 0});
    if (const Ref<GlobalUI> registry = GlobalUI::Instance()) {
        registry->Register(MountPickerController::POPUP_NAME, Ref<SceneObject>(object));
    }
    return Ref<MountPickerController>(controller);
}

void MountShopView::AttachOpener(Ref<SceneObject> button)
{
    button->GetComponent<Button>()->OnClick().Subscribe(*button, [] {
        if (const Ref<MountPickerController> shop = MountPickerController::Instance()) {
            shop->Open();
        }
    });
}

} // namespace palomir
