#include "community/info/WorldInfoView.h"

#include "community/info/WorldInfoShow.h"
#include "community/permission/WorldPermissionSettingPopup.h"
#include "community/permission/WorldRuleSetting.h"
#include "community/profile/ProfileView.h"
#include "foundation/root/GlobalData.h"
#include "metagame/costume/Mannequin.h"
#include "platform/Ui.h"
#include "ui/theme/Column.h"
#include "ui/theme/Dialog.h"
#include "ui/theme/Icons.h"
#include "ui/theme/Popup.h"
#include "ui/theme/Row.h"
#include "ui/theme/Theme.h"
#include "ui/theme/ThemeParts.h"

#include <memory>

namespace palomir {
namespace {

constexpr glm::vec2 PICTURE_SIZE{28 * Theme::STEP, 16 * Theme::STEP};
constexpr float WINDOW_WIDTH = 114 * Theme::STEP;
/// The owner's figure on their mount, in the stage's own proportions.
constexpr glm::vec2 FIGURE_SIZE{24 * Theme::STEP, 30 * Theme::STEP};
/// The owner's portrait beside their name and level.
constexpr float PORTRAIT = 5 * Theme::STEP;

Ref<SceneObject> Shown(const Ref<Button>& button)
{
    return Ref<SceneObject>(button->Owner());
}

} // namespace

Ref<WorldInfoShow> WorldInfoView::Build(Ref<SceneObject> canvas)
{
    auto holder = std::make_shared<Ref<WorldInfoShow>>();
    const auto call = [holder](void (WorldInfoShow::*method)()) {
        return [holder, method] {
            if (WorldInfoShow* panel = holder->Get()) {
                (panel->*method)();
            }
        };
    };
    const auto like = [holder](bool liked) {
        return [holder, liked] {
            if (WorldInfoShow* panel = holder->Get()) {
                panel->SetLikeState(liked);
            }
        };
    };
    Ref<UiImage> picture, avatar, bar, figure;
    Ref<SceneObject> stage;
    Ref<UiText> name, biome, owner, level, exp, uid, likes, visits;
    Ref<SceneObject> ownerButtons, visitorButtons;
    std::array<Ref<SceneObject>, 2> publish, likeButtons;
    const Ref<Popup> popup = Dialog(canvas, "World", [&](Column& body) {
        body.Row([&](Row& row) {
            Ref<SceneObject> frame = ThemeParts::Element("Picture", row.Object());
            frame->AddComponent<LayoutSize>().SetPreferred(PICTURE_SIZE);
            UiImage& image = ThemeParts::Fill(*frame, Sprite{}, glm::vec4(1.0f));
            image.SetPreserveAspect(false);
            image.SetRaycastTarget(false);
            picture = Ref<UiImage>(image);
            Ref<SceneObject> about = ThemeParts::Element("About", row.Object());
            about->AddComponent<LayoutSize>().SetFlexible(Axis::Horizontal, 1.0f);
            Column facts(about);
            name = facts.Heading("");
            biome = facts.Label("", {.soft = true});
            facts.Row([&](Row& who) {
                Ref<SceneObject> well = ThemeParts::Element("Owner portrait", who.Object());
                well->AddComponent<LayoutSize>().SetPreferred({PORTRAIT, PORTRAIT});
                auto& face = well->AddComponent<UiImage>();
                face.SetPreserveAspect(true);
                face.SetRaycastTarget(false);
                face.SetColour(glm::vec4(0.0f));
                avatar = Ref<UiImage>(face);
                owner = who.Label("");
                owner->SetWrap(false);
                level = who.Label("");
                level->SetWrap(false);
                level->SetColour(Theme::InkSoft());
            });
            facts.Row([&](Row& points) {
                bar = ProfileView::ExperienceBar(points);
                exp = points.Label("");
                exp->SetSize(Theme::TEXT_SMALL);
                exp->SetColour(Theme::InkSoft());
            });
            uid = facts.Label("", {.soft = true, .size = Theme::TEXT_SMALL});
            facts.Row([&](Row& counts) {
                likes = counts.Chip(Icons::HEART, "0");
                visits = counts.Chip(Icons::WALK, "1");
            });
            stage = ThemeParts::Element("Owner figure", row.Object());
            stage->AddComponent<LayoutSize>().SetPreferred(FIGURE_SIZE);
            ThemeParts::Fill(*stage, Theme::Panel(), Theme::CreamDark());
            Ref<SceneObject> shown = ThemeParts::Element("Picture", stage);
            shown->GetComponent<UiRect>()->Stretch();
            auto& turning = shown->AddComponent<UiImage>();
            turning.SetPreserveAspect(true);
            turning.SetRaycastTarget(false);
            turning.SetColour(glm::vec4(0.0f));
            figure = Ref<UiImage>(turning);
        });
        ownerButtons = ThemeParts::Element("Owner", body.Object());
        Row mine(ownerButtons);
        mine.Spring();
        mine.Button({std::string(Icons::VIEW) + " Photo", ButtonRole::Secondary,
                     call(&WorldInfoShow::RequestNewCapture)});
        mine.Button({std::string(Icons::EDIT) + " Rename", ButtonRole::Secondary,
                     call(&WorldInfoShow::RequestChangeWorldName)});
        publish[0] = Shown(mine.Button(Secondary("Unpublish", [holder] {
            if (WorldInfoShow* panel = holder->Get()) {
                panel->SetPublicState(false);
            }
        })));
        publish[1] = Shown(mine.Button({std::string(Icons::WORLD) + " Publish", ButtonRole::Primary,
                                        call(&WorldInfoShow::Publish)}));
        visitorButtons = ThemeParts::Element("Visitor", body.Object());
        Row theirs(visitorButtons);
        theirs.Button({std::string(Icons::ACCOUNT) + " Owner", ButtonRole::Secondary,
                       call(&WorldInfoShow::Inspect)});
        theirs.Spring();
        likeButtons[0] = Shown(
            theirs.Button({std::string(Icons::HEART) + " Like", ButtonRole::Primary, like(true)}));
        likeButtons[1] = Shown(theirs.Button(
            {std::string(Icons::HEART) + " Unlike", ButtonRole::Secondary, like(false)}));
        // Everyone may look at the world's access and rules; only the owner changes them.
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
    });
    Ref<SceneObject> popupObject(popup->Owner());
    popupObject->SetActive(false);
    popupObject->FindChild("Window")->GetComponent<UiRect>()->SetSizeDelta({WINDOW_WIDTH, 0});

    const Ref<Popup> notice = Dialog(canvas, "No picture yet", [&](Column& body) {
        body.Label("Your world is shared without a picture. Take one from inside your world, "
                   "so that players can see what they will visit.");
        body.Buttons({Primary("OK", [holder] {
            if (WorldInfoShow* panel = holder->Get(); panel && panel->thumbnailNotice) {
                panel->thumbnailNotice->Hide();
            }
        })});
    });
    notice->Owner().SetActive(false);

    auto& panel = popupObject->AddComponent<WorldInfoShow>();
    *holder = Ref<WorldInfoShow>(panel);
    panel.popup = popup;
    panel.thumbnail = picture;
    panel.worldName = name;
    panel.biomeName = biome;
    panel.ownerName = owner;
    panel.ownerAvatar = avatar;
    panel.ownerLevel = level;
    panel.ownerExp = exp;
    panel.ownerExpBar = bar;
    panel.figurePreview = figure;
    if (const GlobalData* root = GlobalData::Instance().Get(); root && root->costumePartDefine) {
        panel.mannequinTemplate = Mannequin::Template(root->costumePartDefine);
    }
    auto& drag = stage->AddComponent<PointerEvents>();
    drag.OnDrag().Subscribe(panel, [ref = *holder](const PointerEvent& e) {
        if (ref) {
            ref->OnManequinDrag(e.delta);
        }
    });
    panel.uidText = uid;
    panel.likeCount = likes;
    panel.visitCount = visits;
    panel.ownerButtons = ownerButtons;
    panel.visitorButtons = visitorButtons;
    panel.changePublicStateButton = publish;
    panel.changeLikeStateButtons = likeButtons;
    panel.thumbnailNotice = notice;
    WorldInfoShow::SetInstance(*holder);
    return *holder;
}

} // namespace palomir
