/*
 * Lays out the world window as a hidden popup: a row of picture, facts and figure, then rows of
 * buttons for the owner, the visitor and both. The layout functions leave what they make in one
 * Parts value, which Wire then copies into the behaviour component. Button handlers are made
 * before that component exists, so they share a holder, empty at first, and look through it at
 * each press. Build fills the holder once the component is added.
 */
#include "community/info/WorldInfoView.h"

#include "community/info/WorldInfoShow.h"
#include "community/permission/WorldPermissionSettingPopup.h"
#include "community/permission/WorldRuleSetting.h"
#include "community/profile/ProfileView.h"
#include "foundation/root/GlobalData.h"
#include "metagame/costume/Mannequin.h"
#include "platform/Ui.h"
#include "ui/theme/ButtonSpec.h"
#include "ui/theme/Column.h"
#include "ui/theme/Dialog.h"
#include "ui/theme/Icons.h"
#include "ui/theme/Popup.h"
#include "ui/theme/Row.h"
#include "ui/theme/Theme.h"
#include "ui/theme/ThemeParts.h"

#include <array>
#include <memory>

namespace palomir {
namespace {

// 28 by 16 steps is 7:4. AddPicture turns aspect keeping off, so an image of another shape is
// stretched to this one.
constexpr glm::vec2 PICTURE_SIZE{28 * Theme::STEP, 16 * Theme::STEP};
// Picture and figure prefer 28 + 24 = 52 of these 114 steps, so the facts between them get at most
// 62, less padding and gaps.
constexpr float WINDOW_WIDTH = 114 * Theme::STEP;
/// The owner's figure on their mount, in the stage's own proportions.
constexpr glm::vec2 FIGURE_SIZE{24 * Theme::STEP, 30 * Theme::STEP};
/// The owner's portrait beside their name and level.
constexpr float PORTRAIT = 5 * Theme::STEP;

// Gives the button's own object, so that the panel can switch the whole button on and off. The
// button must not be null.
Ref<SceneObject> Shown(const Ref<Button>& button)
{
    return Ref<SceneObject>(button->Owner());
}

using Holder = std::shared_ptr<Ref<WorldInfoShow>>;

/// What the panel's behaviour shows into, gathered while the screen is laid out.
struct Parts {
    Ref<UiImage> picture, avatar, bar, figure;
    Ref<SceneObject> stage;
    Ref<UiText> name, biome, owner, level, exp, uid, likes, visits;
    Ref<SceneObject> ownerButtons, visitorButtons;
    // Wire copies both arrays whole, so the panel goes by the order set here: publish holds
    // Unpublish then Publish, likeButtons holds Like then Unlike.
    std::array<Ref<SceneObject>, 2> publish, likeButtons;
};

/// The world's own picture, at the row's start.
void AddPicture(Row& row, Parts& parts)
{
    Ref<SceneObject> frame = ThemeParts::Element("Picture", row.Object());
    frame->AddComponent<LayoutSize>().SetPreferred(PICTURE_SIZE);
    UiImage& image = ThemeParts::Fill(*frame, Sprite{}, glm::vec4(1.0f));
    image.SetPreserveAspect(false);
    image.SetRaycastTarget(false);
    parts.picture = Ref<UiImage>(image);
}

/// The owner's portrait, name and level on one line.
void AddOwner(Column& facts, Parts& parts)
{
    facts.Row([&](Row& who) {
        Ref<SceneObject> well = ThemeParts::Element("Owner portrait", who.Object());
        well->AddComponent<LayoutSize>().SetPreferred({PORTRAIT, PORTRAIT});
        auto& face = well->AddComponent<UiImage>();
        face.SetPreserveAspect(true);
        face.SetRaycastTarget(false);
        // Alpha 0 keeps the empty portrait from showing as a plain block; it stays unseen until
        // its colour is changed.
        face.SetColour(glm::vec4(0.0f));
        parts.avatar = Ref<UiImage>(face);
        parts.owner = who.Label("");
        parts.owner->SetWrap(false);
        parts.level = who.Label("");
        parts.level->SetWrap(false);
        parts.level->SetColour(Theme::InkSoft());
    });
}

/// The world's name and land, its owner and their experience, its id and its counts.
void AddFacts(Row& row, Parts& parts)
{
    Ref<SceneObject> about = ThemeParts::Element("About", row.Object());
    // Only this part of the row is flexible, so it takes the width that the picture and the figure
    // leave.
    about->AddComponent<LayoutSize>().SetFlexible(Axis::Horizontal, 1.0f);
    Column facts(about);
    parts.name = facts.Heading("");
    parts.biome = facts.Label("", {.soft = true});
    AddOwner(facts, parts);
    facts.Row([&](Row& points) {
        parts.bar = ProfileView::ExperienceBar(points);
        parts.exp = points.Label("");
        parts.exp->SetSize(Theme::TEXT_SMALL);
        parts.exp->SetColour(Theme::InkSoft());
    });
    parts.uid = facts.Label("", {.soft = true, .size = Theme::TEXT_SMALL});
    facts.Row([&](Row& counts) {
        // The texts 0 and 1 stand only until the panel writes to likeCount and visitCount.
        parts.likes = counts.Chip(Icons::HEART, "0");
        parts.visits = counts.Chip(Icons::WALK, "1");
    });
}

/// The stage on which the owner's figure turns, at the row's end.
void AddFigure(Row& row, Parts& parts)
{
    parts.stage = ThemeParts::Element("Owner figure", row.Object());
    parts.stage->AddComponent<LayoutSize>().SetPreferred(FIGURE_SIZE);
    ThemeParts::Fill(*parts.stage, Theme::Panel(), Theme::CreamDark());
    Ref<SceneObject> shown = ThemeParts::Element("Picture", parts.stage);
    shown->GetComponent<UiRect>()->Stretch();
    auto& turning = shown->AddComponent<UiImage>();
    turning.SetPreserveAspect(true);
    // The picture lets the pointer through, so that the drag is taken by the stage, where Wire
    // adds the PointerEvents.
    turning.SetRaycastTarget(false);
    turning.SetColour(glm::vec4(0.0f));
    parts.figure = Ref<UiImage>(turning);
}

// The analyzer loses the button handlers inside std::function and reports them as leaked.
// NOLINTBEGIN(clang-analyzer-cplusplus.NewDeleteLeaks)
/// What the owner does with their world: a new picture, a new name, and publishing.
void AddOwnerButtons(Column& body, const Holder& holder, Parts& parts)
{
    // An element of its own rather than body.Row, because the panel needs the object to show or
    // hide all these buttons at once.
    parts.ownerButtons = ThemeParts::Element("Owner", body.Object());
    Row mine(parts.ownerButtons);
    mine.Spring();
    mine.Button({std::string(Icons::VIEW) + " Photo", ButtonRole::Secondary,
                 detail::BindLater(holder, &WorldInfoShow::RequestNewCapture)});
    mine.Button({std::string(Icons::EDIT) + " Rename", ButtonRole::Secondary,
                 detail::BindLater(holder, &WorldInfoShow::RequestChangeWorldName)});
    // The handler holds a copy of the shared pointer, which keeps the holder alive after Build
    // returns. If Get gives null, the press does nothing.
    parts.publish[0] = Shown(mine.Button(Secondary("Unpublish", [holder] {
        if (WorldInfoShow* panel = holder->Get()) {
            panel->SetPublicState(false);
        }
    })));
    parts.publish[1] =
        Shown(mine.Button({std::string(Icons::WORLD) + " Publish", ButtonRole::Primary,
                           detail::BindLater(holder, &WorldInfoShow::Publish)}));
}

/// What a visitor does: look at the owner, and like the world or take the like back.
void AddVisitorButtons(Column& body, const Holder& holder, Parts& parts)
{
    // Makes a handler for one fixed state: like(true) likes and like(false) unlikes. The inner
    // lambda copies the holder too, so it does not depend on this local.
    const auto like = [holder](bool liked) {
        return [holder, liked] {
            if (WorldInfoShow* panel = holder->Get()) {
                panel->SetLikeState(liked);
            }
        };
    };
    parts.visitorButtons = ThemeParts::Element("Visitor", body.Object());
    Row theirs(parts.visitorButtons);
    theirs.Button({std::string(Icons::ACCOUNT) + " Owner", ButtonRole::Secondary,
                   detail::BindLater(holder, &WorldInfoShow::Inspect)});
    theirs.Spring();
    parts.likeButtons[0] = Shown(
        theirs.Button({std::string(Icons::HEART) + " Like", ButtonRole::Primary, like(true)}));
    parts.likeButtons[1] = Shown(
        theirs.Button({std::string(Icons::HEART) + " Unlike", ButtonRole::Secondary, like(false)}));
}

// NOLINTEND(clang-analyzer-cplusplus.NewDeleteLeaks)

/// Everyone may look at the world's access and rules; only the owner changes them.
void AddSettingsButtons(Column& body)
{
    // This row lies outside the owner and visitor rows, so hiding either leaves it in place. Both
    // popups are looked up at the press, so they may be built after this one; if one is missing,
    // its button does nothing.
    body.Row([&](Row& settings) {
        settings.Button({"Access", ButtonRole::Secondary,
                         [] {
                             if (auto* panel = WorldPermissionSettingPopup::Instance().Get()) {
                                 panel->Open();
                             }
                         },
                         Icons::KEY});
        settings.Button({"Rules", ButtonRole::Secondary,
                         [] {
                             if (auto* panel = WorldRuleSetting::Instance().Get()) {
                                 panel->Open();
                             }
                         },
                         Icons::SETTINGS});
    });
}

/// The hidden notice that a world was shared without a picture.
Ref<Popup> BuildNoPictureNotice(Ref<SceneObject> canvas, const Holder& holder)
{
    const Ref<Popup> notice = Dialog(canvas, "No picture yet", [&](Column& body) {
        body.Label("Your world is shared without a picture. Take one from inside your world, "
                   "so that players can see what they will visit.");
        body.Buttons({Primary("OK", [holder] {
            // Goes through the panel because notice has no value yet while its own body is being
            // laid out. Build sets thumbnailNotice afterwards.
            if (WorldInfoShow* panel = holder->Get(); panel && panel->thumbnailNotice) {
                panel->thumbnailNotice->Hide();
            }
        })});
    });
    notice->Owner().SetActive(false);
    return notice;
}

/// Hands the laid-out parts to the behaviour, and lets a drag on the stage turn the figure.
void Wire(WorldInfoShow& panel, const Parts& parts)
{
    panel.thumbnail = parts.picture;
    panel.worldName = parts.name;
    panel.biomeName = parts.biome;
    panel.ownerName = parts.owner;
    panel.ownerAvatar = parts.avatar;
    panel.ownerLevel = parts.level;
    panel.ownerExp = parts.exp;
    panel.ownerExpBar = parts.bar;
    panel.figurePreview = parts.figure;
    // The figure needs the costume definitions; without them the template keeps its default value.
    if (const GlobalData* root = GlobalData::Instance().Get(); root && root->costumePartDefine) {
        panel.mannequinTemplate = Mannequin::Template(root->costumePartDefine);
    }
    auto& drag = parts.stage->AddComponent<PointerEvents>();
    // The Ref is tested at each drag, so a drag that comes after the panel is gone is ignored.
    drag.OnDrag().Subscribe(panel, [ref = Ref<WorldInfoShow>(panel)](const PointerEvent& e) {
        if (ref) {
            ref->OnManequinDrag(e.delta);
        }
    });
    panel.uidText = parts.uid;
    panel.likeCount = parts.likes;
    panel.visitCount = parts.visits;
    panel.ownerButtons = parts.ownerButtons;
    panel.visitorButtons = parts.visitorButtons;
    panel.changePublicStateButton = parts.publish;
    panel.changeLikeStateButtons = parts.likeButtons;
}

} // namespace

Ref<WorldInfoShow> WorldInfoView::Build(Ref<SceneObject> canvas)
{
    auto holder = std::make_shared<Ref<WorldInfoShow>>();
    Parts parts;
    // Dialog has to run this body before it returns: the body fills parts by reference, and Wire
    // dereferences the stage that AddFigure made.
    const Ref<Popup> popup = Dialog(canvas, "World", [&](Column& body) {
        body.Row([&](Row& row) {
            AddPicture(row, parts);
            AddFacts(row, parts);
            AddFigure(row, parts);
        });
        AddOwnerButtons(body, holder, parts);
        AddVisitorButtons(body, holder, parts);
        AddSettingsButtons(body);
    });
    Ref<SceneObject> popupObject(popup->Owner());
    // Hidden before the behaviour is added, so that the component joins an inactive object and has
    // its fields set before the popup is first shown.
    popupObject->SetActive(false);
    popupObject->FindChild("Window")->GetComponent<UiRect>()->SetSizeDelta({WINDOW_WIDTH, 0});
    const Ref<Popup> notice = BuildNoPictureNotice(canvas, holder);

    auto& panel = popupObject->AddComponent<WorldInfoShow>();
    *holder = Ref<WorldInfoShow>(panel);
    panel.popup = popup;
    Wire(panel, parts);
    panel.thumbnailNotice = notice;
    // Comes last, so that whoever finds the panel through Instance gets it with its fields set.
    WorldInfoShow::SetInstance(*holder);
    return *holder;
}

} // namespace palomir
