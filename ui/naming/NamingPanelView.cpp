// The naming panel's screen: the turning figure with its outfits, and the name to go on with.
#include "ui/naming/NamingPanel.h"

#include "actors/animation/CharacterAnimationSet.h"
#include "metagame/costume/CostumePartDefine.h"
#include "metagame/costume/Mannequin.h"
#include "platform/Ui.h"
#include "ui/theme/Column.h"
#include "ui/theme/Dialog.h"
#include "ui/theme/Theme.h"
#include "ui/theme/ThemeParts.h"

#include <array>

namespace palomir {

namespace {

/// Above the loading screen, under the shared popups and overlays.
constexpr int NAMING_SORT_ORDER = 50;
constexpr glm::vec2 PREVIEW_SIZE{38 * Theme::STEP, 48 * Theme::STEP};
constexpr float PREVIEW_HEAD_ROOM = 3 * Theme::STEP;
constexpr float LOOK_PANEL_WIDTH = 52 * Theme::STEP;
constexpr float NAME_PANEL_WIDTH = 56 * Theme::STEP;
constexpr float BETWEEN_PANELS = 3 * Theme::STEP;
constexpr float ERROR_LINE_HEIGHT = 4 * Theme::STEP;
constexpr float TOP_MARGIN = 9 * Theme::STEP;

struct PresetIds {
    const char* name;
    std::array<const char*, 7> ids;
};
/// The outfits a new player starts from; the first is the boy's, the others the girl's.
constexpr std::array<PresetIds, 3> PRESETS{{
    {"Explorer", {"dHead", "dShirt", "dPant", "sneakers", "dEyes", "backpack", "woodSword"}},
    {"Artist",
     {"redCap", "stripedTee", "khakiShorts", "redSneakers", "wink", "roundGlasses", "flower"}},
    {"Skater", {"bunnyEars", "redHoodie", "jeans", "boots", "surprised", "sunglasses", "shovel"}},
}};

std::vector<NamingPanel::Preset> Presets(const CostumePartDefine* catalogue)
{
    std::vector<NamingPanel::Preset> presets;
    for (const PresetIds& ids : PRESETS) {
        NamingPanel::Preset preset{ids.name, {}};
        for (const char* id : ids.ids) {
            if (const CostumePartData* part = catalogue ? (*catalogue)[id] : nullptr) {
                preset.parts.push_back(part);
            }
        }
        presets.push_back(std::move(preset));
    }
    return presets;
}

/// The turning figure, which a drag turns by hand.
void BuildLook(Column& body, NamingPanel& panel)
{
    Ref<SceneObject> stage = ThemeParts::Element("Figure", body.Object());
    stage->AddComponent<LayoutSize>().SetPreferred(PREVIEW_SIZE);
    ThemeParts::Fill(*stage, Theme::Panel(), Theme::CreamDark());
    Ref<SceneObject> picture = ThemeParts::Element("Picture", stage);
    // The figure stands at the picture's foot and its hair reaches the picture's top: room
    // above it keeps the head off the frame.
    UiRect& pictureRect = ThemeParts::Rect(picture);
    pictureRect.Stretch();
    pictureRect.SetOffsets({0.0f, 0.0f}, {0.0f, -PREVIEW_HEAD_ROOM});
    auto& image = picture->AddComponent<UiImage>();
    image.SetPreserveAspect(true);
    image.SetRaycastTarget(false);
    panel.previewModel = Ref<UiImage>(image);
    auto& drag = stage->AddComponent<PointerEvents>();
    drag.OnDrag().Subscribe(panel, [ref = Ref<NamingPanel>(panel)](const PointerEvent& e) {
        if (ref) {
            ref->OnDrag(e.delta);
        }
    });
    // A tap on the figure makes it show another move.
    drag.OnClick().Subscribe(panel, [ref = Ref<NamingPanel>(panel)](const PointerEvent&) {
        if (ref) {
            ref->ChangeAnimation();
        }
    });
    std::vector<std::string> names;
    names.reserve(panel.presetCostumeSets.size());
    for (const NamingPanel::Preset& preset : panel.presetCostumeSets) {
        names.push_back(preset.name);
    }
    panel.presetCostumeToggles = body.Tabs(names, 0);
}

void BuildName(Column& body, NamingPanel& panel)
{
    body.Label("Welcome to Palomir! What should we call you?");
    panel.nameInput = body.TextField({.placeholder = "Your name"});
    panel.nameInput->Owner().SetName("Name field");
    panel.nameInput->OnValueChanged().Subscribe(
        panel, [ref = Ref<NamingPanel>(panel)](const std::string&) {
            if (ref) {
                ref->OnNameInputChanged();
            }
        });
    // The message shakes inside a line of its own, which layout leaves alone.
    Ref<SceneObject> line = ThemeParts::Element("Error line", body.Object());
    line->AddComponent<LayoutSize>().SetPreferred(Axis::Vertical, ERROR_LINE_HEIGHT);
    Ref<SceneObject> error =
        ThemeParts::Text(line, "", Theme::TEXT_BODY, Theme::Role(ButtonRole::Danger));
    ThemeParts::Rect(error).Stretch();
    error->GetComponent<UiText>()->SetAlignment({0.0f, 0.5f});
    panel.nameErrorText = Ref<UiText>(error->GetComponent<UiText>());
    body.Label("Letters, digits, spaces, - and _; 3 to 20 of them.", {.soft = true});
    body.Buttons({Primary("Play", panel, &NamingPanel::Create)});
}

} // namespace

Ref<NamingPanel> NamingPanel::Build(std::shared_ptr<const CostumePartDefine> catalogue)
{
    Ref<SceneObject> canvas = Canvas::CreateScreen("Naming", NAMING_SORT_ORDER);
    canvas->SetActive(false);
    auto& panel = canvas->AddComponent<NamingPanel>();
    panel.manequinTemplate = Mannequin::Template(catalogue);
    panel.presetCostumeSets = Presets(catalogue.get());
    panel.characterAnimationSet = CharacterAnimationSet::Default();
    panel.animationTypes = {AnimationType::Idle, AnimationType::Walk, AnimationType::Run,
                            AnimationType::Jump};
    Ref<SceneObject> backdrop = ThemeParts::Element("Backdrop", canvas);
    ThemeParts::Rect(backdrop).Stretch();
    ThemeParts::Fill(*backdrop, Theme::Backdrop(), glm::vec4(1.0f));
    const float total = LOOK_PANEL_WIDTH + BETWEEN_PANELS + NAME_PANEL_WIDTH;
    // Both panels hang from the same line, so their tops meet the eye together.
    Panel(canvas, "Your look", {0.5f, 1.0f}, {(LOOK_PANEL_WIDTH - total) * 0.5f, -TOP_MARGIN},
          {LOOK_PANEL_WIDTH, 0}, [&](Column& body) { BuildLook(body, panel); });
    Panel(canvas, "Your name", {0.5f, 1.0f}, {(total - NAME_PANEL_WIDTH) * 0.5f, -TOP_MARGIN},
          {NAME_PANEL_WIDTH, 0}, [&](Column& body) { BuildName(body, panel); });
    return Ref<NamingPanel>(panel);
}

} // namespace palomir
