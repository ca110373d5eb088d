/*
 * Lays a cover over a control and lifts it once the first blueprint of the catalogue has been
 * built. CoverUntilFirstBuild makes the cover, fills in the component's fields and calls OnEnable
 * itself for the first check; later checks come when the target is enabled again.
 */
#include "blueprints/reward/BlueprintOverlayLock.h"

#include "blueprints/catalogue/BuiltinBlueprintDefine.h"
#include "blueprints/catalogue/BuiltinBlueprintInfo.h"
#include "blueprints/model/BluePrint.h"
#include "platform/Ui.h"
#include "ui/theme/ThemeParts.h"

namespace palomir {
namespace {

const glm::vec4 COVER_DIM{0.2f, 0.16f, 0.12f, 0.92f};

} // namespace

Ref<BlueprintOverlayLock> BlueprintOverlayLock::CoverUntilFirstBuild(Ref<SceneObject> target)
{
    const BuiltinBlueprintDefine* catalogue = BuiltinBlueprintDefine::Current();
    if (!target || !catalogue || catalogue->builtinBlueprintInfos.empty()) {
        return {};
    }
    Ref<SceneObject> cover = ThemeParts::Element("Lock", target);
    cover->GetComponent<UiRect>()->Stretch();
    // Keeps a layout on the target from giving the cover a slot among the control's own children;
    // it is stretched over them instead.
    cover->AddComponent<LayoutSize>().SetIgnoreLayout(true);
    ThemeParts::Fill(*cover, Theme::Panel(), COVER_DIM).SetRaycastTarget(true);
    // The cover takes the presses meant for the control it hides, which lies further up.
    auto& swallow = cover->AddComponent<PointerEvents>();
    swallow.OnDown().Subscribe(swallow, [](const PointerEvent&) {});
    swallow.OnUp().Subscribe(swallow, [](const PointerEvent&) {});
    swallow.OnClick().Subscribe(swallow, [](const PointerEvent&) {});
    swallow.OnEnter().Subscribe(swallow, [](const PointerEvent&) {});
    swallow.OnExit().Subscribe(swallow, [](const PointerEvent&) {});
    Ref<SceneObject> text = ThemeParts::WorldText(cover, "", Theme::TEXT_SMALL);
    text->GetComponent<UiRect>()->Stretch(Theme::STEP / 2);
    text->GetComponent<UiText>()->SetAlignment({0.5f, 0.5f});

    // The component sits on the target and not on the cover, because OnEnable may switch the cover
    // off, and a component there would go off with it.
    auto& lock = target->AddComponent<BlueprintOverlayLock>();
    lock.lockIcon = cover;
    lock.lockText = Ref<UiText>(text->GetComponent<UiText>());
    // Points into the catalogue's own list, so it holds for as long as that list is neither
    // rebuilt nor resized.
    lock.blueprintInfo = &catalogue->builtinBlueprintInfos.front();
    lock.OnEnable();
    return Ref<BlueprintOverlayLock>(lock);
}

void BlueprintOverlayLock::OnEnable()
{
    if (!blueprintInfo || !blueprintInfo->blueprint) {
        return;
    }
    if (SceneObject* icon = lockIcon.Get()) {
        icon->SetActive(blueprintInfo->blueprint->BuiltCount() <= 0);
    }
    if (UiText* text = lockText.Get()) {
        text->SetText("Build <color=#8AEAC5>" + blueprintInfo->displayName +
                      "</color><br> to unlock");
    }
}

} // namespace palomir
