#include "ui/help/HowToPlayView.h"

#include "platform/Ui.h"
#include "ui/help/HowToPlay.h"
#include "ui/theme/Column.h"
#include "ui/theme/Dialog.h"
#include "ui/theme/Icons.h"
#include "ui/theme/Popup.h"
#include "ui/theme/Row.h"
#include "ui/theme/ThemeParts.h"
#include "voxel/palette/BlockIcons.h"
#include "voxel/palette/IInventoryItem.h"
#include "voxel/palette/InventoryItems.h"

namespace palomir {
namespace {

constexpr float WIDTH = 110 * Theme::STEP;
constexpr float PICTURE = 20 * Theme::STEP;
constexpr float SYMBOL = 96.0f;
constexpr float DOT = 2 * Theme::STEP;
constexpr float DOT_TARGET = Theme::TARGET;
constexpr float DESCRIPTION_HEIGHT = 12 * Theme::STEP;

} // namespace

Ref<HowToPlay> HowToPlayView::Build(Ref<SceneObject> root)
{
    Ref<SceneObject> tabs;
    Ref<UiImage> picture;
    Ref<UiText> symbol;
    Ref<UiText> title;
    Ref<UiText> description;
    Ref<SceneObject> dots;
    HowToPlay* help = nullptr;
    Ref<Popup> popup = Dialog(root, "How to play", [&](Column& body) {
        tabs = ThemeParts::Element("Topics", body.Object());
        tabs->AddComponent<LayoutSize>().SetPreferred(Axis::Vertical, Theme::TARGET + 8);
        Ref<SceneObject> stage = ThemeParts::Element("Picture", body.Object());
        stage->AddComponent<LayoutSize>().SetPreferred(Axis::Vertical, PICTURE);
        ThemeParts::Fill(*stage, Theme::Panel(), Theme::CreamDark());
        Ref<SceneObject> image = ThemeParts::Element("Image", stage);
        ThemeParts::Rect(image).SetSizeDelta(
            {PICTURE - 2 * Theme::STEP, PICTURE - 2 * Theme::STEP});
        picture = Ref<UiImage>(ThemeParts::Fill(*image, Sprite{}, glm::vec4(1.0f)));
        picture->SetPreserveAspect(true);
        Ref<SceneObject> glyph =
            ThemeParts::Text(stage, "", SYMBOL, Theme::Role(ButtonRole::Secondary));
        ThemeParts::Rect(glyph).Stretch();
        symbol = Ref<UiText>(*glyph->GetComponent<UiText>());
        symbol->SetAlignment({0.5f, 0.5f});
        title = body.Heading("");
        description = body.Label("");
        description->Owner().AddComponent<LayoutSize>().SetPreferred(Axis::Vertical,
                                                                     DESCRIPTION_HEIGHT);
        body.Row([&](Row& row) {
            row.IconButton(Icons::BACK, ButtonRole::Secondary,
                           [] {
                               if (HowToPlay* h = HowToPlay::Instance()) {
                                   h->SetPageDelta(-1);
                               }
                           })
                ->Owner()
                .SetName("Previous page");
            row.Spring();
            dots = ThemeParts::Element("Dots", row.Object());
            dots->AddComponent<LayoutSize>().SetPreferred({8 * DOT_TARGET, DOT_TARGET});
            auto& dotRow = dots->AddComponent<HorizontalLayout>();
            dotRow.SetChildAlignment({0.5f, 0.5f});
            row.Spring();
            row.IconButton(Icons::NEXT, ButtonRole::Secondary,
                           [] {
                               if (HowToPlay* h = HowToPlay::Instance()) {
                                   h->SetPageDelta(1);
                               }
                           })
                ->Owner()
                .SetName("Next page");
        });
    });
    Popup& p = *popup;
    p.Owner().FindChild("Window")->GetComponent<UiRect>()->SetSizeDelta({WIDTH, 0});
    help = &p.Owner().AddComponent<HowToPlay>();
    const Ref<HowToPlay> ref(*help);

    help->display = [popup](bool on) {
        if (Popup* pp = popup.Get()) {
            if (on && !pp->IsShown()) {
                pp->Show();
            } else if (!on) {
                pp->Hide();
            }
        }
    };
    help->showPage = [picture, symbol, title, description](const HowToPlayPage& page) {
        const IInventoryItem* item = InventoryItems::Find(page.imageBlock);
        const Sprite icon = item ? BlockIcons::For(item->Icon()) : Sprite{};
        if (UiImage* image = picture.Get()) {
            image->SetSprite(icon);
            image->Owner().SetActive(static_cast<bool>(icon));
        }
        if (UiText* s = symbol.Get()) {
            s->SetText(icon ? "" : page.symbol);
        }
        if (UiText* t = title.Get()) {
            t->SetText(page.title);
        }
        if (UiText* d = description.Get()) {
            d->SetText(page.description);
        }
    };
    help->showTabs = [tabs, ref](const std::vector<std::string>& names, int current) {
        SceneObject* holder = tabs.Get();
        if (!holder) {
            return;
        }
        for (int i = 0; i < holder->ChildCount(); ++i) {
            holder->Child(i).Destroy();
        }
        Column column(tabs);
        column.Tabs(names, current, [ref](int topic) {
            if (HowToPlay* h = ref.Get()) {
                h->OnClickTab(topic);
            }
        });
    };
    help->showDots = [dots, ref](int pages, int current) {
        SceneObject* holder = dots.Get();
        if (!holder) {
            return;
        }
        for (int i = 0; i < holder->ChildCount(); ++i) {
            holder->Child(i).Destroy();
        }
        holder->SetActive(pages >= 2);
        for (int i = 0; pages >= 2 && i < pages; ++i) {
            Ref<SceneObject> target = ThemeParts::Element("Page " + std::to_string(i + 1), dots);
            target->AddComponent<LayoutSize>().SetPreferred({DOT_TARGET, DOT_TARGET});
            ThemeParts::Fill(*target, Sprite{}, glm::vec4(0.0f));
            auto& button = target->AddComponent<Button>();
            button.SetInteractable(i != current);
            button.OnClick().Subscribe([ref, i] {
                if (HowToPlay* h = ref.Get()) {
                    h->OnClickPageDot(i);
                }
            });
            Ref<SceneObject> dot = ThemeParts::Element("Dot", target);
            ThemeParts::Rect(dot).SetSizeDelta({DOT, DOT});
            ThemeParts::Fill(*dot, Theme::Circle(),
                             i == current ? Theme::Role(ButtonRole::Secondary) : Theme::InkSoft())
                .SetRaycastTarget(false);
        }
    };
    help->Init();
    p.Owner().SetActive(false);
    return ref;
}

} // namespace palomir
