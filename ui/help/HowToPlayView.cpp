/*
 * Lays out the help popup and gives its behaviour the callbacks through which it draws. While the
 * dialog's body is built, the widgets that change later are collected in one Parts, and Wire then
 * captures them in the callbacks. Init runs only after that, so whatever it shows already has a
 * place to go. From then on clicks go to HowToPlay, and what it wants shown comes back through
 * showPage, showTabs and showDots. The last two throw their old buttons away and build new ones on
 * each call.
 */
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

/// What the help's behaviour shows into, gathered while the screen is laid out.
struct Parts {
    Ref<SceneObject> tabs;
    Ref<UiImage> picture;
    Ref<UiText> symbol;
    Ref<UiText> title;
    Ref<UiText> description;
    Ref<SceneObject> dots;
};

/// The stage showing the page's block, or its symbol when it has none.
void AddPicture(Column& body, Parts& parts)
{
    Ref<SceneObject> stage = ThemeParts::Element("Picture", body.Object());
    stage->AddComponent<LayoutSize>().SetPreferred(Axis::Vertical, PICTURE);
    ThemeParts::Fill(*stage, Theme::Panel(), Theme::CreamDark());
    Ref<SceneObject> image = ThemeParts::Element("Image", stage);
    // The image is 18 by 18 steps in a stage 20 steps high, which leaves two steps of the height
    // free.
    ThemeParts::Rect(image).SetSizeDelta({PICTURE - 2 * Theme::STEP, PICTURE - 2 * Theme::STEP});
    parts.picture = Ref<UiImage>(ThemeParts::Fill(*image, Sprite{}, glm::vec4(1.0f)));
    parts.picture->SetPreserveAspect(true);
    // The symbol lies over the same stage as the picture. showPage fills one and empties or hides
    // the other, so they are not seen together.
    Ref<SceneObject> glyph =
        ThemeParts::Text(stage, "", SYMBOL, Theme::Role(ButtonRole::Secondary));
    ThemeParts::Rect(glyph).Stretch();
    parts.symbol = Ref<UiText>(*glyph->GetComponent<UiText>());
    parts.symbol->SetAlignment({0.5f, 0.5f});
}

/// A button that turns the topic's pages by `delta`.
void AddPageButton(Row& row, const std::string& icon, int delta, const std::string& name)
{
    row.IconButton(icon, ButtonRole::Secondary,
                   [delta] {
                       // The behaviour is looked up at the click because it does not exist yet
                       // while the pager is laid out: Build adds it after the dialog is complete.
                       if (HowToPlay* h = HowToPlay::Instance()) {
                           h->SetPageDelta(delta);
                       }
                   })
        ->Owner()
        .SetName(name);
}

/// Previous and next around a dot for each page of the topic.
void AddPager(Column& body, Parts& parts)
{
    body.Row([&](Row& row) {
        AddPageButton(row, Icons::BACK, -1, "Previous page");
        row.Spring();
        parts.dots = ThemeParts::Element("Dots", row.Object());
        // The strip keeps the width of eight dot targets however many dots it holds, so the arrows
        // stay put from topic to topic.
        parts.dots->AddComponent<LayoutSize>().SetPreferred({8 * DOT_TARGET, DOT_TARGET});
        auto& dotRow = parts.dots->AddComponent<HorizontalLayout>();
        dotRow.SetChildAlignment({0.5f, 0.5f});
        row.Spring();
        AddPageButton(row, Icons::NEXT, 1, "Next page");
    });
}

// Counting upwards relies on Destroy leaving the child list as it is while the loop runs. If
// children left it at once, the rest would move down and every second one would be passed over.
void DestroyChildren(SceneObject& holder)
{
    for (int i = 0; i < holder.ChildCount(); ++i) {
        holder.Child(i).Destroy();
    }
}

/// One page's dot: a target that opens the page, with a small dot in it, marked when current.
void AddDot(Ref<SceneObject> dots, int page, bool current, const Ref<HowToPlay>& help)
{
    Ref<SceneObject> target = ThemeParts::Element("Page " + std::to_string(page + 1), dots);
    target->AddComponent<LayoutSize>().SetPreferred({DOT_TARGET, DOT_TARGET});
    // A fully transparent fill, so that the whole target takes the press and not just the small
    // dot drawn in it.
    ThemeParts::Fill(*target, Sprite{}, glm::vec4(0.0f));
    auto& button = target->AddComponent<Button>();
    button.SetInteractable(!current);
    button.OnClick().Subscribe([help, page] {
        if (HowToPlay* h = help.Get()) {
            h->OnClickPageDot(page);
        }
    });
    // The visible dot lets raycasts through, so a press on it lands on the target below, which
    // carries the button.
    Ref<SceneObject> dot = ThemeParts::Element("Dot", target);
    ThemeParts::Rect(dot).SetSizeDelta({DOT, DOT});
    ThemeParts::Fill(*dot, Theme::Circle(),
                     current ? Theme::Role(ButtonRole::Secondary) : Theme::InkSoft())
        .SetRaycastTarget(false);
}

/// Teaches the behaviour how to show and hide the popup, a page, the topics and the dots.
void Wire(HowToPlay& help, const Ref<Popup>& popup, const Parts& parts)
{
    const Ref<HowToPlay> ref(help);
    help.display = [popup](bool on) {
        if (Popup* pp = popup.Get()) {
            // A popup that is already up is not shown again, for example when another topic is
            // opened from within it.
            if (on && !pp->IsShown()) {
                pp->Show();
            } else if (!on) {
                pp->Hide();
            }
        }
    };
    help.showPage = [picture = parts.picture, symbol = parts.symbol, title = parts.title,
                     description = parts.description](const HowToPlayPage& page) {
        const IInventoryItem* item = InventoryItems::Find(page.imageBlock);
        // An id that finds no item and an item without an icon both end in an empty sprite, and in
        // either case the page falls back to its symbol.
        const Sprite icon = item ? BlockIcons::For(item->Icon()) : Sprite{};
        if (UiImage* image = picture.Get()) {
            image->SetSprite(icon);
            // Switched off rather than left empty, because an image without a sprite fills its
            // area with its plain colour, here white.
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
    help.showTabs = [tabs = parts.tabs, ref](const std::vector<std::string>& names, int current) {
        SceneObject* holder = tabs.Get();
        if (!holder) {
            return;
        }
        DestroyChildren(*holder);
        Column column(tabs);
        column.Tabs(names, current, [ref](int topic) {
            if (HowToPlay* h = ref.Get()) {
                h->OnClickTab(topic);
            }
        });
    };
    help.showDots = [dots = parts.dots, ref](int pages, int current) {
        SceneObject* holder = dots.Get();
        if (!holder) {
            return;
        }
        DestroyChildren(*holder);
        // With no page or a single one the strip is cleared and hidden. With three pages and
        // current 1, dots 0 and 2 can be clicked and dot 1 is the marked one.
        holder->SetActive(pages >= 2);
        for (int i = 0; pages >= 2 && i < pages; ++i) {
            AddDot(dots, i, i == current, ref);
        }
    };
}

} // namespace

Ref<HowToPlay> HowToPlayView::Build(Ref<SceneObject> root)
{
    Parts parts;
    Ref<Popup> popup = Dialog(root, "How to play", [&](Column& body) {
        parts.tabs = ThemeParts::Element("Topics", body.Object());
        // The strip is empty until showTabs runs, so its height is reserved here.
        parts.tabs->AddComponent<LayoutSize>().SetPreferred(Axis::Vertical, Theme::TARGET + 8);
        AddPicture(body, parts);
        parts.title = body.Heading("");
        parts.description = body.Label("");
        // A fixed height keeps the pager in place when the reader turns from a short description
        // to a long one.
        parts.description->Owner().AddComponent<LayoutSize>().SetPreferred(Axis::Vertical,
                                                                           DESCRIPTION_HEIGHT);
        AddPager(body, parts);
    });
    Popup& p = *popup;
    // Depends on Dialog naming its frame "Window".
    p.Owner().FindChild("Window")->GetComponent<UiRect>()->SetSizeDelta({WIDTH, 0});
    HowToPlay& help = p.Owner().AddComponent<HowToPlay>();
    Wire(help, popup, parts);
    help.Init();
    // Hidden last, so the popup starts closed whatever Init has displayed.
    p.Owner().SetActive(false);
    return Ref<HowToPlay>(help);
}

} // namespace palomir
