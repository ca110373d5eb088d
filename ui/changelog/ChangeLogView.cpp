/*
 * Builds the release notes popup and supplies the two drawing callbacks that its ChangeLogLoader
 * holds. The dialog body makes a tab row and a scrolling list, and the callbacks reach both
 * through Refs that they check first, so a call after the popup is gone does nothing. showTabs
 * redraws the row and sends a tapped index back to ChangeTab; showLines redraws the list as labels
 * and pictures. The popup is registered by name and left hidden.
 */
#include "ui/changelog/ChangeLogView.h"

#include "online/textures/TextureRequester.h"
#include "platform/Render.h"
#include "platform/Ui.h"
#include "ui/changelog/ChangeLogLoader.h"
#include "ui/popups/GlobalUI.h"
#include "ui/theme/Column.h"
#include "ui/theme/Dialog.h"
#include "ui/theme/ListStatus.h"
#include "ui/theme/Popup.h"
#include "ui/theme/ThemeParts.h"

namespace palomir {
namespace {

constexpr float WIDTH = 90 * Theme::STEP;
constexpr float LIST_HEIGHT = 56 * Theme::STEP;
constexpr const char* HTTP = "http";

void Clear(SceneObject& container)
{
    for (int i = 0; i < container.ChildCount(); ++i) {
        container.Child(i).Destroy();
    }
}

/// A picture line: as wide as the list, as high as its picture's shape asks once it arrives.
void PictureLine(Ref<SceneObject> lines, const std::string& url)
{
    Ref<SceneObject> o = ThemeParts::Element("Picture", lines);
    auto& size = o->AddComponent<LayoutSize>();
    // One row's height stands in until the picture arrives, and stays if it never does.
    size.SetPreferred(Axis::Vertical, Theme::ROW_HEIGHT);
    UiImage& image = ThemeParts::Fill(*o, Sprite{}, Theme::CreamDark());
    image.SetPreserveAspect(true);
    // The list may be cleared for another tab before the picture arrives, so the callback holds
    // Refs and not the objects.
    const Ref<UiImage> ref(image);
    const Ref<LayoutSize> sizeRef(size);
    TextureRequester::RequestTexture(image, url, [ref, sizeRef](std::shared_ptr<Texture> picture) {
        UiImage* target = ref.Get();
        if (!target || !picture || picture->Height() == 0) {
            return;
        }
        target->SetSprite(Sprite::Whole(picture));
        // White lifts the placeholder tint, so the picture keeps its own colours.
        target->SetColour(glm::vec4(1.0f));
        const float width = target->Owner().GetComponent<UiRect>()->Size().x;
        // A list 400 wide and a picture of 800 by 600 give 400 * 600 / 800 = 300. A width of 0
        // leaves the row height as it was.
        if (LayoutSize* s = sizeRef.Get(); s && width > 0.0f) {
            s->SetPreferred(Axis::Vertical,
                            width * static_cast<float>(picture->Height()) / picture->Width());
        }
    });
}

} // namespace

Ref<ChangeLogLoader> ChangeLogView::Build(Ref<SceneObject> root)
{
    Ref<SceneObject> tabs;
    Ref<SceneObject> lines;
    Ref<ListStatus> status;
    // The body callback fills the three locals by reference, and the callbacks below copy them, so
    // it has to run before Dialog returns.
    Ref<Popup> popup = Dialog(root, "What's new", [&](Column& body) {
        tabs = ThemeParts::Element("Tabs", body.Object());
        tabs->AddComponent<LayoutSize>().SetPreferred(Axis::Vertical, Theme::TARGET + 8);
        Ref<ScrollView> list = body.List(LIST_HEIGHT, [&](Column& rows) { lines = rows.Object(); });
        status = Ref<ListStatus>(list->Owner().GetComponent<ListStatus>());
    });
    Popup& p = *popup;
    p.Owner().SetName(ChangeLogLoader::POPUP_NAME);
    p.Owner().FindChild("Window")->GetComponent<UiRect>()->SetSizeDelta({WIDTH, 0});
    auto& loader = p.Owner().AddComponent<ChangeLogLoader>();
    const Ref<ChangeLogLoader> ref(loader);

    loader.showTabs = [tabs, ref](const std::vector<LogInfo>& logs, int selected) {
        SceneObject* holder = tabs.Get();
        if (!holder) {
            return;
        }
        Clear(*holder);
        // With a single tab there is nothing to choose, so the row is hidden.
        holder->SetActive(logs.size() > 1);
        std::vector<std::string> names;
        names.reserve(logs.size());
        for (const LogInfo& log : logs) {
            names.push_back(log.tabDisplayName);
        }
        Column(tabs).Tabs(names, selected, [ref](int tab) {
            if (ChangeLogLoader* l = ref.Get()) {
                l->ChangeTab(tab);
            }
        });
    };
    loader.showLines = [lines, status](const LogInfo& log) {
        SceneObject* holder = lines.Get();
        if (!holder) {
            return;
        }
        Clear(*holder);
        Column column(lines);
        for (const std::string& line : log.content) {
            // rfind from position 0 tests only the start: "https" opens a picture line, while "See
            // http" stays text.
            if (line.rfind(HTTP, 0) == 0) {
                PictureLine(lines, line);
            } else {
                column.Label(line)->SetRichText(true);
            }
        }
        if (ListStatus* s = status.Get()) {
            s->Show(log.content.empty() ? ListState::Empty : ListState::Rows,
                    "No news just now. Come back after the next update!");
        }
    };
    if (GlobalUI* ui = GlobalUI::Instance().Get()) {
        ui->Register(ChangeLogLoader::POPUP_NAME, Ref<SceneObject>(p.Owner()));
    }
    p.Owner().SetActive(false);
    return ref;
}

} // namespace palomir
