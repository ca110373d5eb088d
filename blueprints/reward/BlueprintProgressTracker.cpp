/*
 * Picks the ghost nearest to the player twice a second, shows how far it has come and what
 * finishing it costs, and carries out the panel's two actions. UpdateTarget stores its choice in
 * trackingVisualizer, which UpdateProgress, FinishAll and Cancel read; the timer therefore runs
 * UpdateTarget first. Both actions clear that field before they act on the ghost, and the next
 * tick chooses again.
 */
#include "blueprints/reward/BlueprintProgressTracker.h"

#include "actors/player/Player.h"
#include "blueprints/ghost/BlueprintGhosts.h"
#include "blueprints/ghost/BlueprintGroupVisualizer.h"
#include "blueprints/model/BluePrint.h"
#include "foundation/commons/Commons.h"
#include "online/player/CurrencyData.h"
#include "online/services/ServiceManager.h"
#include "platform/Log.h"
#include "platform/Ui.h"
#include "storage/world/WorldState.h"
#include "ui/tutorial/MainTutorialFlow.h"

#include <fmt/format.h>

namespace palomir {

namespace {

constexpr float HEIGHT_WEIGHT = 4.0f;
constexpr float BAR_SECONDS = 0.5f;
constexpr glm::vec4 SHORT_COLOUR{1.0f, 0.38f, 0.26f, 1.0f};
constexpr glm::vec4 WHITE{1.0f};

} // namespace

// The result serves comparison and can fall below zero near the centre, since the squared pivot is
// taken off. A ghost 30 to the side with pivot (5, 0, 5) gives 900 - 50 = 850, which is shown but
// too far to follow. A height difference of 40 counts as 10, so it adds 100 and not 1600.
float BlueprintProgressTracker::Distance(const BlueprintGroupVisualizer& ghost, glm::vec3 player)
{
    const glm::vec3 c = ghost.Center();
    const glm::vec3 pv = ghost.Blueprint() ? glm::vec3(ghost.Blueprint()->pivot) : glm::vec3(0);
    const float dx = c.x - player.x;
    const float dy = (c.y - player.y) / HEIGHT_WEIGHT;
    const float dz = c.z - player.z;
    return dx * dx + dy * dy + dz * dz - (pv.x * pv.x + pv.y * pv.y + pv.z * pv.z);
}

BlueprintGroupVisualizer* BlueprintProgressTracker::Tracking() const
{
    return trackingVisualizer.Get();
}

void BlueprintProgressTracker::OnCreate()
{
    // Visitors build no guided blueprints.
    if (WorldState::IsInWorld() && !WorldState::IsMine()) {
        Owner().SetActive(false);
    }
}

void BlueprintProgressTracker::OnEnable()
{
    Commons::SetInterval(
        *this,
        [this] {
            UpdateTarget();
            UpdateProgress();
        },
        REFRESH_SECONDS);
}

void BlueprintProgressTracker::UpdateTarget()
{
    const Player* player = Player::Instance();
    if (!player) {
        return;
    }
    const glm::vec3 p = player->GetTransform().Position();
    // Starting from the limit makes reach and nearness one test: of ghosts at 800, 300 and 120 the
    // first is not taken and the last wins. With none below 500 the target stays empty and the
    // panel goes off.
    float best = MIN_DISTANCE_TO_TRACK;
    Ref<BlueprintGroupVisualizer> target;
    for (const Ref<BlueprintGroupVisualizer>& ref : BlueprintGhosts::Visualizers()) {
        BlueprintGroupVisualizer* ghost = ref.Get();
        // A ghost still being placed is left alone: it is neither hidden for distance nor
        // followed.
        if (!ghost || ghost->IsPlacing()) {
            continue;
        }
        const float d = Distance(*ghost, p);
        ghost->Owner().SetActive(d < MIN_DISTANCE_TO_SHOW);
        if (d < best) {
            best = d;
            target = ref;
        }
    }
    if (SceneObject* panel = container.Get()) {
        panel->SetActive(static_cast<bool>(target));
    }
    if (target.Get() != trackingVisualizer.Get()) {
        trackingVisualizer = target;
        if (BlueprintGroupVisualizer* ghost = target.Get(); ghost && ghost->Blueprint()) {
            if (UiText* name = blueprintNameTxt.Get()) {
                name->SetText(ghost->Blueprint()->blueprintName);
            }
        }
    }
}

void BlueprintProgressTracker::UpdateProgress()
{
    const BlueprintGroupVisualizer* ghost = trackingVisualizer.Get();
    if (!ghost || !ghost->IsValid()) {
        return;
    }
    const int built = ghost->BakedData().Progress();
    const int total = ghost->BakedData().BlockCount();
    if (UiImage* bar = progressBar.Get(); bar && total > 0) {
        Commons::SetFillKeepSlice(*bar, static_cast<float>(built) / static_cast<float>(total), true,
                                  BAR_SECONDS, true);
    }
    // With 40 of 100 built, the bar goes to 0.4 and the price covers the other 60.
    const int price = BlueprintGroupVisualizer::GetRequirePrice(total - built);
    if (UiText* text = progressTxt.Get()) {
        text->SetText(built >= total ? "Finished" : fmt::format("{}/{}", built, total));
    }
    if (UiText* text = blockleftTxt.Get()) {
        text->SetText(fmt::format("{}", price));
        text->SetColour(CurrencyData::GetCurrency(Currency::Coin) < price ? SHORT_COLOUR : WHITE);
    }
}

void BlueprintProgressTracker::FinishAll()
{
    BlueprintGroupVisualizer* ghost = trackingVisualizer.Get();
    if (!ghost || !ghost->IsValid()) {
        return;
    }
    // Worked out afresh, because the price on the label may be half a second old.
    const int price = BlueprintGroupVisualizer::GetRequirePrice(ghost->BakedData().BlockCount() -
                                                                ghost->BakedData().Progress());
    if (CurrencyData::GetCurrency(Currency::Coin) < price) {
        Log::Info("Not enough coin");
        return;
    }
    // Cells that cannot be written must not be paid for.
    if (ghost->AnyBlockInUnloadedChunk()) {
        Log::Info("The build reaches into chunks that are not loaded");
        return;
    }
    CurrencyData::UpdateCurrency(Currency::Coin, -price, true);
    // Cleared before the build is finished, so that a second press before the next tick finds
    // nothing to pay for.
    trackingVisualizer = {};
    ghost->FinishAll();
}

void BlueprintProgressTracker::Cancel()
{
    if (MainTutorialFlow::IsRunning()) {
        return;
    }
    BlueprintGroupVisualizer* ghost = trackingVisualizer.Get();
    if (!ghost) {
        return;
    }
    // Copied before Cancel, after which the ghost may be gone.
    const std::string name = ghost->Blueprint() ? ghost->Blueprint()->blueprintName : "";
    trackingVisualizer = {};
    ghost->Cancel();
    const AnalyticsParameter parameters[] = {{"name", name}, {"action", std::string("cancel")}};
    ServiceManager::TryLog("blueprint", parameters);
    if (SceneObject* panel = container.Get()) {
        // Hidden at once instead of at the next tick.
        panel->SetActive(false);
    }
}

} // namespace palomir
