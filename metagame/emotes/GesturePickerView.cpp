/*
 * Builds the emote dialog with its grid, and supplies the function that makes one card. Build only
 * wires the picker to its popup, its container and BuildCard; the cards themselves are made later,
 * when the picker's OnEnable calls that function for each emote. AttachToggle links a button to
 * whichever picker is current at the time of the tap.
 */
#include "metagame/emotes/GesturePickerView.h"

#include "metagame/emotes/GestureItem.h"
#include "metagame/emotes/GesturePicker.h"
#include "platform/Ui.h"
#include "ui/theme/Column.h"
#include "ui/theme/Dialog.h"
#include "ui/theme/Popup.h"
#include "ui/theme/Theme.h"
#include "ui/theme/ThemeParts.h"

namespace palomir {
namespace {

// Five cards of 16 steps take 80 of these 96, which leaves 16 for the four gaps and the window's
// margins. A change to the card width or the column count has to keep that sum.
constexpr float WIDTH = 96 * Theme::STEP;
constexpr glm::vec2 CARD{16 * Theme::STEP, 18 * Theme::STEP};
constexpr float EMOTE_ICON = 48.0f;
constexpr int COLUMNS = 5;
/// The price sits at the foot of a locked card, under the picture and the name.
constexpr float PRICE_MARGIN = Theme::STEP;

// Makes an empty card: the icon, name and price texts start blank, and GestureItem gets references
// to them so it can fill them in.
Ref<GestureItem> BuildCard(Ref<SceneObject> grid)
{
    Ref<SceneObject> card = ThemeParts::Element("Emote", grid);
    ThemeParts::Fill(*card, Theme::Panel(), Theme::CreamDark());
    auto& item = card->AddComponent<GestureItem>();
    const Ref<GestureItem> view(item);
    auto& button = card->AddComponent<Button>();
    button.OnClick().Subscribe(item, [view] {
        if (GestureItem* i = view.Get()) {
            i->OnClick();
        }
    });
    // The buy control covers the whole card, so that a locked emote is bought, not played;
    // the picture and the name lie over it and let the tap through.
    Ref<SceneObject> cover = ThemeParts::ThickButton(card, Cost("", [view] {
                                                         if (GestureItem* i = view.Get()) {
                                                             i->Purchase();
                                                         }
                                                     }));
    // Left out of the card's own layout and stretched, the cover fills the card and takes no slot
    // in the column of labels.
    cover->AddComponent<LayoutSize>().SetIgnoreLayout(true);
    cover->GetComponent<UiRect>()->Stretch();
    item.overlayBuyBtn = Ref<Button>(cover->GetComponent<Button>());
    if (SceneObject* face = cover->FindChild("Face")) {
        auto& layout = *face->GetComponent<HorizontalLayout>();
        layout.SetChildAlignment({0.5f, 0.0f});
        layout.SetPadding({0, 0, 0, PRICE_MARGIN});
        // The blank caption of the buy button doubles as the price text.
        if (SceneObject* label = face->FindChild("Text")) {
            item.priceText = Ref<UiText>(label->GetComponent<UiText>());
        }
    }
    Column column(card);
    card->GetComponent<VerticalLayout>()->SetChildAlignment({0.5f, 1.0f});
    item.icon = column.Label("", {.centred = true, .size = EMOTE_ICON});
    item.icon->SetRaycastTarget(false);
    item.nameLabel = column.Label("", {.centred = true});
    item.nameLabel->SetRaycastTarget(false);
    return view;
}

} // namespace

Ref<GesturePicker> GesturePickerView::Build(Ref<SceneObject> root)
{
    Ref<SceneObject> grid;
    const Ref<Popup> popup = Dialog(root, "Emotes", [&](Column& body) {
        body.Label("Tap an emote to play it. Locked ones show their price.",
                   {.soft = true, .centred = true});
        grid = ThemeParts::Element("Emotes", body.Object());
        auto& layout = grid->AddComponent<GridLayout>();
        layout.SetCellSize(CARD);
        layout.SetSpacing({Theme::GAP, Theme::GAP});
        layout.SetConstraint(GridLayout::Constraint::FixedColumns, COLUMNS);
    });
    SceneObject& object = popup->Owner();
    // Hidden before the picker is added, so its popup, container and template are set by the time
    // OnEnable first fills the grid.
    object.SetActive(false);
    object.FindChild("Window")->GetComponent<UiRect>()->SetSizeDelta({WIDTH, 0});
    auto& picker = object.AddComponent<GesturePicker>();
    picker.popup = popup;
    picker.container = grid;
    picker.gestureItemTemplate = BuildCard;
    return Ref<GesturePicker>(picker);
}

void GesturePickerView::AttachToggle(Ref<SceneObject> button)
{
    button->GetComponent<Button>()->OnClick().Subscribe(*button, [] {
        // Looked up at each tap, so the button may be attached before the picker exists; until
        // then a tap does nothing.
        if (const Ref<GesturePicker> picker = GesturePicker::Instance()) {
            picker->Toggle();
        }
    });
}

} // namespace palomir
