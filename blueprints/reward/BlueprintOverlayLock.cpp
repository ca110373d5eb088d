#include "blueprints/reward/BlueprintOverlayLock.h"

#include "blueprints/catalogue/BuiltinBlueprintInfo.h"
#include "blueprints/model/BluePrint.h"
#include "platform/Ui.h"

namespace palomir {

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
