/*
 * Fills the panel with rows once, when it starts, from the observer's achievement list. The
 * constructor makes the object reachable through a static reference, which Open's callers can use.
 */
#include "metagame/achievements/AchievementController.h"

#include "metagame/achievements/AchivementItem.h"
#include "metagame/achievements/AchivementObserver.h"
#include "ui/theme/Popup.h"

namespace palomir {
namespace {

Ref<AchievementController>& Current()
{
    static Ref<AchievementController> instance;
    return instance;
}

} // namespace

AchievementController::AchievementController()
{
    Current() = Ref<AchievementController>(*this);
}

Ref<AchievementController> AchievementController::Instance()
{
    return Current();
}

void AchievementController::OnDestroy()
{
    // A newer controller may have taken the place since; its reference must survive the end of
    // this one.
    if (Current().Get() == this) {
        Current().Reset();
    }
}

void AchievementController::Open()
{
    if (Popup* p = popup.Get()) {
        p->Show();
    }
}

void AchievementController::OnStart()
{
    const AchivementObserver* observer = AchivementObserver::Instance().Get();
    // `rowTemplate` and the container must be set before the start: without the template the panel
    // stays empty, as nothing here tries again.
    if (!observer || !observer->achivementList || !rowTemplate) {
        return;
    }
    for (const auto& achivement : *observer->achivementList) {
        const Ref<AchivementItem> row = rowTemplate(achivementContainer);
        row->SetAchivement(achivement);
        rows.push_back(row);
    }
}

} // namespace palomir
