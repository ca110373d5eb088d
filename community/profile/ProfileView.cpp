/*
 * Builds the player profile popup in code: figure, portrait, name, level bar and a list of shared
 * worlds. Build catches the widgets in local Refs while the dialog is laid out, then adds a
 * RandomPlayerInfo to the popup and passes them on, together with BuildRow and a mannequin
 * template. From then on RandomPlayerInfo fills the widgets and calls BuildRow for the worlds it
 * receives. ExperienceBar is public, so other rows can show the same bar.
 */
#include "community/profile/ProfileView.h"

#include "community/profile/RandomPlayerInfo.h"
#include "community/profile/RandomPlayerInfoWorldItem.h"
#include "metagame/costume/Mannequin.h"
#include "platform/Ui.h"
#include "ui/popups/SharedDialog.h"
#include "ui/theme/Column.h"
#include "ui/theme/Icons.h"
#include "ui/theme/ListStatus.h"
#include "ui/theme/Popup.h"
#include "ui/theme/Row.h"
#include "ui/theme/Theme.h"
#include "ui/theme/ThemeParts.h"

namespace palomir {
namespace {

constexpr float WINDOW_WIDTH = 116 * Theme::STEP;
constexpr glm::vec2 FIGURE_SIZE{30 * Theme::STEP, 44 * Theme::STEP};
constexpr float WORLD_LIST_HEIGHT = 30 * Theme::STEP;
/// The player's portrait beside the name.
constexpr float PORTRAIT = 8 * Theme::STEP;
constexpr glm::vec2 EXP_BAR_SIZE{160, 12};
constexpr glm::vec2 ROW_PICTURE{80, 48};

/// One shared world: its picture, name and counts, and the way in.
Ref<RandomPlayerInfoWorldItem> BuildRow(Ref<SceneObject> parent)
{
    // Set inside the row callback before the Visit button is made. The button's handler copies
    // this Ref, so a copy taken any earlier would be empty and the click would do nothing.
    Ref<RandomPlayerInfoWorldItem> item;
    Column(parent).ListRow([&](Row& row) {
        auto& component = row.Object()->AddComponent<RandomPlayerInfoWorldItem>();
        item = Ref<RandomPlayerInfoWorldItem>(component);
        Ref<SceneObject> frame = ThemeParts::Element("Picture", row.Object());
        frame->AddComponent<LayoutSize>().SetPreferred(ROW_PICTURE);
        Ref<SceneObject> picture = ThemeParts::Element("Image", frame);
        // The layout sizes the frame and the image stretches to fill it, whatever the size of its
        // sprite.
        ThemeParts::Rect(picture).Stretch();
        UiImage& image = ThemeParts::Fill(*picture, Sprite{}, glm::vec4(1.0f));
        // The picture takes the frame's 80 by 48 shape even when its own proportions differ.
        image.SetPreserveAspect(false);
        image.SetRaycastTarget(false);
        component.thumbnail = Ref<UiImage>(image);
        component.nameText = row.Label("");
        row.Spring();
        component.likeText = row.Chip(Icons::HEART, "0");
        component.visitText = row.Chip(Icons::WALK, "1");
        row.Button(Primary("Visit", [item] {
            if (item) {
                item->VisitSpecificWorld();
            }
        }));
    });
    return item;
}

} // namespace

// The caller keeps the returned fill and sets its share later, as RandomPlayerInfo::ShowLevel
// does.
Ref<UiImage> ProfileView::ExperienceBar(Row& row)
{
    Ref<SceneObject> track = ThemeParts::Element("Experience", row.Object());
    track->AddComponent<LayoutSize>().SetPreferred(EXP_BAR_SIZE);
    ThemeParts::Fill(*track, Theme::Pill(), Theme::CreamDark()).SetRaycastTarget(false);
    Ref<SceneObject> fill = ThemeParts::Element("Fill", track);
    // Both anchors lie on the left edge and the offsets are zero, so the fill starts with no width
    // while spanning the track's full height.
    ThemeParts::Rect(fill).SetAnchors({0, 0}, {0, 1});
    ThemeParts::Rect(fill).SetOffsets({0, 0}, {0, 0});
    UiImage& bar = ThemeParts::Fill(*fill, Theme::Pill(), Theme::Role(ButtonRole::Primary));
    bar.SetRaycastTarget(false);
    return Ref<UiImage>(bar);
}

Ref<RandomPlayerInfo> ProfileView::Build(std::shared_ptr<const CostumePartDefine> costumes)
{
    auto holder = std::make_shared<Ref<RandomPlayerInfo>>();
    // Filled by reference from the nested layout callbacks, which must have run before the fields
    // are assigned below.
    Ref<UiImage> preview, bar, portrait;
    Ref<UiText> name, uid, level, exp, mount;
    Ref<SceneObject> stage, worlds;
    Ref<ListStatus> status;
    const Ref<Popup> popup = SharedDialog("Player", [&](Column& body) {
        body.Row([&](Row& top) {
            stage = ThemeParts::Element("Figure", top.Object());
            stage->AddComponent<LayoutSize>().SetPreferred(FIGURE_SIZE);
            ThemeParts::Fill(*stage, Theme::Panel(), Theme::CreamDark());
            Ref<SceneObject> picture = ThemeParts::Element("Picture", stage);
            ThemeParts::Rect(picture).Stretch();
            auto& image = picture->AddComponent<UiImage>();
            image.SetPreserveAspect(true);
            // The picture covers the stage but takes no pointer hits, which leaves drags to the
            // stage, where the PointerEvents are added.
            image.SetRaycastTarget(false);
            preview = Ref<UiImage>(image);

            Ref<SceneObject> about = ThemeParts::Element("About", top.Object());
            about->AddComponent<LayoutSize>().SetFlexible(Axis::Horizontal, 1.0f);
            Column facts(about);
            facts.Row([&](Row& head) {
                Ref<SceneObject> well = ThemeParts::Element("Portrait", head.Object());
                well->AddComponent<LayoutSize>().SetPreferred({PORTRAIT, PORTRAIT});
                auto& face = well->AddComponent<UiImage>();
                face.SetPreserveAspect(true);
                face.SetRaycastTarget(false);
                // Fully transparent until RandomPlayerInfo::BuildManequin has a picture to put
                // here and turns the colour to opaque white.
                face.SetColour(glm::vec4(0.0f));
                portrait = Ref<UiImage>(face);
                name = head.Label("");
                name->SetSize(Theme::TEXT_TITLE);
            });
            uid = facts.Label("", {.soft = true, .size = Theme::TEXT_SMALL});
            facts.Row([&](Row& levelRow) {
                level = levelRow.Label("");
                bar = ExperienceBar(levelRow);
                exp = levelRow.Label("");
                exp->SetSize(Theme::TEXT_SMALL);
                exp->SetColour(Theme::InkSoft());
            });
            mount = facts.Label("");
            facts.Label("Shared worlds", {.soft = true});
            // World rows go into the column's object inside the scroll view, while the loading,
            // empty and failed messages come from the ListStatus on the scroll view's own object.
            Ref<ScrollView> list =
                facts.List(WORLD_LIST_HEIGHT, [&](Column& rows) { worlds = rows.Object(); });
            status = Ref<ListStatus>(list->Owner().GetComponent<ListStatus>());
        });
    });
    Ref<SceneObject> popupObject(popup->Owner());
    popupObject->FindChild("Window")->GetComponent<UiRect>()->SetSizeDelta({WINDOW_WIDTH, 0});

    // The component joins the popup's object, so it is switched on and off with the popup.
    auto& info = popupObject->AddComponent<RandomPlayerInfo>();
    *holder = Ref<RandomPlayerInfo>(info);
    info.popup = popup;
    info.previewImage = preview;
    info.avatarImage = portrait;
    info.nameText = name;
    info.uidText = uid;
    info.levelText = level;
    info.expText = exp;
    info.expBar = bar;
    info.mountText = mount;
    info.worldContainer = worlds;
    info.worldStatus = status;
    // Handing over the builder keeps the row's layout here; RandomPlayerInfo needs just a parent
    // to call it with.
    info.rowBuilder = BuildRow;
    info.mannequinTemplate = Mannequin::Template(std::move(costumes));
    auto& drag = stage->AddComponent<PointerEvents>();
    // The holder is already filled at this point, so the handler can keep a plain copy of the Ref.
    // It checks that copy on each drag and ignores the drag once the Ref is empty.
    drag.OnDrag().Subscribe(info, [ref = *holder](const PointerEvent& e) {
        if (ref) {
            ref->OnDrag(e.delta);
        }
    });
    RandomPlayerInfo::SetInstance(*holder);
    return *holder;
}

} // namespace palomir
